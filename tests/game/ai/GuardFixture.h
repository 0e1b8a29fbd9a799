#pragma once
// Guards built in code the way a level holds them: a roster object with guards below
// it, each with its hips, clean-up and optional weapon pieces, made inside one wake
// batch so that every Awake sees its fields set (as a scene load does). The parts of a
// guard that other folders build later (state machine, ragdoll, grab, cameras) are
// stood in for by probes that record the calls they get.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/EnemyDestroyer.h"
#include "game/ai/IAIStatesManager.h"
#include "game/ai/ICharacterGrabController.h"
#include "game/ai/IRagdollController.h"
#include "game/ai/IVideocameraSecurityHandler.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/RagdolledBone.h"
#include "game/ai/TargetPositionInfo.h"
#include "game/framework/TrashCollector.h"

namespace aitest {

constexpr float Frame = 1.0f / 60;

struct StatesProbe : ef::Behaviour, game::IAIStatesManager {
    game::AIType GetAIType() const override { return game::AIType::Security; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void ForceGoingToCheckState(const game::TargetPositionInfo& info) override { alarms.push_back(info); }
    int activations = 0;
    int deactivations = 0;
    std::vector<game::TargetPositionInfo> alarms;
};

struct RagdollProbe : ef::Behaviour, game::IRagdollController {
    void ActivateRagdoll() override { ++activations; }
    int activations = 0;
};

struct GrabProbe : ef::Behaviour, game::ICharacterGrabController {
    bool GrabAvilable() const override { return available; }
    void Grab(ef::Transform*, bool) override { calls.push_back("Grab"); }
    void Throw(ef::Transform*) override { calls.push_back("Throw"); }
    void Push(ef::Vector3) override { calls.push_back("Push"); }
    bool available = true;
    std::vector<std::string> calls;
};

struct CameraProbe : ef::Behaviour, game::IVideocameraSecurityHandler {
    ef::Vector3 Position() const override { return GetTransform()->GetPosition(); }
    void Alarm(const game::TargetPositionInfo& info) override { alarms.push_back(info); }
    std::vector<game::TargetPositionInfo> alarms;
};

struct Guard {
    game::PatrolingEnemy* enemy = nullptr;
    StatesProbe* states = nullptr;
    RagdollProbe* ragdoll = nullptr;
    GrabProbe* grab = nullptr;
    ef::GameObject* root() const { return enemy->GetGameObject(); }
};

class GuardTest : public ::testing::Test {
protected:
    static constexpr float HipsHeight = 0.9f;

    void SetUp() override {
        ef::Log::SetEcho(false);
        _logId = ef::Log::Subscribe([this](const std::string& text, const std::string&, ef::LogKind) { logs.push_back(text); });
        engine = std::make_unique<ef::Engine>();
        engine->BeginWakeBatch();
        trash = ef::GameObject::Create("Trash Collector");
        trash->AddComponent<game::TrashCollector>();
    }
    void TearDown() override {
        engine.reset();
        ef::Log::Unsubscribe(_logId);
        ef::Log::SetEcho(true);
    }

    /// The roster object; guards made after it go below it.
    game::EnemiesManager* MakeRoster(float alarmRadius, float startDelay = 0.7f) {
        auto* go = ef::GameObject::Create("Enemies");
        roster = go->AddComponent<game::EnemiesManager>();
        roster->_dieEnemyAlarmDistane = alarmRadius;
        roster->_startDelay = startDelay;
        return roster;
    }

    /// A guard at `position` (its hips HipsHeight above) with `weapons` droppable pieces.
    Guard MakeGuard(const std::string& name, ef::Vector3 position, int weapons = 0) {
        auto* go = ef::GameObject::Create(name, roster ? roster->GetTransform() : nullptr);
        go->GetTransform()->SetPosition(position);
        Guard g;
        g.enemy = go->AddComponent<game::PatrolingEnemy>();
        g.states = go->AddComponent<StatesProbe>();
        g.ragdoll = go->AddComponent<RagdollProbe>();
        g.grab = go->AddComponent<GrabProbe>();
        auto* hips = ef::GameObject::Create("Hips", go->GetTransform());
        hips->GetTransform()->SetLocalPosition({0, HipsHeight, 0});
        auto* destroyer = go->AddComponent<game::EnemyDestroyer>();
        destroyer->_statesManager = g.states;
        g.enemy->_hips = hips->GetTransform();
        g.enemy->_aiStatesManager = g.states;
        g.enemy->_ragdollController = g.ragdoll;
        g.enemy->_characterGrabController = g.grab;
        g.enemy->_enemyDestroyer = destroyer;
        g.enemy->_dropWeaponForce = 3;
        for (int i = 0; i < weapons; ++i) g.enemy->_weapons.emplace_back(MakeWeaponPiece(hips->GetTransform()));
        return g;
    }

    static game::RagdolledBone* MakeWeaponPiece(ef::Transform* hand) {
        auto* piece = ef::GameObject::Create("Gun Piece", hand);
        piece->GetTransform()->SetLocalPosition({0.3f, 0.1f, 0.2f});
        piece->AddComponent<ef::Rigidbody>();
        piece->AddComponent<ef::BoxCollider>();
        return piece->AddComponent<game::RagdolledBone>();
    }

    /// A root object made by a test (level objects beside the guards); every root made
    /// before Wake wakes with the batch, so this only names the intent.
    ef::GameObject* AddRoot(ef::GameObject* go) { return go; }
    /// Ends the batch: everything made so far wakes, in creation order.
    void Wake() { engine->EndWakeBatch(engine->RootObjects()); }
    /// Steps frames of `Frame` real seconds until `seconds` have passed.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) engine->Frame(Frame);
    }
    /// Wakes and runs past the roster's start delay.
    void WakeAndActivate() {
        Wake();
        Run(roster->_startDelay + 0.1f);
        ASSERT_TRUE(roster->EnemiesActivated());
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<ef::Engine> engine;
    ef::GameObject* trash = nullptr;
    game::EnemiesManager* roster = nullptr;
    std::vector<std::string> logs;

private:
    int _logId = 0;
};

}  // namespace aitest
