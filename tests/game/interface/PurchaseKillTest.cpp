// Money is never lost: a purchase reaches the save file whole, money and skin together,
// whenever the game is killed.
#include <random>

#include <signal.h>
#include <sys/wait.h>

#include "ShopFixture.h"
#include "game/game_controller/ProgressObserver.h"

using namespace shoptest;

namespace {

constexpr int Total = 100000;

// What the player has: the money left plus what the owned skins cost.
int Worth(const game::ProgressObserver& record) {
    int worth = record.MoneyCount();
    for (int i = 0; i < record.SkinData.Count(); ++i)
        if (record.SkinData.Values()[i]) worth += 100 * static_cast<int>(record.SkinData.Keys()[i]);
    return worth;
}

class PurchaseKill : public ShopTest {
protected:
    void WaitForTheCarousel() {
        for (int i = 0; i < 600 && carousel->IsMoving(); ++i) Frame();
    }
    /// Buys the centred card's skin with a tap, hands it back for its money in one save,
    /// and again, as fast as the shop allows. Never returns.
    [[noreturn]] void ShopForever(int readyFd) {
        // The record as the last killed child left it.
        game::ProgressObserver::CreateProgressObserver();
        game::ProgressObserver& progress = *game::ProgressObserver::Instance();
        BuildShop();
        game::ShopSkinPanel* panel = PanelOf(SkinType::Skin3);
        Refund(progress, SkinType::Skin3);
        shop->SetSelected(panel);
        WaitForTheCarousel();
        char ready = 1;
        (void)!::write(readyFd, &ready, 1);
        while (true) {
            Tap(panel);
            Refund(progress, SkinType::Skin3);
        }
    }
    void Refund(game::ProgressObserver& progress, SkinType type) {
        if (!progress.SkinData[type]) return;
        progress.SkinData[type] = false;
        progress.AddCurrency(game::CurrencyType::Money, 100 * static_cast<int>(type));
        progress.LastSelectedSkin = SkinType::Skin1;
        game::ProgressObserver::Save();
        shop->UpdateShop();
    }
};

TEST_F(PurchaseKill, AKilledGameKeepsEitherTheOldRecordOrTheNewOneNeverMoneyWithoutItsSkin) {
    // A first save holding every skin's entry, as a level's shop leaves it.
    std::ofstream(dataDir + "/_Progress.json")
        << R"({"LastLevel":1,"SkinData":{"_keys":[0,1,2,3,4],"_values":[true,false,false,false,false]},)"
        << R"("_currencies":{"_keys":[0],"_values":[)" << Total << R"(]},"_currentVersion":0.103})";
    // The card pictures are painted once here, so each child starts shopping at once.
    for (const auto& skin : Catalogue().Array().Values()) game::SkinPictures::Register(skin);

    std::mt19937 rng(20261225);
    int roundsMidShopping = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            ShopForever(fds[1]);
        }
        ::close(fds[1]);
        char ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "round " << round << ": the child never got to the shop";
        ::close(fds[0]);
        ::usleep(std::uniform_int_distribution<int>(500, 30000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string text = ReadText(dataDir + "/_Progress.json");
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "round " << round << ": " << text;
        auto record = game::ProgressObserver::FromJson(parsed);
        EXPECT_EQ(Worth(*record), Total) << "round " << round << ": " << text;
        if (record->MoneyCount() < Total) ++roundsMidShopping;
    }
    // The kills fell in the middle of the shopping, not only between rounds of it.
    EXPECT_GT(roundsMidShopping, 0);
}

}  // namespace
