// Settings assets: the shipped files load, rewards clamp, ownership reads the record,
// and a broken asset is reported with its file and field.
#include <climits>

#include "GameControllerFixture.h"
#include "engine/serialize/SceneLoader.h"
#include "game/game_controller/FinishReward.h"
#include "game/game_controller/SettingsAsset.h"

using namespace gctest;
using game::GameSettingsScriptable;
using game::SettingsAssetCache;
using game::SkinType;

namespace {

TEST_F(GameControllerTest, ShippedSettingsLoadAndAreSharedByEveryField) {
    auto settings = SettingsAssetCache::Load<GameSettingsScriptable>("settings/GameSettings.json");
    // Stops the test here if either nested asset is missing, since both the loop and the lookups
    // go through Skins.
    ASSERT_TRUE(settings->Skins && settings->FinishReward);
    EXPECT_FLOAT_EQ(settings->VibrateDelay, 0.2f);
    const auto& skins = settings->Skins->Array();
    ASSERT_EQ(skins.Count(), 5);
    for (int i = 0; i < skins.Count(); ++i) {
        // Position, key and the entry's own SkinType must all be the same number, 0 to 4, so a
        // reordered or mislabelled catalogue entry fails.
        EXPECT_EQ(skins.AtIndex(i).first, static_cast<SkinType>(i));
        EXPECT_EQ(skins.AtIndex(i).second.SkinType, static_cast<SkinType>(i)) << "catalogue key and entry agree";
        ASSERT_NE(skins.AtIndex(i).second.TopMaterial, nullptr);
    }
    EXPECT_EQ(skins[SkinType::Skin1].Price, 0) << "a free skin to start with";
    // Loading the same path again must compare equal to the first result: the cache hands out one
    // shared asset, not a second copy.
    EXPECT_EQ(SettingsAssetCache::Load<GameSettingsScriptable>("settings/GameSettings.json"), settings);
}

TEST(FinishReward, LevelsClampToTheTable) {
    game::FinishReward rewards;
    rewards.Rewards() = {10, 20, 30};
    // Level n pays entry n - 1, so level 2 pays 20. Levels below 1 pay the first entry and levels
    // above 3 the last. The int limits are included because subtracting 1 from INT_MIN before
    // clamping would overflow.
    const std::pair<int, int> cases[] = {{INT_MIN, 10}, {0, 10}, {1, 10}, {2, 20}, {3, 30}, {9, 30}, {INT_MAX, 30}};
    for (auto [level, reward] : cases) EXPECT_EQ(rewards.GetReward(level), reward) << "level " << level;
}

TEST_F(GameControllerTest, AnEmptyRewardTablePaysNothingAndSaysWhy) {
    game::FinishReward rewards;
    // With no entries there is no first or last reward to clamp to, so the result is 0 and one
    // error names the field.
    EXPECT_EQ(rewards.GetReward(3), 0);
    EXPECT_EQ(Logged(ef::LogKind::Error, "_rewards"), 1);
}

TEST_F(GameControllerTest, OwnershipComesFromTheProgressRecord) {
    game::SkinData skin;
    skin.SkinType = SkinType::Skin2;
    EXPECT_THROW(skin.IsSold(), std::logic_error);
    // Saving is what brings a record into being here. Before it, IsSold has no record to ask;
    // after it, the lookup reaches the record's SkinData and fails on the absent key instead.
    ASSERT_TRUE(game::ProgressObserver::Save());
    EXPECT_THROW(skin.IsSold(), std::out_of_range) << "the shop has not added the skin yet";
    // The skin holds no ownership flag of its own in this test: the value added to the record is
    // what IsSold returns.
    game::ProgressObserver::Instance()->SkinData.Add(SkinType::Skin2, true);
    EXPECT_TRUE(skin.IsSold());
}

TEST_F(GameControllerTest, BrokenAssetsNameTheFileAndTheField) {
    const std::string root = DataPath("assets");
    std::filesystem::create_directories(root + "/settings");
    // Asset paths are relative to this root, so it must be set before the load for the broken
    // files to be found.
    ef::Paths::SetAssetRoot(root);
    // The fault sits one file deeper: Game.json is well formed and only refers to Skins.json. The
    // error therefore has to carry both file names.
    WriteFile(root + "/settings/Game.json", R"({"VibrateDelay": 0.1, "Skins": "settings/Skins.json"})");
    // The first price is valid and the second is text, so the reported path must hold the right
    // index, _values[1], and not merely the list's name.
    WriteFile(root + "/settings/Skins.json",
              R"({"_skins": {"_keys": [0, 1], "_values": [{"Price": 0}, {"Price": "cheap"}]}})");
    try {
        SettingsAssetCache::Load<GameSettingsScriptable>("settings/Game.json");
        FAIL();
    } catch (const ef::DataError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("settings/Game.json"), std::string::npos) << what;
        EXPECT_NE(what.find("settings/Skins.json"), std::string::npos) << what;
        EXPECT_NE(what.find("_values[1].Price"), std::string::npos) << what;
    }

    // In a scene, the error also names the object and component; nothing of it stays.
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Game", "components": [
        {"type": "GameSettings", "id": 2, "_onLevelMeneger": true, "_settings": "settings/Missing.json"}]}]})");
    try {
        ef::SceneLoader::LoadJson(scene, "scenes/Test.json");
        FAIL();
    } catch (const ef::DataError& e) {
        std::string what = e.what();
        // The settings file does not exist, so the message must lead from the scene through the
        // field to the missing path.
        EXPECT_NE(what.find("scenes/Test.json"), std::string::npos) << what;
        EXPECT_NE(what.find("_settings"), std::string::npos) << what;
        EXPECT_NE(what.find("settings/Missing.json"), std::string::npos) << what;
    }
    // A failed scene load must leave neither shared settings nor a half-built object behind.
    EXPECT_EQ(game::GameSettings::Settings(), nullptr);
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

}  // namespace
