// The progress save as a player meets it: first run, a save that loads, saves that
// cannot be used, and a data folder that refuses writes.
#include <climits>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameControllerFixture.h"
#include "game/game_controller/ProgressFile.h"

using namespace gctest;
using game::CurrencyType;
using game::ProgressObserver;
using game::SkinType;

namespace {

// Each test writes a save, starts the game on it through StartWithSimulator and then compares
// three things: the record in memory, the bytes of the save and its .bak, and the log lines.
class ProgressSave : public GameControllerTest {
protected:
    // The expected money is fixed at 50, so the caller must start with StartWithSimulator(50). A
    // failed ASSERT leaves just this helper, so a caller that loops over cases has to test
    // HasFailure() itself.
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
    // Compared as text, so member order and number format are part of the check.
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
    // 7.0 has no fraction and reads as the integer 7; in the same way 2.0 below reads as skin
    // number 2, which is Skin3 because the numbering starts at 0.
    EXPECT_EQ(record->LastLevel, 7);
    EXPECT_FLOAT_EQ(record->PastMoneyCount, 12.5f);
    EXPECT_FALSE(record->Vibrate);
    EXPECT_TRUE(record->Sound) << "a save from before the sound switch reads as sound on";
    // The save holds the number 1 here, which reads as true.
    EXPECT_TRUE(record->MaxLenthTutorialCompleted);
    EXPECT_EQ(record->LastSelectedSkin, SkinType::Skin3);
    EXPECT_TRUE(record->SkinData[SkinType::Skin1]);
    EXPECT_FALSE(record->SkinData[SkinType::Skin3]);
    // A debt is a valid balance and is not raised to 0 on loading.
    EXPECT_EQ(record->MoneyCount(), -40);
    EXPECT_EQ(Logged(ef::LogKind::Info, "Progress has been loaded"), 1);
    // Version 0.2 is newer than 0.103 and is accepted. Since loading writes nothing back,
    // "FutureMember" and "note" are still in the file.
    EXPECT_EQ(ReadFile(ProgressPath()), saved);
    EXPECT_FALSE(AnyErrors());
}

TEST_F(ProgressSave, MissingMembersKeepTheirDefaults) {
    // The version has to be there: a save without one is refused as a whole instead of being
    // filled with defaults.
    WriteFile(ProgressPath(), R"({"LastLevel": 4, "_currentVersion": 0.103})");
    ProgressObserver* record = StartWithSimulator();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LastLevel, 4);
    EXPECT_TRUE(record->Vibrate);
    EXPECT_EQ(record->SkinData.Count(), 0);
    // Without a Money entry every wallet lookup would fail: it starts at 0.
    EXPECT_EQ(record->MoneyCount(), 0);
    // The balance is 0 and not the simulator's start money of 50, which goes to a fresh record and
    // not to a loaded one.
    EXPECT_EQ(Logged(ef::LogKind::Warning, "no Money entry"), 1);
}

