#pragma once
// The prison holding the small octopus: the level's goal. It is an enemy the octopus can
// damage but not one of the guards. Its attack trigger (the collider on the prison's own
// object, layer 28) stays disabled until the roster of guards is empty, so the slap only
// finds it then; a prop or a dead guard flung against it breaks it at any time. Any
// damage breaks it: the bars fly apart and shrink away, touch input stops and the level
// is won, once.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/Enemy.h"
#include "game/framework/MinMaxFloatValue.h"
#include "game/octopus/IOctopusPrison.h"

namespace ef {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace ef

namespace game {

class SmallOctopusSkinController;

class OctopusPrison : public Enemy, public IOctopusPrison {
    EF_COMPONENT(OctopusPrison, Enemy)
public:
    static void Reflect(ef::TypeBuilder<OctopusPrison>& t);
    /// The scene's prison (the last one woken), or null.
    static OctopusPrison* Instance();

    /// Breaks the prison whatever the amount, then removes the attack trigger.
    void GetDamage(int damage) override;
    /// Breaks the prison and wins the level; nothing once it is broken.
    void Kill();

    Character* AsCharacter() override { return this; }
    /// The attack trigger is there and enabled: the slap can reach the prison.
    bool IsBreakable() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    ef::Ref<ef::Collider> _trigger;   ///< attack trigger, enabled once every guard is dead
    ef::Ref<ef::Collider> _obstacle;  ///< solid blocker round the prison, gone at the break
    std::vector<ef::Ref<ef::Rigidbody>> _bodies;  ///< the bars, hidden until the break
    ef::Ref<ef::GameObject> _prisonMesh;          ///< the whole model, hidden at the break
    ef::Ref<SmallOctopusSkinController> _smallOctopusSkinController;
    MinMaxFloatValue _zeroScaleBodiesDelay;  ///< seconds before a bar starts to shrink
    float _zeroScaleBodiesDuration = 0;      ///< seconds a bar takes to shrink away
    float _destroyBodiesVelocity = 0;        ///< metres per second the bars fly outward

private:
    void OnEnemiesDie();
    void ScatterBodies();
    void Subscribe(bool subscribe);

    bool _subscribed = false;
};

}  // namespace game
