#pragma once
// The octopus as a target: the scene singleton that guards' bullets hurt, that vision
// cones look for and that buttons and loot refer to.
//
// Its small health pool refills one point every _resetHealthDelay seconds without a hit.
// A hit that empties it does not kill: the tentacle is pulled back by a fixed length
// (Movment::MoveBackOnce) and health is full again at once, so a level is never lost to
// damage, only ground. Every enemy attack carries a number and each number hurts once,
// so the pellets of one shotgun blast cost one hit.
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"
#include "game/framework/IDamagable.h"

namespace ef {
class Animator;
}

namespace game {

class Movment;
class PlayerAttackBehaviour;
class PlayerDetector;
class PlayerInfo;

class Player : public ef::Behaviour, public IDamagable {
    EF_COMPONENT(Player, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Player>& t);
    /// The scene's octopus, set at creation; null when there is none.
    static Player* Instance();

    static constexpr const char* PressButtonParameter = "Press Button";

    /// Raised with the amount each time a hit is taken (the skin flashes).
    IntHandler::Access& DamageRecieved() { return _damageRecieved; }

    /// Hurts once per attack number: a number already taken is ignored for the rest of
    /// the level.
    void GetDamage(int damage, int damageQueue) override;
    /// One hit (see the class comment). Damage of 0 or less still counts as a hit.
    void GetDamage(int damage) override;
    /// The octopus presses a floor button (the button asks only when IsRedyToAction).
    void OnButton();

    /// Where loot is pulled to; this object's node when unset.
    ef::Transform* CollectPoint() const;
    PlayerInfo* Info() const;
    /// The direction the head crawls (forward axis of the movement's node).
    ef::Vector3 BodyDirection() const;
    /// Nothing is held or under way in the attack controller (true without one).
    bool IsRedyToAction() const;
    int CurrentHealth() const { return _currentHeath; }
    int MaxHealth() const { return _maxHealth; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tunables, set in the scene.
    ef::Ref<PlayerAttackBehaviour> _playerAttackBehaviour;
    ef::Ref<PlayerInfo> _playerInfo;
    ef::Ref<PlayerDetector> _playerDetector;  ///< the head's detector, source of safe-zone changes
    ef::Ref<Movment> _movment;
    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::Transform> _collectPoint;
    float _resetHealthDelay = 0;  ///< seconds (scaled) to regain one health point; level data
    int _maxHealth = 2;

private:
    ef::Routine ResetHealth();
    void OnSafeZoneStateChanged(bool inSafeZone);
    void OnLevelFinish();
    void CheckFields();

    IntHandler _damageRecieved;
    int _currentHeath = 0;
    /// Attack numbers already taken; never cleared during a level.
    std::unordered_set<int> _aplayedDamageQueue;
    bool _levelFinished = false;
    bool _subscribedToDetector = false;
    bool _subscribedToLevel = false;
};

}  // namespace game
