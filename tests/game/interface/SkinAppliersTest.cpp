// The chosen skin on the octopus, as a player sees it in the shipped level 1: the
// tentacle, the head's belly, back and spots, the home body, the accessory, the suckers
// spawned from then on, the tentacle pieces lying in the level and the finish screen's
// octopus all wear the skin the save chose,
// and change in the frame another skin is selected in the shop. A hit flashes the body
// white. Plus the appliers' bad data, on small fixtures.
#include "InterfaceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/game_controller/GameSettings.h"
#include "game/interface/CollectedTentacleSpriteSelector.h"
#include "game/interface/FinalOctopusAnimation.h"
#include "game/interface/Shop.h"
#include "game/interface/ShopSkinPanel.h"
#include "game/interface/SkinController.h"
#include "game/interface/SkinPictures.h"
#include "game/interface/TentacleSkinController.h"
#include "game/octopus/DynamicSegment.h"
#include "game/octopus/DynamicSegmentMover.h"
#include "game/octopus/Player.h"

namespace {

using game::SkinType;
using uitest::InterfaceTest;

// A missing material becomes transparent black, which matches no opaque colour, so the comparison
// fails instead of dereferencing null.
ef::Color ColourOf(const std::shared_ptr<ef::Material>& m) { return m ? m->GetColor() : ef::Color(0, 0, 0, 0); }

// Colours that went through the fade may carry rounding error. The tolerance of 0.001 per channel
// is below one 8-bit step, about 0.0039.
bool Same(const ef::Color& a, const ef::Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// Loads the real level with a prepared save and sorts its skin controllers into the one octopus
// and the pieces lying about. The tests then compare material pointers with the catalogue's, which
// proves that the very same shared material is worn and not just a similar colour.
class SkinsInLevel : public InterfaceTest {
protected:
    /// Level 1 with a save that owns every skin and last chose `chosen`.
    void LoadWith(SkinType chosen) {
        // The enum values run from 0 to 4 and serve as the loop index. Every skin is owned because
        // the shop does not apply an unowned card when it is selected.
        for (int i = 0; i <= static_cast<int>(SkinType::Skin5); ++i) Progress().SkinData.Add(static_cast<SkinType>(i), true);
        Progress().LastSelectedSkin = chosen;
        // Saved before the level loads, so that the level starts from this choice.
        game::ProgressObserver::Save();
        LoadShippedLevel();
        Frames(1);
        // The collectable flag tells the two kinds apart: lying pieces carry it, the player's
        // octopus does not.
        for (game::SkinController* c : engine->FindObjectsOfType<game::SkinController>())
            (c->_isCollectable ? pieces : octopus).push_back(c);
        ASSERT_EQ(octopus.size(), 1u);
        ASSERT_FALSE(pieces.empty()) << "the lying tentacle pieces wear the skin too";
        skin = octopus[0];
    }
    // Returns a reference into the loaded settings, so its materials are the shared objects the
    // appliers hand out.
    const game::SkinData& Catalogue(SkinType type) { return game::GameSettings::Settings()->Skins->Array()[type]; }
    ef::Renderer* Tentacle() { return engine->FindObjectOfType<game::TentacleSkinController>()->GetRenderer(); }
    nlohmann::json SkinDump() { return ef::StateDump::Collect("skin"); }
    // Reads the object's own switch, which is what putting an accessory on or off changes; an
    // inactive parent would not show here.
    bool Shown(const std::string& name) { return Find<ef::Transform>(name)->GetGameObject()->ActiveSelf(); }

    /// Checks every part of the octopus against `type`'s materials.
    void ExpectWears(SkinType type) {
        const game::SkinData& s = Catalogue(type);
        const auto& end = skin->_endTentacle->GetSharedMaterials();
        // Stops before the three indexed reads below if the end tentacle has too few slots.
        ASSERT_GE(end.size(), 3u);
        // The end tentacle's order is bottom, top, pipka. TentacleSkinController fills its own
        // renderer as top, bottom, pipka, so the two lists cannot be swapped.
        EXPECT_EQ(end[0], s.BotMaterial) << "belly";
        EXPECT_EQ(end[1], s.TopMaterial) << "back";
        EXPECT_EQ(end[2], s.PipkaMaterial) << "spots";
        EXPECT_EQ(skin->_topRenderer->GetSharedMaterial(), s.TopMaterial);
        EXPECT_EQ(skin->_bottomRenderer->GetSharedMaterial(), s.BotMaterial);
        EXPECT_EQ(Tentacle()->GetSharedMaterial(), s.TopMaterial);
        // Slot 1 is the back, as on the octopus's end tentacle; at() throws if a piece has fewer
        // than two slots.
        for (game::SkinController* piece : pieces) EXPECT_EQ(piece->_endTentacle->GetSharedMaterials().at(1), s.TopMaterial);
        EXPECT_EQ(SkinDump()["selected"], ToString(type));
        const ef::Color c = s.TopMaterial->GetColor();
        // Exact comparison is fine here, since both sides come from the same stored colour with no
        // arithmetic between.
        EXPECT_EQ(SkinDump()["tentacleColour"], nlohmann::json({c.r, c.g, c.b, c.a}));
        EXPECT_EQ(engine->FindObjectOfType<game::FinalOctopusAnimation>()->Animation(),
                  std::string(ToString(type)) + " Card");
    }

    game::SkinController* skin = nullptr;
    std::vector<game::SkinController*> octopus, pieces;
};

TEST_F(SkinsInLevel, TheSavedSkinDressesTheOctopusAndASelectionInTheShopChangesItInTheSameFrame) {
    LoadWith(SkinType::Skin4);  // purple, with the anchor
    ExpectWears(SkinType::Skin4);
    EXPECT_TRUE(Shown("Anchor"));
    EXPECT_FALSE(Shown("Neck Ring"));
    EXPECT_FALSE(Shown("Home Ring"));

    game::Shop* shop = game::Shop::Instance();
    game::ShopSkinPanel* ringCard = nullptr;
    for (const auto& panel : shop->Panels())
        if (panel->SkinData().SkinType == SkinType::Skin2) ringCard = panel.Get();
    ASSERT_NE(ringCard, nullptr);
    // No frame is stepped before the checks, so they pass only if the selection reaches all the
    // appliers within this call.
    shop->SetSelected(ringCard);  // a tap on the blue card with the ring, no frame between
    ExpectWears(SkinType::Skin2);
    EXPECT_FALSE(Shown("Anchor")) << "the anchor comes off";
    EXPECT_TRUE(Shown("Neck Ring"));
    EXPECT_TRUE(Shown("Home Ring"));

    shop->SetSelected(shop->Panels()[0].Get());  // Skin1: no accessory
    EXPECT_FALSE(Shown("Anchor"));
    EXPECT_FALSE(Shown("Neck Ring"));
    EXPECT_FALSE(AnyErrors());
}

TEST_F(SkinsInLevel, PiecesSpawnedAfterASkinChangeTakeItsTemplateAndSuckerColourAndEarlierOnesKeepTheirs) {
    LoadWith(SkinType::Skin3);
    Seconds(1.5f);
    Tap({540, 700});
    Seconds(0.3f);
    game::DynamicSegmentMover* mover = engine->FindObjectOfType<game::DynamicSegmentMover>();
    // Presses, queues one 200 px move and holds it there for the given time, during which the
    // pieces are laid. The release is at the held point, so it adds no further drag.
    auto crawl = [&](float seconds) {
        PointerDown({540, 700});
        ef::Input::QueuePointer({ef::PointerPhase::Move, 0, {540, 900}});
        Seconds(seconds);
        PointerUp({540, 900});
    };
    // Looks at the first sucker only; at() throws if a piece has none.
    auto suckerOf = [](const ef::Ref<game::DynamicSegment>& piece) { return piece->_pipkas.at(0)->GetSharedMaterial(); };
    crawl(1.0f);
    ASSERT_GT(mover->PieceCount(), 0) << "the crawl lays suckers";
    // Copied before the skin changes, because it marks the border between pieces laid under Skin3
    // and those laid later.
    const int early = mover->PieceCount();
    for (const auto& piece : mover->Pieces()) EXPECT_EQ(suckerOf(piece), Catalogue(SkinType::Skin3).PipkaMaterial);

    // Goes straight to the octopus's controller, so the shop's selection and its other listeners
    // stay as they were.
    skin->SetSkin(Catalogue(SkinType::Skin5));  // as the shop would announce it
    crawl(1.0f);
    // Without new pieces the loop below would check only the old ones and prove nothing about the
    // change.
    ASSERT_GT(mover->PieceCount(), early);
    // Hides the fixture's member of the same name, which holds the lying pieces' controllers, not
    // the laid segments.
    const auto& pieces = mover->Pieces();
    ASSERT_FALSE(Catalogue(SkinType::Skin5).DynamicSegment.empty()) << "Skin5 wears its own piece";
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        // Relies on the list being in laying order with nothing removed. With early = 4, pieces 0
        // to 3 must keep Skin3's colour and one sucker, and piece 4 onwards must have Skin5's
        // colour and two.
        const bool before = i < early;
        EXPECT_EQ(suckerOf(pieces[i]), Catalogue(before ? SkinType::Skin3 : SkinType::Skin5).PipkaMaterial)
            << "piece " << i << " of " << early << " laid before the change";
        EXPECT_EQ(pieces[i]->_pipkas.size(), before ? 1u : 2u) << "the pair of suckers, from the change on";
    }
    EXPECT_FALSE(AnyErrors());
}

TEST_F(SkinsInLevel, AHitFlashesTheBodyWhiteAndItFadesBackToTheSkin) {
    LoadWith(SkinType::Skin2);
    const game::SkinData& s = Catalogue(SkinType::Skin2);
    // The timings below are built on half the configured duration. With a duration of 0.5 s the
    // fade is 0.25 s: the body is checked 0.1 s after the first hit, then 0.2 s and 0.3 s after
    // the second. The assertion keeps the 0.1 s check inside the fade.
    const float fade = skin->_damageColorDuration * 0.5f;
    ASSERT_GT(fade, 0.1f);
    // Fetches the materials anew on each call, because a flash may put different material objects
    // on the renderers.
    auto body = [&] {
        const auto& end = skin->_endTentacle->GetSharedMaterials();
        return std::vector<ef::Color>{ColourOf(skin->_topRenderer->GetSharedMaterial()),
                                      ColourOf(skin->_bottomRenderer->GetSharedMaterial()), ColourOf(end[0]),
                                      ColourOf(end[1])};
    };
    // Same order as body(): top, bottom, then the end tentacle's slots 0 and 1, which hold bottom
    // and top.
    const std::vector<ef::Color> skinColours = {s.TopMaterial->GetColor(), s.BotMaterial->GetColor(),
                                                s.BotMaterial->GetColor(), s.TopMaterial->GetColor()};
    // A copy by value, so a change to the shared material would show up against it.
    const ef::Color sharedTop = s.TopMaterial->GetColor();

    // White is expected straight from the call, before any frame has run.
    game::Player::Instance()->GetDamage(1);
    for (const ef::Color& c : body()) EXPECT_TRUE(Same(c, ef::Color::White()));
    EXPECT_TRUE(Same(ColourOf(skin->_endTentacle->GetSharedMaterials()[2]), s.PipkaMaterial->GetColor()))
        << "the spots do not flash";
    // The long tentacle wears the shared top material itself, so painting that material would turn
    // the tentacle white as well.
    EXPECT_TRUE(Same(s.TopMaterial->GetColor(), sharedTop) && Same(ColourOf(Tentacle()->GetSharedMaterial()), sharedTop));
    Seconds(0.1f);
    for (const ef::Color& c : body()) EXPECT_FALSE(Same(c, ef::Color::White())) << "fading back";
    game::Player::Instance()->GetDamage(1);
    for (const ef::Color& c : body()) EXPECT_TRUE(Same(c, ef::Color::White())) << "a second hit starts again from white";
    // Counted from the second hit, this stops 0.05 s before the fade ends; the next wait ends 0.05
    // s after it, when the skin's colours must be back.
    Seconds(fade - 0.05f);
    for (const ef::Color& c : body()) EXPECT_FALSE(Same(c, ef::Color::White()));
    Seconds(0.1f);
    const std::vector<ef::Color> after = body();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(Same(after[i], skinColours[i])) << "material " << i;
    EXPECT_TRUE(Same(s.TopMaterial->GetColor(), sharedTop) && Same(ColourOf(Tentacle()->GetSharedMaterial()), sharedTop))
        << "the flash works on the octopus's own copies, never on the skin's shared materials";
}

// --- Small fixtures: the appliers on their own ---------------------------------------

class SkinAppliers : public InterfaceTest {
protected:
    // The base set-up runs first. None of the three colours is white, so a flash can be told from
    // the plain skin, and the type is Skin3 so that a map holding only Skin1 has no entry for it.
    void SetUp() override {
        InterfaceTest::SetUp();
        skinData.TopMaterial = ef::Material::Create(ef::Shader::Lit(), ef::Color(0.2f, 0.4f, 0.9f, 1), "top");
        skinData.BotMaterial = ef::Material::Create(ef::Shader::Lit(), ef::Color(0.8f, 0.9f, 1.0f, 1), "bot");
        skinData.PipkaMaterial = ef::Material::Create(ef::Shader::Lit(), ef::Color(1.0f, 0.7f, 0.3f, 1), "pipka");
        skinData.SkinType = SkinType::Skin3;
    }
    // Fills each slot with a material of its own, so a slot that ends up null or holding a skin
    // material was changed by the applier.
    ef::MeshRenderer* RendererWithSlots(const std::string& name, int slots) {
        auto* renderer = ef::GameObject::Create(name)->AddComponent<ef::MeshRenderer>();
        std::vector<std::shared_ptr<ef::Material>> materials;
        for (int i = 0; i < slots; ++i) materials.push_back(ef::Material::Create());
        renderer->SetSharedMaterials(materials);
        return renderer;
    }
    game::SkinData skinData;
};

TEST_F(SkinAppliers, TheTentacleTakesTopBottomAndSuckerInItsFirstThreeSlotsAndClearsTheRest) {
    ef::MeshRenderer* renderer = RendererWithSlots("Tentacle", 4);
    auto* applier = renderer->GetGameObject()->AddComponent<game::TentacleSkinController>();
    applier->_renderer = renderer;
    // Called directly, so neither a shop nor a frame is needed.
    applier->OnSkinChanged(skinData);
    const auto& m = renderer->GetSharedMaterials();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], skinData.TopMaterial);
    EXPECT_EQ(m[1], skinData.BotMaterial);
    EXPECT_EQ(m[2], skinData.PipkaMaterial);
    // The fourth slot held a material before the call; it is emptied while the slot count stays at
    // four.
    EXPECT_EQ(m[3], nullptr);
}

