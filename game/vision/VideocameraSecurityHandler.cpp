/*
 * Directs a camera's guards by forcing their state machines to check a chosen position. Start
 * collects the post groups and the guards' machines, and subscribes to each machine's destruction
 * so that the list shrinks as guards go. Each order works on a stored copy of the octopus's
 * record, whose last position is overwritten for each guard before the order is given.
 * FindClosestGroup must run before SendSecurityToClosestGroup, which uses the group and the record
 * it left.
 */
#include "game/vision/VideocameraSecurityHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/SecurityPointsGroup.h"
#include "game/vision/VideocameraFieldOfView.h"

namespace game {

EF_REGISTER_COMPONENT(VideocameraSecurityHandler)

void VideocameraSecurityHandler::Reflect(ef::TypeBuilder<VideocameraSecurityHandler>& t) {
    t.Field("_enemies", &VideocameraSecurityHandler::_enemies)
        .Field("_videocameraFieldOfView", &VideocameraSecurityHandler::_videocameraFieldOfView);
}

void VideocameraSecurityHandler::Start() {
    _securityPointsGroups.clear();
    for (SecurityPointsGroup* group : ef::Engine::Current().FindObjectsOfType<SecurityPointsGroup>())
        _securityPointsGroups.emplace_back(group);
    _securityAIManagers.clear();
    // Empty entries and guards whose machine is of another type are skipped, so this list can be
    // shorter than _enemies.
    for (const auto& enemy : _enemies)
        if (PatrolingEnemy* guard = enemy.Get())
            if (auto* manager = dynamic_cast<AIStatesManager*>(guard->StatesManager()))
                _securityAIManagers.emplace_back(manager);
    const std::string& name = GetGameObject()->GetName();
    // The level designers' own wording.
    if (_securityPointsGroups.empty()) ef::Log::Error("У " + name + " не заданы security points groups");
    if (_securityAIManagers.empty()) ef::Log::Error("У " + name + " не заданы security AI managers");
    for (const auto& manager : _securityAIManagers)
        manager->Destroyed().Subscribe({this, &VideocameraSecurityHandler::OnAiStatesDestroyed});
}

void VideocameraSecurityHandler::OnAiStatesDestroyed(AIStatesManager* manager) {
    manager->Destroyed().Unsubscribe({this, &VideocameraSecurityHandler::OnAiStatesDestroyed});
    // Compares addresses only and never reads through the reference, as the machine is being
    // destroyed.
    std::erase_if(_securityAIManagers, [manager](const ef::Ref<AIStatesManager>& m) { return m.RawUnchecked() == manager; });
}

void VideocameraSecurityHandler::OnDestroy() {
    // Machines that outlive the handler must not keep a callback into it.
    for (const auto& manager : _securityAIManagers)
        if (manager) manager->Destroyed().Unsubscribe({this, &VideocameraSecurityHandler::OnAiStatesDestroyed});
    _securityAIManagers.clear();
}

ef::Vector3 VideocameraSecurityHandler::Position() const {
    ef::Vector3 p = GetTransform()->GetPosition();
    p.y = 0;
    return p;
}

ef::Vector3 VideocameraSecurityHandler::OctopusNow(const TargetPositionInfo& info) {
    // The live position needs a target; without one, the recorded position stands in.
    return info.Target() ? info.CurrentPosition() : info.LastDetectedPosition();
}

void VideocameraSecurityHandler::Alarm(const TargetPositionInfo& targetInfo) {
    SendSecurityToTarget(targetInfo);
    if (VideocameraFieldOfView* fov = _videocameraFieldOfView.Get()) fov->DetectTarget();
}

void VideocameraSecurityHandler::SendSecurityToTarget(const TargetPositionInfo& targetInfo) {
    _currentTargetInfo = targetInfo;
    // A copy: a guard's change of state may end another guard's machine.
    const std::vector<ef::Ref<AIStatesManager>> managers = _securityAIManagers;
    for (const auto& manager : managers) {
        // Worked out again for each guard, since the octopus's position is read live and the
        // previous order also had this record.
        _currentTargetInfo.SetCustomLastPosition(OctopusNow(targetInfo));
        if (manager) manager->ForceGoingToCheckState(_currentTargetInfo);
    }
}

void VideocameraSecurityHandler::FindClosestGroup(const TargetPositionInfo& targetInfo) {
    _currentTargetInfo = targetInfo;
    const ef::Vector3 octopus = OctopusNow(targetInfo);
    SecurityPointsGroup* closest = nullptr;
    float best = 0;
    for (const auto& ref : _securityPointsGroups) {
        SecurityPointsGroup* group = ref.Get();
        if (!group) continue;
        const ef::Vector3 d = group->Position() - octopus;
        // Squared distance ranks the groups as the true one does, without a root: 3 m against 4 m
        // compares as 9 against 16.
        const float distance = glm::dot(d, d);
        // The first live group is taken whatever its distance, so the starting value of best is
        // never compared.
        if (!closest || distance < best) {
            closest = group;
            best = distance;
        }
    }
    // When no group is left alive, the earlier choice stays.
    if (closest) _closestGroup = closest;
}

void VideocameraSecurityHandler::SendSecurityToClosestGroup() {
    SecurityPointsGroup* group = _closestGroup.Get();
    // Repeated calls while the octopus stays nearest to one group do nothing, so guards already
    // sent are not redirected to new random posts each time.
    if (!group || group == _previousClosestGroup.Get()) return;
    const std::vector<ef::Ref<AIStatesManager>> managers = _securityAIManagers;
    for (const auto& manager : managers) {
        // Drawn once per guard, which lets them spread over the group's points, though two may
        // draw the same one.
        _currentTargetInfo.SetCustomLastPosition(group->GetRandomPoint());
        if (manager) manager->ForceGoingToCheckState(_currentTargetInfo);
    }
    _previousClosestGroup = group;
}

}  // namespace game
