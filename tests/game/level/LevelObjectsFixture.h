#pragma once
// Level objects among guards: the guard fixture's roster and guards, plus a level
// controller and helpers for boxes, spheres and the tentacle head's colliders, all made
// inside the wake batch so every Awake sees its fields set. Frames are one physics step.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/GuardFixture.h"
#include "game/game_controller/LevelController.h"
#include "game/level/InterfaceLink.h"

namespace leveltest {

class LevelObjectsTest : public aitest::GuardTest {
protected:
    static constexpr float Step = 0.02f;
    static constexpr int TentacleLayer = 31;

    void SetUp() override {
        GuardTest::SetUp();
        game::InterfaceLink::ForgetLastTip();
        level = Root("Level")->AddComponent<game::LevelController>();
    }

    /// A root object at `position` on `layer`, woken with the batch.
    ef::GameObject* Root(const std::string& name, ef::Vector3 position = {0, 0, 0}, int layer = 0) {
        auto* go = AddRoot(ef::GameObject::Create(name));
        go->GetTransform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    static ef::GameObject* Child(const std::string& name, ef::GameObject* parent, ef::Vector3 local, int layer = 0) {
        auto* go = ef::GameObject::Create(name, parent->GetTransform());
        go->GetTransform()->SetLocalPosition(local);
        go->SetLayer(layer);
        return go;
    }
    static ef::BoxCollider* Box(ef::GameObject* go, ef::Vector3 size, bool trigger = false) {
        auto* box = go->AddComponent<ef::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static ef::SphereCollider* Sphere(ef::GameObject* go, float radius, bool trigger = true) {
        auto* sphere = go->AddComponent<ef::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    /// The tentacle head's hint trigger as the octopus prefab has it.
    ef::GameObject* MakeHeadTrigger(ef::Vector3 position, const std::string& name = "Up Down Move Trigger") {
        auto* head = Root(name, position, TentacleLayer);
        head->SetTag("UpDownTrigger");
        Sphere(head, 0.3f);
        return head;
    }

    /// Runs `steps` frames of one physics step each.
    void Steps(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine->Frame(Step);
    }

    game::LevelController* level = nullptr;
};

}  // namespace leveltest