TEST_F(ProgressSave, UnusableSavesAreKeptAsBakAndReplacedByAFreshRecord) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* logged;  ///< part of the logged reason
    };
    // The explicit length is needed because the literal has a zero byte inside: built from the
    // pointer alone, the string would stop after 8 bytes. The 11 bytes include the literal's
    // closing zero.
    const std::string binary("\xfe\xff\x13\x37PNG\x89\x00\x01", 11);
    // The cases fail at different stages: text that does not parse, JSON of the wrong shape or
    // depth, and sound objects refused for their version alone, which is 0.1 and so below 0.103,
    // absent, or text instead of a number.
    const Case cases[] = {
        {"empty file", "", "not valid JSON"},
        {"truncated", R"({"PastMoneyCount":0,"LastLevel":3,"Vibrate":tr)", "not valid JSON"},
        {"binary garbage", binary, "not valid JSON"},
        {"not an object", "[1,2,3]", "expected a JSON object"},
        {"nested a thousand deep", R"({"LastLevel":2,"x":)" + std::string(1000, '[') + std::string(1000, ']') + "}",
         "nested more than"},
        {"older version", R"({"LastLevel":9,"_currentVersion":0.1})", "New version"},
        {"no version", R"({"LastLevel":9})", "New version"},
        {"version of the wrong type", R"({"LastLevel":9,"_currentVersion":"0.103"})", "New version"},
    };
    for (const Case& c : cases) {
        // Each case needs an empty folder and an empty log, so the loop ends the environment the
        // framework set up and starts another. The framework's own TearDown then ends the last
        // one.
        TearDown();
        SetUp();
        WriteFile(ProgressPath(), c.bytes);
        StartWithSimulator(50);
        ExpectFreshRecordReplaced(c.bytes, c.label);
        // The reason may be logged as an error or as a warning depending on the case; the sum of 1
        // asks that it is said once, at either level.
        int reasons = Logged(ef::LogKind::Error, c.logged) + Logged(ef::LogKind::Warning, c.logged);
        EXPECT_EQ(reasons, 1) << c.label << ": the log says what was wrong";
        for (const auto& line : log)  // the quoted bytes of a binary file are escaped, not copied
            EXPECT_EQ(line.text.find_first_of(std::string("\xfe\xff\x13\x00", 4)), std::string::npos)
                << c.label << ": " << line.text;
        // Stops at the first bad case, whose folder and log would otherwise be replaced by those
        // of the next.
        if (HasFailure()) return;
    }
}

