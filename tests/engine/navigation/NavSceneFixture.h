#pragma once

// A small engine for the navigation component tests: a mesh installed in the NavigationSystem,
// agents on scene objects, frames stepped at 60 Hz.

#include "NavTestLevels.h"

#include "engine/core/Core.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace ef::navtest {

constexpr float FrameSeconds = 1.0f / 60.0f;

inline float Flat(glm::vec3 v) { return std::hypot(v.x, v.z); }

class NavScene : public testing::Test {
protected:
    /// Bakes `input` and hands the mesh to the scene's NavigationSystem.
    void Install(const NavMeshInput& input)
    {
        auto mesh = BakeOrFail(input);
        ASSERT_TRUE(mesh);
        NavigationSystem::Get().SetNavMesh(std::move(mesh));
    }

    static NavMeshAgent* MakeAgent(glm::vec3 at, const std::string& name = "Guard")
    {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    /// Steps frames for `seconds`, calling `each` after every frame.
    void Run(float seconds, const std::function<void()>& each = {})
    {
        const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
        for (int i = 0; i < frames; ++i) {
            _engine.Frame(FrameSeconds);
            if (each) {
                each();
            }
        }
    }

    /// Steps frames until `done` holds or `seconds` pass; whether it held.
    bool RunUntil(float seconds, const std::function<bool()>& done)
    {
        const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
        for (int i = 0; i < frames; ++i) {
            _engine.Frame(FrameSeconds);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    static NavCrowd& Crowd() { return *NavigationSystem::Get().GetCrowd(); }

    Engine _engine;
};

} // namespace ef::navtest
