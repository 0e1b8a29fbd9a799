// The shipped start-up and level scenes, run as the game runs them: from the start-up
// scene with an empty, a good or an outdated save.
#include <sys/stat.h>

#include <map>
#include <set>

#include "GameControllerFixture.h"
#include "engine/serialize/SceneLoader.h"
#include "game/game_controller/LevelController.h"
#include "game/game_controller/LevelManager.h"

using namespace gctest;

namespace {

// A level's shop adds an ownership entry for every skin of the shipped catalogue that
// the record lacks (only the free first skin owned) and saves the skin in use.
std::string WithTheShopsSkins(std::string save, const std::string& before, const std::string& after) {
    // The old text must occur in the save: find would otherwise return npos and replace would
    // throw std::out_of_range, so a changed save format cannot slip by unpatched. The first
    // occurrence is replaced, in the by-value copy.
    save.replace(save.find(before), before.size(), after);
    return save;
}
// Tests compare this with the file as text, so member order and number format count as well as the
// values.
std::string FreshSaveAfterTheShop(int money) {
    return WithTheShopsSkins(FreshSave(money), R"("SkinData":{"_keys":[],"_values":[]})",
                             R"("SkinData":{"_keys":[0,1,2,3,4],"_values":[true,false,false,false,false]})");
}

class StartUpFlow : public GameControllerTest {
protected:
    // The scene list must be installed before a scene can be loaded by index; index 0 is the
    // start-up scene. The save is read during this call, so a test writes its save file first.
    void Boot() {
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
        engine->LoadSceneImmediate(0);
    }
    int ActiveScene() const { return engine->ActiveScene().buildIndex; }
    // Installs the build itself, so it can be called before Boot. Scene 0 is counted too, so the
    // highest index is the count minus one.
    int LastScene() {
        ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
        return engine->SceneCount() - 1;
    }
    /// The lowest scene levels past the last one repeat, as the start-up scene sets it.
    static int RepeatedFrom() {
        // Taken from the shipped scene instead of a constant, so the tests follow a change to the
        // asset. It looks at the first object only; if no LevelManager is there, the -1 makes the
        // caller's lower-bound check fail.
        nlohmann::json startUp = nlohmann::json::parse(ReadFile(ef::Paths::Asset("scenes/StartUp.json")));
        for (const auto& c : startUp["objects"][0]["components"])
            if (c["type"] == "LevelManager") return c["_targetLevel"].get<int>();
        return -1;
    }
};

TEST_F(StartUpFlow, FirstRunLoadsLevelOneAndWritesTheFreshRecord) {
    Boot();
    // The start-up scene needs frames to run before it hands over to the level.
    Frames(30);
    EXPECT_EQ(ActiveScene(), 1);
    ASSERT_NE(game::LevelController::Instance(), nullptr);
    EXPECT_EQ(game::LevelManager::Instance()->LevelNum(), 1);
    EXPECT_EQ(ReadFile(ProgressPath()), FreshSaveAfterTheShop(50));
    EXPECT_FALSE(AnyErrors());
    auto dump = ef::StateDump::Collect();
    EXPECT_EQ(dump["levelManager"], (nlohmann::json{{"currentLevel", 1}}));
    // The level's wallet is counting the start money up meanwhile: the amount it shows
    // is the record's PastMoneyCount, so only that member has moved on.
    auto fresh = nlohmann::json::parse(FreshSaveAfterTheShop(50));
    EXPECT_GE(dump["progress"]["PastMoneyCount"].get<float>(), 0);
    EXPECT_LE(dump["progress"]["PastMoneyCount"].get<float>(), 50);
    dump["progress"].erase("PastMoneyCount");
    fresh.erase("PastMoneyCount");
    EXPECT_EQ(dump["progress"], fresh);
    engine->Shutdown();
    // Counted after Shutdown, so the run including its exit must have reported a save exactly
    // once.
    EXPECT_EQ(Logged(ef::LogKind::Info, "Progress saved"), 1);
}

TEST_F(StartUpFlow, ASavedLevelIsContinuedAndTheVibrationAndSoundChoicesKept) {
    // Level, vibration, sound, skins and money all differ from a fresh record, so falling back to
    // defaults anywhere would be noticed.
    const std::string saved =
        R"({"PastMoneyCount":30,"LastLevel":3,"Vibrate":false,"Sound":false,"MaxLenthTutorialCompleted":true,"LastSelectedSkin":1,)"
        R"("SkinData":{"_keys":[0,1],"_values":[true,true]},"_currencies":{"_keys":[0],"_values":[340]},)"
        R"("_currentVersion":0.103})";
    WriteFile(ProgressPath(), saved);
    Boot();
    // Must be checked before any frames run, because the frames below bring the start-up saves and
    // the shop's additions.
    EXPECT_EQ(ReadFile(ProgressPath()), saved) << "reading does not write";
    ASSERT_NE(game::GameSettings::Settings(), nullptr);
    // The choices must reach the shared settings, not just stay in the record.
    EXPECT_FALSE(game::GameSettings::Settings()->Vibrate);
    EXPECT_FALSE(game::GameSettings::Settings()->Sound);
    Frames(30);
    EXPECT_EQ(ActiveScene(), 3);
    // Skins 0 and 1 keep their ownership, while 2, 3 and 4 are appended as not owned.
    EXPECT_EQ(ReadFile(ProgressPath()),
              WithTheShopsSkins(saved, R"("_keys":[0,1],"_values":[true,true])",
                                R"("_keys":[0,1,2,3,4],"_values":[true,true,false,false,false])"))
        << "the start-up saves write the same record back, with the shop's new skins";
    EXPECT_FALSE(AnyErrors());
}

TEST_F(StartUpFlow, ALevelPresetInTheStartUpSceneOverridesTheSave) {
    WriteFile(ProgressPath(), R"({"LastLevel":3,"_currencies":{"_keys":[0],"_values":[10]},"_currentVersion":0.103})");
    ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
    nlohmann::json startUp = nlohmann::json::parse(ReadFile(ef::Paths::Asset("scenes/StartUp.json")));
    // Edits the parsed copy, so the shipped scene file stays as it is. The preset 2 differs from
    // the saved 3, which shows whose value wins.
    for (auto& c : startUp["objects"][0]["components"])
        if (c["type"] == "LevelManager") c["_currentLevel"] = 2;
    // Stands in for Boot, which would load the unedited scene. The build still had to be installed
    // above, so that the start-up scene can move on to scene 2.
    ef::SceneLoader::LoadJson(startUp, "StartUp (level 2 preset)");
    Frames(10);
    EXPECT_EQ(ActiveScene(), 2);
    // The preset also replaces the saved level in the file, not only for this run.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(ProgressPath()))["LastLevel"], 2);
}

TEST_F(StartUpFlow, AnOutdatedSaveIsReplacedAndKeptAsBak) {
    // Version 0.1 is older than the 0.103 of the accepted saves. Level 6 and 999 money are far
    // from a fresh record, so carrying over either would fail the comparison.
    const std::string old = R"({"LastLevel":6,"_currencies":{"_keys":[0],"_values":[999]},"_currentVersion":0.1})";
    WriteFile(ProgressPath(), old);
    Boot();
    Frames(30);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(ReadFile(ProgressPath()), FreshSaveAfterTheShop(50));
    // The backup must match the old file byte for byte.
    EXPECT_EQ(ReadFile(ProgressPath() + ".bak"), old);
}

TEST_F(StartUpFlow, ASaveWithBadMembersKeepsItsMoneyAndLevel) {
    // Two members are bad: skin 7 is outside the catalogue's 0 to 4, and SkinData has three keys
    // but two values. Each is reported by its own warning and falls back alone, while the level
    // and money are kept.
    const std::string saved =
        R"({"PastMoneyCount":999,"LastLevel":2,"Vibrate":true,"MaxLenthTutorialCompleted":false,"LastSelectedSkin":7,)"
        R"("SkinData":{"_keys":[0,1,2],"_values":[true,false]},"_currencies":{"_keys":[0],"_values":[999]},)"
        R"("_currentVersion":0.103})";
    WriteFile(ProgressPath(), saved);
    Boot();
    Frames(30);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(ReadFile(ProgressPath() + ".bak"), saved);
    EXPECT_EQ(Logged(ef::LogKind::Warning, ""), 2);
    EXPECT_EQ(Logged(ef::LogKind::Warning, "'LastSelectedSkin'"), 1);
    EXPECT_EQ(Logged(ef::LogKind::Warning, "'SkinData'"), 1);
    auto written = nlohmann::json::parse(ReadFile(ProgressPath()));
    EXPECT_EQ(written["LastLevel"], 2);
    EXPECT_EQ(written["_currencies"], nlohmann::json::parse(R"({"_keys":[0],"_values":[999]})"));
    EXPECT_EQ(written["LastSelectedSkin"], 0);
    // SkinData is dropped as a whole, not repaired: skin 1 was marked owned in the save but ends
    // up not owned, as in a fresh record.
    EXPECT_EQ(written["SkinData"],
              nlohmann::json::parse(R"({"_keys":[0,1,2,3,4],"_values":[true,false,false,false,false]})"));
    EXPECT_FALSE(AnyErrors());
}

TEST_F(StartUpFlow, AReadOnlyDataFolderStartsTheSavedLevelAndNeverClaimsASave) {
    const std::string saved = R"({"LastLevel":2,"Vibrate":false,"_currencies":{"_keys":[0],"_values":[70]},)"
                              R"("_currentVersion":0.103})";
    // Written before the permissions are taken away: 0444 stops the file being overwritten, and
    // 0555 on the folder stops a new file being created or renamed into it.
    WriteFile(ProgressPath(), saved);
    ::chmod(ProgressPath().c_str(), 0444);
    ::chmod(dataDir.c_str(), 0555);
    // The block runs in a child process, so giving up privileges and exiting do not touch the test
    // runner. Privileges must go because root ignores permission bits. Only the exit code comes
    // back: 0 means that scene 2 ran with vibration off, a failed save was logged and no
    // successful one was. std::exit does not destroy the fixture, hence the explicit
    // engine.reset().
    EXPECT_EXIT(
        {
            RunAsUnprivilegedUser();
            Boot();
            Frames(10);
            const bool playing = ActiveScene() == 2 && !game::GameSettings::Settings()->Vibrate;
            engine->Shutdown();
            const bool ok = playing && Logged(ef::LogKind::Error, "Progress could not be saved") >= 1 &&
                            Logged(ef::LogKind::Info, "Progress saved") == 0;
            engine.reset();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Read in the parent process, after the child has ended.
    EXPECT_EQ(ReadFile(ProgressPath()), saved);
}

TEST_F(StartUpFlow, ImplausibleSavedLevelsStillStartTheGame) {
    struct Case {
        long long saved;
        int lowestScene, highestScene;  ///< -1: the build's last scene
        long long kept;
    };
    // Levels below 1 start scene 1 and are saved as 1. The largest int is kept as it is and plays
    // one of the repeated scenes.
    const Case cases[] = {{-5, 1, 1, 1}, {0, 1, 1, 1}, {2147483647, RepeatedFrom(), -1, 2147483647}};
    // Taken by value because the -1 placeholder is filled in below.
    for (Case c : cases) {
        // Has to come before TearDown, since LastScene uses the running engine.
        if (c.highestScene < 0) c.highestScene = LastScene();
        // Restarts the fixture by hand, so that each case boots like a new process. The pair stays
        // balanced with the SetUp before the test body and the TearDown after it.
        TearDown();
        SetUp();
        WriteFile(ProgressPath(), R"({"LastLevel":)" + std::to_string(c.saved) +
                                      R"(,"_currencies":{"_keys":[0],"_values":[75]},"_currentVersion":0.103})");
        Boot();
        Frames(10);
        EXPECT_GE(ActiveScene(), c.lowestScene) << c.saved;
        EXPECT_LE(ActiveScene(), c.highestScene) << c.saved;
        auto file = nlohmann::json::parse(ReadFile(ProgressPath()));
        EXPECT_EQ(file["LastLevel"], c.kept) << c.saved;
        EXPECT_EQ(file["_currencies"]["_values"][0], 75) << c.saved << ": the money stays";
        // From 2147483647 a plain increment would be signed overflow, so the level number must
        // still be at least 1 afterwards.
        game::LevelManager::Instance()->LoadNextLevel();  // past the int limit: no overflow
        Frames(2);
        EXPECT_GE(game::LevelManager::Instance()->LevelNum(), 1);
    }
}

TEST_F(StartUpFlow, LevelsPlayInOrderAndLaterLevelsRepeatOnesPastTheTutorials) {
    // Boots with a save at each level: the last level is the last scene; past it, each
    // level number always maps to the same scene, drawn from the levels after the tutorials.
    const int last = LastScene();
    ASSERT_GE(RepeatedFrom(), 4) << "the first three levels teach the controls and are not repeated";
    // Strictly less, so that there are at least two scenes to repeat; the final check on variety
    // could not pass otherwise.
    ASSERT_LT(RepeatedFrom(), last);
    std::map<int, int> sceneOf;
    std::set<int> repeated;
    // last + 1 comes twice, the second time after other levels, to show that its scene depends on
    // the level number and not on the order of play.
    for (int level : {last, last + 1, last + 2, last + 3, last + 4, last + 5, last + 1}) {
        TearDown();
        SetUp();
        WriteFile(ProgressPath(), R"({"LastLevel":)" + std::to_string(level) +
                                      R"(,"_currencies":{"_keys":[0],"_values":[5]},"_currentVersion":0.103})");
        Boot();
        Frames(10);
        EXPECT_EQ(nlohmann::json::parse(ReadFile(ProgressPath()))["LastLevel"], level);
        // The last level is still played as its own scene, so it is left out of the repeat
        // bookkeeping.
        if (level == last) {
            EXPECT_EQ(ActiveScene(), last);
            continue;
        }
        EXPECT_GE(ActiveScene(), RepeatedFrom()) << "level " << level;
        EXPECT_LE(ActiveScene(), last) << "level " << level;
        // Only the second visit to last + 1 finds an entry here.
        if (auto seen = sceneOf.find(level); seen != sceneOf.end())
            EXPECT_EQ(ActiveScene(), seen->second) << "level " << level << " always maps to one scene";
        sceneOf[level] = ActiveScene();
        repeated.insert(ActiveScene());
    }
    // Five different levels past the last were played; a mapping that sent them all to one scene
    // would satisfy the range checks but fail here.
    EXPECT_GE(repeated.size(), 2u) << "later levels are drawn from more than one scene";
}

TEST_F(StartUpFlow, EveryLevelSceneLoadsOnItsOwn) {
    ef::SceneLoader::InstallBuild(*engine, ef::Paths::Asset("scenes/build.json"));
    ASSERT_GE(engine->SceneCount(), 4);
    // Starts at 1 because scene 0 is the start-up scene, which this test leaves out on purpose.
    for (int scene = 1; scene < engine->SceneCount(); ++scene) {
        // The scenes follow each other in one engine, so each must also cope with what the one
        // before it left behind.
        engine->LoadSceneImmediate(scene);
        Frames(2);
        EXPECT_NE(game::LevelController::Instance(), nullptr) << "scene " << scene;
        EXPECT_NE(game::GameSettings::Settings(), nullptr) << "scene " << scene;
    }
    // On its own a level makes its record through the simulator, which never saves
    // except to create a missing file; the shop saves the skin in use, and with it the
    // amount the wallet is counting up through meanwhile.
    auto written = nlohmann::json::parse(ReadFile(ProgressPath()));
    auto expected = nlohmann::json::parse(FreshSaveAfterTheShop(50));
    written.erase("PastMoneyCount");
    expected.erase("PastMoneyCount");
    EXPECT_EQ(written, expected);
    // Checked once at the end, so an error from any of the scenes fails the test.
    EXPECT_FALSE(AnyErrors());
}

}  // namespace
