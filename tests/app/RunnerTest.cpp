// The eightfold executable as a user or a script runs it: its exit codes, its messages and
// its repeatability. Each test starts the built program in a fresh folder of its own.
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "app/TerminalLog.h"
#include "engine/core/DataError.h"

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ef_app_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// Runs the executable with `args` (already quoted as the shell needs), headless.
    RunResult Run(const std::string& args) {
        fs::path out = _dir / "output.txt";
        std::string command = std::string("'") + EIGHTFOLD_EXE + "' " + args + " > '" + out.string() + "' 2>&1";
        int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.output = ReadAll(out);
        return result;
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = _dir / name;
        std::ofstream(path) << text;
        return path;
    }
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    fs::path _dir;
};

}  // namespace

TEST_F(Runner, AnUnknownFlagFailsWithUsage) {
    RunResult r = Run("--headless --frames 1 --fly");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr("unknown option '--fly'"));
    EXPECT_THAT(r.output, HasSubstr("usage:"));
}

TEST_F(Runner, BadFlagValuesFailNamingTheFlag) {
    struct Case {
        std::string args;
        std::string mustMention;
    };
    for (const Case& c : {Case{"--frames ten", "--frames"}, Case{"--screen 1080", "--screen"},
                          Case{"--frame-time 0", "--frame-time"}, Case{"--seed", "--seed needs a value"},
                          Case{"--autoplay --give-up -1", "--give-up"}}) {
        SCOPED_TRACE(c.args);
        RunResult r = Run("--headless " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_THAT(r.output, HasSubstr(c.mustMention));
    }
}

TEST_F(Runner, AnUnreadableInputFileFailsNamingIt) {
    fs::path missing = _dir / "no-such-input.jsonl";
    RunResult r = Run("--headless --frames 1 --data-dir " + Quoted(_dir / "data") + " --input " + Quoted(missing));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.output, HasSubstr(missing.string()));
}

TEST_F(Runner, AnInputScriptWithABadLineNamesTheLine) {
    fs::path script = Write("bad.jsonl",
                            "{\"t\": 0.1, \"pointer\": \"down\", \"x\": 540, \"y\": 600}\n"
                            "\n"
                            "{\"t\": 0.2, \"pointer\": \"hover\", \"x\": 540, \"y\": 700}\n");
    RunResult r = Run("--headless --frames 1 --data-dir " + Quoted(_dir / "data") + " --input " + Quoted(script));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.output, HasSubstr(script.string() + ":3:"));
    EXPECT_THAT(r.output, HasSubstr("\"pointer\""));
}

TEST_F(Runner, InputThatIsNotARegularFileFailsAtOnce) {
    // A FIFO would block the run forever and /dev/zero would pass for an empty script.
    fs::path fifo = _dir / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& input : {fifo, fs::path("/dev/zero")}) {
        SCOPED_TRACE(input.string());
        RunResult r = Run("--headless --frames 1 --data-dir " + Quoted(_dir / "data") + " --input " + Quoted(input));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.output, HasSubstr(input.string() + ": not a regular file"));
    }
}

