/*
 * Swaps a whole object for its loose rigid pieces when it is struck. Awake collects the pieces
 * below the object and hides them, then adds the object's own body and navigation obstacles if
 * asked for. A collision with a tagged object, or a direct call, leads to Destruct, which throws
 * the collected pieces, raises the dust and hides the whole.
 */
#include "game/level/Destructable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/level/BreakDust.h"
#include "game/level/Explosed.h"

namespace game {

EF_REGISTER_COMPONENT(Destructable)

void Destructable::Reflect(ef::TypeBuilder<Destructable>& t) {
    t.Field("_bodyLayer", &Destructable::_bodyLayer)
        .Field("_destructableLayer", &Destructable::_destructableLayer)
        .Field("_obstacleLayer", &Destructable::_obstacleLayer)
        .Field("_destructForce", &Destructable::_destructForce)
        .Field("_isPhysicObject", &Destructable::_isPhysicObject)
        .Field("_isDestructable", &Destructable::_isDestructable)
        .Field("_isObstacle", &Destructable::_isObstacle)
        .Field("_dustEffect", &Destructable::_dustEffect)
        .Method("Destruct", &Destructable::Destruct);
}

void Destructable::Awake() {
    // Only an obstacle that cannot be destroyed goes on the obstacle layer; one that can shatter
    // stays on the destructable layer, though it still gets its navigation obstacles below.
    GetGameObject()->SetLayer(!_isDestructable && _isObstacle ? _obstacleLayer : _destructableLayer);
    HidePieces();
    if (_isDestructable && _bodies.empty())
        ef::Log::Error("Destructable on '" + GetGameObject()->GetName() +
                       "': no rigid bodies below it to shatter into; it only vanishes when struck");
    // Added after HidePieces has gathered the bodies, so the object's own body is not taken for a
    // piece and hidden with them.
    if (_isPhysicObject) _body = GetGameObject()->AddComponent<ef::Rigidbody>();
    if (_isObstacle) AddObstacles();
}

void Destructable::HidePieces() {
    for (ef::Rigidbody* body : GetGameObject()->GetComponentsInChildren<ef::Rigidbody>(true)) {
        _bodies.emplace_back(body);
        body->GetGameObject()->SetActive(false);
        body->GetGameObject()->SetLayer(_bodyLayer);
    }
}

void Destructable::AddObstacles() {
    // The pieces are hidden by now, so only the whole object's visible parts block.
    for (ef::Renderer* renderer : GetGameObject()->GetComponentsInChildren<ef::Renderer>(false)) {
        if (dynamic_cast<ef::ParticleSystem*>(renderer)) continue;  // dust blocks nobody
        ef::GameObject* part = renderer->GetGameObject();
        // Several renderers can sit on one node; it gets a single obstacle, and one placed there
        // beforehand is kept.
        if (!part->GetComponent<ef::NavMeshObstacle>()) part->AddComponent<ef::NavMeshObstacle>();
    }
}

void Destructable::OnCollision(ef::Collider* collider, bool, const ef::Vector3&) {
    // The tag and _isDestructable are tested only here: a direct call to Destruct shatters the
    // object whatever they say.
    if (_isDestructable && collider && collider->GetGameObject()->CompareTag(DestructerTag)) Destruct();
}

void Destructable::Destruct() {
    if (_destructed) return;
    // Raised before the pieces fly, so a further hit or call that arrives meanwhile does nothing.
    _destructed = true;
    Explosed{_bodies, _destructForce}.Activate(GetTransform()->GetPosition());
    BreakDust::Raise(_dustEffect.Get());
    GetGameObject()->SetActive(false);
}

}  // namespace game
