// Kill streaks as the player sees them: a badge from the second quick kill on, badges
// one after another however fast the kills come, and the streak over once the window
// passes without a kill. Guards are real roster guards whose damage is applied.
#include "GuardFixture.h"
#include "engine/ui/Ui.h"
#include "game/ai/MegakillController.h"
#include "game/ai/StreakVisualizer.h"
#include "game/framework/DynamicPanel.h"

using namespace aitest;

namespace {

class KillStreak : public GuardTest {
protected:
    /// A canvas with its DynamicPanel, a badge template with pictures for 2, 3 and 4
    /// kills, the controller, and a roster of `guards` guards; then everything wakes.
    void Build(int guards, const std::vector<std::pair<int, std::string>>& sprites = {{2, "streak2"}, {3, "streak3"}, {4, "streak4"}}) {
        MakeRoster(0, 0);
        for (int i = 0; i < guards; ++i) this->guards.push_back(MakeGuard("Guard " + std::to_string(i), {float(i) * 3, 0, 0}));
        Wake();
        // Made after the guards' batch: each wakes as it is made.
        auto* canvas = ef::GameObject::Create("Canvas")->AddComponent<ef::Canvas>();
        auto* panel = ef::GameObject::Create("Dynamic Panel", canvas->GetTransform());
        panel->AddComponent<ef::RectTransform>();
        panel->AddComponent<game::DynamicPanel>();
        panelNode = panel->GetTransform();
        auto* badge = ef::GameObject::Create("Streak Badge", canvas->GetTransform());
        badge->SetActive(false);
        badge->AddComponent<ef::RectTransform>();
        auto* image = badge->AddComponent<ef::Image>();
        auto* visualizer = badge->AddComponent<game::StreakVisualizer>();
        game::SerializableDictionary<int, std::string> table;
        for (const auto& [count, sprite] : sprites) table.Add(count, sprite);
        visualizer->Setup(image, table);
        auto* go = ef::GameObject::Create("Megakill");
        go->SetActive(false);
        controller = go->AddComponent<game::MegakillController>();
        controller->_resetStreakDelay = 1.0f;
        controller->_minShowDelay = 0.5f;
        controller->_streakVisualizerTemplate = visualizer;
        go->SetActive(true);
        Run(0.1f);
    }

    /// The pictures of the badges shown so far, in the order they appeared.
    std::vector<std::string> Badges() const {
        std::vector<std::string> out;
        for (ef::Transform* child : panelNode->Children())
            out.push_back(child->GetGameObject()->GetComponent<game::StreakVisualizer>()->ShownSprite());
        return out;
    }
    /// A thrown body strikes the guard: it dies, and the impact applies its damage.
    void Kill(int guard) {
        guards[guard].enemy->GetDamage(1);
        guards[guard].enemy->ApplyDamage();
    }

    game::MegakillController* controller = nullptr;
    std::vector<Guard> guards;
    ef::Transform* panelNode = nullptr;
};

TEST_F(KillStreak, ABadgeFromTheSecondQuickKillAndNoneOnceTheWindowHasPassed) {
    Build(4);
    Kill(0);
    Run(0.2f);
    EXPECT_TRUE(Badges().empty()) << "one kill alone is no streak";
    Kill(0);  // the same guard again counts nothing
    Run(0.2f);
    EXPECT_TRUE(Badges().empty());
    Kill(1);
    Run(0.1f);
    EXPECT_EQ(Badges(), std::vector<std::string>{"streak2"});
    EXPECT_EQ(controller->KillStreak(), 2);

    Run(1.1f);  // the window passes without a kill
    EXPECT_EQ(controller->KillStreak(), 0);
    Kill(2);
    Run(0.6f);
    EXPECT_EQ(Badges(), std::vector<std::string>{"streak2"}) << "a kill after the window starts a new streak";
    EXPECT_EQ(controller->BestStreak(), 2);
    EXPECT_EQ(ef::StateDump::Collect()["streak"], (nlohmann::json{{"kills", 1}, {"best", 2}}));
}

TEST_F(KillStreak, KillsInOneStepQueueBadgesShownApartAndLongStreaksShowTheLastPicture) {
    Build(6);
    for (int i = 0; i < 6; ++i) Kill(i);
    EXPECT_EQ(controller->StrekQueue(), (std::vector<int>{2, 3, 4, 5, 6}));
    Run(0.1f);
    EXPECT_EQ(Badges(), std::vector<std::string>{"streak2"});
    Run(0.3f);
    EXPECT_EQ(Badges().size(), 1u) << "no second badge before _minShowDelay";
    Run(0.2f);
    EXPECT_EQ(Badges().size(), 2u);
    Run(1.6f);
    EXPECT_EQ(Badges(), (std::vector<std::string>{"streak2", "streak3", "streak4", "streak4", "streak4"}));
    EXPECT_TRUE(controller->StrekQueue().empty());
}

TEST_F(KillStreak, BadDataIsNamedAndTheStreaksGoOn) {
    Build(3, {{2, "streak2"}, {4, "streak4"}});  // no picture for 3
    for (int i = 0; i < 3; ++i) Kill(i);
    Run(1.0f);
    EXPECT_TRUE(Logged("StreakVisualizer on 'Streak Badge(Clone)': _spritePeirs has no picture for a streak of 3"))
        << (logs.empty() ? "" : logs.back());
    EXPECT_EQ(Badges(), (std::vector<std::string>{"streak2", ""}));

    auto* second = ef::GameObject::Create("Megakill Without Badge")->AddComponent<game::MegakillController>();
    EXPECT_TRUE(Logged("MegakillController on 'Megakill Without Badge': _streakVisualizerTemplate is not set"));
    second->_resetStreakDelay = 1.0f;
    second->CallDieEnemy();
    second->CallDieEnemy();
    Run(0.1f);
    EXPECT_EQ(second->KillStreak(), 2) << "streaks are counted without a badge";
}

}  // namespace
