// Pooled effects as a level holds them: world effects out of their pools and back after
// their own time, the hit's random material, the octopus hit's colours, and interface
// hits that are destroyed rather than reused.
#include <map>
#include <stdexcept>

#include "InterfaceFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/framework/DynamicPanel.h"
#include "game/framework/GameEffectsManager.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/SimpleEffect.h"
#include "game/ai/IShotEffectsCreator.h"
#include "game/ai/LinerProjectile.h"
#include "game/interface/UIEffect.h"
#include "game/interface/UIEffectsCreator.h"
#include "game/octopus/IUIEffectsCreator.h"

namespace {

using game::EffectType;
using uitest::InterfaceTest;

// Templates with one pool each: a hit with three materials, an octopus hit returning
// after 0.5 s, a shot that never returns by itself, and the interface hit.
constexpr const char* kEffects = R"([
  {"id": 20, "name": "Trash", "components": [{"type": "TrashCollector"}]},
  {"id": 21, "name": "Dynamic", "parent": 10, "components": [{"type": "RectTransform"}, {"type": "DynamicPanel"}]},
  {"id": 30, "name": "Hit", "active": false, "components": [
    {"type": "ParticleSystem", "id": 31, "_looping": false, "_playOnAwake": false},
    {"type": "HitEffect", "_returnToPoolTime": 1, "_particleSystemRenderer": {"ref": 31}, "_materials": [
      {"shader": "Transparent", "color": [1, 0, 0, 1], "name": "A"},
      {"shader": "Transparent", "color": [0, 1, 0, 1], "name": "B"},
      {"shader": "Transparent", "color": [0, 0, 1, 1], "name": "C"}]}]},
  {"id": 32, "name": "To Player", "active": false, "components": [{"type": "TentacleHitEffect", "id": 33,
    "_returnToPoolTime": 0.5, "_particleSystems": [{"ref": 35}]}]},
  {"id": 34, "name": "To Player Sparks", "parent": 32, "components": [
    {"type": "ParticleSystem", "id": 35, "_startColor": [0.2, 0.4, 0.6, 1]}]},
  {"id": 36, "name": "Shot", "active": false, "components": [
    {"type": "ParticleSystem"}, {"type": "SimpleEffect", "_returnToPoolTime": 0}]},
  {"id": 37, "name": "UI Hit", "parent": 10, "active": false, "components": [
    {"type": "RectTransform"}, {"type": "UIEffect", "_effectDuration": 0.5, "_randomAnimations": ["POW!", "BAM!"]}]},
  {"id": 40, "name": "Effects", "components": [
    {"type": "Pool", "id": 41, "_element": {"ref": 30}, "_startPoolSize": 1},
    {"type": "Pool", "id": 42, "_element": {"ref": 32}, "_startPoolSize": 1},
    {"type": "Pool", "id": 43, "_element": {"ref": 36}},
    {"type": "Pool", "id": 44, "_element": {"ref": 37}},
    {"type": "GameEffectsManager", "_effectsPool": {"ref": 41}, "_hitToPlayerPool": {"ref": 42},
     "_pistolShootPool": {"ref": 43}},
    {"type": "UIEffectsCreator", "_effectPoolPeirs": {"_keys": [0], "_values": [{"ref": 44}]}}]}
])";

// Every test shares the scene above and reaches its pools through the manager. The templates are
// inactive, so an active effect found later is a copy taken from a pool and not the template.
class Effects : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        Load(kEffects);
        // The instance exists only once the scene with its GameEffectsManager is loaded, so this
        // has to follow Load. A failed assertion here keeps the test body from running with a null
        // manager.
        manager = game::GameEffectsManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    game::GameEffectsManager* manager = nullptr;
};

