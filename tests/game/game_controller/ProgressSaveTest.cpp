// The progress save as a player meets it: first run, a save that loads, saves that
// cannot be used, and a data folder that refuses writes.
#include <climits>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameControllerFixture.h"
#include "game/game_controller/ProgressFile.h"
#include "game/game_controller/ProgressSimulator.h"

using namespace gctest;
using game::CurrencyType;
using game::ProgressObserver;
using game::SkinType;

namespace {

class ProgressSave : public GameControllerTest {
protected:
    /// A level scene's progress owner: makes the record (reading the save) at creation.
    ProgressObserver* StartWithSimulator(int startMoney = 50) {
        auto* go = ef::GameObject::Create("Progress");
        go->SetActive(false);
        auto* settings = go->AddComponent<game::GameSettings>();
        settings->SetSettingsAsset(game::SettingsAsset<game::GameSettingsScriptable>::FromValue(
            std::make_shared<game::GameSettingsScriptable>()));
        auto* simulator = go->AddComponent<game::ProgressSimulator>();
        simulator->SetGameSettings(settings);
        simulator->StartMoneyCount = startMoney;
        go->SetActive(true);
        return ProgressObserver::Instance();
    }

    void ExpectFreshRecordReplaced(const std::string& original, const std::string& label) {
        ProgressObserver* record = ProgressObserver::Instance();
        ASSERT_NE(record, nullptr) << label;
        EXPECT_EQ(record->LastLevel, 1) << label;
        EXPECT_EQ(record->MoneyCount(), 50) << label;
        EXPECT_EQ(ReadFile(ProgressPath()), FreshSave(50)) << label;
        EXPECT_EQ(ReadFile(ProgressPath() + ".bak"), original) << label << ": the unusable bytes are kept";
        EXPECT_EQ(Logged(ef::LogKind::Info, "New Progress was created"), 1) << label;
    }
};

TEST_F(ProgressSave, FirstRunWritesTheFreshRecord) {
    ProgressObserver* record = StartWithSimulator(50);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ReadFile(ProgressPath()), FreshSave(50));
    EXPECT_EQ(Logged(ef::LogKind::Info, "New Progress was created"), 1);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath() + ".bak"));
    EXPECT_FALSE(std::filesystem::exists(ProgressPath() + ".tmp"));
    EXPECT_FALSE(AnyErrors());
}

TEST_F(ProgressSave, ALoadedSaveStaysByteForByteUntilTheNextSave) {
    // Whatever number formatting another writer used, and members this game does not
    // know, the file is read and left alone.
    const std::string saved =
        R"({ "LastLevel": 7.0, "PastMoneyCount": 12.5, "Vibrate": false, "MaxLenthTutorialCompleted": 1,
             "LastSelectedSkin": 2.0, "SkinData": {"_keys": [0, 2], "_values": [true, false], "note": "x"},
             "_currencies": {"_keys": [0], "_values": [-40]}, "_currentVersion": 0.2, "FutureMember": [1, 2]})";
    WriteFile(ProgressPath(), saved);
    ProgressObserver* record = StartWithSimulator();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LastLevel, 7);
    EXPECT_FLOAT_EQ(record->PastMoneyCount, 12.5f);
    EXPECT_FALSE(record->Vibrate);
    EXPECT_TRUE(record->MaxLenthTutorialCompleted);
    EXPECT_EQ(record->LastSelectedSkin, SkinType::Skin3);
    EXPECT_TRUE(record->SkinData[SkinType::Skin1]);
    EXPECT_FALSE(record->SkinData[SkinType::Skin3]);
    EXPECT_EQ(record->MoneyCount(), -40);
    EXPECT_EQ(Logged(ef::LogKind::Info, "Progress has been loaded"), 1);
    EXPECT_EQ(ReadFile(ProgressPath()), saved);
    EXPECT_FALSE(AnyErrors());
}

