#pragma once
// Marks the characters the octopus fights: guards and the prison.
#include "game/ai/Character.h"

namespace game {

class Enemy : public Character {
    EF_COMPONENT(Enemy, Character)
};

}  // namespace game
