#pragma once
// The octopus among enemies: small physics scenes with stand-ins for the guards, their
// bones, the prison and props, whose real classes live in folders above the octopus.
// The stand-ins answer the octopus's questions (EnemyLink, the CharacterTrigger
// resolver) the way the ai folder does, and write down what the octopus did to them.
// A Character* here is only a handle: the stand-in component behind it, never read.
#include <string>
#include <vector>

#include "OctopusFixture.h"
#include "engine/physics/Physics.h"
#include "game/framework/CharacterTrigger.h"
#include "game/framework/IDamagable.h"
#include "game/framework/IThrowable.h"
#include "game/octopus/EnemyLink.h"
#include "game/octopus/IEnemyBone.h"
#include "game/octopus/IGrabbedObject.h"
#include "game/octopus/IOctopusPrison.h"
#include "game/octopus/PlayerDetector.h"

namespace octotest {

/// The layers the raycaster tests build their scenes on.
constexpr int Wall = 6, Prop = 17, Bone = 21, Body = 22;

inline game::Character* AsCharacter(ef::Component* c) { return reinterpret_cast<game::Character*>(c); }
inline ef::Component* AsComponent(game::Character* c) { return reinterpret_cast<ef::Component*>(c); }

/// Something the octopus can carry; records the carry and the release.
class FakeThrowable : public ef::Behaviour, public game::IThrowable {
    EF_COMPONENT(FakeThrowable, ef::Behaviour)
public:
    /// Taken off the floor: its colliders leave the world, as a grabbed guard's do.
    void Grab(ef::Transform* grabPoint, bool grab1) override {
        grabbedAt = grabPoint;
        firstPose = grab1;
        ++grabs;
        GetGameObject()->SetActive(false);
    }
    void Throw(ef::Transform* target) override { thrownAt = target; }
    void Push(ef::Vector3 direction) override {
        pushed = true;
        pushDirection = direction;
    }
    ef::Collider* GetCollider() override { return collider; }

    ef::Collider* collider = nullptr;
    ef::Transform* grabbedAt = nullptr;
    bool firstPose = false;
    int grabs = 0;
    ef::Transform* thrownAt = nullptr;
    bool pushed = false;
    ef::Vector3 pushDirection{0};
};

/// A guard: alive until told otherwise, grabbable when its grab controller allows it.
class FakeGuard : public FakeThrowable {
    EF_COMPONENT(FakeGuard, FakeThrowable)
public:
    bool alive = true;
    bool grabbable = false;
};

/// A prop on the throwable layer.
class FakeProp : public FakeThrowable, public game::IGrabbedObject {
    EF_COMPONENT(FakeProp, FakeThrowable)
public:
    bool IsUsed() const override { return used; }
    bool used = false;
};

/// The prison: an enemy that takes damage points.
class FakePrison : public ef::Behaviour, public game::IOctopusPrison, public game::IDamagable {
    EF_COMPONENT(FakePrison, ef::Behaviour)
public:
    game::Character* AsCharacter() override { return octotest::AsCharacter(this); }
    void GetDamage(int damage) override { damageTaken += damage; }
    void GetDamage(int damage, int) override { GetDamage(damage); }
    int damageTaken = 0;
};

/// A bone collider of a guard.
class FakeBone : public ef::Behaviour, public game::IEnemyBone {
    EF_COMPONENT(FakeBone, ef::Behaviour)
public:
    bool IsGuardAlive() const override { return guard && guard->alive; }
    void GetDamage(ef::Vector3 force) override { forces.push_back(force); }
    ef::Ref<FakeGuard> guard;
    std::vector<ef::Vector3> forces;
};

class CombatTest : public OctopusTest {
protected:
    static constexpr float Step = 0.02f;
    static constexpr int GuardTriggerLayer = 28;

    void SetUp() override {
        OctopusTest::SetUp();
        _savedAnswers = game::EnemyLink::Installed();
        _savedResolver = game::CharacterTrigger::GetCharacterResolver();
        game::CharacterTrigger::SetCharacterResolver(
            [](ef::Component* c) { return dynamic_cast<FakeGuard*>(c) ? AsCharacter(c) : nullptr; });
        game::EnemyLink::Install({
            .Component = AsComponent,
            .EnemyOn = [](ef::GameObject* o) -> game::Character* {
                if (auto* guard = o->GetComponent<FakeGuard>()) return AsCharacter(guard);
                if (auto* prison = o->GetComponent<FakePrison>()) return AsCharacter(prison);
                return nullptr;
            },
            .IsEnemy = [](game::Character* c) { return Guard(c) || dynamic_cast<FakePrison*>(AsComponent(c)); },
            .IsAlive = [](game::Character* c) { return !Guard(c) || Guard(c)->alive; },
            .IsGuard = [](game::Character* c) { return Guard(c) != nullptr; },
            .GrabAvilable = [](game::Character* c) { return Guard(c) && Guard(c)->alive && Guard(c)->grabbable; },
            .AnyGuardAlive = [] { return guardsAlive; },
        });
        guardsAlive = true;
    }

    void TearDown() override {
        game::EnemyLink::Install(_savedAnswers);
        game::CharacterTrigger::SetCharacterResolver(_savedResolver);
        OctopusTest::TearDown();
    }

    static FakeGuard* Guard(game::Character* c) { return dynamic_cast<FakeGuard*>(AsComponent(c)); }

    /// Runs `steps` frames of one physics step each.
    void Steps(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine->Frame(Step);
    }

    static ef::GameObject* Box(const std::string& name, ef::Vector3 position, ef::Vector3 size, int layer,
                               bool trigger = false) {
        auto* go = ef::GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        auto* box = go->AddComponent<ef::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    /// A guard standing at `position`: a body box on layer 22 (the collider the octopus
    /// aims at) and a trigger volume on layer 28 that names the guard.
    FakeGuard* MakeGuard(const std::string& name, ef::Vector3 position, bool grabbable = false) {
        auto* root = Box(name, position, {0.5f, 1.8f, 0.5f}, 22);
        auto* guard = root->AddComponent<FakeGuard>();
        guard->grabbable = grabbable;
        guard->collider = root->GetComponent<ef::BoxCollider>();
        auto* trigger = Box(name + " Trigger", position, {1, 1, 1}, GuardTriggerLayer, true);
        trigger->GetTransform()->SetParent(root->GetTransform(), true);
        trigger->AddComponent<game::CharacterTrigger>()->SetCharacter(guard);
        return guard;
    }

    FakePrison* MakePrison(ef::Vector3 position) {
        return Box("Prison", position, {1, 1, 1}, GuardTriggerLayer, true)->AddComponent<FakePrison>();
    }

    /// A detector volume of the given role: a trigger sphere of radius 0.5 at `position`.
    static game::PlayerDetector* MakeDetector(const std::string& name, ef::Vector3 position, bool grab = false,
                                              bool attack = false) {
        auto* go = ef::GameObject::Create(name);
        go->SetActive(false);
        go->GetTransform()->SetPosition(position);
        auto* sphere = go->AddComponent<ef::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(true);
        auto* detector = go->AddComponent<game::PlayerDetector>();
        detector->_isGrabTriger = grab;
        detector->_isAttackTrigger = attack;
        go->SetActive(true);
        return detector;
    }

    static inline bool guardsAlive = true;

private:
    game::EnemyLink::Answers _savedAnswers;
    game::CharacterTrigger::CharacterResolver _savedResolver = nullptr;
};

}  // namespace octotest
