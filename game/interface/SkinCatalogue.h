#pragma once
// The skins the shop can offer, read from the skins asset with its faults reported: a
// skin whose price is below zero or whose type is already taken by an earlier skin is
// left out (it could never be sold sensibly); a skin without a card picture is offered
// with a plain octopus on its card; an entry whose key and SkinType disagree is left out.
// Every message names the asset file, the entry and the field.
#include <string>
#include <utility>
#include <vector>

#include "game/game_controller/SkinType.h"

namespace game {

class Skins;
struct SkinData;

class SkinCatalogue {
public:
    /// The usable entries of `skins` in the asset's order; `where` names the asset file.
    static std::vector<std::pair<SkinType, SkinData*>> Usable(Skins& skins, const std::string& where);
};

}  // namespace game
