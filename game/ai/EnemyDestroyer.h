#pragma once
// Removes a dead guard's AI parts: its state machine is reset and removed, its vision
// cone stops, and the head rotator, the alert symbols, the navigation agent, the body
// collider and the trigger volumes are destroyed (at the end of the frame). The body
// and its bones stay in the scene for the ragdoll.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ef {
class Collider;
class NavMeshAgent;
}  // namespace ef

namespace game {

class EnemyDestroyer : public ef::Behaviour {
    EF_COMPONENT(EnemyDestroyer, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<EnemyDestroyer>& t);

    void Remove();

    // Tunables. _statesManager names a component implementing IAIStatesManager,
    // _characterFieldOfView one implementing ICharacterFieldOfView.
    ef::Ref<ef::Component> _fieldOfViewRotater;
    ef::Ref<ef::Component> _statesManager;
    ef::Ref<ef::GameObject> _aiStatesSymbols;
    ef::Ref<ef::Component> _characterFieldOfView;
    ef::Ref<ef::Collider> _collider;
    ef::Ref<ef::NavMeshAgent> _navigationAgent;
    std::vector<ef::Ref<ef::Collider>> _triggers;
};

}  // namespace game
