/*
 * Looks up a skin's ownership in the current progress record by its type, and throws when no
 * record exists.
 */
#include "game/game_controller/SkinData.h"

#include <stdexcept>

#include "game/game_controller/ProgressObserver.h"

namespace game {

bool SkinData::IsSold() const {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) throw std::logic_error("SkinData::IsSold: there is no progress record yet");
    return progress->SkinData[SkinType];
}

}  // namespace game
