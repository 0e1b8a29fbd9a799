// What the analytics file and the log receive for level starts, ends and rewards.
#include "GameControllerFixture.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/LevelManager.h"
#include "game/game_controller/SDKResultSender.h"

using namespace gctest;
using game::SDKResultSender;

namespace {

// Puts the level manager and the report sender on one object and adds the scenes they load.
// StartUp takes index 0, so Level1 to Level3 sit at the indices that match their numbers. Each
// level scene makes its own LevelController, which is why the tests fetch it through Instance()
// after loading.
class AnalyticsReport : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        engine->AddScene({"StartUp", "", nullptr});
        for (int i = 1; i <= 3; ++i)
            engine->AddScene({"Level" + std::to_string(i), "", [](ef::Engine&) {
                                  ef::GameObject::Create("Level")->AddComponent<game::LevelController>();
                              }});
        auto* go = ef::GameObject::Create("Game");
        manager = go->AddComponent<game::LevelManager>();
        sender = go->AddComponent<SDKResultSender>();
    }

    /// The analytics file's events (name and parameters), in order.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::istringstream lines(ReadFile(DataPath("analytics.jsonl")));
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line);
            EXPECT_TRUE(j["time_ms"].is_number_integer());
            out.push_back({{"event", j["event"]}, {"params", j["params"]}});
        }
        return out;
    }
    // Builds the same shape that Events() returns, so the two can be compared directly.
    static nlohmann::json Event(const char* name, nlohmann::json params) { return {{"event", name}, {"params", params}}; }

    game::LevelManager* manager = nullptr;
    SDKResultSender* sender = nullptr;
};

// Play time adds up scaled frame time: 5 + 0 + 2 + 5.9 = 12.9 s, reported as 12 because the
// fraction is cut off. The second start has to reset the counter: 1.2 s gives 1, where a running
// total of 14.1 s would give 14.
TEST_F(AnalyticsReport, StartWinAndRestartWithPlayTimeInWholeSecondsOfGameTime) {
    manager->LoadLevel(2);
    Frames(1);
    game::LevelController::Instance()->StartLevel();
    Frames(50, 0.1f);              // 5 s of game time
    ef::Time::SetTimeScale(0);     // paused for 3 s: not play time
    Frames(30, 0.1f);
    ef::Time::SetTimeScale(0.5f);  // 4 s of real time at half speed: 2 s
    Frames(40, 0.1f);
    ef::Time::SetTimeScale(1);
    Frames(59, 0.1f);              // 5.9 s: 12.9 s in all
    game::LevelController::Instance()->WinLevel();

    game::LevelController::Instance()->StartLevel();
    Frames(12, 0.1f);
    game::LevelController::Instance()->RestrtLevel();  // reported once the fade is over
    Frames(2);

    EXPECT_EQ(Events(), (std::vector<nlohmann::json>{
                            Event("level_start", {{"level_number", 2}}),
                            Event("level_finish", {{"level_number", 2}, {"result", "win"}, {"play_time", 12}}),
                            Event("level_start", {{"level_number", 2}}),
                            Event("level_finish", {{"level_number", 2}, {"result", "restart"}, {"play_time", 1}}),
                        }));
    // Parameter order is the report's own.
    std::string text = ReadFile(DataPath("analytics.jsonl"));
    // Checked on the raw text because nlohmann::json sorts its keys by default, so the comparison
    // above can't notice a changed order.
    EXPECT_NE(text.find(R"("params":{"level_number":2,"result":"win","play_time":12})"), std::string::npos) << text;
}

// SetCurrentLevel changes the reported number without loading anything, so 4 works although only
// three levels exist. The 0.3 s that pass before the end are cut to a play time of 0.
TEST_F(AnalyticsReport, EchoesEachReportToTheLog) {
    manager->SetCurrentLevel(4);
    sender->SendStartLevel();
    Frames(3, 0.1f);
    sender->SendLevelEnd("lose");
    sender->RewardReport("rewarded_video", "rewarded", "finish_screen", "watched", true);
    sender->RewardReport("interstitial", "inter", "restart", "failed", false);
    // Keeps the info lines only, since the log may hold other kinds. The texts are compared
    // exactly, down to the space after the level number in the second one.
    std::vector<std::string> infos;
    for (const auto& l : log)
        if (l.kind == ef::LogKind::Info) infos.push_back(l.text);
    EXPECT_EQ(infos, (std::vector<std::string>{
                         "Level Started: Level Number: <color=green>4</color>",
                         "Level Finished: Level Number: <color=green>4 </color>: Result: <color=green>lose</color>: "
                         "Play time: <color=green>0</color>",
                         "<color=yellow>rewarded_video - rewarded - finish_screen - watched - True</color>",
                         "<color=yellow>interstitial - inter - restart - failed - False</color>",
                     }));
    // The first argument of RewardReport becomes the event's name and the other four its
    // parameters. The connection flag is a real boolean in the file, while the log spells it
    // False.
    EXPECT_EQ(Events().back(), Event("interstitial", {{"ad_type", "inter"}, {"placement", "restart"},
                                                      {"result", "failed"}, {"connection", false}}));
}

// A failed write must lose nothing: the event stays pending and one warning is logged. The next
// report flushes both once the path works again, the oldest first.
TEST_F(AnalyticsReport, AFailingSinkKeepsTheEventsForTheNextFlush) {
    // A folder that cannot hold the file: the path names a regular file as a folder.
    WriteFile(DataPath("blocker"), "");
    ef::Paths::SetPersistentDataPath(DataPath("blocker"));
    sender->SendStartLevel();
    EXPECT_EQ(ef::AnalyticsClient::Instance().PendingCount(), 1u);
    EXPECT_EQ(Logged(ef::LogKind::Warning, "events kept for later"), 1);
    // Has to come before the next report, because sending it is what triggers the new attempt to
    // write.
    ef::Paths::SetPersistentDataPath(dataDir);
    sender->SendLevelEnd("win");
    EXPECT_EQ(ef::AnalyticsClient::Instance().PendingCount(), 0u);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0]["event"], "level_start");
}

}  // namespace
