#pragma once
// Gives every bone of a guard's ragdoll the listener that judges what it touches
// (EnemyBone), pushes the bones as one body and marks them spent.
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"

namespace game {

class EnemyBone;
class PatrolingEnemy;
class RagdollController;

class EnemyBonesController : public CustomBehaviour {
    EF_COMPONENT(EnemyBonesController, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<EnemyBonesController>& t);

    /// Adds an EnemyBone to each bone up to the first ignored one (the guns come last
    /// and are ignored); later slots stay empty.
    void LateStart() override;
    /// The same for a guard placed in play, which gets no start-up phases.
    void Start() override;

    /// Sets the velocity of every bone that is not ignored to `direction`.
    void AddForce(ef::Vector3 direction);
    /// Every bone listener's object on the dead-bone layer: no more impacts are judged.
    void SetDeadBones();

    float HitForce() const { return _hitForce; }
    const std::vector<ef::Ref<EnemyBone>>& EnemyBones() const { return _enemyBones; }

    ef::Ref<PatrolingEnemy> _enemy;
    float _hitForce = 8;      ///< metres per second given to a guard's bones when a flying body hits it
    int _deadBoneLayer = 19;  ///< layer of the bones once the guard is spent

private:
    void MakeBones();

    bool _bonesMade = false;
    ef::Ref<RagdollController> _ragdollController;
    std::vector<ef::Ref<EnemyBone>> _enemyBones;
};

}  // namespace game
