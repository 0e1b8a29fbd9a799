#pragma once
// The scene node under which the game parks objects that leave their first parent at
// run time: thrown props and guards, dropped weapons, pieces, collectables, spent
// projectiles, effects and pooled objects. One per level scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class TrashCollector : public ef::Behaviour {
    EF_COMPONENT(TrashCollector, ef::Behaviour)
public:
    /// Both set when a scene's collector is created; null while none exists (between a
    /// scene's unloading and the next one's collector).
    static TrashCollector* Instance();
    static ef::Transform* Node();

    void Awake() override;
};

}  // namespace game
