// The "skin" section of the runner's state dump: the skin in use and the colour the
// tentacle wears now ([r, g, b, a] of its first material slot).
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/Shop.h"
#include "game/interface/TentacleSkinController.h"

namespace game {

namespace {

nlohmann::json TentacleColour() {
    for (TentacleSkinController* skin : ef::Engine::Current().FindObjectsOfType<TentacleSkinController>(true)) {
        ef::Renderer* renderer = skin->GetRenderer();
        std::shared_ptr<ef::Material> material = renderer ? renderer->GetSharedMaterial() : nullptr;
        if (!material) continue;
        const ef::Color& c = material->GetColor();
        return {c.r, c.g, c.b, c.a};
    }
    return nullptr;
}

nlohmann::json SkinSection() {
    if (!ef::Engine::HasCurrent()) return nullptr;
    Shop* shop = Shop::Instance();
    const SkinData* selected = shop ? shop->SelectedSkin() : nullptr;
    return {{"selected", selected ? nlohmann::json(ToString(selected->SkinType)) : nlohmann::json(nullptr)},
            {"tentacleColour", TentacleColour()}};
}

const ef::StateDumpSection skinSection("skin", SkinSection);

}  // namespace
}  // namespace game
