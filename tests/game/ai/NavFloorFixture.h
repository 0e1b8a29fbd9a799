/*
 * Gives each test a fresh engine with a box floor and a navigation mesh built over it, and puts
 * guards on that floor. SetUp points persistent data at a temporary directory and records log
 * lines before the engine starts. MakeGuard then wires a guard's agent, animator and movement
 * controller together, and Run steps the frames that move it. The agent and animator members
 * follow the guard made last, so a test with several guards has to keep the pointers it gets back.
 * TearDown destroys the engine before it drops the log subscription and the directory.
 */
#pragma once
// A baked floor of 20 x 20 m and guards with real agents and movement controllers on it,
// made inside a wake batch so their Awake sees their fields; frames stepped at 60 Hz.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Core.h"
#include "engine/math/MathUtil.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AIMovementController.h"
#include "game/framework/MoveAndAnimSpeedRatio.h"

namespace aitest {

using game::AIMovementController;

constexpr float NavFrame = 1.0f / 60;

// Heading in degrees about the vertical axis: facing +z gives 0, +x gives atan2(1, 0) = 90 and -x
// gives -90.
inline float Yaw(const ef::Transform& t) {
    const ef::Vector3 f = t.Forward();
    return std::atan2(f.x, f.z) * ef::Math::Rad2Deg;
}

/// Sets a reflected field as a scene file would.
inline void SetField(ef::Component& component, const std::string& name, const nlohmann::json& value) {
    // The name must be that of a reflected field, because the lookup result is used directly.
    ef::ReadContext ctx;
    component.GetType().FindField(name)->read(component, value, ctx);
}

inline float FlatDistance(ef::Vector3 a, ef::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/guards_move_XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern is a writable array and holds the
        // real directory name afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _dataDir = pattern;
        ef::Paths::SetPersistentDataPath(_dataDir);
        ef::Log::SetEcho(false);
        _logId = ef::Log::Subscribe([this](const std::string& text, const std::string&, ef::LogKind) { logs.push_back(text); });
        engine = std::make_unique<ef::Engine>();
        auto* floor = ef::GameObject::Create("Floor");
        // A box 0.2 m thick centred at -0.1 has its top at y = 0, the height the tests place
        // guards at.
        floor->GetTransform()->SetPosition({0, -0.1f, 0});
        floor->GetTransform()->SetLocalScale({20, 0.2f, 20});
        floor->AddComponent<ef::BoxCollider>();
        auto* surface = ef::GameObject::Create("Navigation")->AddComponent<ef::NavMeshSurface>();
        surface->SetUseCache(false);
        ASSERT_TRUE(surface->Build());
    }
    void TearDown() override {
        engine.reset();
        ef::Log::Unsubscribe(_logId);
        ef::Log::SetEcho(true);
        std::filesystem::remove_all(_dataDir);
    }

    /// A guard at `at` facing +z, turning at `aimSpeed`, walking at 2.5 m/s.
    AIMovementController* MakeGuard(ef::Vector3 at, float aimSpeed = 360, float stoppingDistance = 0.5f,
                                    const std::string& name = "Guard") {
        engine->BeginWakeBatch();
        auto* go = ef::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        agent = go->AddComponent<ef::NavMeshAgent>();
        agent->SetStoppingDistance(stoppingDistance);
        animator = go->AddComponent<ef::Animator>();
        auto* ratio = go->AddComponent<game::MoveAndAnimSpeedRatio>();
        SetField(*ratio, "_movementSpeedRatio", 2.5f);
        auto* legs = go->AddComponent<AIMovementController>();
        legs->_navAgent = agent;
        legs->_animator = animator;
        legs->_speedRatio = ratio;
        legs->_aimSpeed = aimSpeed;
        engine->EndWakeBatch({go});
        Run(NavFrame);
        return legs;
    }

    void Run(float seconds, const std::function<void()>& each = {}) {
        // Rounds to the nearest whole frame: 0.5 s gives 30 frames even if the division comes out
        // as 29.999, and NavFrame gives exactly one.
        for (int i = 0, n = static_cast<int>(seconds / NavFrame + 0.5f); i < n; ++i) {
            engine->Frame(NavFrame);
            if (each) each();
        }
    }
    // Reads the animator of the guard made last.
    float VelocityParameter() const { return animator->GetFloat(AIMovementController::ANIMATOR_VELOCITY_NAME); }

    std::unique_ptr<ef::Engine> engine;
    ef::NavMeshAgent* agent = nullptr;
    ef::Animator* animator = nullptr;
    std::vector<std::string> logs;

private:
    std::string _dataDir;
    int _logId = 0;
};

}  // namespace aitest
