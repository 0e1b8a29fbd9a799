/*
 * Filters the skins asset down to the entries the shop can offer, walking its key and value lists
 * side by side and logging what is wrong with each. The first check that drops an entry ends its
 * turn, so it gets one message. The result points into the asset's own values, so it must not
 * outlive them.
 */
#include "game/interface/SkinCatalogue.h"

#include <set>

#include "engine/core/Log.h"
#include "game/game_controller/Skins.h"

namespace game {

namespace {
std::string EntryName(const std::string& where, int index, SkinType type) {
    return where + ": _skins entry " + std::to_string(index) + " (" + ToString(type) + ")";
}
}  // namespace

std::vector<std::pair<SkinType, SkinData*>> SkinCatalogue::Usable(Skins& skins, const std::string& where) {
    std::vector<std::pair<SkinType, SkinData*>> usable;
    std::set<SkinType> taken;
    auto& keys = skins.Array().Keys();
    auto& values = skins.Array().Values();
    // Stops at the shorter list, so a key without a value, or a value without a key, is passed
    // over without a message.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        SkinData& skin = values[i];
        const std::string entry = EntryName(where, static_cast<int>(i), keys[i]);
        if (skin.SkinType != keys[i]) {
            ef::Log::Error(entry + ": field SkinType is " + ToString(skin.SkinType) +
                           ", not the entry's key; the skin is left out of the shop");
            continue;
        }
        if (!taken.insert(keys[i]).second) {
            ef::Log::Error(entry + ": a second skin of type " + ToString(keys[i]) +
                           "; only the first one is offered in the shop");
            continue;
        }
        if (skin.Price < 0) {
            ef::Log::Error(entry + ": field Price is " + std::to_string(skin.Price) +
                           ", below zero; the skin is left out of the shop");
            continue;
        }
        // Reported only: with no continue here, the skin still joins the list.
        if (skin.Sprite.empty())
            ef::Log::Error(entry + ": field Sprite is empty; its card shows a plain octopus");
        usable.emplace_back(keys[i], &skin);
    }
    if (usable.empty()) ef::Log::Error(where + ": no usable skin; the shop stays empty");
    return usable;
}

}  // namespace game
