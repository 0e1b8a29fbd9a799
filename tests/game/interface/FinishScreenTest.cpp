// The finish screen of the shipped level: the reward, the title, the claim and its coins
// flying into the wallet, the next level.
#include <algorithm>

#include "InterfaceFixture.h"
#include "engine/core/StateDump.h"
#include "game/game_controller/LevelManager.h"
#include "game/interface/ClaimButton.h"
#include "game/interface/FinishPanel.h"
#include "game/interface/UIExplosion.h"
#include "game/interface/UIExplosiveElement.h"
#include "game/interface/Wallet.h"

namespace {

using uitest::InterfaceTest;

class FinishScreen : public InterfaceTest {
protected:
    // The shipped level is brought to the state of a game in progress: level 1 set on the manager,
    // the menu left and the wallet settled. Start money is read last, so the tests can work with
    // differences from it.
    void SetUp() override {
        InterfaceTest::SetUp();
        LoadShippedLevel();
        // As when the game came through the start-up scene.
        manager = ef::GameObject::Create("Level Manager")->AddComponent<game::LevelManager>();
        manager->SetCurrentLevel(1);
        Seconds(1.5f);
        Tap({540, 700});
        Seconds(2);  // the wallet has counted the start money
        startMoney = Progress().MoneyCount();
    }
    // Counts active coins only, so it falls as soon as one lands and is gone.
    int Coins() { return static_cast<int>(engine->FindObjectsOfType<game::UIExplosiveElement>().size()); }
    const ef::Text& Title() { return *Find<ef::Text>("Title"); }
    game::FinishPanel& Panel() { return *Find<game::FinishPanel>("Finish Panel"); }
    void TapClaim() { Tap({540, 770}); }

    game::LevelManager* manager = nullptr;
    int startMoney = 0;
};

// The win splits into two moments: progress and title change at once, the panel and the money two
// seconds later. The waits of 1.9 s and 0.2 s bracket that point closely.
TEST_F(FinishScreen, TheWinPaysTheLevelsRewardTwoSecondsLaterAndNamesTheLevel) {
    ASSERT_EQ(Progress().LastLevel, 1);
    Level().WinLevel();
    EXPECT_EQ(Progress().LastLevel, 2) << "moved on at the win";
    // The title names level 1 although the saved level is already 2, so it must use the level just
    // won and not the saved number.
    EXPECT_EQ(Title().GetText(), "<color=white>LEVEL 1</color> COMPLETED!");
    EXPECT_EQ(ef::StateDump::Collect()["interface"]["screen"], "finish");
    Seconds(1.9f);
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_EQ(Progress().MoneyCount(), startMoney);
    Seconds(0.2f);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_EQ(Panel().Reward(), 50);
    EXPECT_EQ(Progress().MoneyCount(), startMoney + 50);
    Seconds(0.5f);
    // The reward text counts up, so mid-count only a range is checked; both bounds keep clear of
    // the ends, 0 and 50.
    const int halfWay = std::stoi(Find<ef::Text>("Reward")->GetText());
    EXPECT_GT(halfWay, 10);
    EXPECT_LT(halfWay, 45);
    Seconds(0.6f);
    EXPECT_EQ(Find<ef::Text>("Reward")->GetText(), "50");
    EXPECT_EQ(game::Wallet::Instance()->ShownAmount(), startMoney) << "the wallet waits for the coins";
}

// Money was already added when the panel appeared, so the claim only animates the wallet and moves
// on. The test follows that from the spray to the landing, the save and the scene load.
TEST_F(FinishScreen, ClaimingFliesTheCoinsInCountsTheWalletAtTheFirstLandingAndLoadsTheNextLevelOnce) {
    Level().WinLevel();
    // Covers the two seconds before the panel and the reward's count, so the button is ready for
    // the taps.
    Seconds(3.5f);
    TapClaim();
    TapClaim();
    EXPECT_EQ(Coins(), 12) << "one spray for two taps";
    EXPECT_TRUE(Find<game::ClaimButton>("Claim")->IsClicked());

    // The wallet starts counting in the frame the fastest coin lands.
    int landedAt = -1, countingAt = -1;
    // Both frame numbers start at -1, meaning "not seen yet", and are written once. The loop ends
    // when both are known, or after 90 frames, 1.5 s at 60 a second.
    for (int frame = 0; frame < 90 && (landedAt < 0 || countingAt < 0); ++frame) {
        Frames(1);
        if (landedAt < 0 && Coins() < 12) landedAt = frame;
        if (countingAt < 0 && game::Wallet::Instance()->IsCounting()) countingAt = frame;
    }
    ASSERT_GE(landedAt, 0);
    // One frame of slack allows for the order in which the coin and the wallet update within a
    // frame.
    EXPECT_NEAR(countingAt, landedAt, 1);
    Seconds(1);
    EXPECT_EQ(game::Wallet::Instance()->ShownAmount(), startMoney + 50);
    auto saved = nlohmann::json::parse(gctest::ReadFile(ProgressPath()));
    EXPECT_EQ(saved["LastLevel"], 2);
    EXPECT_EQ(saved["_currencies"]["_values"][0], startMoney + 50);

    Seconds(1.5f);  // past the slowest flight, the claim delay and the fade
    EXPECT_EQ(engine->ActiveScene().buildIndex, 2);
    // A second request from the double tap would have moved the number on to 3.
    EXPECT_EQ(manager->LevelNum(), 2) << "the next level is asked for once";
    EXPECT_FALSE(AnyErrors());
}

// Eight points are spaced 45 degrees apart, so every second index falls on an axis. Index 2 is 90
// degrees: (100, 200) with radius 50 gives (100, 250). The ring therefore runs from the right,
// upwards and on to the left.
TEST_F(FinishScreen, TheCoinRingStartsToTheRightAndSpacesItsPointsEvenly) {
    const ef::Vector3 from{100, 200, 0};
    const float r = 50;
    const ef::Vector3 expected[] = {{150, 200, 0}, {100, 250, 0}, {50, 200, 0}, {100, 150, 0}};
    for (int quarter = 0; quarter < 4; ++quarter) {
        ef::Vector3 p = game::UIExplosion::ExplodePoint(from, quarter * 2, 8, r);
        EXPECT_NEAR(p.x, expected[quarter].x, 1e-3f);
        EXPECT_NEAR(p.y, expected[quarter].y, 1e-3f);
    }
    // The G key sprays again, as often as pressed.
    ef::Input::QueueKey("G", true);
    // The queued key is only seen when a frame runs. No level was won here, so all twelve coins
    // come from the key.
    Frames(1);
    EXPECT_EQ(Coins(), 12);
}

}  // namespace