TEST(InputScript, EachKindOfBadLineNamesItsLine) {
    struct Case {
        const char* line;
        const char* mustMention;
    };
    const Case cases[] = {
        {"{\"t\": 0.1, \"pointer\": \"down\", \"x\": 1", "not valid JSON"},
        {"{\"t\": 1e400, \"key\": \"M\"}", "not valid JSON"},
        {"[1, 2]", "\"t\""},
        {"{\"pointer\": \"down\", \"x\": 1, \"y\": 2}", "\"t\""},
        {"{\"t\": -1, \"pointer\": \"down\", \"x\": 1, \"y\": 2}", "\"t\""},
        {"{\"t\": 1, \"pointer\": \"down\", \"x\": \"left\", \"y\": 2}", "\"x\" and \"y\""},
        {"{\"t\": 1, \"key\": \"\"}", "\"key\""},
        {"{\"t\": 1, \"finger\": 2}", "\"pointer\" or \"key\""},
        {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": 2, \"id\": \"left\"}", "\"id\""},
        {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": 2, \"id\": 1.5}", "\"id\""},
        {"{\"t\": 1, \"key\": \"M\", \"down\": 1}", "\"down\""},
        {"{\"t\": 1, \"key\": \"M\", \"down\": \"yes\"}", "\"down\""},
        // The lines a recorded session adds.
        {"{\"t\": 1, \"frame\": -3, \"pointer\": \"up\", \"x\": 1, \"y\": 2}", "\"frame\""},
        {"{\"t\": 1, \"dt\": 0.02}", "needs \"frame\""},
        {"{\"frame\": 4, \"dt\": 0}", "\"dt\""},
        {"{\"frame\": 4, \"dt\": 2}", "\"dt\""},
        {"{\"frame\": 4, \"screen\": [1080]}", "\"screen\""},
        {"{\"frame\": 1.5, \"end\": true}", "\"frame\""},
        {"{\"recorded\": {\"level\": -1}}", "\"level\""},
        {"{\"recorded\": {\"frameTime\": \"fast\"}}", "\"frameTime\""},
        {"{\"t\": 1, \"key\": \"M\", \"x\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", "nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = "{\"t\": 0, \"key\": \"M\", \"down\": true}\n\n" + std::string(c.line) + "\n";
        try {
            eightfold::InputScript::Parse(text, "drag.jsonl");
            ADD_FAILURE() << "no error";
        } catch (const ef::DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr("drag.jsonl:3:"));
            EXPECT_THAT(e.what(), HasSubstr(c.mustMention));
        }
    }
}

TEST_F(Runner, TheSameFlagsAndInputGiveTheSameDump) {
    fs::path script = Write("drag.jsonl",
                            "{\"t\": 0.2, \"pointer\": \"down\", \"x\": 540, \"y\": 600}\n"
                            "{\"t\": 0.4, \"pointer\": \"move\", \"x\": 600, \"y\": 900}\n"
                            "{\"t\": 0.6, \"pointer\": \"move\", \"x\": 700, \"y\": 1100}\n"
                            "{\"t\": 0.8, \"pointer\": \"up\", \"x\": 700, \"y\": 1100}\n");
    fs::path data = _dir / "data";
    fs::path dump = _dir / "state.json";
    std::string args = "--headless --level 1 --frames 90 --seed 7 --data-dir " + Quoted(data) + " --input " +
                       Quoted(script) + " --dump-state " + Quoted(dump);
    std::string dumps[2];
    for (std::string& text : dumps) {
        // Each run starts from the same (empty) data folder, as a fresh machine would.
        fs::remove_all(data);
        fs::remove(dump);
        RunResult r = Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        text = ReadAll(dump);
    }
    ASSERT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
    nlohmann::json state = nlohmann::json::parse(dumps[0]);
    EXPECT_EQ(state["frame"], 90);
    EXPECT_EQ(state["scene"]["index"], 1);
    EXPECT_EQ(state["scene"]["name"], "Level1");
}

TEST_F(Runner, TerminalLinesCarryNoColourMarkup) {
    // The level start is echoed with colour tags meant for the on-screen log; a pipe
    // gets the words alone.
    RunResult r = Run("--headless --frames 200 --data-dir " + Quoted(_dir / "data") + " --input '" +
                      EIGHTFOLD_SOURCE_DIR + "/tools/input/drag_up.jsonl'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("[info] Level Started: Level Number: 1\n"));
    EXPECT_THAT(r.output, ::testing::Not(HasSubstr("<color")));
    EXPECT_THAT(r.output, ::testing::Not(HasSubstr("\x1b[")));
}

TEST(TerminalLog, ColourTagsBecomeTerminalColoursOnlyWhereTheyShow) {
    const std::string line = "Result: <color=green>win</color>, <color=#FF000080>late</color> <b>x</b>";
    EXPECT_EQ(eightfold::TerminalLog::Format(line, ef::LogKind::Info, false), "[info] Result: win, late <b>x</b>");
    EXPECT_EQ(eightfold::TerminalLog::Format(line, ef::LogKind::Warning, true),
              "\x1b[33m[warning]\x1b[39m Result: \x1b[38;2;0;128;0mwin\x1b[39m, \x1b[38;2;255;0;0mlate\x1b[39m <b>x</b>");
}

TEST_F(Runner, ProfileGivesEveryPhaseAndLeavesTheDumpAlone) {
    fs::path data = _dir / "data", plain = _dir / "plain.json", profiled = _dir / "profiled.json";
    std::string args = "--headless --level 1 --frames 60 --input '" + std::string(EIGHTFOLD_SOURCE_DIR) +
                       "/tools/input/drag_up.jsonl' --data-dir " + Quoted(data) + " --dump-state ";
    ASSERT_EQ(Run(args + Quoted(plain)).exitCode, 0);
    fs::remove_all(data);
    RunResult r = Run(args + Quoted(profiled) + " --profile " + Quoted(_dir / "profile.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadAll(plain), ReadAll(profiled));
    nlohmann::json profile = nlohmann::json::parse(ReadAll(_dir / "profile.json"));
    EXPECT_EQ(profile["frames"], 60);
    for (const char* phase : {"physics", "update", "lateUpdate", "afterLateUpdate", "render", "present"}) {
        SCOPED_TRACE(phase);
        const nlohmann::json& p = profile["phases"][phase];
        EXPECT_LE(p["median"].get<double>(), p["p99"].get<double>());
        EXPECT_LE(p["p99"].get<double>(), p["max"].get<double>());
        EXPECT_LE(p["max"].get<double>(), profile["frame"]["max"].get<double>());
    }
    EXPECT_GT(profile["frame"]["median"].get<double>(), 0);
}

TEST_F(Runner, ALevelThatFailsToLoadEndsTheRunWithAnError) {
    // A copy of the assets whose first level is cut off mid-file.
    fs::path assets = _dir / "assets";
    fs::copy(fs::path(EIGHTFOLD_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::string level = ReadAll(assets / "scenes/Level1.json");
    std::ofstream(assets / "scenes/Level1.json", std::ios::trunc) << level.substr(0, level.size() / 2);
    RunResult r = Run("--headless --level 1 --frames 3 --assets " + Quoted(assets) + " --data-dir " +
                      Quoted(_dir / "data") + " --dump-state " + Quoted(_dir / "state.json"));
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_THAT(r.output, HasSubstr("Scene 'Level1' failed to load: " + (assets / "scenes/Level1.json").string()));
    // The run still goes to its last frame and writes its dump.
    nlohmann::json state = nlohmann::json::parse(ReadAll(_dir / "state.json"));
    EXPECT_EQ(state["frame"], 3);
}

// The one check of the shipped levels: every scene of the build but the start-up scene is
// checked, with no finding.
TEST_F(Runner, CheckLevelsPassesTheShippedLevelsAndFailsNamingABrokenOne) {
    RunResult shipped = Run("--check-levels");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_THAT(shipped.output, HasSubstr("Level10: ok"));
    const nlohmann::json build =
        nlohmann::json::parse(ReadAll(fs::path(EIGHTFOLD_SOURCE_DIR) / "assets/scenes/build.json"));
    EXPECT_THAT(shipped.output,
                HasSubstr(std::to_string(build["scenes"].size() - 1) + " level(s) checked, 0 finding(s)"));
    // A copy of the assets whose fourth level has its prison moved out of the building.
    fs::path assets = _dir / "assets";
    fs::copy(fs::path(EIGHTFOLD_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    nlohmann::json level = nlohmann::json::parse(ReadAll(assets / "scenes/Level4.json"));
    for (auto& o : level["objects"])
        if (o["name"] == "Prison") o["position"] = {40, 0, 40};
    std::ofstream(assets / "scenes/Level4.json", std::ios::trunc) << level.dump();
    RunResult broken = Run("--check-levels --assets " + Quoted(assets) + " --data-dir " + Quoted(_dir / "data"));
    EXPECT_EQ(broken.exitCode, 4);
    EXPECT_THAT(broken.output, HasSubstr("Level4: 'Prison': no crawl from the base reaches the prison"));
    EXPECT_THAT(broken.output, HasSubstr("Level5: ok"));
}

// Starting the game twice on one data folder: the second copy plays, does not save, and
// says so once; the first keeps the folder until it is killed.
TEST_F(Runner, ASecondCopyOnTheSameDataFolderPlaysWithoutSaving) {
    const fs::path data = _dir / "data";
    fs::create_directories(data);
    // Written as the game writes it, with nothing for the wallet to count up and every skin
    // of the shop already listed: whatever the first copy saves is these same bytes, so any
    // other content came from the second.
    const std::string saved =
        R"({"PastMoneyCount":120,"LastLevel":2,"Vibrate":true,"Sound":true,"MaxLenthTutorialCompleted":false,)"
        R"("LastSelectedSkin":0,)"
        R"("SkinData":{"_keys":[0,1,2,3,4],"_values":[true,false,false,false,false]},)"
        R"("_currencies":{"_keys":[0],"_values":[120]},"_currentVersion":0.103})";
    std::ofstream(data / "_Progress.json") << saved;

    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string dataArg = data.string();
        std::freopen("/dev/null", "w", stderr);
        ::execl(EIGHTFOLD_EXE, EIGHTFOLD_EXE, "--headless", "--data-dir", dataArg.c_str(), "--frames", "100000000",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Killed whichever way the test ends, as a crash would end it.
    struct KillAtEnd {
        pid_t pid;
        void Now() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        ~KillAtEnd() { Now(); }
    } firstCopy{first};
    // The first copy has the folder once it has written its process id into the lock.
    const std::string pid = std::to_string(first);
    for (int i = 0; i < 600 && ReadAll(data / "_DataFolder.lock").rfind(pid, 0) != 0; ++i) ::usleep(50000);
    ASSERT_EQ(ReadAll(data / "_DataFolder.lock").rfind(pid, 0), 0u) << "the first copy never took the folder";
    RunResult second = Run("--headless --frames 30 --data-dir " + Quoted(data) + " --dump-state " +
                           Quoted(_dir / "state.json"));
    firstCopy.Now();

    EXPECT_EQ(second.exitCode, 0) << second.output;
    const std::string notice = "is in use by another copy of the game (process " + pid + ")";
    size_t at = second.output.find(notice);
    EXPECT_NE(at, std::string::npos) << second.output;
    EXPECT_EQ(second.output.find(notice, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(ReadAll(data / "_Progress.json"), saved);
    EXPECT_THAT(second.output, ::testing::Not(HasSubstr("Progress saved")));
    nlohmann::json state = nlohmann::json::parse(ReadAll(_dir / "state.json"));
    EXPECT_EQ(state["levelManager"]["currentLevel"], 2) << "the second copy plays from the save";
    EXPECT_EQ(state["progress"]["_currencies"]["_values"][0], 120);
}

// The shop and the reverse button as a player's finger works them, from the scripts under
// tools/input/: the state dump and the save file tell what the player got.
class PlayerScripts : public Runner {
protected:
    /// Level `level` from a save holding `money`, played by `script` for `frames` frames.
    nlohmann::json Play(const std::string& script, int frames, int money = 50, int level = 1) {
        fs::path data = _dir / "data";
        fs::create_directories(data);
        if (!fs::exists(data / "_Progress.json"))
            std::ofstream(data / "_Progress.json")
                << R"({"LastLevel":1,"_currencies":{"_keys":[0],"_values":[)" << money << R"(]},"_currentVersion":0.103})";
        fs::path dump = _dir / "dump.json";
        RunResult r = Run("--headless --level " + std::to_string(level) + " --frames " + std::to_string(frames) +
                          " --data-dir " + Quoted(data) +
                          " --input " + Quoted(fs::path(EIGHTFOLD_SOURCE_DIR) / "tools/input" / script) +
                          " --dump-state " + Quoted(dump));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return nlohmann::json::parse(ReadAll(dump));
    }
    nlohmann::json Saved() { return nlohmann::json::parse(ReadAll(_dir / "data" / "_Progress.json")); }
    /// The guard called `name` in the dump's enemies list (null when there is none).
    static nlohmann::json Guard(const nlohmann::json& state, const std::string& name) {
        for (const auto& guard : state["enemies"]["list"])
            if (guard["name"] == name) return guard;
        ADD_FAILURE() << "no guard " << name << " in the dump";
        return nullptr;
    }
};

TEST_F(PlayerScripts, SwipingTwoCardsOnAndTappingTheMiddleOneBuysItOnlyWithEnoughMoney) {
    // Open the shop, swipe two cards on, tap the centred card (the third skin, 400).
    nlohmann::json state = Play("shop_buy_third.jsonl", 400, 1000);
    EXPECT_EQ(state["interface"]["shop"]["centred"], "Skin3");
    EXPECT_EQ(state["interface"]["shop"]["selected"], "Skin3");
    EXPECT_EQ(state["interface"]["shop"]["owned"], nlohmann::json::parse(R"(["Skin1","Skin3"])"));
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["_currencies"]["_values"][0], 600);
    EXPECT_EQ(saved["SkinData"]["_values"][2], true);
    EXPECT_EQ(saved["LastSelectedSkin"], 2);
    EXPECT_EQ(state["progress"]["_currencies"], saved["_currencies"]);

    fs::remove_all(_dir / "data");
    state = Play("shop_buy_third.jsonl", 400, 399);
    EXPECT_EQ(state["interface"]["shop"]["centred"], "Skin3");
    EXPECT_EQ(state["interface"]["shop"]["selected"], "Skin1") << "too little money: nothing changes";
    EXPECT_EQ(state["interface"]["shop"]["owned"], nlohmann::json::parse(R"(["Skin1"])"));
    saved = Saved();
    EXPECT_EQ(saved["_currencies"]["_values"][0], 399);
    EXPECT_EQ(saved["SkinData"]["_values"][2], false);
}

TEST_F(PlayerScripts, HoldingTheReverseButtonAtTheBudgetShortensTheTentacleAndLetsItCrawlAgain) {
    // Crawl to the budget (16), hold the reverse button from 10.5 s to 12 s, crawl again at 13 s.
    nlohmann::json afterHold = Play("reverse_at_budget.jsonl", 770);
    const float shortened = afterHold["interface"]["gauge"]["used"];
    EXPECT_LT(shortened, 12.0f);
    // Saved when the tentacle backed out of the limit it had reached.
    EXPECT_EQ(Saved()["MaxLenthTutorialCompleted"], true);
    fs::remove_all(_dir / "data");
    nlohmann::json crawled = Play("reverse_at_budget.jsonl", 900);
    EXPECT_GT(crawled["interface"]["gauge"]["used"].get<float>(), shortened + 1.0f);
}

TEST_F(PlayerScripts, CrawlingIntoTheChasingShotgunGuardsViewGetsTheOctopusShotAndPulledBack) {
    // Crawl north-east from the start for 2.3 s and stay: the shotgun guard coming down the
    // east side of the cubicles stares, chases and fires.
    nlohmann::json before = Play("crawl_into_chase_level3.jsonl", 240, 50, 3);
    EXPECT_EQ(before["projectiles"]["fired"], 0);
    const float crawled = before["tentacle"]["length"];
    ASSERT_GT(crawled, 2.0f);
    fs::remove_all(_dir / "data");
    nlohmann::json after = Play("crawl_into_chase_level3.jsonl", 900, 50, 3);
    EXPECT_GT(after["projectiles"]["fired"].get<int>(), 0);
    EXPECT_GT(after["projectiles"]["hitsOnPlayer"].get<int>(), 0);
    EXPECT_EQ(after["enemies"]["list"][1]["state"], "ChasingState");
    // Heard, or at least played into the mixer, which a headless run leaves unheard.
    EXPECT_FALSE(after["sound"]["device"].get<bool>());
    EXPECT_GT(after["sound"]["played"]["shot"].get<int>(), 0);
    EXPECT_GT(after["sound"]["played"]["playerHit"].get<int>(), 0);
    // Health ran out and refilled with a forced pull-back.
    EXPECT_EQ(after["player"]["health"], after["player"]["maxHealth"]);
    EXPECT_LT(after["tentacle"]["length"].get<float>(), crawled - 1.0f);
}

// The guards' sense of what is right behind them, as a player meets it: the test scene
// assets/scenes/test/BackRange.json (a guard with its back to a wall, the octopus on the
// other side) played by tools/input/creep_behind_wall.jsonl, which crawls the head up to
// the wall. The scene is played from an asset folder whose build lists it as level 1.
class BackRangeScript : public Runner {
protected:
    nlohmann::json Play(int frames) {
        const fs::path assets = _dir / "assets", source = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets";
        if (!fs::exists(assets)) {
            fs::create_directories(assets / "scenes");
            for (const char* shared : {"prefabs", "settings"}) fs::create_directory_symlink(source / shared, assets / shared);
            fs::create_directory_symlink(source / "scenes/test", assets / "scenes/test");
            fs::create_symlink(source / "scenes/StartUp.json", assets / "scenes/StartUp.json");
            std::ofstream(assets / "scenes/build.json")
                << R"({"scenes": [{"name": "StartUp", "path": "scenes/StartUp.json"},
                                  {"name": "BackRange", "path": "scenes/test/BackRange.json"}]})";
        }
        fs::path data = _dir / ("data" + std::to_string(frames)), dump = _dir / "dump.json";
        fs::create_directories(data);
        RunResult r = Run("--headless --assets " + Quoted(assets) + " --level 1 --frames " + std::to_string(frames) +
                          " --data-dir " + Quoted(data) + " --input " +
                          Quoted(fs::path(EIGHTFOLD_SOURCE_DIR) / "tools/input/creep_behind_wall.jsonl") +
                          " --dump-state " + Quoted(dump));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_THAT(r.output, ::testing::Not(HasSubstr("[error]")));
        return nlohmann::json::parse(ReadAll(dump));
    }
};

TEST_F(BackRangeScript, CreepingBehindAWallCloseToAGuardsBackIsSensedThroughTheWall) {
    // Half-way up, 2 m and more behind the guard: out of its back range, and it faces away.
    nlohmann::json halfWay = Play(140);
    const auto& calm = halfWay["enemies"]["list"][0];
    EXPECT_EQ(calm["name"], "Wall Guard");
    EXPECT_FALSE(calm["sees"].get<bool>());
    EXPECT_EQ(calm["state"], "SecurityState");
    // The head has come to rest about 1.4 m behind the guard's back, the partition between
    // them: sensed, and the guard turns to stare (at the partition, which then hides the
    // head from its front cone, so the sensing lasts only until it has turned).
    nlohmann::json behind = Play(161);
    EXPECT_LT(behind["tentacle"]["head"][2].get<float>(), -0.5f) << "still on the far side of the partition";
    EXPECT_TRUE(behind["enemies"]["list"][0]["sees"].get<bool>());
    EXPECT_EQ(Play(200)["enemies"]["list"][0]["state"], "LookingAtSuspiciousPointState");
}

// Level 2's first fight, from the scripts under tools/input/.
TEST_F(PlayerScripts, CrawlingUpBehindTheLobbyGuardGrabsHimAndHisBodyThrownAtThePatrolKillsItToo) {
    // Up the lobby's west side, wait behind the guard who watches the doorway, then crawl
    // at his back as the patrol comes down into the lobby, and turn the head toward it.
    const char* script = "throw_lobby_guard_at_patrol_level2.jsonl";
    nlohmann::json held = Play(script, 770, 50, 2);
    EXPECT_EQ(Guard(held, "Lobby Guard")["alive"], false) << "a grabbed guard dies at once";
    EXPECT_EQ(held["grab"]["holding"], "enemy");
    EXPECT_EQ(Guard(held, "Patrol Guard")["alive"], true);
    fs::remove_all(_dir / "data");
    nlohmann::json after = Play(script, 1000, 50, 2);
    EXPECT_EQ(Guard(after, "Patrol Guard")["alive"], false) << "the thrown body missed the patrol";
    EXPECT_EQ(after["enemies"]["alive"], 1);
    EXPECT_EQ(after["grab"], nlohmann::json::parse(R"({"holding": null, "grabs": 1, "throws": 1, "slaps": 0})"));
}

TEST_F(PlayerScripts, APrinterGrabbedInTheLobbyAndThrownAtTheGuardKillsHimAndBreaks) {
    // Crawl to the printer in the lobby's south-east corner, then turn toward the guard.
    const char* script = "throw_printer_at_lobby_guard_level2.jsonl";
    nlohmann::json held = Play(script, 200, 50, 2);
    EXPECT_EQ(held["grab"]["holding"], "prop");
    EXPECT_EQ(held["props"]["broken"], 0);
    fs::remove_all(_dir / "data");
    nlohmann::json after = Play(script, 360, 50, 2);
    EXPECT_EQ(Guard(after, "Lobby Guard")["alive"], false) << "the printer missed the guard";
    EXPECT_EQ(after["props"], nlohmann::json::parse(R"({"total": 3, "whole": 2, "broken": 1})"));
    EXPECT_EQ(after["grab"]["holding"], nullptr);
    EXPECT_EQ(after["grab"]["throws"], 1);
}

TEST_F(PlayerScripts, AFicusThrownAtTheGuardBeyondLevelThreesScreenShattersTheScreenAndBreaks) {
    // Crawl to the ficus in the south-east corner and turn north: the shotgun guard beyond
    // the glass screen comes in line, and the ficus flung at him strikes the screen first.
    nlohmann::json after = Play("throw_ficus_through_screen_level3.jsonl", 240, 50, 3);
    EXPECT_EQ(after["grab"]["throws"], 1);
    EXPECT_EQ(after["destructibles"], nlohmann::json::parse(R"({"total": 1, "shattered": 1})"));
    EXPECT_EQ(after["props"]["broken"], 1) << "the ficus stayed whole against the screen";
}

TEST_F(PlayerScripts, ALevelStartedOnItsOwnShowsItsOwnNumberAndTips) {
    // Level 3 started with --level on a save that is at level 1: up into the first office,
    // level 3's tutorial room.
    nlohmann::json state = Play("drag_up.jsonl", 200, 50, 3);
    EXPECT_EQ(state["interface"]["levelLabel"], "LEVEL 3");
    EXPECT_EQ(state["tip"]["text"], "FIND THE BUTTON TO OPEN THE DOOR") << "level 1's tip in level 3's room";
    EXPECT_EQ(Saved()["LastLevel"], 1) << "the save still continues where the player left off";
}

// Level 2 played to the win from the first tap by tools/input/win_level2.jsonl (written by
// tools/input/win_level2.py), from the start-up scene with a save that continues at level 2.
class WinningScripts : public PlayerScripts {
protected:
    /// `extra` goes on the command line as it stands (a screen size, an asset folder).
    nlohmann::json PlayFromSave(const std::string& script, int frames, const std::string& extra = "") {
        fs::path data = _dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "_Progress.json")
            << R"({"LastLevel":2,"_currencies":{"_keys":[0],"_values":[)" << StartMoney << R"(]},"_currentVersion":0.103})";
        fs::path dump = _dir / "dump.json";
        RunResult r = Run("--headless " + extra + " --frames " + std::to_string(frames) + " --data-dir " + Quoted(data) + " --input " +
                          Quoted(fs::path(EIGHTFOLD_SOURCE_DIR) / "tools/input" / script) + " --dump-state " +
                          Quoted(dump));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return nlohmann::json::parse(ReadAll(dump));
    }
    static int Money(const nlohmann::json& state) { return state["progress"]["_currencies"]["_values"][0]; }
    /// The head was in view on every frame of play up to the win, and the camera has gone
    /// on to follow the freed octopus.
    static void ExpectHeadKeptInView(const nlohmann::json& state) {
        const auto& camera = state["camera"];
        const auto& framing = camera["playFraming"];
        EXPECT_GT(framing["frames"].get<int>(), 30 * 60) << "sampled over the whole play";
        for (int axis : {0, 1}) {
            EXPECT_GE(framing["min"][axis].get<float>(), 0.0f) << "axis " << axis << " " << framing;
            EXPECT_LE(framing["max"][axis].get<float>(), 1.0f) << "axis " << axis << " " << framing;
        }
        EXPECT_EQ(camera["target"], "Small Octopus");
    }
    static constexpr int StartMoney = 50;
};

TEST_F(WinningScripts, TheWinningScriptFreesThePrisonerPaysTheRewardOnceAndClaimingLoadsLevelThree) {
    // 45 s: the three guards are down, the prison is broken and the finish card has counted.
    nlohmann::json won = PlayFromSave("win_level2.jsonl", 2700);
    EXPECT_EQ(won["levelManager"]["currentLevel"], 2);
    EXPECT_EQ(won["enemies"]["alive"], 0);
    EXPECT_EQ(won["level"]["win"], true);
    EXPECT_EQ(won["prison"]["broken"], true);
    EXPECT_EQ(won["rescued"]["state"], "cheering");
    const auto& at = won["rescued"]["position"];
    EXPECT_NEAR(at[0].get<float>(), 4.0f, 0.05f) << "at the prison's move point";
    EXPECT_NEAR(at[2].get<float>(), 9.0f, 0.05f);
    EXPECT_EQ(won["finish"]["shown"], true);
    const int reward = won["finish"]["reward"];
    EXPECT_GT(reward, 0);
    const int loot = won["loot"]["money"];
    EXPECT_EQ(Money(won), StartMoney + loot + reward) << "the reward is added when the card shows";
    EXPECT_EQ(won["camera"]["view"], "finish");
    EXPECT_EQ(won["interface"]["levelLabel"], "LEVEL 2");
    ExpectHeadKeptInView(won);

    // 52 s: the claim was tapped at 43 s; the coins have landed and level 3 is in play.
    nlohmann::json next = PlayFromSave("win_level2.jsonl", 3120);
    EXPECT_EQ(next["levelManager"]["currentLevel"], 3);
    EXPECT_EQ(next["level"]["started"], false) << "level 3 waits in its menu";
    EXPECT_EQ(Money(next), StartMoney + loot + reward) << "added once";
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["LastLevel"], 3);
    EXPECT_EQ(saved["_currencies"]["_values"][0], StartMoney + loot + reward);
}

TEST_F(WinningScripts, OnASmallPortraitScreenTheHeadStaysInViewUntilTheWinAndTheCameraThenFollowsThePrisoner) {
    // The same touches for a 540x960 screen.
    nlohmann::json won = PlayFromSave("win_level2_540x960.jsonl", 2700, "--screen 540x960");
    EXPECT_EQ(won["level"]["win"], true);
    EXPECT_EQ(won["rescued"]["state"], "cheering");
    ExpectHeadKeptInView(won);
}

TEST_F(WinningScripts, WithOneGuardLeftAliveTheWinningScriptLeavesThePrisonWholeTellsWhyAndTheLevelUnwon) {
    // The test scene assets/scenes/test/Level2CornerGuard.json is level 2 with one more guard
    // in the lobby's far corner, whom the script never goes near; it plays as level 2 from
    // an asset folder whose build lists it second.
    const fs::path assets = _dir / "assets", source = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets";
    fs::create_directories(assets / "scenes");
    for (const char* shared : {"prefabs", "settings"}) fs::create_directory_symlink(source / shared, assets / shared);
    for (const char* scene : {"StartUp.json", "Level1.json"}) fs::create_symlink(source / "scenes" / scene, assets / "scenes" / scene);
    fs::create_directory_symlink(source / "scenes/test", assets / "scenes/test");
    std::ofstream(assets / "scenes/build.json") << R"({"scenes": [{"name": "StartUp", "path": "scenes/StartUp.json"},
        {"name": "Level1", "path": "scenes/Level1.json"},
        {"name": "Level2CornerGuard", "path": "scenes/test/Level2CornerGuard.json"}]})";
    // 40 s: past the moment the prison broke in level 2 itself, the head against the cage.
    nlohmann::json state = PlayFromSave("win_level2.jsonl", 2400, "--assets " + Quoted(assets));
    EXPECT_EQ(state["enemies"]["alive"], 1);
    EXPECT_EQ(Guard(state, "Corner Guard")["alive"], true);
    for (const char* fell : {"Lobby Guard", "Patrol Guard", "Office Guard"}) EXPECT_EQ(Guard(state, fell)["alive"], false) << fell;
    EXPECT_EQ(state["prison"], nlohmann::json::parse(R"({"breakable": false, "broken": false, "health": 1})"));
    EXPECT_EQ(state["rescued"]["state"], "locked");
    EXPECT_EQ(state["level"]["win"], false);
    EXPECT_EQ(state["finish"]["shown"], false);
    EXPECT_EQ(Money(state), StartMoney + state["loot"]["money"].get<int>()) << "no reward";
    EXPECT_EQ(state["tip"], nlohmann::json::parse(R"({"shown": true, "text": "KILL ALL ENEMIES TO OPEN"})"));
}

namespace {

/// The lines of a JSON Lines file, parsed.
std::vector<nlohmann::json> Lines(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

/// The dump without the bot's own section, which only the bot's run has.
nlohmann::json GameState(const fs::path& dump) {
    nlohmann::json state = nlohmann::json::parse(ReadAll(dump));
    state.erase("autoplay");
    return state;
}

/// Sessions recorded with --record and replayed from the recording alone.
class Replays : public Runner {
protected:
    /// Plays `args` recording into `recording`, then replays the recording on its own; the
    /// states both runs ended in (the bot's own section left out).
    std::pair<nlohmann::json, nlohmann::json> PlayThenReplay(const std::string& args, const fs::path& recording) {
        RunResult played = Run(args + " --data-dir " + Quoted(_dir / "a") + " --record " + Quoted(recording) +
                               " --dump-state " + Quoted(_dir / "a.json"));
        EXPECT_EQ(played.exitCode, 0) << played.output;
        RunResult replayed = Run("--headless --data-dir " + Quoted(_dir / "b") + " --input " + Quoted(recording) +
                                 " --dump-state " + Quoted(_dir / "b.json"));
        EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
        return {GameState(_dir / "a.json"), GameState(_dir / "b.json")};
    }
};

}  // namespace

TEST_F(Replays, ARecordedSessionReplaysOnItsOwnToTheSameState) {
    // A scripted crawl into level 3, recorded; the recording alone replays it: it names
    // the level, seed, screen and length of the session itself.
    fs::path script = Write("crawl.jsonl",
                            "{\"t\": 1.0, \"pointer\": \"down\", \"x\": 540, \"y\": 700}\n"
                            "{\"t\": 1.1, \"pointer\": \"move\", \"x\": 700, \"y\": 800}\n"
                            "{\"t\": 2.4, \"pointer\": \"move\", \"x\": 500, \"y\": 900}\n"
                            "{\"t\": 3.0, \"key\": \"M\", \"down\": true}\n"
                            "{\"t\": 3.1, \"key\": \"M\", \"down\": false}\n"
                            "{\"t\": 3.4, \"pointer\": \"up\", \"x\": 500, \"y\": 900}\n");
    fs::path recording = _dir / "session.jsonl";
    const auto [a, b] = PlayThenReplay("--headless --level 3 --frames 240 --seed 7 --input " + Quoted(script), recording);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["frame"], 240);
    EXPECT_GT(a["tentacle"]["length"].get<float>(), 2.0f) << "the crawl happened";
    EXPECT_EQ(a["doors"][0]["open"], true) << "the key reached the game";
    const std::vector<nlohmann::json> lines = Lines(recording);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines.front()["recorded"]["level"], 3);
    EXPECT_EQ(lines.front()["recorded"]["seed"], 7);
    EXPECT_EQ(lines.back()["end"], true);
    EXPECT_EQ(lines.back()["frame"], 240);
}

TEST_F(Replays, AWindowsUnevenFrameStepsReplayFrameForFrame) {
    // A window follows the clock, so its recording gives each frame's step; a headless
    // replay takes the same steps (and records them again the same way).
    fs::path window = Write("window.jsonl",
                            "{\"recorded\": {\"level\": 2, \"seed\": 3, \"screen\": [540, 960]}}\n"
                            "{\"t\": 0, \"frame\": 0, \"dt\": 0.016}\n"
                            "{\"t\": 0.64, \"frame\": 40, \"dt\": 0.031}\n"
                            "{\"t\": 0.8, \"frame\": 45, \"pointer\": \"down\", \"x\": 270, \"y\": 300}\n"
                            "{\"t\": 0.85, \"frame\": 47, \"pointer\": \"move\", \"x\": 300, \"y\": 400}\n"
                            "{\"t\": 1.88, \"frame\": 80, \"dt\": 0.009}\n"
                            "{\"t\": 2.3, \"frame\": 130, \"pointer\": \"up\", \"x\": 300, \"y\": 400}\n"
                            "{\"t\": 2.51, \"frame\": 150, \"end\": true}\n");
    fs::path again = _dir / "again.jsonl";
    const auto [a, b] = PlayThenReplay("--headless --input " + Quoted(window), again);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["frame"], 150);
    EXPECT_NEAR(a["unscaledTime"].get<double>(), 40 * 0.016 + 40 * 0.031 + 70 * 0.009, 1e-4);
    EXPECT_GT(a["tentacle"]["length"].get<float>(), 0.5f) << "the finger crawled the head";
    std::vector<std::pair<int, float>> steps;
    for (const nlohmann::json& line : Lines(again))
        if (line.contains("dt")) steps.emplace_back(line["frame"].get<int>(), line["dt"].get<float>());
    EXPECT_EQ(steps, (std::vector<std::pair<int, float>>{{0, 0.016f}, {40, 0.031f}, {80, 0.009f}}));
}

