#pragma once
// The interface effects the interface effect creator hands out. Values are stored in
// scene files.
namespace game {

enum class UIEffectType {
    HitEffect = 0,
};

}  // namespace game
