// Tentacle pieces in the shipped level 1, crawled over as a player would: the budget
// grows as the piece is touched, the gauge's maximum with it, and the icon flies into
// the gauge and is gone.
#include "InterfaceFixture.h"
#include "engine/core/GameObject.h"
#include "game/level/DroppableItem.h"
#include "engine/core/StateDump.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "game/interface/CollectedTentacle.h"
#include "game/interface/Shop.h"
#include "game/interface/SkinPictures.h"
#include "game/level/CollectableTentacle.h"
#include "game/level/PickableItemsPack.h"
#include "game/octopus/LenthController.h"

namespace {

using uitest::InterfaceTest;

// Each test starts in the shipped level with the menu already left, so the first finger movement
// steers the octopus. The counts and screen directions used below belong to that level and have to
// change with it.
class Collectables : public InterfaceTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the level load and the pointer calls after it need
        // the running engine.
        InterfaceTest::SetUp();
        LoadShippedLevel();
        Seconds(1.5f);
        Tap({540, 700});  // leaves the menu
        Seconds(0.3f);
    }
    /// Holds the finger and pushes it up the screen until `done` or `seconds` pass.
    template <class Done>
    void CrawlForward(float seconds, Done done, ef::Vector2 to = {540, 900}) {
        // The finger goes down at (540, 700) and moves once to the target, then stays there. The
        // default target is a push of 200 units straight up, while (640, 870) leans 100 to the
        // right.
        PointerDown({540, 700});
        ef::Input::QueuePointer({ef::PointerPhase::Move, 0, to});
        // Time is counted in frames at 60 a second, so 4 seconds allow at most 240. The condition
        // is tested before each frame, so the crawl ends on the first frame after it holds, and
        // the callers can check that very moment. The finger is lifted either way, so a caller
        // must check for itself that the goal was reached.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        PointerUp(to);
    }
    nlohmann::json Dump(const char* section) { return ef::StateDump::Collect(section); }
};

TEST_F(Collectables, CrawlingOverAPieceGrowsTheBudgetAtOnceAndTheIconLandsInTheGauge) {
    game::LenthController* budget = game::LenthController::Instance();
    ASSERT_NE(budget, nullptr);
    const float before = budget->CurrentMaxLenth();
    const nlohmann::json lootBefore = Dump("loot");
    ASSERT_EQ(lootBefore["pieces"], 3);
    float extra = 0;
    // The loop keeps the length of the last piece it visits, whichever piece gets touched. The
    // sums below therefore need the level's pieces to give equal lengths.
    for (auto* piece : engine->FindObjectsOfType<game::CollectableTentacle>()) extra = piece->ExtraLenth();
    ASSERT_GT(extra, 0);

    CrawlForward(4, [&] { return budget->CurrentMaxLenth() > before; });
    // Exactly one piece's worth is expected, because the crawl stops as soon as the budget rises.
    EXPECT_FLOAT_EQ(budget->CurrentMaxLenth(), before + extra);
    EXPECT_EQ(Logged(ef::LogKind::Info, "Haptics collect tentaclez"), 1);
    ASSERT_EQ(engine->FindObjectsOfType<game::CollectedTentacle>().size(), 1u)
        << "the budget grew as the icon popped up, before it reached the gauge";
    const game::SkinData* skin = game::Shop::Instance()->SelectedSkin();
    EXPECT_EQ(engine->FindObjectOfType<game::CollectedTentacle>()->GetComponent<ef::Image>()->GetSprite(),
              game::SkinPictures::Get(skin->CollectableTentacleSprite))
        << "the icon shows the selected skin's piece";
    // The gauge and the tentacle are read through their own dumps, so the new maximum has to have
    // reached both of them and not just the controller.
    EXPECT_FLOAT_EQ(Dump("interface")["gauge"]["max"].get<float>(), before + extra);
    EXPECT_FLOAT_EQ(Dump("tentacle")["currentMaxLength"].get<float>(), before + extra);

    Seconds(2.0f);
    EXPECT_TRUE(engine->FindObjectsOfType<game::CollectedTentacle>().empty()) << "the icon is gone once it lands";
    const nlohmann::json loot = Dump("loot");
    EXPECT_EQ(loot["pieces"], 2);
    EXPECT_EQ(loot["collected"], 1);
    EXPECT_FLOAT_EQ(budget->CurrentMaxLenth(), before + extra) << "a sinking piece is not collected twice";
    EXPECT_FALSE(AnyErrors());
}

}  // namespace

namespace {

// The pack is followed through three stages: thrown on touch, flying without pay, then paid and
// hidden. A second crawl over the same place makes sure that the first touch used it up.
TEST_F(Collectables, TouchingTheLootPackThrowsItsCoinsWhichFlyToTheOctopusAndPayOnce) {
    game::PickableItemsPack* pack = engine->FindObjectOfType<game::PickableItemsPack>();
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->Items().size(), 5u);
    EXPECT_EQ(pack->ItemCost(), 10) << "50 split over five coins";
    const int before = Progress().MoneyCount();

    CrawlForward(4, [&] { return pack->IsThrown(); }, {640, 870});  // up and to the right, to the pack
    ASSERT_TRUE(pack->IsThrown());
    // Long enough for the coins to be in the air with some trail behind them, short enough that
    // none has arrived.
    Seconds(0.4f);
    EXPECT_EQ(Progress().MoneyCount(), before) << "the coins pay on arrival, not when thrown";
    // A trail needs two points to form a segment, so fewer would mean that nothing is drawn.
    for (auto* item : pack->Items())
        EXPECT_GE(item->_trail->PositionCount(), 2) << "a coin in flight draws its trail";
    Seconds(2.6f);
    EXPECT_EQ(Progress().MoneyCount(), before + 50);
    EXPECT_EQ(Dump("loot")["money"], 50);
    for (auto* item : pack->Items()) {
        EXPECT_FALSE(item->GetGameObject()->ActiveSelf()) << "picked coins vanish";
        // The trail is checked apart from the coin's active state, since its stored points could
        // survive the coin being switched off.
        EXPECT_EQ(item->_trail->PositionCount(), 0) << "with their trail";
    }

    // The condition never holds, so the crawl uses its whole second, 60 frames, instead of
    // stopping early.
    CrawlForward(1, [] { return false; }, {640, 870});  // touching the pack again
    Seconds(2);
    EXPECT_EQ(Progress().MoneyCount(), before + 50) << "a pack pays once";
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