// One bad member costs only itself: the money and level of a save with a broken skin
// list are the player's to keep.
TEST_F(ProgressSave, BadMembersAreRepairedAndTheRestOfTheSaveKept) {
    struct Case {
        const char* label;
        const char* members;       ///< spliced into a save with money 999 and level 2
        const char* repaired;      ///< the member each warning names
        std::string skinData;      ///< SkinData as it reads back
        // The base save below selects skin number 1, which is Skin2, so cases that damage
        // something else expect it to survive.
        SkinType skin = SkinType::Skin2;
    };
    // Keys and values pair up by position. Three keys with two values keep the first two pairs.
    // Keys 0, 7, 2 with true, true, false lose the whole pair at index 1, so 2 keeps its own false
    // and does not slide onto the value of 7.
    const Case cases[] = {
        {"unknown skin", R"("LastSelectedSkin":7)", "'LastSelectedSkin'", R"({"_keys":[],"_values":[]})", SkinType::Skin1},
        {"more keys than values", R"("SkinData":{"_keys":[0,1,2],"_values":[true,false]})", "'SkinData'",
         R"({"_keys":[0,1],"_values":[true,false]})"},
        {"more values than keys", R"("SkinData":{"_keys":[3],"_values":[true,false,true]})", "'SkinData'",
         R"({"_keys":[3],"_values":[true]})"},
        {"a key that names no skin", R"("SkinData":{"_keys":[0,7,2],"_values":[true,true,false]})", "'SkinData._keys[1]'",
         R"({"_keys":[0,2],"_values":[true,false]})"},
        {"a value of the wrong type", R"("SkinData":{"_keys":[0,2],"_values":["yes",true]})", "'SkinData._values[0]'",
         R"({"_keys":[2],"_values":[true]})"},
        {"values not a list", R"("SkinData":{"_keys":[0,2],"_values":{"a":1}})", "'SkinData._values'",
         R"({"_keys":[],"_values":[]})"},
        {"map of the wrong type", R"("SkinData":[true,true])", "'SkinData'", R"({"_keys":[],"_values":[]})"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // The "unknown skin" case puts a second LastSelectedSkin after the one written here; the
        // JSON parser keeps the later of two equal names, so the record sees 7.
        const std::string original =
            std::string(R"({"PastMoneyCount":999,"LastLevel":2,"Vibrate":false,"LastSelectedSkin":1,)") + c.members +
            R"(,"_currencies":{"_keys":[0],"_values":[999]},"_currentVersion":0.103})";
        WriteFile(ProgressPath(), original);
        ProgressObserver* record = StartWithSimulator(50);
        ASSERT_NE(record, nullptr) << c.label;
        EXPECT_EQ(record->MoneyCount(), 999) << c.label;
        EXPECT_EQ(record->LastLevel, 2) << c.label;
        EXPECT_FALSE(record->Vibrate) << c.label;
        EXPECT_EQ(record->LastSelectedSkin, c.skin) << c.label;
        // The map is compared in its written form, which checks the order of the entries along
        // with their contents.
        ef::WriteContext ctx;
        EXPECT_EQ(ef::FieldCodec<decltype(record->SkinData)>::Write(record->SkinData, ctx),
                  nlohmann::json::parse(c.skinData))
            << c.label;
        // An empty part matches any warning, so this counts all of them; together with the next
        // check it proves that the single warning is the one naming the member.
        EXPECT_EQ(Logged(ef::LogKind::Warning, ""), 1) << c.label << ": one warning per repaired member";
        EXPECT_EQ(Logged(ef::LogKind::Warning, c.repaired), 1) << c.label << ": the warning names the member";
        EXPECT_EQ(Logged(ef::LogKind::Info, "Progress has been loaded"), 1) << c.label;
        EXPECT_FALSE(AnyErrors()) << c.label;
        // A repaired save is copied and not moved: the file and its .bak both hold the original
        // until Save() puts the repaired record in the file.
        EXPECT_EQ(ReadFile(ProgressPath() + ".bak"), original) << c.label << ": the save as it was is kept";
        EXPECT_EQ(ReadFile(ProgressPath()), original) << c.label << ": reading alone writes nothing";
        ASSERT_TRUE(ProgressObserver::Save());
        EXPECT_EQ(ProgressObserver::FromJson(nlohmann::json::parse(ReadFile(ProgressPath())))->ToJson(), record->ToJson())
            << c.label << ": the next save writes the repaired record";
        if (HasFailure()) return;
    }
}

TEST_F(ProgressSave, ScalarsOfTheWrongTypeOrRangeTakeTheirDefaults) {
    // 1e300 is beyond a float, 99999999999 beyond an int and -3 names no skin; the others have the
    // wrong JSON type. Vibrate defaults to true, so "no" reads back as true and not as false.
    const std::string original =
        R"({"PastMoneyCount":1e300,"LastLevel":"three","Vibrate":"no","MaxLenthTutorialCompleted":[true],)"
        R"("LastSelectedSkin":-3,"_currencies":{"_keys":[0],"_values":[99999999999]},"_currentVersion":0.103})";
    WriteFile(ProgressPath(), original);
    ProgressObserver* record = StartWithSimulator(50);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->PastMoneyCount, 0);
    EXPECT_EQ(record->LastLevel, 1);
    EXPECT_TRUE(record->Vibrate);
    EXPECT_FALSE(record->MaxLenthTutorialCompleted);
    EXPECT_EQ(record->LastSelectedSkin, SkinType::Skin1);
    EXPECT_EQ(record->MoneyCount(), 0) << "money that does not fit starts at 0 rather than failing every lookup";
    for (const char* member : {"'PastMoneyCount'", "'LastLevel'", "'Vibrate'", "'MaxLenthTutorialCompleted'",
                               "'LastSelectedSkin'", "'_currencies._values[0]'"})
        EXPECT_EQ(Logged(ef::LogKind::Warning, member), 1) << member;
    // Six bad members give six lines, so the dropped money value and the Money entry missing
    // because of it must share one: both texts are found, and the total is still 6.
    EXPECT_EQ(Logged(ef::LogKind::Warning, ""), 6) << "one warning per member, the missing Money entry included";
    EXPECT_EQ(Logged(ef::LogKind::Warning, "no Money entry"), 1);
    EXPECT_EQ(ReadFile(ProgressPath() + ".bak"), original);
}