TEST_F(ProgressSave, MissingMembersKeepTheirDefaults) {
    WriteFile(ProgressPath(), R"({"LastLevel": 4, "_currentVersion": 0.103})");
    ProgressObserver* record = StartWithSimulator();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LastLevel, 4);
    EXPECT_TRUE(record->Vibrate);
    EXPECT_EQ(record->SkinData.Count(), 0);
    // Without a Money entry every wallet lookup would fail: it starts at 0.
    EXPECT_EQ(record->MoneyCount(), 0);
    EXPECT_EQ(Logged(ef::LogKind::Warning, "no Money entry"), 1);
}

TEST_F(ProgressSave, UnusableSavesAreKeptAsBakAndReplacedByAFreshRecord) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* logged;  ///< part of the logged reason
    };
    const std::string binary("\xfe\xff\x13\x37PNG\x89\x00\x01", 11);
    const Case cases[] = {
        {"empty file", "", "not valid JSON"},
        {"truncated", R"({"PastMoneyCount":0,"LastLevel":3,"Vibrate":tr)", "not valid JSON"},
        {"binary garbage", binary, "not valid JSON"},
        {"not an object", "[1,2,3]", "expected a JSON object"},
        {"string LastLevel", R"({"LastLevel":"three","_currentVersion":0.103})", "LastLevel"},
        {"object for SkinData keys", R"({"SkinData":{"_keys":{"a":1},"_values":[]},"_currentVersion":0.103})", "SkinData"},
        {"array for SkinData", R"({"SkinData":[true],"_currentVersion":0.103})", "SkinData"},
        {"unequal lists", R"({"SkinData":{"_keys":[0,1],"_values":[true]},"_currentVersion":0.103})", "SkinData"},
        {"huge LastLevel", R"({"LastLevel":1e20,"_currentVersion":0.103})", "LastLevel"},
        {"huge money", R"({"_currencies":{"_keys":[0],"_values":[99999999999]},"_currentVersion":0.103})", "_currencies"},
        {"huge float", R"({"PastMoneyCount":1e300,"_currentVersion":0.103})", "PastMoneyCount"},
        {"unknown skin", R"({"LastSelectedSkin":-3,"_currentVersion":0.103})", "LastSelectedSkin"},
        {"older version", R"({"LastLevel":9,"_currentVersion":0.1})", "New version"},
        {"no version", R"({"LastLevel":9})", "New version"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteFile(ProgressPath(), c.bytes);
        StartWithSimulator(50);
        ExpectFreshRecordReplaced(c.bytes, c.label);
        int reasons = Logged(ef::LogKind::Error, c.logged) + Logged(ef::LogKind::Warning, c.logged);
        EXPECT_EQ(reasons, 1) << c.label << ": the log says what was wrong";
        for (const auto& line : log)  // the quoted bytes of a binary file are escaped, not copied
            EXPECT_EQ(line.text.find_first_of(std::string("\xfe\xff\x13\x00", 4)), std::string::npos)
                << c.label << ": " << line.text;
        if (HasFailure()) return;
    }
}

TEST_F(ProgressSave, OversizedSaveIsSetAsideWithoutReadingIt) {
    // 50 MB: a hundred thousand times larger than any save of this game.
    {
        std::ofstream out(ProgressPath(), std::ios::binary);
        std::string block(1 << 20, ' ');
        block.front() = '{';
        for (int i = 0; i < 50; ++i) out << block;
    }
    StartWithSimulator(50);
    EXPECT_EQ(ReadFile(ProgressPath()), FreshSave(50));
    EXPECT_EQ(std::filesystem::file_size(ProgressPath() + ".bak"), 50u << 20);
    EXPECT_EQ(Logged(ef::LogKind::Error, "more than"), 1);
}

TEST_F(ProgressSave, NegativeAndSaturatedMoneyIsStored) {
    ProgressObserver* record = StartWithSimulator(50);
    std::vector<int> raised;
    record->MoneyCountChanged().Subscribe({[&](int money) { raised.push_back(money); }});
    record->AddCurrency(CurrencyType::Money, -80);
    EXPECT_EQ(record->MoneyCount(), -30);
    ASSERT_TRUE(ProgressObserver::Save());
    EXPECT_NE(ReadFile(ProgressPath()).find(R"("_currencies":{"_keys":[0],"_values":[-30]})"), std::string::npos);

    record->AddCurrency(CurrencyType::Money, INT_MAX);
    record->AddCurrency(CurrencyType::Money, INT_MAX);  // clamps instead of wrapping to a debt
    EXPECT_EQ(record->MoneyCount(), INT_MAX);
    EXPECT_EQ(raised, (std::vector<int>{-30, INT_MAX - 30, INT_MAX}));
}

