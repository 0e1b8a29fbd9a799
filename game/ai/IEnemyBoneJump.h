#pragma once
// The scripted flight of a thrown guard's body, as the guard sees it: it can only be
// cut short. The body jump component implements it.
namespace game {

class IEnemyBoneJump {
public:
    virtual ~IEnemyBoneJump() = default;
    /// Ends the scripted flight at once and lets physics take the body.
    virtual void Stop() = 0;
};

}  // namespace game
