// The money counter, its colour cues and save, the gain labels and the money keys.
#include <fstream>

#include "InterfaceFixture.h"
#include "engine/core/StateDump.h"
#include "game/framework/Pool.h"
#include "game/interface/MoneyAdded.h"
#include "game/interface/MoneyCollectEffect.h"
#include "game/interface/Wallet.h"

namespace {

using uitest::InterfaceTest;

// Drives the money counter and the gain labels by changing the player's currency and letting time
// pass. A change of money starts a count from the number on show to the new balance; the tests
// look at the text, the colour and the remembered past amount on the way, and at the save file
// once the count has ended. Several tests delete that file first, so that its existence tells when
// something was saved. Gain labels come from a pool and are tested with a scene of their own.
const ef::Color kGain{0, 1, 0, 1}, kLoss{1, 0, 0, 1}, kNormal{1, 1, 1, 1};

/// The wallet counts over 1 s and changes colour over 0.1 s.
const char* kWallet = R"([{"id": 20, "name": "Wallet", "parent": 10, "components": [
    {"type": "RectTransform", "_sizeDelta": [300, 90]},
    {"type": "Text", "id": 21, "_color": [1, 1, 1, 1]},
    {"type": "Wallet", "_amount": {"ref": 21}, "_fillDuration": 1, "_changeColorDuration": 0.1,
     "_increaseColor": [0, 1, 0, 1], "_decreaseColor": [1, 0, 0, 1]}]}])";

class WalletTest : public InterfaceTest {
protected:
    // AddCurrency takes a difference, so the current balance is subtracted first: from 30 to 100
    // it adds 70. Listeners see it as an ordinary gain or loss.
    void SetMoney(int amount) { Progress().AddCurrency(game::CurrencyType::Money, amount - Progress().MoneyCount()); }
    // Needs a loaded scene with a wallet, since the instance pointer is dereferenced unchecked.
    // Inside this class the plain name means this method, hence game::Wallet for the type.
    game::Wallet& Wallet() { return *game::Wallet::Instance(); }
    const ef::Text& Amount() { return *Find<ef::Text>("Wallet"); }
    int SavedMoney() {
        auto j = nlohmann::json::parse(gctest::ReadFile(ProgressPath()));
        // Money is the first entry of the saved currency values.
        return j["_currencies"]["_values"][0].get<int>();
    }
    float SavedPastMoney() { return nlohmann::json::parse(gctest::ReadFile(ProgressPath()))["PastMoneyCount"].get<float>(); }
};

TEST_F(WalletTest, ItCountsUpFromTheLastShownAmountInTheGainColourThenSaves) {
    // Set before loading, because the wallet takes its starting number from here when it appears.
    Progress().PastMoneyCount = 120;
    SetMoney(150);
    // Whatever was written during the setup is removed, so a file found later comes from the
    // count.
    std::filesystem::remove(ProgressPath());
    Load(kWallet);
    EXPECT_EQ(Amount().GetText(), "120");
    Seconds(0.5f);
    // Halfway through the 1 s count from 120 to 150: 120 + 30 * 0.5 = 135.
    EXPECT_NEAR(Wallet().ShownAmount(), 135, 1) << "linear";
    EXPECT_EQ(Amount().GetColor(), kGain);
    // The remembered amount moves along with the shown one, not just at the end.
    EXPECT_NEAR(Progress().PastMoneyCount, 135, 1);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath())) << "nothing is saved before the count ends";
    // 1.1 s in total, just past the end of the count.
    Seconds(0.6f);
    EXPECT_EQ(Amount().GetText(), "150");
    EXPECT_FLOAT_EQ(Progress().PastMoneyCount, 150);
    EXPECT_FLOAT_EQ(SavedPastMoney(), 150);
    Seconds(0.2f);
    EXPECT_EQ(Amount().GetColor(), kNormal);
}

TEST_F(WalletTest, ASecondChangeCountsOnFromTheShownNumberAndSpendingCountsDownInTheLossColour) {
    SetMoney(100);
    Progress().PastMoneyCount = 100;
    Load(kWallet);
    Seconds(1.2f);  // the count from 100 to itself still ends and saves, with no tint
    EXPECT_EQ(Amount().GetColor(), kNormal);
    EXPECT_TRUE(std::filesystem::exists(ProgressPath()));
    // The first save is deleted so that the checks below can tell whether the interrupted count
    // writes another.
    std::filesystem::remove(ProgressPath());

    Progress().AddCurrency(game::CurrencyType::Money, 100);
    Seconds(0.5f);
    const int halfWay = Wallet().ShownAmount();
    EXPECT_NEAR(halfWay, 150, 1);
    Progress().AddCurrency(game::CurrencyType::Money, -150);  // a purchase: 50
    Frames(1);
    // The new count falls from about 150 to 50 in 1 s, about 1.7 in a frame, so a tolerance of 2
    // allows one frame's step but no jump.
    EXPECT_NEAR(Wallet().ShownAmount(), halfWay, 2) << "the number never jumps";
    Seconds(0.2f);
    EXPECT_EQ(Amount().GetColor(), kLoss);
    Seconds(0.5f);
    // About 1.2 s after the first change, when its count would have ended, but only about 0.7 s
    // into the second.
    EXPECT_FALSE(std::filesystem::exists(ProgressPath())) << "the first count was cut short: no save of its own";
    EXPECT_GT(Wallet().ShownAmount(), 50);
    // Now about 1.2 s after the purchase, so the second count has ended and saved.
    Seconds(0.5f);
    EXPECT_EQ(Amount().GetText(), "50");
    EXPECT_EQ(SavedMoney(), 50);
    Seconds(0.2f);
    EXPECT_EQ(Amount().GetColor(), kNormal);
}

