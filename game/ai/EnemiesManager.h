#pragma once
// The scene's roster of living guards, on the object every guard of the level is placed
// under. It holds the guards switched off for a start delay of real time, then switches
// them and their state machines on; guards join the roster before their first frame.
// A guard's death leaves the roster; the last one raises EnemiesDie (the prison opens).
// A guard whose damage is applied alarms the guards and cameras around its body.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/IVideocameraSecurityHandler.h"
#include "game/framework/Handlers.h"
#include "game/framework/InterfaceRef.h"

namespace game {

class PatrolingEnemy;

class EnemiesManager : public ef::Behaviour {
    EF_COMPONENT(EnemiesManager, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<EnemiesManager>& t);
    static EnemiesManager* Instance();

    /// Raised when the roster becomes empty.
    SimpleHandler::Access& EnemiesDie() { return _enemiesDie; }
    /// Raised when a guard's damage is applied and again when it leaves the roster.
    SimpleHandler::Access& EnemyDie() { return _enemyDie; }

    /// The living guards in the order they joined. Entries of guards destroyed without
    /// dying (a scene torn down) read as empty.
    const std::vector<ef::Ref<PatrolingEnemy>>& AliveEnemies() const { return _aliveEnemies; }
    /// Whether the start delay is over and the guards are switched on.
    bool EnemiesActivated() const { return _activated; }

    void AddEnemy(PatrolingEnemy* enemy);
    /// Takes the guard out of the roster. A guard that is not in it (already removed, or
    /// never registered) changes nothing and raises nothing, so no death is counted twice.
    void RemoveEnemy(PatrolingEnemy* enemy);
    /// The alarm spread around a hit guard's body.
    void ApplyDamageEnemy(PatrolingEnemy* enemy);

    void Awake() override;
    void OnDestroy() override;

    float _dieEnemyAlarmDistane = 0;  ///< metres around a hit guard within which guards and cameras are alarmed
    float _startDelay = 0.7f;         ///< real seconds the guards are held switched off at the start

private:
    ef::Routine HoldEnemies();
    void ActivateEnemies();
    void CheckTunables();
    void ReportDuplicateName(const PatrolingEnemy& enemy) const;
    bool InAlarmRange(ef::Vector3 position, ef::Vector3 body) const;

    SimpleHandler _enemiesDie;
    SimpleHandler _enemyDie;
    std::vector<ef::Ref<PatrolingEnemy>> _aliveEnemies;
    std::vector<InterfaceRef<IVideocameraSecurityHandler>> _videocameraSecurityHandlers;
    bool _activated = false;
};

}  // namespace game
