#pragma once
// The solid blocker round the prison. While the prison is locked, the tentacle head
// bumping into it shows the tip "KILL ALL ENEMIES TO OPEN" for 5 s, at most once per
// cooldown.
#include "game/framework/CollisionObject.h"

namespace game {

class PrisonObstacle : public CollisionObject {
    EF_COMPONENT(PrisonObstacle, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<PrisonObstacle>& t);

    static constexpr int TentacleLayer = 31;
    static constexpr const char* HeadTriggerName = "Up Down Move Trigger";
    static constexpr float TipSeconds = 5;

    float _tipCooldown = 0;  ///< seconds between two tips

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    double _timeNextInteract = 0;  ///< game time before which no tip shows
};

}  // namespace game
