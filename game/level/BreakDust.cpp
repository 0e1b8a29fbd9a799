/*
 * Moves a dust effect out of its prop, then activates it before Play, since it may have been
 * inactive there.
 */
#include "game/level/BreakDust.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/TrashCollector.h"

namespace game {

void BreakDust::Raise(ef::ParticleSystem* dust) {
    if (!dust) return;
    dust->GetTransform()->SetParent(TrashCollector::Node(), true);
    dust->GetGameObject()->SetActive(true);
    dust->Play();
}

}  // namespace game
