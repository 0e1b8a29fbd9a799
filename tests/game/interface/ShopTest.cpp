// The shop: cards from the skins asset, the snapping carousel, buying and selecting.
#include <cmath>

#include "ShopFixture.h"

using namespace shoptest;

namespace {

TEST_F(ShopTest, FirstRunOwnsOnlyFreeSkinsAndAnnouncesTheSavedOneToEverySubscriber) {
    game::ProgressObserver& progress = Progress(50);
    BuildShop();

    ASSERT_EQ(shop->Panels().size(), 5u);
    // Entries are added in the asset's order, owned exactly when free.
    EXPECT_EQ(progress.SkinData.Keys(),
              (std::vector<SkinType>{SkinType::Skin1, SkinType::Skin2, SkinType::Skin3, SkinType::Skin4, SkinType::Skin5}));
    EXPECT_EQ(progress.SkinData.Values(), (std::vector<bool>{true, false, false, false, false}));
    ASSERT_NE(shop->SelectedSkin(), nullptr);
    EXPECT_EQ(shop->SelectedSkin()->SkinType, SkinType::Skin1);
    // Every subscriber hears the start-up announcement, the applier's last word is Skin1.
    ASSERT_FALSE(subscriber->seen.empty());
    EXPECT_EQ(subscriber->seen.back(), SkinType::Skin1);
    EXPECT_EQ(PanelAt(0)->SkinData().SkinType, SkinType::Skin1);
    EXPECT_TRUE(PanelAt(0)->IsSelected());
    EXPECT_FALSE(PanelOf(SkinType::Skin2)->IsSelected());
    // Each card shows its own painted picture.
    EXPECT_EQ(PanelOf(SkinType::Skin3)->_activeImage->GetSprite(), game::SkinPictures::Get("test card 2"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShopTest, ASavedSkinIsCentredAndAppliedAtStartUpEvenBehindUnownedOnes) {
    game::ProgressObserver& progress = Progress(0);
    progress.SkinData.Add(SkinType::Skin1, true);
    progress.SkinData.Add(SkinType::Skin2, false);
    progress.SkinData.Add(SkinType::Skin4, true);
    progress.LastSelectedSkin = SkinType::Skin4;
    BuildShop();

    // Owned cards first: Skin1, Skin4, then the rest in the asset's order.
    EXPECT_EQ(PanelAt(1)->SkinData().SkinType, SkinType::Skin4);
    EXPECT_EQ(PanelAt(2)->SkinData().SkinType, SkinType::Skin2);
    EXPECT_EQ(carousel->SelectedNum(), 1);
    EXPECT_TRUE(PanelOf(SkinType::Skin4)->IsSelected());
    EXPECT_EQ(shop->SelectedSkin()->SkinType, SkinType::Skin4);
    EXPECT_EQ(subscriber->seen.back(), SkinType::Skin4);
    EXPECT_EQ(SavedRecord()["LastSelectedSkin"], 3);
}

TEST_F(ShopTest, TappingAnUnownedCardCentresItAndOnlyTheCentredCardBuys) {
    game::ProgressObserver& progress = Progress(500);
    BuildShop();
    OpenShop();
    game::ShopSkinPanel* second = PanelOf(SkinType::Skin2);
    std::vector<int> cells;
    carousel->CellChanged().Subscribe({[&](int n) { cells.push_back(n); }});

    TapCard(second);  // not centred yet: only centres it
    EXPECT_FALSE(second->SkinData().IsSold());
    EXPECT_EQ(progress.MoneyCount(), 500);
    EXPECT_EQ(shop->CentredPanel(), second);
    Seconds(2);
    // The tap's own release does not choose a cell, or the carousel would go back to 0.
    EXPECT_TRUE(cells.empty());
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), carousel->CellPosition(1), 0.001f);
    // An unowned centred card is not applied.
    EXPECT_EQ(shop->SelectedSkin()->SkinType, SkinType::Skin1);

    subscriber->seen.clear();
    TapCard(second);  // centred: buys it
    EXPECT_TRUE(second->SkinData().IsSold());
    EXPECT_EQ(progress.MoneyCount(), 400);
    EXPECT_EQ(progress.PastMoneyCount, 400);
    EXPECT_EQ(shop->SelectedSkin()->SkinType, SkinType::Skin2);
    ASSERT_FALSE(subscriber->seen.empty());
    EXPECT_EQ(subscriber->seen.back(), SkinType::Skin2);
    // The save agrees.
    nlohmann::json saved = SavedRecord();
    EXPECT_TRUE(SavedOwns(saved, SkinType::Skin2));
    EXPECT_EQ(SavedMoney(saved), 400);
    EXPECT_EQ(saved["LastSelectedSkin"], 1);
}

TEST_F(ShopTest, ABoughtCardMovesBehindTheOwnedOnesAndTheCarouselFollowsIt) {
    game::ProgressObserver& progress = Progress(1000);
    progress.SkinData.Add(SkinType::Skin1, true);
    progress.SkinData.Add(SkinType::Skin2, true);
    BuildShop();
    OpenShop();
    game::ShopSkinPanel* fourth = PanelOf(SkinType::Skin4);
    ASSERT_EQ(fourth->GetTransform()->GetSiblingIndex(), 3);
    shop->SetSelected(fourth);
    Seconds(2);
    Tap(fourth);
    EXPECT_EQ(progress.MoneyCount(), 700);
    // Owned: Skin1, Skin2, Skin4; then Skin3, Skin5.
    EXPECT_EQ(fourth->GetTransform()->GetSiblingIndex(), 2);
    EXPECT_EQ(PanelAt(3)->SkinData().SkinType, SkinType::Skin3);
    EXPECT_EQ(carousel->SelectedNum(), 2);
    Seconds(2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), carousel->CellPosition(2), 0.001f);
    EXPECT_TRUE(fourth->IsSelected());
    EXPECT_TRUE(fourth->Buyer()->_selected->ActiveSelf());
    EXPECT_FALSE(PanelOf(SkinType::Skin2)->Buyer()->_selected->ActiveSelf());
    EXPECT_TRUE(PanelOf(SkinType::Skin2)->Buyer()->_purchased->ActiveSelf());
}

