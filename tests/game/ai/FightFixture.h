#pragma once
// The shipped guard prefabs on a floor, placed in play below an awake roster, for the
// grab, throw and ragdoll tests: real bones, joints and physics, stepped headless. A
// kinematic "hand" stands in for the tentacle's grab point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/SceneLoader.h"
#include "game/ai/EnemiesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/framework/TrashCollector.h"

namespace aitest {

class FightTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;
    static constexpr const char* GuardPrefab = "prefabs/guards/SecurityGuard.json";

    void SetUp() override {
        ef::Paths::SetAssetRoot(std::string(EIGHTFOLD_SOURCE_DIR) + "/assets");
        ef::Log::SetEcho(false);
        _logId = ef::Log::Subscribe([this](const std::string& text, const std::string&, ef::LogKind kind) {
            if (kind == ef::LogKind::Error || kind == ef::LogKind::Exception) errors.push_back(text);
            logs.push_back(text);
        });
        _kills = std::make_shared<int>(0);
        game::Character::KillCounted().Subscribe({[kills = _kills] { ++*kills; }});
        engine = std::make_unique<ef::Engine>();
        engine->BeginWakeBatch();
        std::vector<ef::GameObject*> roots;
        roots.push_back(ef::GameObject::Create("Trash Collector"));
        roots.back()->AddComponent<game::TrashCollector>();
        roots.push_back(ef::GameObject::Create("Floor"));
        roots.back()->GetTransform()->SetPosition({0, -0.5f, 0});
        roots.back()->AddComponent<ef::BoxCollider>()->SetSize({60, 1, 60});
        roots.push_back(ef::GameObject::Create("Enemies"));
        roster = roots.back()->AddComponent<game::EnemiesManager>();
        roots.push_back(ef::GameObject::Create("Hand"));
        hand = roots.back()->GetTransform();
        hand->SetPosition({0, 2.2f, -1.5f});
        engine->EndWakeBatch(roots);
        Run(0.8f);  // past the roster's start delay: guards placed now stay active
    }
    void TearDown() override {
        engine.reset();
        ef::Log::Unsubscribe(_logId);
        ef::Log::SetEcho(true);
    }

    /// A guard of the shipped prefab at floor point `position`, facing +z.
    game::PatrolingEnemy* PlaceGuard(const std::string& name, ef::Vector3 position) {
        ef::GameObject* guard = ef::SceneLoader::InstantiatePrefab(GuardPrefab, roster->GetTransform());
        EXPECT_NE(guard, nullptr) << GuardPrefab;
        if (!guard) return nullptr;
        guard->SetName(name);
        guard->GetTransform()->SetPosition(position);
        return guard->GetComponent<game::PatrolingEnemy>();
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) engine->Frame(Frame);
    }
    /// Runs until `done` holds or `seconds` pass; whether it held.
    template <class F>
    bool RunUntil(float seconds, F done) {
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) {
            if (done()) return true;
            engine->Frame(Frame);
        }
        return done();
    }
    int Kills() const { return *_kills; }

    std::unique_ptr<ef::Engine> engine;
    game::EnemiesManager* roster = nullptr;
    ef::Transform* hand = nullptr;
    std::vector<std::string> logs;
    std::vector<std::string> errors;

private:
    std::shared_ptr<int> _kills;
    int _logId = 0;
};

}  // namespace aitest
