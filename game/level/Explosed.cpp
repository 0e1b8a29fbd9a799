#include "game/level/Explosed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/TrashCollector.h"

namespace game {

void Explosed::Activate() {
    for (const auto& ref : _bodies) {
        ef::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->GetGameObject()->SetActive(true);
        body->GetTransform()->SetParent(TrashCollector::Node(), true);
    }
}

}  // namespace game
