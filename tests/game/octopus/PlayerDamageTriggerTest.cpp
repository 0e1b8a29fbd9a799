// The slap's damage box: off except during the slap; it kills living guards through their
// bones, costs the prison a point, and marks each hit with a tick, a log line and an event.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "engine/platform/Haptics.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/VibrateController.h"
#include "game/octopus/IUIEffectsCreator.h"
#include "game/octopus/PlayerDamageTrigger.h"

using namespace octotest;

namespace {

class FakeEffects : public ef::Behaviour, public game::IUIEffectsCreator {
    EF_COMPONENT(FakeEffects, ef::Behaviour)
public:
    void CreateHitEffect(ef::Vector3 worldPoint) override { points.push_back(worldPoint); }
    std::vector<ef::Vector3> points;
};
EF_REGISTER_COMPONENT(FakeEffects)

class Slap : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Build();
        settings = std::make_shared<game::GameSettingsScriptable>();
        settings->VibrateDelay = 0;
        game::GameSettings::SetSettings(settings);
        ef::GameObject::Create("Vibrate")->AddComponent<game::VibrateController>();
        _hapticsId = ef::Haptics::Subscribe([this](ef::HapticPreset p) { ticks += p == ef::HapticPreset::Selection; });
        effects = ef::GameObject::Create("Effects")->AddComponent<FakeEffects>();

        auto* direction = ef::GameObject::Create("Direction");
        direction->GetTransform()->SetRotation(ef::Math::Euler({0, 90, 0}));  // forward is +x
        visual = ef::GameObject::Create("Swipe Visual");
        auto* go = Box("Slap Box", {0, 0, -10}, {1, 1, 1}, 31, true);
        go->SetActive(false);
        trigger = go->AddComponent<game::PlayerDamageTrigger>();
        trigger->_direction = direction->GetTransform();
        trigger->_visualizator = visual;
        trigger->SetHitForce(5);
        go->SetActive(true);
        trigger->DamageApplyed().Subscribe([this] { ++applied; });
    }
    void TearDown() override {
        ef::Haptics::Unsubscribe(_hapticsId);
        CombatTest::TearDown();
    }
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (auto& line : log)
            if (line.kind == ef::LogKind::Info && line.text.rfind("Haptics", 0) == 0) out.push_back(line.text);
        return out;
    }
    /// Passes the live box through `at` and out again.
    void SwipeThrough(ef::Vector3 at) {
        trigger->GetTransform()->SetPosition(at);
        Steps(2);
        trigger->GetTransform()->SetPosition({0, 0, -10});
        Steps(2);
    }

    std::shared_ptr<game::GameSettingsScriptable> settings;
    FakeEffects* effects = nullptr;
    ef::GameObject* visual = nullptr;
    game::PlayerDamageTrigger* trigger = nullptr;
    int applied = 0, ticks = 0;

private:
    int _hapticsId = 0;
};

TEST_F(Slap, TheBoxIsOffUntilTheSlapSwitchesItOn) {
    EXPECT_FALSE(trigger->IsActive());
    EXPECT_FALSE(visual->ActiveSelf());
    FakeGuard* guard = MakeGuard("Guard", {0, 0, 0});
    auto* bone = Box("Hips", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, 21)->AddComponent<FakeBone>();
    bone->guard = guard;
    SwipeThrough({0, 0, 0});
    EXPECT_TRUE(bone->forces.empty()) << "a box that is off hits nothing";

    trigger->SetActive(true);
    EXPECT_TRUE(trigger->IsActive());
    EXPECT_TRUE(visual->ActiveSelf());
    trigger->SetActive(false);
    EXPECT_FALSE(visual->ActiveSelf());
}

TEST_F(Slap, WhatTheLiveBoxTouchesAndWhatEachTouchCosts) {
    trigger->SetActive(true);
    // A living guard's bone: killed and pushed along the direction node, on entering and
    // again on leaving (bones are the one layer whose leaving counts).
    FakeGuard* guard = MakeGuard("Guard", {0, 0, 10});
    auto* bone = Box("Hips", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, 21)->AddComponent<FakeBone>();
    bone->guard = guard;
    SwipeThrough({0, 0, 0});
    ASSERT_EQ(bone->forces.size(), 2u);
    EXPECT_NEAR(bone->forces[0].x, 5, 1e-4f);
    EXPECT_NEAR(bone->forces[0].z, 0, 1e-4f);
    EXPECT_EQ(effects->points, (std::vector<ef::Vector3>(2, {0, 0, 0}))) << "the hit effect shows at the bone";
    EXPECT_EQ(InfoLines(), std::vector<std::string>(2, "Haptics enemy hit"));
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(ticks, 2);

    // A dead guard's bone: nothing at all.
    guard->alive = false;
    SwipeThrough({0, 0, 0});
    EXPECT_EQ(bone->forces.size(), 2u);
    EXPECT_EQ(applied, 2);

    // The prison: one point per touch, the effect at the contact point; leaving costs nothing.
    FakePrison* prison = MakePrison({5, 0, 0});
    SwipeThrough({5, 0, 0});
    EXPECT_EQ(prison->damageTaken, 1);
    EXPECT_EQ(InfoLines().back(), "Haptics prison hit");
    EXPECT_EQ(applied, 3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(effects->points.size(), 3u);

    // Anything else on those layers: nothing.
    Box("Loose Bone", {10, 0, 0}, {0.3f, 0.3f, 0.3f}, 21);
    SwipeThrough({10, 0, 0});
    EXPECT_EQ(applied, 3);
}

TEST_F(Slap, ABoxWithoutItsColliderIsReportedAndHarmless) {
    auto* go = ef::GameObject::Create("Bare Slap");
    auto* bare = go->AddComponent<game::PlayerDamageTrigger>();
    bool named = false;
    for (auto& line : log) named |= line.kind == ef::LogKind::Error && line.text.find("'Bare Slap'") != std::string::npos &&
                                     line.text.find("BoxCollider") != std::string::npos;
    EXPECT_TRUE(named);
    bare->SetActive(true);
    EXPECT_FALSE(bare->IsActive());
}

}  // namespace
