// Arming a guard: the weapon type picks the animation set, the damage and the gun in the
// hands; a type missing from the tables is reported and the guard still loads.
#include "GuardFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/EnemyTypeSelector.h"
#include "game/ai/IAIAttackController.h"

namespace aitest {
namespace {

using game::EnemyWeaponType;

// Records what the selector hands to the gun. Damage starts at -1, which no table entry here uses,
// so an untouched probe is recognisable. The type starts as Pistol, so only a Shotgun reading
// proves that SetWeaponType was called.
struct GunProbe : ef::Behaviour, game::IAIAttackController {
    void SetDamage(int d) override { damage = d; }
    void SetWeaponType(EnemyWeaponType t) override { type = t; }
    int damage = -1;
    EnemyWeaponType type = EnemyWeaponType::Pistol;
};

/// A guard holding both guns, pistol and shotgun, with its tables filled in.
struct Armed {
    game::EnemyTypeSelector* selector = nullptr;
    ef::Animator* animator = nullptr;
    GunProbe* gun = nullptr;
    // Both lists run in the same order, pistol at 0 and shotgun at 1; Case::shown indexes them.
    std::vector<ef::GameObject*> models;
    std::vector<ef::MeshRenderer*> meshes;
};

class TypeSelector : public GuardTest {
protected:
    /// Made inside the fixture's wake batch: the selector's Awake runs at Wake().
    Armed Arm(EnemyWeaponType type, bool withShotgunEntry = true) {
        Armed a;
        auto* go = MakeGuard("Guard", {0, 0, 0}).root();
        a.animator = go->AddComponent<ef::Animator>();
        a.gun = go->AddComponent<GunProbe>();
        for (const char* name : {"Pistol", "Shotgun"}) {
            a.models.push_back(ef::GameObject::Create(name, go->GetTransform()));
            // The mesh object is a sibling of the model, not its child, so hiding one does not
            // hide the other and each needs its own check.
            auto* mesh = ef::GameObject::Create(std::string(name) + " Mesh", go->GetTransform());
            a.meshes.push_back(mesh->AddComponent<ef::MeshRenderer>());
        }
        // The fields are filled in after the component is added, which works only because its
        // Awake is held back until Wake().
        a.selector = go->AddComponent<game::EnemyTypeSelector>();
        a.selector->_animator = a.animator;
        a.selector->_aIAttackController = a.gun;
        a.selector->_enemyWeaponType = type;
        a.selector->_enemyTypes.Add(EnemyWeaponType::Pistol, {SetNamed("Pistol Set"), a.models[0], 1});
        // Without this entry the shotgun still has its mesh pair below, so only the _enemyTypes
        // lookup comes up empty.
        if (withShotgunEntry) a.selector->_enemyTypes.Add(EnemyWeaponType::Shotgun, {SetNamed("Shotgun Set"), a.models[1], 3});
        a.selector->_weponMeshPeirs.Add(EnemyWeaponType::Pistol, a.meshes[0]);
        a.selector->_weponMeshPeirs.Add(EnemyWeaponType::Shotgun, a.meshes[1]);
        return a;
    }
    // Builds a controller with a single state whose name is also the default state, so a test can
    // tell from defaultState which set the animator received.
    static ef::AnimatorController SetNamed(const std::string& state) {
        ef::AnimatorController c;
        c.defaultState = state;
        c.states.push_back({state, "Idle"});
        return c;
    }
};

TEST_F(TypeSelector, TheWeaponTypePicksSetDamageAndTheGunShown) {
    struct Case {
        EnemyWeaponType type;
        const char* set;
        int damage;
        int shown;
    };
    const std::vector<Case> cases{{EnemyWeaponType::Pistol, "Pistol Set", 1, 0}, {EnemyWeaponType::Shotgun, "Shotgun Set", 3, 1}};
    std::vector<Armed> guards;
    // All guards are armed before the single Wake(), so each selector must work from its own
    // tables while the other guard wakes beside it.
    for (const Case& c : cases) guards.push_back(Arm(c.type));
    Wake();
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        const Armed& a = guards[k];
        SCOPED_TRACE(ToString(c.type));
        EXPECT_EQ(a.animator->GetController().defaultState, c.set);
        EXPECT_EQ(a.gun->damage, c.damage);
        EXPECT_EQ(a.gun->type, c.type);
        for (int i = 0; i < 2; ++i) {
            // Checks both guns, not just the chosen one: for Shotgun, shown is 1, so index 0 must
            // be inactive and index 1 active.
            EXPECT_EQ(a.models[i]->ActiveSelf(), i == c.shown) << a.models[i]->GetName();
            EXPECT_EQ(a.meshes[i]->GetGameObject()->ActiveSelf(), i == c.shown);
        }
    }
}

TEST_F(TypeSelector, AMissingEntryOrGunIsReportedAndTheGuardStillLoads) {
    Armed noEntry = Arm(EnemyWeaponType::Shotgun, false);
    Armed noGun = Arm(EnemyWeaponType::Pistol);
    // The pistol entry was added first, so it is at index 0. Only its Weapon is cleared, before
    // Wake() reads the table; the animation set and the damage of 1 stay.
    noGun.selector->_enemyTypes.Values()[0].Weapon.Reset();
    Wake();
    EXPECT_TRUE(Logged("EnemyTypeSelector on 'Guard': _enemyTypes has no entry for _enemyWeaponType Shotgun"));
    // The gun learns its type even though the table lookup failed.
    EXPECT_EQ(noEntry.gun->type, EnemyWeaponType::Shotgun);
    EXPECT_TRUE(Logged("EnemyTypeSelector on 'Guard': _enemyTypes entry Pistol has no Weapon"));
    // A missing Weapon does not stop the rest of the entry from being applied: the damage still
    // arrives.
    EXPECT_EQ(noGun.gun->damage, 1);
}

}  // namespace
}  // namespace aitest
