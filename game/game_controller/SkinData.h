#pragma once
// One entry of the skin catalogue (the Skins settings asset): what the skin looks like
// and what it costs. Materials are shared render materials (a registered name or an
// inline {"shader", "color"} in the file); the body piece is a prefab path and the
// interface pictures are picture names, resolved by the skin appliers and the shop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/game_controller/AccessoryType.h"
#include "game/game_controller/SkinType.h"

namespace game {

struct SkinData {
    std::string DynamicSegment;                       ///< body piece prefab ("prefabs/....json")
    std::shared_ptr<ef::Material> TopMaterial;        ///< tentacle materials
    std::shared_ptr<ef::Material> BotMaterial;
    std::shared_ptr<ef::Material> PipkaMaterial;
    std::vector<std::shared_ptr<ef::Material>> SmallOctopusMaterials;  ///< the rescued small octopus's
    std::string Sprite;                               ///< shop card picture
    std::string LenthSprite;                          ///< length gauge picture
    std::string CollectableTentacleSprite;            ///< picture of collected pieces
    game::SkinType SkinType = game::SkinType::Skin1;
    game::AccessoryType AccessoryType = game::AccessoryType::Non;
    int Price = 0;                                    ///< money

    /// Whether the player owns this skin: the current progress record's entry for
    /// SkinType. Throws std::out_of_range when the shop has not added the entry yet,
    /// std::logic_error when there is no progress record.
    bool IsSold() const;

    bool operator==(const SkinData&) const = default;

    static void Reflect(ef::ValueBuilder<SkinData>& b) {
        b.Field("DynamicSegment", &SkinData::DynamicSegment)
            .Field("TopMaterial", &SkinData::TopMaterial)
            .Field("BotMaterial", &SkinData::BotMaterial)
            .Field("PipkaMaterial", &SkinData::PipkaMaterial)
            .Field("SmallOctopusMaterials", &SkinData::SmallOctopusMaterials)
            .Field("Sprite", &SkinData::Sprite)
            .Field("LenthSprite", &SkinData::LenthSprite)
            .Field("CollectableTentacleSprite", &SkinData::CollectableTentacleSprite)
            .Field("SkinType", &SkinData::SkinType)
            .Field("AccessoryType", &SkinData::AccessoryType)
            .Field("Price", &SkinData::Price);
    }
};

}  // namespace game
