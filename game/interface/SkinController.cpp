/*
 * Takes skins from the shop's SkinChanged event and puts their materials, pieces and accessory on
 * the scene's objects. SetSkin stores the two materials that OnDamageRecieved later fades back to,
 * then runs the Apply steps. What EarlyStart and Start subscribe, OnDestroy unsubscribes, and it
 * also stops running flashes. Piece templates are made on demand and cached by prefab path.
 */
#include "game/interface/SkinController.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/tween/Tweening.h"
#include "game/framework/TrashCollector.h"
#include "game/game_controller/SkinData.h"
#include "game/interface/Shop.h"
#include "game/octopus/DynamicSegment.h"
#include "game/octopus/DynamicSegmentMover.h"
#include "game/octopus/Player.h"

namespace game {

EF_REGISTER_COMPONENT(SkinController)

void SkinController::Reflect(ef::TypeBuilder<SkinController>& t) {
    t.Field("_topRenderer", &SkinController::_topRenderer)
        .Field("_bottomRenderer", &SkinController::_bottomRenderer)
        .Field("_endTentacle", &SkinController::_endTentacle)
        .Field("_player", &SkinController::_player)
        .Field("_dynamicSegmentMover", &SkinController::_dynamicSegmentMover)
        .Field("_anchor", &SkinController::_anchor)
        .Field("_accsesoryPeirs", &SkinController::_accsesoryPeirs)
        .Field("_isCollectable", &SkinController::_isCollectable)
        .Field("_damageColorDuration", &SkinController::_damageColorDuration);
}

void SkinController::EarlyStart() {
    _shop = Shop::Instance();
    if (_shop) _shop->SkinChanged().Subscribe({this, &SkinController::SetSkin});
}

void SkinController::Start() {
    // A collectable neither listens for hits nor releases an anchor, so _damageSubscribed stays
    // false and OnDestroy has no damage handler to remove.
    if (_isCollectable) return;
    if (Player* player = _player.Get()) {
        player->DamageRecieved().Subscribe({this, &SkinController::OnDamageRecieved});
        _damageSubscribed = true;
    }
    // The anchor swings on its own in the world, not with the octopus's hierarchy.
    if (ef::Rigidbody* anchor = _anchor.Get()) anchor->GetTransform()->SetParent(TrashCollector::Node(), true);
}

void SkinController::OnDestroy() {
    if (_shop) _shop->SkinChanged().Unsubscribe({this, &SkinController::SetSkin});
    if (_damageSubscribed && _player) _player->DamageRecieved().Unsubscribe({this, &SkinController::OnDamageRecieved});
    // Flash keys its tweens by the material's address, so the same pointers are used here to stop
    // them.
    for (ef::Renderer* renderer : {_topRenderer.Get(), _bottomRenderer.Get(), _endTentacle.Get()})
        if (renderer)
            for (const auto& material : renderer->GetSharedMaterials()) ef::Tween::Kill(material.get());
}

void SkinController::SetSkin(const SkinData& skinData) {
    _botmaterial = skinData.TopMaterial;
    _topMaterial = skinData.BotMaterial;
    if (!_isCollectable) {
        ApplyBody(skinData);
        ApplyPieces(skinData);
        ApplyAccessory(skinData.AccessoryType);
    }
    ApplyEndTentacle(skinData);
}

void SkinController::ApplyBody(const SkinData& skinData) {
    if (ef::Renderer* top = _topRenderer.Get()) top->SetMaterial(skinData.TopMaterial);
    if (ef::Renderer* bottom = _bottomRenderer.Get()) bottom->SetMaterial(skinData.BotMaterial);
}

void SkinController::ApplyPieces(const SkinData& skinData) {
    DynamicSegmentMover* mover = _dynamicSegmentMover.Get();
    if (!mover) return;
    mover->SetPipkaMaterial(skinData.PipkaMaterial);
    // A skin without a piece prefab keeps the template the scene gave the mover.
    if (DynamicSegment* piece = PieceTemplate(skinData.DynamicSegment)) mover->SetDynamicSegment(piece);
}

DynamicSegment* SkinController::PieceTemplate(const std::string& prefabPath) {
    if (prefabPath.empty()) return nullptr;
    // A failed attempt leaves its empty entry in the map, so later calls get null from here and do
    // not load the prefab or log again.
    if (auto it = _pieceTemplates.find(prefabPath); it != _pieceTemplates.end()) return it->second.Get();
    ef::Ref<DynamicSegment>& slot = _pieceTemplates[prefabPath];  // a broken prefab is reported once
    const std::string where = "SkinController on '" + GetGameObject()->GetName() + "': the skin's DynamicSegment '" +
                              prefabPath + "'";
    ef::GameObject* copy = nullptr;
    try {
        copy = ef::SceneLoader::InstantiatePrefab(prefabPath, GetTransform());
    } catch (const std::exception& e) {
        ef::Log::Error(where + " cannot be made: " + e.what());
        return nullptr;
    }
    if (!copy) return nullptr;
    copy->SetActive(false);  // a template: only its copies ride the tentacle
    auto* piece = copy->GetComponent<DynamicSegment>();
    if (!piece) {
        ef::Log::Error(where + " has no DynamicSegment on its root; the pieces keep their template");
        // Without the component the copy is no use as a template, so it is not left behind under
        // this object.
        ef::Object::Destroy(copy);
        return nullptr;
    }
    slot = ef::Ref<DynamicSegment>(piece);
    return piece;
}

void SkinController::ApplyAccessory(AccessoryType accessory) {
    // Everything is switched off before anything is switched on. That way the previous accessory
    // need not be remembered, an object listed under two accessories ends up active, and an
    // accessory missing from the dictionary leaves the octopus wearing nothing.
    for (const Accsessory& worn : _accsesoryPeirs.Values())
        for (const auto& object : worn.Objects)
            if (object) object->SetActive(false);
    if (!_accsesoryPeirs.ContainsKey(accessory)) return;
    for (const auto& object : _accsesoryPeirs[accessory].Objects)
        if (object) object->SetActive(true);
}

void SkinController::ApplyEndTentacle(const SkinData& skinData) {
    ef::Renderer* end = _endTentacle.Get();
    if (!end) return;
    std::vector<std::shared_ptr<ef::Material>> materials = end->GetSharedMaterials();
    // A renderer with one slot grows to three, and the new ones are filled just below. One with
    // five keeps its slots 3 and 4 as they were.
    if (materials.size() < EndSlotCount) materials.resize(EndSlotCount);
    materials[0] = skinData.BotMaterial;
    materials[1] = skinData.TopMaterial;
    materials[2] = skinData.PipkaMaterial;
    end->SetSharedMaterials(std::move(materials));
}

void SkinController::OnDamageRecieved(int) {
    if (_isCollectable) return;
    if (ef::Renderer* top = _topRenderer.Get()) Flash(top->GetMaterial(), _botmaterial);
    if (ef::Renderer* bottom = _bottomRenderer.Get()) Flash(bottom->GetMaterial(), _topMaterial);
    if (ef::Renderer* end = _endTentacle.Get()) {
        // Own copies, so the flash leaves the skin's shared materials (and the gauge,
        // the pieces and the other skins' users) alone.
        std::vector<std::shared_ptr<ef::Material>> slots = end->GetMaterials();
        // Slot 0 was filled from BotMaterial, which SetSkin keeps in _topMaterial, so each slot
        // fades back to its own colour. Slot 2, the spots, does not flash.
        if (slots.size() > 0) Flash(slots[0], _topMaterial);
        if (slots.size() > 1) Flash(slots[1], _botmaterial);
    }
}

void SkinController::Flash(const std::shared_ptr<ef::Material>& material, const std::shared_ptr<ef::Material>& target) {
    if (!material) return;
    // A fade still running from an earlier hit would go on writing its own colours over the white
    // set below.
    ef::Tween::Kill(material.get());
    // The end colour comes from the skin's material, because a hit during a fade would find this
    // one half white and settle there. The material's own colour is used only when there is no
    // target, as before the first SetSkin.
    const ef::Color back = target ? target->GetColor() : material->GetColor();
    material->SetColor(ef::Color::White());
    // With the default duration of 0.4 the fade takes 0.2 s.
    ef::Tweens::Color(material, back, _damageColorDuration * 0.5f).SetEase(ef::Ease::Linear);
}

}  // namespace game
