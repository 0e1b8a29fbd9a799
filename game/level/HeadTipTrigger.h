#pragma once
// Base of the blockers that answer the tentacle head bumping into them with a tip on the
// tip label, at most once per cooldown: the prison's blocker and a closed button door.
// Contacts of every kind count (begin and end, solid and trigger); a subclass says which
// of the tentacle's colliders (layer 31) is the head, which tip to show and how often.
#include "game/framework/CollisionObject.h"
#include "game/framework/Layers.h"
#include "game/level/InterfaceLink.h"

namespace ef {
class GameObject;
}

namespace game {

class HeadTipTrigger : public CollisionObject {
    EF_COMPONENT(HeadTipTrigger, CollisionObject)
public:
    static constexpr int TentacleLayer = Layers::Tentacle;

protected:
    /// `other` (on the tentacle's layer) is the head this blocker answers.
    virtual bool IsHead(const ef::GameObject& other) const = 0;
    /// Whether the tip still has something to say (a broken prison has not).
    virtual bool TipWanted() const { return true; }
    virtual LevelTip Tip() const = 0;
    virtual float TipSeconds() const = 0;
    /// Seconds after a tip before the next one can show.
    virtual float Cooldown() const = 0;

    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) final;

private:
    double _timeNextTip = 0;  ///< game time before which no tip shows
};

}  // namespace game
