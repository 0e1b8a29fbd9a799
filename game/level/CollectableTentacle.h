#pragma once
// A loose tentacle piece lying in the level. When the octopus's collector touches it,
// the piece sinks into the floor and shrinks away, its flying icon pops up over the spot
// and the tentacle's length budget grows by the piece's extra length. While the octopus
// is at its length limit, the first remaining piece under a parent shows its pointer.
#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Layers.h"
#include "game/octopus/LenthSource.h"

namespace ef {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace ef

namespace game {

class IArrow;
class LenthController;

class CollectableTentacle : public CollisionObject, public LenthSource {
    EF_COMPONENT(CollectableTentacle, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<CollectableTentacle>& t);

    static constexpr int CollectorLayer = Layers::Collector;
    static constexpr const char* CollectorTag = "Collector";
    static constexpr const char* CollectMessage = "Haptics collect tentaclez";
    static constexpr float SinkDepth = 4;       ///< metres the piece sinks
    static constexpr float SinkDuration = 0.5f;  ///< seconds of the sink and shrink

    float ExtraLenth() const override { return _extraLenth; }
    bool IsCollected() const { return _isCollected; }
    /// Pieces collected since the scene of the last piece woken began.
    static int CollectedInScene() { return _collectedInScene; }

    void Collect();
    /// Shows the pointer at this piece (its icon is the skin's piece picture).
    void ActivateArrow();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tunables (scene data).
    ef::Ref<ef::Collider> _collider;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::GameObject> _collectedTentacleTemplate;  ///< carries an ICollectedTentacle
    ef::Ref<ef::ParticleSystem> _effect;
    ef::Ref<ef::Component> _arrow;  ///< an IArrow
    float _extraLenth = 0;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    IArrow* Arrow() const;
    void OnMaxLenthReached();
    void ListenMaxLenth(bool listen);
    void SinkAway();
    void LaunchIcon();

    ef::Ref<LenthController> _lenth;
    bool _listening = false;
    bool _isCollected = false;
    static int _collectedInScene;
    static int _scene;
};

}  // namespace game
