/*
 * Funnels the four engine callbacks into the virtual OnCollision: triggers call it directly,
 * contacts go through FromContact, which picks the point.
 */
#include "game/framework/CollisionObject.h"

#include "engine/core/Transform.h"

namespace game {

EF_REGISTER_COMPONENT(CollisionObject)

void CollisionObject::OnCollisionEnter(const ef::Collision& collision) { FromContact(collision, true); }
void CollisionObject::OnCollisionExit(const ef::Collision& collision) { FromContact(collision, false); }

void CollisionObject::OnTriggerEnter(ef::Collider& other) { OnCollision(&other, true, GetTransform()->GetPosition()); }
void CollisionObject::OnTriggerExit(ef::Collider& other) { OnCollision(&other, false, GetTransform()->GetPosition()); }

void CollisionObject::FromContact(const ef::Collision& collision, bool enter) {
    // front() needs at least one contact, so an empty list falls back to this object's own
    // position.
    ef::Vector3 point = collision.contacts.empty() ? GetTransform()->GetPosition() : collision.contacts.front().point;
    OnCollision(collision.collider.Get(), enter, point);
}

}  // namespace game