TEST_F(ShopTest, TheCentredCardBuysWithExactlyItsPriceAndNotWithOneLess) {
    struct Case {
        int money;
        bool buys;
        Color priceColor;
    };
    for (const Case& c : {Case{200, true, Color::White()}, Case{199, false, Color(0.5f, 0.5f, 0.5f, 1)}}) {
        SCOPED_TRACE(c.money);
        TearDown();
        SetUp();
        game::ProgressObserver& progress = Progress(c.money);
        BuildShop();
        OpenShop();
        game::ShopSkinPanel* third = PanelOf(SkinType::Skin3);
        shop->SetSelected(third);
        Seconds(1);
        EXPECT_EQ(third->_textPrice->GetColor(), c.priceColor);
        TapCard(third);
        EXPECT_EQ(third->SkinData().IsSold(), c.buys);
        EXPECT_EQ(progress.MoneyCount(), c.buys ? 0 : c.money);
        EXPECT_EQ(SavedOwns(SavedRecord(), SkinType::Skin3), c.buys);
    }
}

TEST_F(ShopTest, SwipesSnapToTheNearestCardInBothDirections) {
    Progress(0);
    BuildShop();
    OpenShop();
    std::vector<int> cells;
    carousel->CellChanged().Subscribe({[&](int n) { cells.push_back(n); }});

    Swipe(-2 * CellStep);  // two cards on
    Seconds(2);
    EXPECT_EQ(carousel->SelectedNum(), 2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), carousel->CellPosition(2), 0.001f);
    EXPECT_TRUE(PanelAt(2)->IsSelected());
    EXPECT_NEAR(PanelAt(2)->GetTransform()->GetPosition().x, center->GetPosition().x, 2.0f);

    Swipe(CellStep * 0.9f);  // most of a card back
    Seconds(2);
    EXPECT_EQ(carousel->SelectedNum(), 1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), carousel->CellPosition(1), 0.001f);
    EXPECT_EQ(cells, (std::vector<int>{2, 1}));
}

