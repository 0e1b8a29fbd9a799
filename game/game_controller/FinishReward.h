#pragma once
// The money paid on the finish screen, per level (a settings asset).
#include <vector>

#include "engine/core/FieldCodec.h"

namespace game {

class FinishReward {
public:
    /// The reward of level `levelNum` (counted from 1): level 1 and below take the
    /// first entry, levels past the table take the last. An empty table pays 0 and
    /// logs an error naming the asset's fault.
    int GetReward(int levelNum) const;

    std::vector<int>& Rewards() { return _rewards; }
    const std::vector<int>& Rewards() const { return _rewards; }

    static void Reflect(ef::ValueBuilder<FinishReward>& b) { b.Field("_rewards", &FinishReward::_rewards); }

private:
    std::vector<int> _rewards;  ///< money per level, level 1 first
};

}  // namespace game
