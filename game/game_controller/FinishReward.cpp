#include "game/game_controller/FinishReward.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

int FinishReward::GetReward(int levelNum) const {
    if (_rewards.empty()) {
        ef::Log::Error("FinishReward: the reward table (_rewards) is empty; level " + std::to_string(levelNum) +
                       " pays 0");
        return 0;
    }
    // Widened so that level numbers near the int limits cannot overflow.
    long long index = std::clamp<long long>(static_cast<long long>(levelNum) - 1, 0,
                                            static_cast<long long>(_rewards.size()) - 1);
    return _rewards[static_cast<size_t>(index)];
}

}  // namespace game
