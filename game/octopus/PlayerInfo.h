#pragma once
// The octopus's standing attributes as the guards see it: the node the AI tracks, the
// point vision rays aim at, the stealth factor that shrinks every vision cone, and the
// safe-zone flag that makes the octopus invisible (no guard sees or shoots it while set).
//
// The money, weight and capacity values are kept for level data that sets them; the
// player's real money lives in the progress file and is shown by the wallet.
#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"
#include "game/framework/Handlers.h"

namespace game {

class PlayerInfo : public CustomBehaviour {
    EF_COMPONENT(PlayerInfo, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<PlayerInfo>& t);

    /// Not raised by the octopus itself.
    SimpleHandler MoneyWithdraw;

    /// The node the AI treats as the octopus; this object's node when unset.
    ef::Transform* PlayerTransform() const;
    int Lockpicking() const { return _lockpicking; }
    /// Vision cones are divided by it: above 1 the octopus is harder to see.
    float Sneak() const { return _sneak; }
    float Speed() const { return _speed; }
    float Capacity() const { return _capacity; }
    float CurrentWeight() const { return _currentWeight; }
    int CollectedMoney() const { return _collectedMoney; }
    bool BackpackIsFull() const { return _backpackIsFull; }
    int Money() const { return _savedMoney + _collectedMoney; }
    /// True while the octopus is in a safe zone (and from the level's finish on).
    bool InSafe() const { return _inSafeZone; }
    /// World position vision rays aim at; this object's position when the point is unset.
    ef::Vector3 DetectionRaycastPosition() const;

    void SetSafeZoneState(bool value) { _inSafeZone = value; }

    void Awake() override;

    // Tunables, set in the scene.
    ef::Ref<ef::Transform> _playerTransform;
    int _startMoney = 500;
    int _lockpicking = 1;
    float _sneak = 1;
    float _speed = 5;
    float _capacity = 10;
    ef::Ref<ef::Transform> _detectionRaycastPoint;

private:
    bool _backpackIsFull = false;
    /// Starts true: the octopus is invisible until its detector first reports leaving a
    /// safe zone.
    bool _inSafeZone = true;
    float _currentWeight = 0;
    int _savedMoney = 0;
    int _collectedMoney = 0;
};

}  // namespace game
