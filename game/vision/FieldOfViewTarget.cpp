/*
 * Fills the target record through a replaceable source, which by default reads the scene's player
 * and its info.
 */
#include "game/vision/FieldOfViewTarget.h"

#include "engine/core/GameObject.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"

namespace game {

namespace {

// The scene's octopus: its player component and the info beside it.
bool ReadPlayer(FieldOfViewTarget& out) {
    // A player without info counts as no octopus, and nothing is written.
    Player* player = Player::Instance();
    PlayerInfo* info = player ? player->Info() : nullptr;
    if (!info) return false;
    out.playerTransform = info->PlayerTransform();
    out.playerPosition = player->GetTransform()->GetPosition();
    out.detectionPoint = info->DetectionRaycastPosition();
    out.bodyDirection = player->BodyDirection();
    out.playerForward = player->GetTransform()->Forward();
    out.inSafe = info->InSafe();
    out.sneak = info->Sneak();
    return true;
}

FieldOfViewTarget::Source& CurrentSource() {
    static FieldOfViewTarget::Source source = ReadPlayer;
    return source;
}

}  // namespace

// Calling an empty std::function would throw, so the default takes its place.
void FieldOfViewTarget::SetSource(Source source) { CurrentSource() = source ? std::move(source) : Source(ReadPlayer); }

bool FieldOfViewTarget::Read(FieldOfViewTarget& out) {
    // Resetting first keeps a failed read from leaving last frame's values: the target is then in
    // a safe zone.
    out = FieldOfViewTarget{};
    return CurrentSource()(out);
}

}  // namespace game
