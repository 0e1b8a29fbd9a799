#pragma once
// Scenery that shatters into loose physics pieces when something tagged "Destructer"
// touches it (a thrown prop or body), and that can stand in the guards' way while whole:
// its visible parts then carry navigation obstacles that cut it out of the mesh.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/CollisionObject.h"

namespace game {

class Destructable : public CollisionObject {
    EF_COMPONENT(Destructable, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<Destructable>& t);

    static constexpr const char* DestructerTag = "Destructer";

    /// Puts the object on its layer, hides its pieces and, as an obstacle, carves it out
    /// of the navigation mesh.
    void Awake() override;
    /// Shatter now: every piece flies outward from the centre and the whole object goes.
    /// Once only.
    void Destruct();
    bool IsDestructed() const { return _destructed; }
    const std::vector<ef::Ref<ef::Rigidbody>>& Bodies() const { return _bodies; }

    int _bodyLayer = 18;
    int _destructableLayer = 16;
    int _obstacleLayer = 6;
    float _destructForce = 6.5f;  ///< metres per second of the flying pieces
    bool _isPhysicObject = false;
    bool _isDestructable = true;
    bool _isObstacle = false;
    /// Optional dust puffed where it shatters; let go into the scene so it outlives the object.
    ef::Ref<ef::ParticleSystem> _dustEffect;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    void HidePieces();
    void AddObstacles();

    std::vector<ef::Ref<ef::Rigidbody>> _bodies;
    ef::Ref<ef::Rigidbody> _body;
    bool _destructed = false;
};

}  // namespace game
