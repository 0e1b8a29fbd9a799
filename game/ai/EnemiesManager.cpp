/*
 * Keeps its own object switched off from Awake until a routine on the shared host switches it on
 * again, starts the state machines below it and collects the scene's cameras. Guards come and go
 * through AddEnemy and RemoveEnemy, and ApplyDamageEnemy reads the same roster together with the
 * camera list to spread an alarm. Both lists hold references that can turn empty, so an entry is
 * tested before it is dereferenced. The cameras are gathered only on activation, so a hit before
 * that reaches none of them.
 */
#include "game/ai/EnemiesManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ai/IAIStatesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/TargetPositionInfo.h"
#include "game/framework/CoroutineSupprot.h"

namespace game {

EF_REGISTER_COMPONENT(EnemiesManager)

namespace {
EnemiesManager* g_enemiesManager = nullptr;
}

void EnemiesManager::Reflect(ef::TypeBuilder<EnemiesManager>& t) {
    t.Field("_dieEnemyAlarmDistane", &EnemiesManager::_dieEnemyAlarmDistane).Field("_startDelay", &EnemiesManager::_startDelay);
}

EnemiesManager* EnemiesManager::Instance() { return g_enemiesManager; }

void EnemiesManager::Awake() {
    g_enemiesManager = this;
    // Runs before the routine is started, because HoldEnemies takes its wait from the corrected
    // _startDelay.
    CheckTunables();
    // Our own object goes dark with every guard below it; the routine therefore runs on
    // the shared host, which stays active.
    GetGameObject()->SetActive(false);
    CoroutineSupprot::StartSupportCoroutine(this, HoldEnemies());
}

void EnemiesManager::OnDestroy() {
    // Only the current instance clears the pointer: if a second manager has already put itself
    // there in its Awake, the old one leaves it alone.
    if (g_enemiesManager == this) g_enemiesManager = nullptr;
    // The routine runs on another object, so it is stopped here by its owner; otherwise the delay
    // could end after this manager is gone.
    CoroutineSupprot::StopSupprotCoroutine(this);
}

void EnemiesManager::CheckTunables() {
    const std::string where = "EnemiesManager on '" + GetGameObject()->GetName() + "': ";
    if (_dieEnemyAlarmDistane < 0) {
        ef::Log::Error(where + "_dieEnemyAlarmDistane is " + std::to_string(_dieEnemyAlarmDistane) +
                       ", a radius cannot be negative; a struck guard alarms nobody");
        _dieEnemyAlarmDistane = 0;
    }
    if (_startDelay < 0) {
        ef::Log::Error(where + "_startDelay is " + std::to_string(_startDelay) +
                       ", a delay cannot be negative; the guards wait the usual 0.7 s");
        _startDelay = 0.7f;
    }
}

ef::Routine EnemiesManager::HoldEnemies() {
    co_await ef::WaitForSecondsRealtime(_startDelay);
    ActivateEnemies();
}

void EnemiesManager::ActivateEnemies() {
    // The object is switched on before the loop, so the state machines are activated on guards
    // that are no longer held dark by their parent.
    GetGameObject()->SetActive(true);
    _activated = true;
    for (ef::Component* c : GetGameObject()->GetComponentsInChildren<ef::Component>(true))
        if (auto* states = dynamic_cast<IAIStatesManager*>(c)) states->Activate();
    // Emptied first, so that a repeated activation would not list a camera twice and alarm it
    // twice.
    _videocameraSecurityHandlers.clear();
    for (ef::Component* c : ef::Engine::Current().FindObjectsOfType<ef::Component>())
        if (auto* camera = dynamic_cast<IVideocameraSecurityHandler*>(c)) _videocameraSecurityHandlers.emplace_back(camera);
}

void EnemiesManager::AddEnemy(PatrolingEnemy* enemy) {
    ReportDuplicateName(*enemy);
    _aliveEnemies.emplace_back(enemy);
}

void EnemiesManager::ReportDuplicateName(const PatrolingEnemy& enemy) const {
    const std::string& name = enemy.GetGameObject()->GetName();
    for (const auto& other : _aliveEnemies)
        if (other && other.Get() != &enemy && other->GetGameObject()->GetName() == name) {
            ef::Log::Error("EnemiesManager on '" + GetGameObject()->GetName() + "': two guards are named '" + name +
                           "'; both are in the roster, but logs and state dumps cannot tell them apart");
            // One report per newcomer is enough: with three guards of one name, the second and the
            // third each log once.
            return;
        }
}

void EnemiesManager::RemoveEnemy(PatrolingEnemy* enemy) {
    // The match rests on pointer identity alone, not on whether the reference still reads as
    // alive.
    auto found = std::find_if(_aliveEnemies.begin(), _aliveEnemies.end(),
                              [enemy](const ef::Ref<PatrolingEnemy>& e) { return e.RawUnchecked() == enemy; });
    if (found == _aliveEnemies.end()) return;
    _aliveEnemies.erase(found);
    // The entry is erased before the events, so a listener that reads AliveEnemies sees the
    // reduced roster. With two guards left, their deaths raise EnemyDie, then EnemyDie and
    // EnemiesDie.
    _enemyDie.Invoke();
    if (_aliveEnemies.empty()) _enemiesDie.Invoke();
}

// The edge counts as inside: with a radius of 5, a guard exactly 5 m away is alarmed and one at
// 5.1 m is not.
bool EnemiesManager::InAlarmRange(ef::Vector3 position, ef::Vector3 body) const {
    return glm::distance(position, body) <= _dieEnemyAlarmDistane;
}

// The guard must not be null. Its position is read once, so cameras and guards are all measured
// from, and told of, the same point.
void EnemiesManager::ApplyDamageEnemy(PatrolingEnemy* enemy) {
    _enemyDie.Invoke();
    const ef::Vector3 body = enemy->Postion();
    const TargetPositionInfo info(body);
    for (const auto& ref : _videocameraSecurityHandlers)
        if (IVideocameraSecurityHandler* camera = ref.Get(); camera && InAlarmRange(camera->Position(), body))
            camera->Alarm(info);
    // A copy: an alarmed guard's state may change the roster.
    const std::vector<ef::Ref<PatrolingEnemy>> guards = _aliveEnemies;
    for (const auto& ref : guards)
        if (PatrolingEnemy* guard = ref.Get(); guard && InAlarmRange(guard->Postion(), body)) guard->Alarm(info);
}

}  // namespace game
