#pragma once
// A hint trigger on a door that a floor button opens: the tentacle head bumping into
// the closed door shows "FIND THE BUTTON TO OPEN THE DOOR" for 2 s, at most once per
// delay. The button destroys these triggers when it is pressed.
#include "game/framework/CollisionObject.h"

namespace game {

class ClosedDoorHandler : public CollisionObject {
    EF_COMPONENT(ClosedDoorHandler, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<ClosedDoorHandler>& t);

    static constexpr int TentacleLayer = 31;
    static constexpr const char* HeadTag = "UpDownTrigger";
    static constexpr float TipSeconds = 2;

    float _handleDelay = 2;  ///< seconds between two hints

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    double _timeNextHandle = 0;
};

}  // namespace game
