#pragma once
// Sends a security camera's guards: to the octopus while the camera sees it, to a random
// post of the group nearest to it once lost (again only when that group changes), and
// to the octopus with a short forced sighting when a guard is struck down nearby (the
// roster's alarm). Guards that die drop out of the list.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ai/IVideocameraSecurityHandler.h"
#include "game/ai/TargetPositionInfo.h"

namespace game {

class AIStatesManager;
class PatrolingEnemy;
class SecurityPointsGroup;
class VideocameraFieldOfView;

class VideocameraSecurityHandler : public ef::Behaviour, public IVideocameraSecurityHandler {
    EF_COMPONENT(VideocameraSecurityHandler, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<VideocameraSecurityHandler>& t);

    /// The handler's position on the floor (Y = 0).
    ef::Vector3 Position() const override;
    /// Sends the guards to the octopus and pulses the camera's sighting.
    void Alarm(const TargetPositionInfo& targetInfo) override;
    /// Every listed guard goes to check where the octopus is now.
    void SendSecurityToTarget(const TargetPositionInfo& targetInfo);
    /// Picks the post group whose average position is nearest to the octopus now (the
    /// earlier group on a tie). Nothing without groups.
    void FindClosestGroup(const TargetPositionInfo& targetInfo);
    /// Sends every guard to a random point of the nearest group, unless they were sent
    /// there last time.
    void SendSecurityToClosestGroup();

    const std::vector<ef::Ref<AIStatesManager>>& SecurityAIManagers() const { return _securityAIManagers; }
    SecurityPointsGroup* ClosestGroup() const { return _closestGroup.Get(); }

    void Start() override;
    void OnDestroy() override;

    std::vector<ef::Ref<PatrolingEnemy>> _enemies;
    ef::Ref<VideocameraFieldOfView> _videocameraFieldOfView;

private:
    void OnAiStatesDestroyed(AIStatesManager* manager);
    /// Where the octopus is now; the record's last position when it has no target.
    static ef::Vector3 OctopusNow(const TargetPositionInfo& info);

    std::vector<ef::Ref<SecurityPointsGroup>> _securityPointsGroups;
    std::vector<ef::Ref<AIStatesManager>> _securityAIManagers;
    ef::Ref<SecurityPointsGroup> _closestGroup;
    ef::Ref<SecurityPointsGroup> _previousClosestGroup;
    TargetPositionInfo _currentTargetInfo;
};

}  // namespace game
