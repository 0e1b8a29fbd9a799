/*
 * Shuts a guard's AI down in two steps: the state machine and the vision cone are first told to
 * stop, then the parts around them are destroyed. In that order both can still reach those parts
 * while they shut down.
 */
#include "game/ai/EnemyDestroyer.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/ai/IAIStatesManager.h"
#include "game/ai/ICharacterFieldOfView.h"

namespace game {

EF_REGISTER_COMPONENT(EnemyDestroyer)

void EnemyDestroyer::Reflect(ef::TypeBuilder<EnemyDestroyer>& t) {
    t.Field("_fieldOfViewRotater", &EnemyDestroyer::_fieldOfViewRotater)
        .Field("_statesManager", &EnemyDestroyer::_statesManager)
        .Field("_aiStatesSymbols", &EnemyDestroyer::_aiStatesSymbols)
        .Field("_characterFieldOfView", &EnemyDestroyer::_characterFieldOfView)
        .Field("_collider", &EnemyDestroyer::_collider)
        .Field("_navigationAgent", &EnemyDestroyer::_navigationAgent)
        .Field("_triggers", &EnemyDestroyer::_triggers)
        .Method("Remove", &EnemyDestroyer::Remove);
}

void EnemyDestroyer::Remove() {
    // The reference is typed as a plain component, so the interface is found by a cast. An empty
    // reference, or a component without the interface, gives null and the step is skipped; the
    // vision cone below is handled alike.
    if (auto* states = dynamic_cast<IAIStatesManager*>(_statesManager.Get())) states->Deactivate();
    if (auto* fov = dynamic_cast<ICharacterFieldOfView*>(_characterFieldOfView.Get())) fov->Remove();
    ef::Object::Destroy(_fieldOfViewRotater);
    ef::Object::Destroy(_aiStatesSymbols);
    ef::Object::Destroy(_navigationAgent);
    ef::Object::Destroy(_collider);
    for (const auto& trigger : _triggers) ef::Object::Destroy(trigger);
}

}  // namespace game
