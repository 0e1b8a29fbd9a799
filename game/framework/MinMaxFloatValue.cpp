/*
 * Draws anew on every call, so two calls can differ.
 */
#include "game/framework/MinMaxFloatValue.h"

#include "engine/core/Random.h"

namespace game {

float MinMaxFloatValue::Value() const { return ef::Random::Range(Min, Max); }

}  // namespace game
