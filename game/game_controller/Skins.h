#pragma once
// The skin catalogue (a settings asset): every skin by type, in the order the shop
// shows them.
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/SkinData.h"

namespace game {

class Skins {
public:
    /// The catalogue itself (live: changing it changes the asset).
    SerializableDictionary<SkinType, SkinData>& Array() { return _skins; }
    const SerializableDictionary<SkinType, SkinData>& Array() const { return _skins; }

    static void Reflect(ef::ValueBuilder<Skins>& b) { b.Field("_skins", &Skins::_skins); }

private:
    SerializableDictionary<SkinType, SkinData> _skins;
};

}  // namespace game