// The autoplay bot plays a level through the touch input alone: it wins, and its
// recorded touches, replayed without the bot, win the same way.
class AutoplayWins : public Replays, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayWins, TheBotWinsTheLevelAndItsRecordingWinsWithoutIt) {
    const std::string level = std::to_string(GetParam());
    const auto [played, replayed] =
        PlayThenReplay("--headless --autoplay --seed 1 --level " + level + " --frames 10800", _dir / "bot.jsonl");
    ASSERT_EQ(played["level"]["win"], true) << "level " << level << " not won by the bot";
    EXPECT_EQ(played, replayed);
    const nlohmann::json bot = nlohmann::json::parse(ReadAll(_dir / "a.json"))["autoplay"];
    ASSERT_EQ(bot["results"].size(), 1u);
    EXPECT_LT(bot["results"][0]["seconds"].get<double>(), 180.0);
    EXPECT_EQ(bot["finished"], true);
    EXPECT_LT(played["frame"].get<int>(), 10800) << "the run ends once the reward is claimed";
}

TEST_F(Replays, InTheWholeGameABotThatGivesUpRestartsTheLevelFromThePauseScreen) {
    // Started from the start-up scene, the bot goes on level after level; one that gives
    // up (here two seconds after the level started) must restart the level, however
    // often, and never stall on the pause screen (whose stopped clock once held its tap
    // down for good) or tap a pause button that has slid off the screen.
    RunResult r = Run("--headless --autoplay --give-up 2 --seed 1 --frames 900 --data-dir " + Quoted(_dir / "data") +
                      " --dump-state " + Quoted(_dir / "state.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json state = nlohmann::json::parse(ReadAll(_dir / "state.json"));
    const nlohmann::json& results = state["autoplay"]["results"];
    ASSERT_GE(results.size(), 3u) << "given up, then restarted and given up again: " << results.dump();
    for (const nlohmann::json& result : results) {
        EXPECT_EQ(result["won"], false);
        EXPECT_EQ(result["scene"], results[0]["scene"]) << "the same level each time";
    }
    EXPECT_EQ(state["autoplay"]["finished"], false) << "the whole game goes on";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayWins, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Every level ships a winning replay (tools/replays/levelN.jsonl, recorded from the bot
// with --record): replayed headless it must still win, so a change that breaks a level
// fails here, naming the level.
namespace {

std::vector<std::string> ShippedReplays() {
    std::vector<std::string> names;
    const fs::path folder = fs::path(EIGHTFOLD_SOURCE_DIR) / "tools/replays";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".jsonl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class ShippedReplay : public Runner, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedReplay, StillWinsItsLevel) {
    const fs::path replay = fs::path(EIGHTFOLD_SOURCE_DIR) / "tools/replays" / (GetParam() + ".jsonl");
    RunResult r = Run("--headless --data-dir " + Quoted(_dir / "data") + " --input " + Quoted(replay) +
                      " --dump-state " + Quoted(_dir / "state.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json state = nlohmann::json::parse(ReadAll(_dir / "state.json"));
    EXPECT_EQ(state["level"]["win"], true)
        << replay.string() << ": " << GetParam() << " (scene " << state["scene"]["name"]
        << ") is no longer won by its replay; \"level\" is " << state["level"].dump()
        << ". Record a new winning replay with --autoplay --record if the level changed on purpose.";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedReplay, ::testing::ValuesIn(ShippedReplays()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedReplay);
