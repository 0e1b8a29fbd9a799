#include "game/interface/TentacleSkinController.h"

#include "engine/render/Renderer.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/Shop.h"

namespace game {

EF_REGISTER_COMPONENT(TentacleSkinController)

void TentacleSkinController::Reflect(ef::TypeBuilder<TentacleSkinController>& t) {
    t.Field("_renderer", &TentacleSkinController::_renderer);
}

void TentacleSkinController::EarlyStart() {
    _shop = Shop::Instance();
    if (_shop) _shop->SkinChanged().Subscribe({this, &TentacleSkinController::OnSkinChanged});
}

void TentacleSkinController::OnDestroy() {
    if (_shop) _shop->SkinChanged().Unsubscribe({this, &TentacleSkinController::OnSkinChanged});
}

void TentacleSkinController::OnSkinChanged(const SkinData& skinData) {
    ef::Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    // A new array of the renderer's present slot count: what lies beyond the third slot
    // is cleared, not kept from the last skin.
    std::vector<std::shared_ptr<ef::Material>> materials(renderer->GetSharedMaterials().size());
    const std::shared_ptr<ef::Material> skin[] = {skinData.TopMaterial, skinData.BotMaterial, skinData.PipkaMaterial};
    for (size_t i = 0; i < materials.size() && i < std::size(skin); ++i) materials[i] = skin[i];
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace game
