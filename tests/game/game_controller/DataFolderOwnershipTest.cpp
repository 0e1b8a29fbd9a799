// Two copies of the game on one data folder, as a player who starts the game twice (or
// a script that starts it in a loop and kills it) meets them: the first owns the folder
// and saves, the second plays without saving and says so once, and whatever is killed
// when, the save is never left empty or broken.
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "GameControllerFixture.h"
#include "game/game_controller/DataFolderLock.h"
#include "game/game_controller/ProgressFile.h"

using namespace gctest;
using game::ProgressObserver;
using game::SkinType;

namespace {

/// A second process of the game on the same data folder, started by fork: it makes
/// its progress record (and so takes the folder) and then runs `body` until killed.
class OtherCopy {
public:
    template <class Body>
    explicit OtherCopy(Body body) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::close(ready[0]);
            ProgressObserver::DropInstance();  // a process of its own starts without a record
            ProgressObserver::CreateProgressObserver();
            [[maybe_unused]] ssize_t n = ::write(ready[1], "1", 1);
            body();
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        _started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherCopy() { Kill(); }

    bool Started() const { return _pid > 0 && _started; }
    /// Ends it the hard way, as a crash or the task killer would.
    void Kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    bool _started = false;
};

void SleepForever() {
    for (;;) ::pause();
}

/// Saves again and again, each record a different length (VaryRecord).
void SaveForever() {
    for (int i = 0;; ++i) {
        VaryRecord(*ProgressObserver::Instance(), i);
        ProgressObserver::Save();
    }
}

/// The same records written straight through the file layer, as a writer that does not
/// ask for the folder's lock would.
void WriteForeverWithoutTheLock() {
    auto record = ProgressObserver::MakeFresh(0);
    std::string error;
    for (int i = 0;; ++i) {
        VaryRecord(*record, i);
        game::ProgressFile::WriteAtomic(game::ProgressObserver::FilePath(), record->ToJson().dump(), error);
    }
}

class DataFolderOwnership : public GameControllerTest {
protected:
    /// Files of the folder other than the save, its lock and `allowed`.
    std::vector<std::string> StrayFiles(const std::string& allowed = "") const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            std::string name = entry.path().filename().string();
            if (name != "_Progress.json" && name != "_DataFolder.lock" && name != allowed) out.push_back(name);
        }
        return out;
    }
};

TEST_F(DataFolderOwnership, ASecondCopyPlaysFromTheSaveButNeverWritesAndSaysSoOnce) {
    const std::string saved = R"({"LastLevel":3,"_currencies":{"_keys":[0],"_values":[70]},"_currentVersion":0.103})";
    WriteFile(ProgressPath(), saved);
    OtherCopy first(SleepForever);
    ASSERT_TRUE(first.Started());

    ProgressObserver* record = StartWithSimulator();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LastLevel, 3);
    EXPECT_EQ(record->MoneyCount(), 70);
    record->AddCurrency(game::CurrencyType::Money, 5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ProgressObserver::Save());
    EXPECT_EQ(ReadFile(ProgressPath()), saved);
    EXPECT_EQ(Logged(ef::LogKind::Warning, "does not save its progress"), 1);
    EXPECT_EQ(Logged(ef::LogKind::Warning, ""), 1);
    EXPECT_FALSE(AnyErrors());
    EXPECT_TRUE(StrayFiles().empty());

    // Not even a broken save is moved or replaced: the folder is the other copy's.
    ProgressObserver::DropInstance();
    WriteFile(ProgressPath(), "{broken");
    record = StartWithSimulator();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LastLevel, 1);
    EXPECT_EQ(ReadFile(ProgressPath()), "{broken");
    EXPECT_TRUE(StrayFiles().empty());

    // The system lets go of a killed holder's lock: the next run owns the folder.
    first.Kill();
    ProgressObserver::DropInstance();
    WriteFile(ProgressPath(), saved);
    record = StartWithSimulator();
    record->LastLevel = 4;
    EXPECT_TRUE(ProgressObserver::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(ProgressPath()))["LastLevel"], 4);
}

TEST_F(DataFolderOwnership, TheLockIsRefusedInsideOneProcessTooAndFreedByRelease) {
    game::DataFolderLock first, second;
    std::string detail;
    const std::string path = DataPath("_DataFolder.lock");
    ASSERT_EQ(first.TryAcquire(path, detail), game::DataFolderLock::Result::Held);
    EXPECT_EQ(second.TryAcquire(path, detail), game::DataFolderLock::Result::HeldByAnother);
    EXPECT_NE(detail.find("process " + std::to_string(::getpid())), std::string::npos) << detail;
    first.Release();
    EXPECT_EQ(second.TryAcquire(path, detail), game::DataFolderLock::Result::Held);
}

TEST_F(DataFolderOwnership, ARunThatOwnsTheFolderClearsWhatKilledSavesLeftBehind) {
    WriteFile(DataPath("_Progress.json.tmp.a1B2c3"), "{\"LastLev");
    WriteFile(DataPath("_Progress.json.tmp"), "");
    WriteFile(DataPath("_Progress.json.bak.tmp.Zz9Yy8"), "{");
    WriteFile(DataPath("notes.txt"), "the player's own file");
    StartWithSimulator();
    EXPECT_EQ(StrayFiles("notes.txt"), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(DataPath("notes.txt")));
}

// Paired runs killed at random moments, as a loop of scripted starts and kills on one
// folder did before every save had a temporary file of its own: the second writer could
// rename the first one's half-written file into place.
TEST_F(DataFolderOwnership, PairedRunsKilledAtRandomNeverLeaveABrokenSave) {
    struct Case {
        const char* label;
        void (*run)();
    };
    std::mt19937 rng(20261225);
    for (const Case& c : {Case{"two games", SaveForever}, Case{"two writers without the lock", WriteForeverWithoutTheLock}}) {
        for (int round = 0; round < 25; ++round) {
            OtherCopy a(c.run), b(c.run);
            ASSERT_TRUE(a.Started() && b.Started()) << c.label;
            std::uniform_int_distribution<int> pause(200, 15000);
            ::usleep(pause(rng));
            a.Kill();
            ::usleep(pause(rng) / 4);
            b.Kill();
            const std::string text = ReadFile(ProgressPath());
            auto parsed = nlohmann::json::parse(text, nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << c.label << ", round " << round << ": '" << text << "'";
            std::vector<std::string> repairs;
            auto record = ProgressObserver::FromJson(parsed, &repairs);
            EXPECT_TRUE(repairs.empty()) << c.label << ": " << text;
            EXPECT_EQ(record->SkinData.Count(), (record->LastLevel - 1) % 5) << c.label << ": " << text;
            if (HasFailure()) return;
        }
    }
}

}  // namespace