TEST_F(ProgressSave, ASecondRecordIsRefused) {
    StartWithSimulator();
    try {
        ProgressObserver::CreateProgressObserver();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Progress observer alredy initialized.");
    }
}

TEST_F(ProgressSave, SavesThenLoadsTheSameRecord) {
    ProgressObserver* record = StartWithSimulator(10);
    record->LastLevel = 12;
    record->PastMoneyCount = 0.1f;
    record->Vibrate = false;
    record->LastSelectedSkin = SkinType::Skin5;
    record->SkinData.Add(SkinType::Skin5, true);
    record->SkinData.Add(SkinType::Skin2, false);
    ASSERT_TRUE(ProgressObserver::Save());
    const std::string written = ReadFile(ProgressPath());

    auto loaded = ProgressObserver::FromJson(nlohmann::json::parse(written));
    EXPECT_EQ(loaded->ToJson().dump(), written);
    EXPECT_EQ(loaded->PastMoneyCount, 0.1f);
    EXPECT_NE(written.find("\"PastMoneyCount\":0.1,"), std::string::npos) << written;
}

TEST_F(ProgressSave, ReadOnlyDataFolderLosesNothingAndTheGameGoesOn) {
    const std::string saved = R"({"LastLevel":5,"_currencies":{"_keys":[0],"_values":[70]},"_currentVersion":0.103})";
    WriteFile(ProgressPath(), saved);
    ::chmod(ProgressPath().c_str(), 0444);
    ::chmod(dataDir.c_str(), 0555);
    EXPECT_EXIT(
        {
            RunAsUnprivilegedUser();
            ProgressObserver* record = StartWithSimulator();
            record->LastLevel = 6;
            bool saved = ProgressObserver::Save();
            bool ok = record->LastLevel == 6 && record->MoneyCount() == 70 && !saved &&
                      Logged(ef::LogKind::Error, "Progress could not be saved") == 1;
            engine.reset();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(ProgressPath()), saved);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath() + ".tmp"));

    // A broken save in a folder that refuses the rename is not overwritten either.
    ::chmod(dataDir.c_str(), 0755);
    ::chmod(ProgressPath().c_str(), 0644);
    WriteFile(ProgressPath(), "{broken");
    ::chmod(dataDir.c_str(), 0555);
    EXPECT_EXIT(
        {
            RunAsUnprivilegedUser();
            ProgressObserver* record = StartWithSimulator(50);
            bool ok = record && record->LastLevel == 1 && !ProgressObserver::Save() &&
                      Logged(ef::LogKind::Error, "could not be set aside") == 1;
            engine.reset();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(ProgressPath()), "{broken");
}

// A save interrupted at any moment (a crash, the phone switched off) leaves a file that
// loads: the old record or the new one, never a torn mix.
TEST_F(ProgressSave, KilledWhileSavingAlwaysLeavesAWholeFile) {
    std::mt19937 rng(20240601);
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto record = ProgressObserver::MakeFresh(0);
            std::string error;
            for (int i = 0;; ++i) {
                record->LastLevel = i + 1;
                // Records of varying length, so a torn write could not pass for a whole one.
                record->SkinData.Keys().assign(static_cast<size_t>(i % 5), SkinType::Skin2);
                record->SkinData.Values().assign(static_cast<size_t>(i % 5), true);
                game::ProgressFile::WriteAtomic(ProgressPath(), record->ToJson().dump(), error);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(500, 25000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!std::filesystem::exists(ProgressPath())) continue;  // killed before the first rename
        const std::string text = ReadFile(ProgressPath());
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "round " << round << ": " << text;
        auto record = ProgressObserver::FromJson(parsed);
        EXPECT_EQ(record->SkinData.Count(), (record->LastLevel - 1) % 5) << text;
    }
}

}  // namespace