TEST_F(ShopTest, TheChosenCellHoldsAgainstASwipeShorterThanTheHandicap) {
    Progress(0);
    BuildShop();
    OpenShop();
    // A neighbour comes 420 - 2 × 150 = 120 px nearer than the current cell, which the
    // 120 px handicap cancels: the tie goes to the current cell, which comes first.
    carousel->SetCellNum(1);
    Seconds(2);
    Swipe(-150);
    Seconds(2);
    EXPECT_EQ(carousel->SelectedNum(), 1);
    // A little more and the neighbour wins.
    Swipe(-170);
    Seconds(2);
    EXPECT_EQ(carousel->SelectedNum(), 2);
}

TEST_F(ShopTest, ATapWhileTheCarouselMovesBuysNothing) {
    game::ProgressObserver& progress = Progress(500);
    BuildShop();
    OpenShop();
    game::ShopSkinPanel* second = PanelOf(SkinType::Skin2);
    shop->SetSelected(second);
    Frame();  // the snap is still under way
    ASSERT_TRUE(carousel->IsMoving());
    Tap(second);
    EXPECT_FALSE(second->SkinData().IsSold());
    EXPECT_EQ(progress.MoneyCount(), 500);
}

TEST_F(ShopTest, OpeningAndClosingFollowOnlyRealChanges) {
    Progress(0);
    BuildShop();
    std::vector<bool> events;
    carousel->PaddnigChanged().Subscribe({[&](bool v) { events.push_back(v); }});

    // Closed, the carousel rests past its left end during the start-up hold.
    Seconds(1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), -0.3f, 0.001f);
    EXPECT_TRUE(carousel->IsHidden());

    carousel->SetPadding(true);
    carousel->SetPadding(true);  // already open: the event again, nothing else
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
    EXPECT_FALSE(carousel->IsHidden());
    Seconds(2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), carousel->CellPosition(0), 0.001f);

    carousel->SetPadding(false, true);  // the menu closes it quietly
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(carousel->IsHidden());
    Seconds(1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), -0.3f, 0.001f);
}

TEST_F(ShopTest, AFaultySkinsAssetIsReportedAndItsBadEntriesAreNotSold) {
    game::Skins& skins = Catalogue();
    skins.Array().Values()[1].Price = -5;        // would pay the player for buying it
    skins.Array().Values()[2].Sprite.clear();    // no picture
    game::SkinData twin = skins.Array().Values()[3];
    twin.Price = 1;
    skins.Array().Keys().push_back(SkinType::Skin4);  // a second skin of one type
    skins.Array().Values().push_back(twin);
    game::ProgressObserver& progress = Progress(1000);
    BuildShop();

    ASSERT_EQ(shop->Panels().size(), 4u);
    EXPECT_EQ(PanelOf(SkinType::Skin2), nullptr);
    EXPECT_FALSE(progress.SkinData.ContainsKey(SkinType::Skin2));
    EXPECT_EQ(PanelOf(SkinType::Skin4)->SkinData().Price, 300);
    // The card without a picture still shows an octopus.
    EXPECT_NE(PanelOf(SkinType::Skin3)->_activeImage->GetSprite(), nullptr);
    auto mentions = [&](const std::string& a, const std::string& b) {
        for (const auto& e : errors)
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("entry 1 (Skin2)", "Price is -5"));
    EXPECT_TRUE(mentions("entry 2 (Skin3)", "Sprite is empty"));
    EXPECT_TRUE(mentions("entry 5 (Skin4)", "second skin of type Skin4"));
}

TEST_F(ShopTest, AnEmptyCatalogueLeavesAnEmptyShopWithoutASkin) {
    Catalogue().Array().Keys().clear();
    Catalogue().Array().Values().clear();
    Progress(0);
    BuildShop();
    Seconds(1);
    EXPECT_TRUE(shop->Panels().empty());
    EXPECT_EQ(shop->SelectedSkin(), nullptr);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
