#pragma once
// An office prop the octopus can pick up, carry and throw: it glides into the tentacle's
// grab point, flies the scripted arc at a guard or is pushed off, and breaks into its
// pieces when it strikes a guard, the prison, an obstacle or a destructible. A prop that
// lands without striking anything lies idle again and can be picked up once more.
//
// States: idle (grabbable, on layer 17, blinking until first grabbed) -> held -> arc
// flight or loose after a push -> broken, or back to idle a second after it came to
// rest without an impact.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/framework/IThrowable.h"
#include "game/framework/SerializableDictionary.h"
#include "game/level/Explosed.h"
#include "game/level/GrabObjectType.h"
#include "game/octopus/IGrabbedObject.h"

namespace game {

class BlinkRenderer;
class BodyJump;
class EnemyKiller;

class GrabbedObject : public ef::Behaviour, public IThrowable, public IGrabbedObject {
    EF_COMPONENT(GrabbedObject, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<GrabbedObject>& t);

    static constexpr int IdleLayer = 17;
    static constexpr int LandedLayer = 21;

    void Awake() override;
    void OnDestroy() override;
    /// Keeps the dust effect pointing up whatever the prop's own rotation.
    void FixedUpdate() override;

    // IThrowable
    void Grab(ef::Transform* grabPoint, bool grab1) override;
    void Throw(ef::Transform* target) override;
    void Push(ef::Vector3 direction) override;
    ef::Collider* GetCollider() override { return _collider.Get(); }
    // IGrabbedObject: no code of the game sets it; it stays false.
    bool IsUsed() const override { return _isUsed; }

    /// Delayed call: the prop lies idle and can be grabbed again.
    void SetDeadBody();

    GrabObjectType GetGrabObjectType() const { return _grabObjectType; }
    bool IsIdle() const { return _isDeadBody; }
    bool IsGrabbed() const { return _isGrabbed; }
    bool IsBroken() const { return _isBroken; }

    ef::Ref<ef::Renderer> _renderer;
    ef::Ref<EnemyKiller> _enemyKiller;
    GrabObjectType _grabObjectType = GrabObjectType::Bamboo;
    ef::Ref<ef::Transform> _tentacle;
    /// Dust puffed up where the prop breaks; kept pointing up while the prop is whole.
    ef::Ref<ef::ParticleSystem> _dustEffect;
    // A model and a piece set per kind, kept with the prop for whoever builds props;
    // play uses only _renderer and _selectedExplosed.
    SerializableDictionary<GrabObjectType, ef::Ref<ef::Renderer>> _typeRendererPeirs;
    SerializableDictionary<GrabObjectType, Explosed> _typeRendererPeirsDestroyed;
    Explosed _selectedExplosed;
    ef::Ref<BlinkRenderer> _blinkRenderer;
    float _collisionForce = 4;          ///< speed factor of the fall after an arc ends
    float _throwVelocityMultiplier = 1; ///< speed factor of a push
    float _durationOfMoveToEndPoint = 0.2f;  ///< seconds to glide into the grab point

private:
    void OnJumpStart();
    void OnJumpEnd();
    /// Handler of the killer's impact: the prop breaks into its pieces.
    void OnCollision();
    void SetKillerActive(bool active);
    void SetLayers(int layer);
    void ShowTentacle(float scale, float duration);
    void MakeSolid();
    void LeaveHand();

    bool _isUsed = false;
    bool _isDeadBody = true;
    bool _isGrabbed = false;
    bool _jumpEnded = false;
    bool _isBroken = false;
    bool _subscribed = false;
    ef::Ref<BodyJump> _bodyJump;
    ef::Ref<ef::Rigidbody> _body;
    ef::Ref<ef::Collider> _collider;
};

}  // namespace game