TEST_F(SkinAppliers, ADisplayCopyTakesOnlyTheEndTentacleAndNeverFlashes) {
    ef::MeshRenderer* end = RendererWithSlots("End", 3);
    ef::MeshRenderer* top = RendererWithSlots("Top", 1);
    ef::GameObject* ring = ef::GameObject::Create("Ring");
    auto* copy = ef::GameObject::Create("Display")->AddComponent<game::SkinController>();
    // This flag is what limits the controller to the end tentacle. The top renderer and the ring
    // are still wired up below, so leaving them alone is a choice of the code and not a lack of
    // references.
    copy->_isCollectable = true;
    copy->_endTentacle = end;
    copy->_topRenderer = top;
    copy->_accsesoryPeirs.Add(game::AccessoryType::Ring, {{ef::Ref<ef::GameObject>(ring)}});
    // A skin without an accessory would take the ring off a full octopus, so a ring that stays
    // active shows that accessories were skipped.
    skinData.AccessoryType = game::AccessoryType::Non;
    const auto topBefore = top->GetSharedMaterial();
    copy->SetSkin(skinData);
    EXPECT_EQ(end->GetSharedMaterials()[1], skinData.TopMaterial);
    EXPECT_EQ(top->GetSharedMaterial(), topBefore) << "no body";
    EXPECT_TRUE(ring->ActiveSelf()) << "no accessories";
    copy->OnDamageRecieved(1);
    // The top colour is a blue far from white, so any flash would fail the comparison.
    EXPECT_TRUE(Same(ColourOf(end->GetSharedMaterials()[1]), skinData.TopMaterial->GetColor())) << "no flash";
}