// Two effects overlap in time so that each one's timer can be told from the other's. With a return
// time of 0.5 s, the first is due at 0.5 s and the second, released at 0.25 s, at 0.75 s.
TEST_F(Effects, EachReleaseIsItsOwnElementPlacedByTheCallerAndBackAfterItsOwnTime) {
    const ef::Quaternion turn = ef::Quaternion(ef::Vector3(0, 1.2f, 0));
    game::SimpleEffect* first = manager->CreateEffect(EffectType::HitToPlayer, {1, 2, 3}, turn);
    Seconds(0.25f);
    game::SimpleEffect* second = manager->CreateEffect(EffectType::HitToPlayer, {4, 5, 6}, turn);
    ASSERT_NE(first, nullptr);
    // The pool starts with one element and that one is still out, so it has to supply a second
    // instead of handing out the first again.
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetTransform()->GetPosition(), ef::Vector3(1, 2, 3));
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    // The particle system sits on a child object and is listed in _particleSystems, so the effect
    // has to start it on release.
    EXPECT_TRUE(first->Particles()->IsPlaying()) << "the particles start from their beginning";

    Seconds(0.35f);  // 0.6 s after the first, 0.35 s after the second
    EXPECT_TRUE(first->InPool());
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(second->InPool());
    // This brings the clock to 0.8 s, past the second effect's due time of 0.75 s.
    Seconds(0.2f);
    EXPECT_TRUE(second->InPool());
    EXPECT_FALSE(AnyErrors()) << "each went back once";
}

// Three outcomes are kept apart: a return time of 0 means no timer at all, a known kind without a
// pool gives null, and a number outside the kinds throws.
TEST_F(Effects, AnEffectWithoutAReturnTimeStaysOutUntilToldAndABadKindThrows) {
    game::SimpleEffect* shot = manager->CreateEffect(EffectType::PistolShootEffect, {0, 0, 0}, {});
    ASSERT_NE(shot, nullptr);
    // Far longer than the other templates' return times, so a default timer would have shown
    // itself by now.
    Seconds(3);
    EXPECT_FALSE(shot->InPool());
    shot->BackToPool();
    EXPECT_TRUE(shot->InPool());

    EXPECT_EQ(manager->CreateEffect(EffectType::ShothunShootEffect, {}, {}), nullptr) << "no shotgun pool here";
    try {
        // The cast makes a value that no kind has. The message must carry that number and the name
        // of the object holding the manager, so the scene at fault can be found.
        manager->GetEffect(static_cast<EffectType>(7));
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Effect type not assigned 7 to Effects");
    }
}

// 300 draws over three materials average 100 each, with a standard deviation of about 8. The floor
// of 70 lies more than three deviations below, loose enough for chance yet tight enough to catch a
// clearly uneven pick.
TEST_F(Effects, AHitShowsOneOfItsMaterialsEachEquallyLikely) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        game::SimpleEffect* hit = manager->GetEffect(EffectType::Hit);
        ASSERT_NE(hit, nullptr);
        seen[hit->GetComponent<ef::ParticleSystem>()->GetSharedMaterial()->GetName()]++;
        // Returning the hit at once lets the pool reuse it, so the material has to be drawn anew
        // at each release and not just when the element is made.
        hit->BackToPool();
    }
    // A material that was never drawn has no entry in the map, and the loop below would pass over
    // it. The size check catches that case first.
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [name, count] : seen) EXPECT_GT(count, 70) << name;
}

// The octopus hit can be recoloured by a skin. With none selected, the start colour from the
// template has to come through untouched, not as a default.
TEST_F(Effects, TheOctopusHitKeepsItsOwnColoursWhileNoSkinIsSelected) {
    game::SimpleEffect* hit = manager->GetEffect(EffectType::HitToPlayer);
    ASSERT_NE(hit, nullptr);
    // The effect's own object has no particle system; the sparks are on its child.
    auto* sparks = hit->GetGameObject()->GetComponentInChildren<ef::ParticleSystem>();
    EXPECT_EQ(sparks->GetStartColor(), ef::Color(0.2f, 0.4f, 0.6f, 1));
}

// Interface hits come from a pool but are not returned to it. The counts tell the two apart: a
// returned copy would still exist as an inactive object, a destroyed one would not.
TEST_F(Effects, AnInterfaceHitLastsItsTimeAndIsDestroyedNotReused) {
    auto* seam = engine->FindObjectOfType<game::IUIEffectsCreator>();
    ASSERT_NE(seam, nullptr) << "the slap finds the creator through the octopus's seam";
    game::UIEffect* effect = game::UIEffectsCreator::Instance()->CreateEffect(game::UIEffectType::HitEffect, {0, 1, 0});
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->Animation() == "POW!" || effect->Animation() == "BAM!") << effect->Animation();
    // A copy goes under the dynamic panel, although its template hangs directly under the canvas.
    EXPECT_EQ(effect->GetTransform()->GetParent(), game::DynamicPanel::Node());
    // Still inside the 0.5 s duration; the next wait brings the total to 0.7 s and passes it.
    Seconds(0.3f);
    ASSERT_EQ(engine->FindObjectsOfType<game::UIEffect>().size(), 1u) << "the one on show";
    Seconds(0.4f);
    // Passing true counts inactive objects too. The inactive template makes one, so a copy kept
    // for reuse would make two.
    EXPECT_EQ(engine->FindObjectsOfType<game::UIEffect>(true).size(), 1u) << "only the template is left";
    // The second hit goes through the octopus's interface, so both ways in are used. It also shows
    // that the pool still works after its earlier element was destroyed.
    seam->CreateHitEffect({0, 0, 0});
    EXPECT_EQ(engine->FindObjectsOfType<game::UIEffect>().size(), 1u) << "the pool made a new one";
}