TEST_F(WalletTest, TheCountWaitsWhileThePlayerHasPaused) {
    SetMoney(0);
    Load(kWallet);
    // Lets the count that starts on loading finish, so that only the later gain can move the
    // number.
    Seconds(1.1f);
    Time().SetPauseOn();
    Progress().AddCurrency(game::CurrencyType::Money, 40);
    // Twice the length of the count, so it would have reached 40 if it ran on real time.
    Seconds(2);
    EXPECT_EQ(Amount().GetText(), "0");
    Time().SetPauseOff();
    Seconds(1.1f);
    EXPECT_EQ(Amount().GetText(), "40");
}

TEST_F(WalletTest, TheKeypadKeysAddAndRemoveAHundredAndSave) {
    SetMoney(30);
    Load(kWallet);
    ef::Input::QueueKey("KeypadPlus", true);
    Frames(1);
    // Press and release go into separate frames, and the hundred is added once for the pair.
    ef::Input::QueueKey("KeypadPlus", false);
    Frames(1);
    EXPECT_EQ(Progress().MoneyCount(), 130);
    // Just two frames have passed, far less than the 1 s count, so this save is made by the key
    // and not by the end of the count.
    EXPECT_EQ(SavedMoney(), 130);
    ef::Input::QueueKey("KeypadMinus", true);
    Frames(1);
    ef::Input::QueueKey("KeypadMinus", false);
    Frames(1);
    EXPECT_EQ(Progress().MoneyCount(), 30);
    Seconds(1.1f);
    EXPECT_EQ(Amount().GetText(), "30");
    EXPECT_EQ(ef::StateDump::Collect()["interface"]["wallet"], 30);
}

/// A wallet-side spawner with its pool of labels, each a text and a coin.
const char* kLabels = R"([
    {"id": 30, "name": "Pools", "components": [{"type": "PoolManager", "_moneyAdded": {"ref": 32}}, {"type": "Pool", "id": 32, "_element": {"ref": 40}}]},
    {"id": 35, "name": "Trash", "components": [{"type": "TrashCollector"}]},
    {"id": 40, "name": "Gain Label", "active": false, "parent": 10, "components": [
        {"type": "RectTransform"}, {"type": "Text", "id": 41},
        {"type": "MoneyAdded", "_text": {"ref": 41}, "_icon": {"ref": 43},
         "_duration": {"Min": 0.5, "Max": 0.5}, "_yBias": {"Min": 100, "Max": 100}}]},
    {"id": 42, "name": "Coin", "parent": 40, "components": [{"type": "RectTransform"}, {"type": "Image", "id": 43, "_sprite": "coin"}]},
    {"id": 50, "name": "Gains", "parent": 10, "components": [{"type": "RectTransform"}, {"type": "MoneyCollectVisualizer", "_minShowDelay": 1}]}])";

TEST_F(WalletTest, SmallGainsPopALabelAtMostOncePerDelayAndLargeOnesNone) {
    SetMoney(0);
    Load(kLabels);
    // Inactive labels, such as the template or those back in the pool, must not appear in this
    // list, or the expected texts would not match.
    auto labelsShown = [this] {
        std::vector<std::string> texts;
        for (auto* label : engine->FindObjectsOfType<game::MoneyAdded>())
            texts.push_back(label->GetComponent<ef::Text>()->GetText());
        return texts;
    };
    struct Step {
        float wait;  // seconds before the gain
        int gain;
        std::vector<std::string> shown;  // labels up right after it
    };
    // Gains of 50 and 51 mark the limit between a small gain and a reward. Label life is 0.5 s and
    // the delay 1 s, so by the third step, 1.2 s after the first, both have run out and only the
    // size of the gain holds the label back.
    const Step steps[] = {
        {0, 50, {"+50"}},
        {0.2f, 5, {"+50"}},  // inside the delay: absorbed
        {1.0f, 51, {}},      // the first label has faded back into the pool; a reward shows none
        {0.5f, 7, {"+7"}},   // not "+12": the absorbed gain is not carried over
    };
    for (const Step& s : steps) {
        // The wait comes before the gain, and the list is read without a frame in between, so a
        // label must appear at once.
        Seconds(s.wait);
        Progress().AddCurrency(game::CurrencyType::Money, s.gain);
        EXPECT_EQ(labelsShown(), s.shown) << "after a gain of " << s.gain;
    }
    auto* label = engine->FindObjectsOfType<game::MoneyAdded>().front();
    Seconds(0.25f);
    // Halfway through the 0.5 s flight a quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of
    // the 100 units.
    EXPECT_NEAR(label->GetTransform()->GetLocalPosition().y, 75, 5) << "flying up (eased out)";
    EXPECT_LT(label->GetComponent<ef::Text>()->GetColor().a, 1);
    // Child 0 is the coin; text and coin must fade together.
    EXPECT_EQ(label->GetComponent<ef::Text>()->GetColor().a,
              label->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<ef::Image>()->GetColor().a);
}

TEST_F(WalletTest, AMissingLabelPoolIsReportedAndMoneyStillCounts) {
    SetMoney(0);
    Load(R"([{"id": 50, "name": "Gains", "parent": 10, "components": [{"type": "RectTransform"}, {"type": "MoneyCollectVisualizer"}]}])");
    // The scene has no pool manager; the spawner reports this once on loading, naming its object.
    EXPECT_EQ(Logged(ef::LogKind::Error, "MoneyCollectVisualizer on Gains"), 1);
    Progress().AddCurrency(game::CurrencyType::Money, 10);
    EXPECT_EQ(Progress().MoneyCount(), 10);
}

}  // namespace
