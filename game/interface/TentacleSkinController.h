#pragma once
// Dresses one tentacle renderer in the selected skin: slot 0 the skin's TopMaterial,
// slot 1 BotMaterial, slot 2 PipkaMaterial, further slots left empty. (The tentacle's
// end, dressed by SkinController, takes them in another order.) Subscribes to the shop in
// the early start phase, so it gets the shop's first announcement. Main thread only.
#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"

namespace ef {
class Renderer;
}

namespace game {

class Shop;
struct SkinData;

class TentacleSkinController : public CustomBehaviour {
    EF_COMPONENT(TentacleSkinController, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<TentacleSkinController>& t);

    void OnSkinChanged(const SkinData& skinData);
    ef::Renderer* GetRenderer() const { return _renderer.Get(); }

    void EarlyStart() override;
    void OnDestroy() override;

    ef::Ref<ef::Renderer> _renderer;  ///< the tentacle (tunable)

private:
    ef::Ref<Shop> _shop;
};

}  // namespace game