TEST_F(SkinAppliers, BadPieceTemplatesAndMissingPictureEntriesAreReportedAndChangeNothing) {
    auto* mover = ef::GameObject::Create("Mover")->AddComponent<game::DynamicSegmentMover>();
    auto* scenePiece = ef::GameObject::Create("Sucker")->AddComponent<game::DynamicSegment>();
    // The scene's own template, which has to survive a skin whose prefab cannot be loaded.
    mover->_dynamicSegment = scenePiece;
    auto* controller = ef::GameObject::Create("Octopus")->AddComponent<game::SkinController>();
    controller->_dynamicSegmentMover = mover;
    skinData.DynamicSegment = "prefabs/rig/NoSuchPiece.json";
    controller->SetSkin(skinData);
    EXPECT_EQ(mover->_dynamicSegment.Get(), scenePiece) << "the pieces keep the scene's template";
    EXPECT_EQ(Logged(ef::LogKind::Error, "NoSuchPiece.json"), 1) << "the message names the prefab";
    // The same bad path a second time: the count of matching errors must stay at one, or each skin
    // change would repeat the message.
    controller->SetSkin(skinData);
    EXPECT_EQ(Logged(ef::LogKind::Error, "NoSuchPiece.json"), 1) << "and says so once";

    // The icon of a collected piece with no picture for the skin in use: no shop here, then
    // a selector made while no skin is selected. Either way the template's picture stays.
    ef::GameObject* icon = ef::GameObject::Create("Collected Tentacle");
    // Inactive while the picture and the map are filled in, so the lookup happens on activation
    // with both in place.
    icon->SetActive(false);
    auto* image = icon->AddComponent<ef::Image>();
    image->SetSprite("circle");
    auto* selector = icon->AddComponent<game::CollectedTentacleSpriteSelector>();
    // Only Skin1 has a picture, and with no skin selected there is nothing to match it, so
    // "circle" stays and one error is logged.
    selector->_spritePeirs.Add(SkinType::Skin1, "Skin1 Piece");
    icon->SetActive(true);
    EXPECT_EQ(image->SpriteName(), "circle");
    EXPECT_EQ(Logged(ef::LogKind::Error, "CollectedTentacleSpriteSelector on 'Collected Tentacle'"), 1);
}

TEST_F(SkinAppliers, TheFinishOctopusReportsASkinWithoutAnAnimation) {
    auto* image = ef::GameObject::Create("Final Octopus")->AddComponent<ef::Image>();
    auto* animation = image->GetGameObject()->AddComponent<game::FinalOctopusAnimation>();
    animation->_skinTypeValues.Add(SkinType::Skin1, "Skin1 Card");
    // Called by hand because this test steps no frames; it comes before the first skin change.
    animation->EarlyStart();
    animation->OnSkinChanged(skinData);  // Skin3: not mapped
    // The name stays empty: an unmapped skin does not fall back to the one animation that is
    // mapped.
    EXPECT_EQ(animation->Animation(), "");
    EXPECT_EQ(Logged(ef::LogKind::Error, "_skinTypeValues has no animation for Skin3"), 1);
}

}  // namespace