TEST_F(ProgressSave, AFloodOfBadElementsNamesAFewAndCountsTheRest) {
    std::string keys;
    // The keys run from 100 to 5099, none of which names a skin.
    for (int i = 0; i < 5000; ++i) keys += (i ? "," : "") + std::to_string(100 + i);
    WriteFile(ProgressPath(), R"({"SkinData":{"_keys":[)" + keys + R"(],"_values":[]},"_currentVersion":0.103})");
    StartWithSimulator(50);
    // The closing quote is left out on purpose, so that names with an index behind them, such as
    // 'SkinData._keys[0]', match too.
    ASSERT_EQ(Logged(ef::LogKind::Warning, "'SkinData"), 1);
    for (const auto& line : log)
        if (line.text.find("'SkinData") != std::string::npos) {
            EXPECT_LT(line.text.size(), 1000u) << line.text;
            // 5000 bad keys less the 4997 counted here leave three that are named one by one,
            // which keeps the line below 1000 characters.
            EXPECT_NE(line.text.find("4997 more _keys that do not read"), std::string::npos) << line.text;
        }
}

TEST_F(ProgressSave, OversizedSaveIsSetAsideWithoutReadingIt) {
    // 50 MB: a hundred thousand times larger than any save of this game.
    {
        // The enclosing block closes the stream, so the whole file is written before the game
        // starts on it.
        std::ofstream out(ProgressPath(), std::ios::binary);
        std::string block(1 << 20, ' ');
        // Opens like a JSON object, so the first byte gives no reason to refuse it.
        block.front() = '{';
        for (int i = 0; i < 50; ++i) out << block;
    }
    StartWithSimulator(50);
    EXPECT_EQ(ReadFile(ProgressPath()), FreshSave(50));
    // 50 << 20 is 52428800 bytes: the file was set aside whole, not cut to a limit.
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
    // 50 - 80 is -30; adding INT_MAX gives INT_MAX - 30, which still fits; the second addition
    // would overflow and stops at INT_MAX. The event carries the stored balance, not the amount
    // asked for.
    EXPECT_EQ(raised, (std::vector<int>{-30, INT_MAX - 30, INT_MAX}));
}

// A purchase reaches the file whole: the skin and its price together, or neither.
TEST_F(ProgressSave, ChangesMadeAsOneAreSavedOnceOrNotAtAll) {
    ProgressObserver* record = StartWithSimulator(100);
    const std::string before = ReadFile(ProgressPath());
    std::vector<int> raised;
    record->MoneyCountChanged().Subscribe({[&](int money) { raised.push_back(money); }});

    bool saved = ProgressObserver::ChangeAndSave([&](ProgressObserver& progress) {
        progress.AddCurrency(CurrencyType::Money, -60);
        // True does not mean written here: the file still holds `before`, and the outcome of the
        // write is what ChangeAndSave returns.
        EXPECT_TRUE(ProgressObserver::Save());  // a listener's save waits for the whole change
        EXPECT_EQ(ReadFile(ProgressPath()), before) << "nothing is written half-way";
        progress.SkinData.Add(SkinType::Skin3, true);
        progress.LastSelectedSkin = SkinType::Skin3;
    });
    EXPECT_TRUE(saved);
    // 100 - 60 = 40. The event is held back with the save, so a listener does not act on a
    // purchase that is half made.
    EXPECT_EQ(raised, std::vector<int>{40}) << "the wallet hears the final amount once";
    auto written = nlohmann::json::parse(ReadFile(ProgressPath()));
    EXPECT_EQ(written["_currencies"]["_values"][0], 40);
    EXPECT_EQ(written["SkinData"], nlohmann::json::parse(R"({"_keys":[2],"_values":[true]})"));
    EXPECT_EQ(written["LastSelectedSkin"], 2);

    // A change that fails half-way leaves the record and the file as they were.
    const std::string afterPurchase = ReadFile(ProgressPath());
    saved = ProgressObserver::ChangeAndSave([&](ProgressObserver& progress) {
        progress.AddCurrency(CurrencyType::Money, -30);
        // Unlike std::map, this map does not insert a missing key. By the time it throws, the 30
        // has already been taken, so there is something to roll back.
        progress.SkinData[SkinType::Skin5] = true;  // not in the map: throws
    });
    EXPECT_FALSE(saved);
    // The balance is 40 again and not 10, read through the pointer taken before the change: the
    // rollback restores the same record object instead of putting another in its place. No
    // listener hears of the 10 either.
    EXPECT_EQ(record->MoneyCount(), 40);
    EXPECT_FALSE(record->SkinData.ContainsKey(SkinType::Skin5));
    EXPECT_EQ(ReadFile(ProgressPath()), afterPurchase);
    EXPECT_EQ(raised, std::vector<int>{40});
    EXPECT_EQ(Logged(ef::LogKind::Error, "Progress change not made"), 1);
}

