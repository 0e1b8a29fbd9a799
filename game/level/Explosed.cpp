#include "game/level/Explosed.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/TrashCollector.h"

namespace game {

void Explosed::Activate(const ef::Vector3& centre) {
    for (const auto& ref : _bodies) {
        ef::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->GetGameObject()->SetActive(true);
        const ef::Vector3 out = ef::Math::Normalized(body->GetTransform()->GetPosition() - centre);
        body->SetVelocity(out * _exploseForce);
        // A tumble about the axis across the flight, so the pieces turn as they fly.
        body->SetAngularVelocity(glm::cross(ef::Vector3(0, 1, 0), out) * _exploseForce);
        body->GetTransform()->SetParent(TrashCollector::Node(), true);
    }
}

}  // namespace game
