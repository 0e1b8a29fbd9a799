// The shipped levels' kill-streak badge as the player meets it: two quick kills pop a
// badge on the play view's canvas, a star over the streak's count, and it goes again.
#include <vector>

#include "engine/ui/Text.h"
#include "game/ai/MegakillController.h"
#include "game/ai/StreakVisualizer.h"
#include "game/framework/DynamicPanel.h"
#include "game/game_controller/ShippedLevelFixture.h"

namespace {

class StreakBadgeInLevel : public gctest::ShippedLevelTest {
protected:
    /// The badges on the canvas's panel for run-time pieces now.
    static std::vector<game::StreakVisualizer*> Badges() {
        std::vector<game::StreakVisualizer*> out;
        if (ef::Transform* panel = game::DynamicPanel::Node())
            for (ef::Transform* child : panel->Children())
                if (auto* badge = child->GetGameObject()->GetComponent<game::StreakVisualizer>();
                    badge && badge->GetGameObject()->ActiveInHierarchy())
                    out.push_back(badge);
        return out;
    }
};

TEST_F(StreakBadgeInLevel, TwoQuickKillsPopABadgeReadingTheCountThatGoesAgain) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine->LoadSceneImmediate(level);
        Frames(60);
        game::MegakillController* streaks = game::MegakillController::Instance();
        ASSERT_NE(streaks, nullptr) << "the level's canvas counts no streaks";
        streaks->CallDieEnemy();
        Frames(30);
        EXPECT_TRUE(Badges().empty()) << "one kill alone shows no badge";
        streaks->CallDieEnemy();
        Frames(6);
        const std::vector<game::StreakVisualizer*> shown = Badges();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->ShownSprite(), "star");
        const auto* count = shown[0]->GetGameObject()->GetComponentInChildren<ef::Text>();
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetText(), "2 KILLS!");
        Frames(100);
        EXPECT_TRUE(Badges().empty()) << "the badge stays on screen";
    }
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