TEST_F(ProgressSave, ASecondRecordIsRefused) {
    StartWithSimulator();
    // A try block instead of EXPECT_THROW, because the text is checked as well, letter for letter
    // as the code spells it.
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
    // 0.1f is not exactly 0.1: widened to a double it would print as 0.10000000149011612. The last
    // check wants the short form in the file, and the one before it wants the same float back.
    record->PastMoneyCount = 0.1f;
    record->Vibrate = false;
    record->LastSelectedSkin = SkinType::Skin5;
    record->SkinData.Add(SkinType::Skin5, true);
    record->SkinData.Add(SkinType::Skin2, false);
    ASSERT_TRUE(ProgressObserver::Save());
    const std::string written = ReadFile(ProgressPath());

    // FromJson builds a separate record beside the running one, where CreateProgressObserver would
    // throw.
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
    // The block runs in a child process, since giving up the override of permissions cannot be
    // undone. Failures recorded there would not reach this process, so the checks are folded into
    // one bool and returned as the exit code.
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
    // Checked by the parent after the child has ended, so this is what really stayed on disk.
    EXPECT_EQ(ReadFile(ProgressPath()), saved);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath() + ".tmp"));

    // A broken save in a folder that refuses the rename is not overwritten either.
    ::chmod(dataDir.c_str(), 0755);
    ::chmod(ProgressPath().c_str(), 0644);
    // The file was made writable for this line; the folder is closed again before the child
    // starts, so the rename to .bak is what gets refused.
    WriteFile(ProgressPath(), "{broken");
    ::chmod(dataDir.c_str(), 0555);
    // The game still starts, with a fresh record at level 1, but Save() must go on failing: the
    // broken bytes have no copy, and a write would destroy the last trace of the player's
    // progress.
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
    // The fixed seed repeats the same pauses on each run; where in a save the kill lands still
    // depends on the machine.
    std::mt19937 rng(20240601);
    for (int round = 0; round < 40; ++round) {
        // Forked directly, with no progress instance made in the child: it writes its own record
        // straight through ProgressFile, so the file layer alone is under test.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto record = ProgressObserver::MakeFresh(0);
            std::string error;
            // Has no exit, so the child ends by the kill and cannot run on into the parent's
            // checks below.
            for (int i = 0;; ++i) {
                // Save i = 7, for example, holds LastLevel 8 and 7 % 5 = 2 skins, so a file mixed
                // from two saves would most likely break that relation even if it parsed.
                VaryRecord(*record, i);
                game::ProgressFile::WriteAtomic(ProgressPath(), record->ToJson().dump(), error);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(500, 25000)(rng));
        ::kill(child, SIGKILL);
        // The child is waited for before the file is read, so nothing can be replacing it
        // meanwhile.
        int status = 0;
        ::waitpid(child, &status, 0);
        // The folder is kept between rounds, so once one rename has succeeded each later round
        // finds a file to check.
        if (!std::filesystem::exists(ProgressPath())) continue;  // killed before the first rename
        const std::string text = ReadFile(ProgressPath());
        // The last argument turns exceptions off: broken text gives a discarded value, and the
        // check below can report the round and the text.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "round " << round << ": " << text;
        auto record = ProgressObserver::FromJson(parsed);
        EXPECT_EQ(record->SkinData.Count(), (record->LastLevel - 1) % 5) << text;
    }
}

}  // namespace
