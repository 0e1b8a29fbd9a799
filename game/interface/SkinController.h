#pragma once
// Dresses the octopus in the selected skin: the upper and lower body, the three material
// slots of the tentacle's end (belly, back, spots), the body piece template and sucker
// material of the pieces spawned from now on, and the skin's accessory. When the octopus
// is hit its body flashes white and fades back to the skin's colours.
//
// A display copy (`_isCollectable`) only takes the end-tentacle materials: it has no
// body, accessories or pieces, and never flashes.
//
// Subscribes to the shop in the early start phase, so it gets the shop's first
// announcement at the late start phase. Main thread only; the flash runs in game time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/AccessoryType.h"

namespace ef {
class GameObject;
class Material;
class Renderer;
class Rigidbody;
}  // namespace ef

namespace game {

class DynamicSegment;
class DynamicSegmentMover;
class Player;
class Shop;
struct SkinData;

class SkinController : public CustomBehaviour {
    EF_COMPONENT(SkinController, CustomBehaviour)
public:
    /// The scene objects that make up one accessory.
    struct Accsessory {
        std::vector<ef::Ref<ef::GameObject>> Objects;
        static void Reflect(ef::ValueBuilder<Accsessory>& b) { b.Field("Objects", &Accsessory::Objects); }
    };

    static void Reflect(ef::TypeBuilder<SkinController>& t);

    /// End-tentacle slots: the belly, the back, the spots.
    static constexpr int EndSlotCount = 3;

    /// Applies `skinData` (subscribed to the shop's SkinChanged; may be called directly).
    void SetSkin(const SkinData& skinData);
    /// The white flash of a hit (subscribed to the player's DamageRecieved; the value is
    /// not used). A hit during a fade starts the flash again from white.
    void OnDamageRecieved(int value);

    void EarlyStart() override;
    void Start() override;
    void OnDestroy() override;

    // Tunables (scene data).
    ef::Ref<ef::Renderer> _topRenderer;     ///< upper body
    ef::Ref<ef::Renderer> _bottomRenderer;  ///< lower body
    ef::Ref<ef::Renderer> _endTentacle;     ///< at least EndSlotCount material slots
    ef::Ref<Player> _player;
    ef::Ref<DynamicSegmentMover> _dynamicSegmentMover;
    ef::Ref<ef::Rigidbody> _anchor;  ///< detached into world space at start (may be unset)
    SerializableDictionary<AccessoryType, Accsessory> _accsesoryPeirs;
    bool _isCollectable = false;
    float _damageColorDuration = 0.4f;  ///< seconds; each flash fades back over half of it

private:
    void ApplyBody(const SkinData& skinData);
    void ApplyPieces(const SkinData& skinData);
    void ApplyAccessory(AccessoryType accessory);
    void ApplyEndTentacle(const SkinData& skinData);
    /// The piece template of the skin's body piece prefab (made once per prefab, kept
    /// inactive under this object); null for a skin without one or a broken prefab.
    DynamicSegment* PieceTemplate(const std::string& prefabPath);
    /// Turns `material` white and fades it back to `target`'s colour.
    void Flash(const std::shared_ptr<ef::Material>& material, const std::shared_ptr<ef::Material>& target);

    // The flash's targets. The names are crossed on purpose: the upper body fades back
    // to the skin's TopMaterial colour (_botmaterial), the lower body to BotMaterial's.
    std::shared_ptr<ef::Material> _botmaterial;
    std::shared_ptr<ef::Material> _topMaterial;
    std::map<std::string, ef::Ref<DynamicSegment>> _pieceTemplates;
    ef::Ref<Shop> _shop;
    bool _damageSubscribed = false;
};

}  // namespace game
