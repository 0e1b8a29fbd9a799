#pragma once
// A small octopus built in code: level controller, touch panel, length budget, a head
// with a three-point cross-section on a straight base, one generator, the body segment
// creator and the body pieces. Tests drive the movement's handlers directly (as the
// panel does, one call per physics step) or feed the panel real pointer events.
#include <vector>

#include "game/game_controller/GameControllerFixture.h"
#include "game/game_controller/LevelController.h"
#include "game/octopus/DynamicSegment.h"
#include "game/octopus/DynamicSegmentMover.h"
#include "game/octopus/FormGenerator.h"
#include "game/octopus/FormMeshSegment.h"
#include "game/octopus/FormPoint.h"
#include "game/octopus/InputPanel.h"
#include "game/octopus/LenthController.h"
#include "game/octopus/Movment.h"
#include "game/octopus/SegmentCreator.h"

namespace octotest {

/// How far the head crawls in one physics step: move speed × step.
constexpr float CrawlStep = 2 * 0.02f;

struct OctopusOptions {
    float budget = 100;
    float moveSpeed = 2;
    float smoothFactor = 0.3f;       ///< ring spacing
    float creationFrequency = 1;     ///< first body piece at this length
    float createSegmentFrequency = 1.5f;
};

class OctopusTest : public gctest::GameControllerTest {
protected:
    /// Builds the octopus and runs frames until its start routine laid the first sample.
    void Build(const OctopusOptions& o = {}) {
        level = ef::GameObject::Create("Level")->AddComponent<game::LevelController>();
        panel = ef::GameObject::Create("Input Panel")->AddComponent<game::InputPanel>();
        budget = ef::GameObject::Create("Budget")->AddComponent<game::LenthController>();
        budget->_startMaxLenth = o.budget;

        std::vector<ef::Ref<game::FormPoint>> start;
        for (ef::Vector3 p : CrossSection()) start.emplace_back(Point("Start", p, nullptr));
        head = ef::GameObject::Create("Head");
        // The head starts on the base: the strip starts with no ring laid down.
        head->GetTransform()->SetPosition({0, 0, 0});
        std::vector<ef::Ref<game::FormPoint>> end;
        for (ef::Vector3 p : CrossSection()) end.emplace_back(Point("End", p, head->GetTransform()));

        generator = ef::GameObject::Create("Tentacle")->AddComponent<game::FormGenerator>();
        generator->_formStartPoints = start;
        generator->_formEndPoints = end;
        generator->_smoothFactor = o.smoothFactor;
        generator->_segmentTransform = head->GetTransform();

        auto* segmentTemplate = ef::GameObject::Create("Body Segment");
        segmentTemplate->SetActive(false);
        creator = ef::GameObject::Create("Segments")->AddComponent<game::SegmentCreator>();
        creator->_segmentTemplate = segmentTemplate->AddComponent<game::FormMeshSegment>();
        creator->_formGenerator = generator;
        creator->_endTransform = head->GetTransform();

        movment = head->AddComponent<game::Movment>();
        movment->_moveSpeed = o.moveSpeed;
        movment->_formGenerators = {generator};
        movment->_segmentCreator = creator;

        auto* pieceTemplate = ef::GameObject::Create("Sucker");
        pieceTemplate->SetActive(false);
        pieces = ef::GameObject::Create("Pieces")->AddComponent<game::DynamicSegmentMover>();
        pieces->_dynamicSegment = pieceTemplate->AddComponent<game::DynamicSegment>();
        pieces->_segmentCreator = creator;
        pieces->_movment = movment;
        pieces->_creationFrequency = o.creationFrequency;
        pieces->_createSegmentFrequency = o.createSegmentFrequency;

        for (int i = 0; i < 120 && movment->Segments().empty(); ++i) engine->Frame(1.0f / 60);
        ASSERT_EQ(movment->Segments().size(), 1u) << "the start routine never laid the first sample";
    }

    /// One forward step toward the screen's top (world +z), as the panel reports it.
    void StepForward(int steps = 1, ef::Vector3 offset = {0, 0, 100}) {
        for (int i = 0; i < steps; ++i) movment->OnDragDirection(offset);
    }

    size_t Samples() const { return movment->Segments().size(); }
    ef::Vector3 HeadPosition() const { return head->GetTransform()->GetPosition(); }

    game::LevelController* level = nullptr;
    game::InputPanel* panel = nullptr;
    game::LenthController* budget = nullptr;
    ef::GameObject* head = nullptr;
    game::FormGenerator* generator = nullptr;
    game::SegmentCreator* creator = nullptr;
    game::Movment* movment = nullptr;
    game::DynamicSegmentMover* pieces = nullptr;

private:
    static std::vector<ef::Vector3> CrossSection() { return {{-0.2f, 0, 0}, {0, 0.2f, 0}, {0.2f, 0, 0}}; }

    static game::FormPoint* Point(const char* name, ef::Vector3 local, ef::Transform* parent) {
        auto* go = ef::GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent, false);
        go->GetTransform()->SetLocalPosition(local);
        return go->AddComponent<game::FormPoint>();
    }
};

}  // namespace octotest