// The guards' guns reach the pools through game/ai's seam, installed by the interface.
TEST_F(Effects, GuardShotsShowTheEffectOfTheirKindWhereTheGunSays) {
    // Create is static and goes through this instance, so the guards need no reference to the
    // interface code.
    ASSERT_NE(game::IShotEffectsCreator::Instance(), nullptr) << "installed at start-up";
    struct Case {
        game::ShotEffect shot;
        const char* effect;  ///< the template whose copy shows it
    } cases[] = {{game::ShotEffect::Hit, "Hit"}, {game::ShotEffect::HitToPlayer, "To Player"},
                 {game::ShotEffect::PistolShootEffect, "Shot"}};
    float x = 0;
    for (const Case& c : cases) {
        // Each shot gets its own x, 1, 2 or 3, so a position is enough to tell its effect from the
        // earlier ones, which may still be out.
        x += 1;
        game::IShotEffectsCreator::Create(c.shot, {x, 1, 0}, ef::Quaternion(1, 0, 0, 0));
        const game::SimpleEffect* shown = nullptr;
        for (game::SimpleEffect* e : engine->FindObjectsOfType<game::SimpleEffect>())
            if (!e->InPool() && e->GetTransform()->GetPosition() == ef::Vector3(x, 1, 0)) shown = e;
        ASSERT_NE(shown, nullptr) << c.effect;
        // rfind with start 0 tests for a prefix, so a copy's name may carry a suffix after the
        // template's name.
        EXPECT_EQ(shown->GetGameObject()->GetName().rfind(c.effect, 0), 0u) << shown->GetGameObject()->GetName();
    }
    // This level has no shotgun pool: the blast shows nothing, and says nothing.
    game::IShotEffectsCreator::Create(game::ShotEffect::ShothunShootEffect, {9, 1, 0}, ef::Quaternion(1, 0, 0, 0));
    EXPECT_FALSE(AnyErrors());
}

// This runs the whole path: a bullet hits a collider, asks for a hit effect through the seam, and
// the manager takes one from its pool. The wall is centred at z 3 and is 0.4 thick, so its near
// face is at 2.8.
TEST_F(Effects, AShotThatEndsInAWallThrowsSparksOffItsFace) {
    ef::GameObject* wall = ef::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 1, 3});
    wall->AddComponent<ef::BoxCollider>()->SetSize({4, 2, 0.4f});
    auto* shot = ef::GameObject::Create("Bullet")->AddComponent<game::LinerProjectile>();
    shot->_speed = 15;
    shot->Charge({0, 1, 0}, ef::Vector3(0, 0, 1));
    // At speed 15 the bullet needs about 0.19 s to reach the face. Waiting 0.3 s covers that and
    // stays well inside the hit's 1 s return time, so the effect is still out.
    Seconds(0.3f);
    const game::SimpleEffect* sparks = nullptr;
    // The bullet gives back no handle to its effect, so it is found by name among those out of
    // their pools. The other templates' names do not begin with Hit.
    for (game::SimpleEffect* e : engine->FindObjectsOfType<game::SimpleEffect>())
        if (!e->InPool() && e->GetGameObject()->GetName().rfind("Hit", 0) == 0) sparks = e;
    ASSERT_NE(sparks, nullptr) << "the hit effect is out";
    const ef::Vector3 at = sparks->GetTransform()->GetPosition();
    EXPECT_NEAR(at.z, 2.8f, 0.1f) << "just off the wall's near face";
    EXPECT_NEAR(at.x, 0, 1e-3f);
    // The bullet flew along +z, so a forward z near -1 means the effect was turned to the face's
    // outward direction and not along the flight.
    EXPECT_LT(sparks->GetTransform()->Forward().z, -0.9f) << "the sparks fly back toward the gun";
}

}  // namespace
