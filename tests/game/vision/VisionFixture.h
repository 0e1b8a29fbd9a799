#pragma once
// A floor-level scene for the guards' cones: walls on the obstacle layer, guard cones
// (a cone node with a mesh renderer, on the guard's object) under one cone builder, and
// an octopus stand-in whose detection point, safe-zone flag and stealth factor the test
// sets directly.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/game_controller/GameControllerFixture.h"
#include "game/vision/CharacterFieldOfView.h"
#include "game/vision/FieldOfViewDrawersManager.h"
#include "game/vision/FieldOfViewTarget.h"

namespace visiontest {

constexpr int ObstacleLayer = 6;
constexpr int ObstacleMask = 1 << ObstacleLayer;

class VisionTest : public gctest::GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        octopus = {};
        octopus.inSafe = false;
        game::FieldOfViewTarget::SetSource([this](game::FieldOfViewTarget& out) {
            if (!hasOctopus) return false;
            out = octopus;
            return true;
        });
    }
    void TearDown() override {
        game::FieldOfViewTarget::SetSource(nullptr);
        GameControllerTest::TearDown();
    }

    /// The octopus's detection point (and node) at `p`.
    void PlaceOctopus(const ef::Vector3& p) {
        octopus.detectionPoint = p;
        octopus.playerPosition = p;
    }

    /// A wall of `size` centred at `center`, blocking sight.
    ef::GameObject* Wall(const ef::Vector3& center, const ef::Vector3& size, int layer = ObstacleLayer) {
        auto* go = ef::GameObject::Create("Wall");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(center);
        go->AddComponent<ef::BoxCollider>()->SetSize(size);
        return go;
    }

    ef::GameObject* Manager(float range = 8, float backRange = 1.5f, float angle = 90, float resolution = 0.5f) {
        auto* go = ef::GameObject::Create("Cones");
        auto* m = go->AddComponent<game::FieldOfViewDrawersManager>();
        m->_rangeOfView = range;
        m->_backRangeOfView = backRange;
        m->_angleOfView = angle;
        m->_meshResolution = resolution;
        manager = m;
        return go;
    }

    /// A guard at `position` facing `yaw` degrees, its cone node at the guard's feet.
    game::CharacterFieldOfView* Guard(const ef::Vector3& position, float yaw, ef::GameObject* parent = nullptr) {
        auto* guard = ef::GameObject::Create("Guard", parent ? parent->GetTransform() : nullptr);
        guard->GetTransform()->SetPosition(position);
        guard->GetTransform()->SetEulerAngles({0, yaw, 0});
        auto* cone = ef::GameObject::Create("FOV", guard->GetTransform());
        cone->GetTransform()->SetLocalPosition({0, 0, 0});
        auto* filter = cone->AddComponent<ef::MeshFilter>();
        auto* renderer = cone->AddComponent<ef::MeshRenderer>();
        auto* fov = guard->AddComponent<game::CharacterFieldOfView>();
        fov->_renderer = ef::Ref<ef::Renderer>(renderer);
        fov->_meshFilter = ef::Ref<ef::MeshFilter>(filter);
        fov->_obstacleMask = ObstacleMask;
        fov->_calmFOVMaterial = ef::Material::Create(ef::Shader::UnlitTransparent(), {0.2f, 0.9f, 0.3f, 0.35f}, "Calm");
        fov->_attentionFOVMaterial =
            ef::Material::Create(ef::Shader::UnlitTransparent(), {1.0f, 0.8f, 0.1f, 0.35f}, "Attention");
        fov->_alarmFOVMaterial = ef::Material::Create(ef::Shader::UnlitTransparent(), {1.0f, 0.15f, 0.1f, 0.4f}, "Alarm");
        return fov;
    }

    /// Runs the start-up phases the scene's queue would run, then one frame.
    void Start(std::initializer_list<game::CharacterFieldOfView*> cones) {
        for (auto* fov : cones) fov->LateStart();
        if (manager) manager->LateStart();
        Frame();
    }
    void Frame() { engine->Frame(1.0f / 60); }

    game::FieldOfViewTarget octopus;
    bool hasOctopus = true;
    game::FieldOfViewDrawersManager* manager = nullptr;
};

}  // namespace visiontest
