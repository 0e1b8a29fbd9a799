/*
 * Holds the run's one current progress record and moves it between memory and the save file.
 * Loading takes the data folder's lock first, then reads, parses and repairs the file; when that
 * fails, the old file is set aside and a fresh record is saved in its place. Saving pulls the
 * switches from the settings asset into the record, then replaces the file unless another copy
 * owns the folder or an unusable save could not be moved. A group of changes runs against a
 * snapshot, with saves and money events held back until the outermost group ends. The lock result,
 * the refusal reason and the nesting depth sit in one shared state beside the record, so they are
 * reset together.
 */
#include "game/game_controller/ProgressObserver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/StateDump.h"
#include "game/game_controller/DataFolderLock.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/ProgressBehaviour.h"
#include "game/game_controller/ProgressFile.h"
#include "game/game_controller/ProgressReader.h"
#include "game/game_controller/ProgressSimulator.h"

namespace game {

namespace {
struct CurrentState {
    std::shared_ptr<ProgressObserver> record;
    /// Set when an unusable save could not be set aside: this run must not write over it.
    std::string overwriteRefused;
    DataFolderLock lock;
    bool lockTried = false;
    /// Another copy of the game owns the data folder: this run never writes to it.
    bool otherCopy = false;
    /// ChangeAndSave calls under way; while above 0, saves and money events wait.
    int changeDepth = 0;

    void Reset() {
        record.reset();
        overwriteRefused.clear();
        lock.Release();
        lockTried = false;
        otherCopy = false;
        changeDepth = 0;
    }
};
// A function-local static is built on first use, so the state exists whichever caller comes first.
CurrentState& Current() {
    static CurrentState state;
    return state;
}

// The shortest text that reads back as the same float: 0.103, not 0.10300000011920929.
std::string ShortestText(float f) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    return std::string(buffer, end);
}

// Floats are written in their shortest form, and whole values as integers (0, not 0.0).
nlohmann::ordered_json FloatJson(float f) {
    // JSON has no NaN or infinity, so NaN becomes 0 and the infinities become the largest and
    // lowest float.
    if (std::isnan(f)) return 0;
    if (std::isinf(f)) f = f > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    // The bound keeps the cast to int64_t in range, which would otherwise be undefined. 50.0f is
    // written as 50; a larger whole value falls through to the line below.
    if (std::floor(f) == f && std::fabs(f) < 9.0e15f) return static_cast<int64_t>(f);
    // Widening 0.103f straight to double would put 0.10300000011920929 in the file. Going through
    // its shortest text gives the double nearest 0.103, which prints as 0.103.
    return std::strtod(ShortestText(f).c_str(), nullptr);
}

template <class V>
nlohmann::ordered_json MemberJson(const V& value) {
    ef::WriteContext ctx;
    return nlohmann::ordered_json(ef::FieldCodec<V>::Write(value, ctx));
}

// A parse error quotes the bytes it stopped at; from a binary file those are not text.
// Control characters and bytes that are not valid UTF-8 go to the log (and the on-screen
// log mirroring it) as \xNN; valid UTF-8, a Cyrillic folder name say, stays as it is.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte gives the length, and 0 means it cannot start a sequence. C0 and C1 are left
    // out because they could only begin overlong forms, and F5 upwards would pass U+10FFFF. For
    // the bytes D0 96 the result is 2; for D0 at the very end of the text it is 0.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += text[i++];
        } else if (size_t n = c >= 0x80 ? Utf8SequenceLength(text, i) : 0) {
            out.append(text, i, n);
            i += n;
        } else {
            // Room for the backslash, the x, two hex digits and the terminator. One byte is
            // consumed here, so the byte after a broken lead is judged afresh.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            ++i;
        }
    }
    return out;
}

// The record exactly as the next save would write it.
nlohmann::json DumpProgress() {
    ProgressObserver* record = ProgressObserver::Instance();
    if (!record) return nullptr;
    nlohmann::ordered_json j = record->ToJson();
    // This and the switches below repeat what Save does to the record before writing, but on the
    // JSON copy, so taking a dump changes no progress.
    if (record->LastLevel == 0) j["LastLevel"] = 1;
    if (GameSettingsScriptable* settings = GameSettings::Settings()) {
        j["Vibrate"] = settings->Vibrate;
        j["Sound"] = settings->Sound;
    }
    return nlohmann::json(j);
}
const ef::StateDumpSection progressSection("progress", DumpProgress);
}  // namespace

// The sum is formed in long long, so 2147483647 + 1 is clamped back to 2147483647 instead of
// overflowing an int. The event is held back only for the current record inside ChangeAndSave; a
// change to another record at that time still raises its own.
void ProgressObserver::AddCurrency(CurrencyType type, int count) {
    auto&& value = _currencies[type];
    long long sum = static_cast<long long>(value) + count;
    int next = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    value = next;
    const bool held = Current().changeDepth > 0 && Current().record.get() == this;
    if (type == CurrencyType::Money && !held) _moneyCountChanged.Invoke(next);
}

// ChangeAndSave takes its snapshot and rolls back through this list. A new saved member has to be
// added here as well, or a failed change would leave it altered.
void ProgressObserver::CopySavedMembers(const ProgressObserver& from) {
    PastMoneyCount = from.PastMoneyCount;
    LastLevel = from.LastLevel;
    Vibrate = from.Vibrate;
    Sound = from.Sound;
    MaxLenthTutorialCompleted = from.MaxLenthTutorialCompleted;
    LastSelectedSkin = from.LastSelectedSkin;
    SkinData = from.SkinData;
    _currencies = from._currencies;
    _currentVersion = from._currentVersion;
}

bool ProgressObserver::ChangeAndSave(const std::function<void(ProgressObserver&)>& change) {
    auto& state = Current();
    if (!state.record) state.record = MakeFresh(StartMoney());
    // This second owner keeps the record alive until the function returns, even if the callback or
    // a money listener drops the current one.
    const std::shared_ptr<ProgressObserver> record = state.record;
    // Each nesting level takes its own snapshot. A nested change that throws undoes just its own
    // edits and returns false, and the outer change carries on from there.
    ProgressObserver before;
    before.CopySavedMembers(*record);
    ++state.changeDepth;
    try {
        change(*record);
    } catch (const std::exception& e) {
        --state.changeDepth;
        record->CopySavedMembers(before);
        ef::Log::Error(std::string("Progress change not made, the record stays as it was: ") + e.what());
        return false;
    }
    // A nested call returns true before anything is on disk; whether the write worked is known
    // only to the outermost caller.
    if (--state.changeDepth > 0) return true;  // the outermost change writes it
    const bool saved = Save();
    auto money = [](const ProgressObserver& r) -> std::optional<int> {
        if (!r._currencies.ContainsKey(CurrencyType::Money)) return std::nullopt;
        return r._currencies[CurrencyType::Money];
    };
    // Amounts are compared across the whole change, so 50 to 30 and back to 50 raises nothing,
    // while a Money entry that did not exist before counts as changed. The event follows the save,
    // and is raised even if that failed, because the amount in memory has changed.
    if (std::optional<int> now = money(*record); now && now != money(before)) record->_moneyCountChanged.Invoke(*now);
    return saved;
}

void ProgressObserver::UpdateSettings() {
    if (GameSettingsScriptable* settings = GameSettings::Settings()) {
        settings->Vibrate = Vibrate;
        settings->Sound = Sound;
    }
}

// Save calls this each time it gets past the nesting check, so the settings asset wins: a switch
// changed only on the record is overwritten at the next save when an asset is present.
void ProgressObserver::SaveSettings() {
    if (GameSettingsScriptable* settings = GameSettings::Settings()) {
        Vibrate = settings->Vibrate;
        Sound = settings->Sound;
    }
}

// ordered_json keeps insertion order, so the order of these statements is the member order in the
// file.
nlohmann::ordered_json ProgressObserver::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["PastMoneyCount"] = FloatJson(PastMoneyCount);
    j["LastLevel"] = LastLevel;
    j["Vibrate"] = Vibrate;
    j["Sound"] = Sound;
    j["MaxLenthTutorialCompleted"] = MaxLenthTutorialCompleted;
    j["LastSelectedSkin"] = MemberJson(LastSelectedSkin);
    j["SkinData"] = MemberJson(SkinData);
    j["_currencies"] = MemberJson(_currencies);
    j["_currentVersion"] = FloatJson(_currentVersion);
    return j;
}

std::shared_ptr<ProgressObserver> ProgressObserver::FromJson(const nlohmann::json& j, std::vector<std::string>* repairs) {
    ProgressReader::Result read = ProgressReader::Read(j);
    const float version = read.record->_currentVersion;
    // A record left at the default version 0 counts as older too, while a newer format is
    // accepted. Load recognises this case by the message's first words, "New version", so the two
    // must change together.
    if (version < _lastVersion)
        throw ef::DataError("New version: the file is of format " + ShortestText(version) + ", older than " +
                            ShortestText(_lastVersion));
    if (repairs) *repairs = std::move(read.repairs);
    return std::move(read.record);
}

std::shared_ptr<ProgressObserver> ProgressObserver::MakeFresh(int startMoney) {
    auto record = std::make_shared<ProgressObserver>();
    record->_currentVersion = _lastVersion;
    record->LastLevel = 1;
    record->Vibrate = true;
    record->Sound = true;
    record->_currencies.Add(CurrencyType::Money, startMoney);
    return record;
}

ProgressObserver* ProgressObserver::Instance() { return Current().record.get(); }

void ProgressObserver::CreateProgressObserver() {
    // Checked before Load, which can itself make a record current by way of Save.
    if (Current().record) throw std::logic_error("Progress observer alredy initialized.");
    Current().record = Load();
}

// A record that loads is returned without being made current; the caller does that. On the other
// path Save installs a fresh record if none is current, and that one is returned.
std::shared_ptr<ProgressObserver> ProgressObserver::Load() {
    TakeDataFolder();
    const std::string path = FilePath();
    std::string problem;
    bool older = false;
    try {
        if (std::optional<std::string> bytes = ProgressFile::ReadBytes(path)) {
            std::vector<std::string> repairs;
            auto record = FromJson(ProgressFile::Parse(*bytes, path), &repairs);
            ReportRepairs(path, *bytes, repairs);
            ef::Log::Info("Progress has been loaded");
            return record;
        }
    } catch (const ef::DataError& e) {
        std::string what = Printable(e.what());
        older = what.rfind("New version", 0) == 0;
        // Some errors already begin with the path and others, such as the format error, do not;
        // the test keeps it from appearing twice.
        problem = what.rfind(path, 0) == 0 ? what : path + ": " + what;
    } catch (const std::exception& e) {
        problem = path + ": cannot be read (" + Printable(e.what()) + ")";
    }
    // Must come before Save: it either moves the old file away or records the refusal that stops
    // Save from overwriting it. An empty problem means there was no file.
    if (!problem.empty()) SetAside(path, problem, older);
    Save();
    ef::Log::Info("New Progress was created");
    return Current().record;
}

bool ProgressObserver::Save() {
    TakeDataFolder();
    auto& state = Current();
    if (state.changeDepth > 0) return true;  // ChangeAndSave writes once, at its end
    if (!state.record) state.record = MakeFresh(StartMoney());
    ProgressObserver& record = *state.record;
    // These adjustments come before the refusals below, so the record in memory is brought up to
    // date even when nothing can be written.
    if (record.LastLevel == 0) record.LastLevel = 1;
    record.SaveSettings();
    if (state.otherCopy) return false;  // said once, when the folder was found in use
    const std::string path = FilePath();
    if (!state.overwriteRefused.empty()) {
        ef::Log::Error("Progress not saved: " + path + " holds an unusable save that this run must not overwrite (" +
                       state.overwriteRefused + "); move it away to save again");
        return false;
    }
    std::string error;
    if (!ProgressFile::WriteAtomic(path, record.ToJson().dump(), error)) {
        ef::Log::Error("Progress could not be saved: " + error);
        return false;
    }
    return true;
}

void ProgressObserver::TakeDataFolder() {
    auto& state = Current();
    if (state.lockTried) return;
    // Set before the attempt, so whatever the outcome, the lock is tried and its warning logged
    // once until Reset.
    state.lockTried = true;
    std::string detail;
    switch (state.lock.TryAcquire(ef::Paths::DataFile(_lockFileName), detail)) {
        case DataFolderLock::Result::Held:
            // Nobody else writes here now: temporary files lying about are a killed save's.
            ProgressFile::RemoveStaleTemporaries(FilePath());
            // Backups of repaired saves are also written through a temporary file, with a prefix
            // of their own.
            ProgressFile::RemoveStaleTemporaries(ProgressFile::BackupPath(FilePath()));
            break;
        case DataFolderLock::Result::HeldByAnother:
            state.otherCopy = true;
            ef::Log::Warning("The data folder " + ef::Paths::PersistentDataPath() + " is in use by " + detail +
                             ": this copy plays on but does not save its progress");
            break;
        case DataFolderLock::Result::Unavailable:
            ef::Log::Warning("The data folder cannot be locked (" + detail +
                             "): saves go ahead, but a second copy of the game on this folder would not be noticed");
            break;
    }
}

void ProgressObserver::ReportRepairs(const std::string& path, const std::string& original,
                                     const std::vector<std::string>& repairs) {
    if (repairs.empty()) return;
    for (const std::string& repair : repairs) ef::Log::Warning(path + ": " + Printable(repair));
    if (Current().otherCopy) return;  // this run never writes over the file
    const std::string backup = ProgressFile::BackupPath(path);
    std::string error;
    // The original bytes are copied rather than the file renamed, so the save stays in place until
    // the next one replaces it.
    if (ProgressFile::WriteAtomic(backup, original, error))
        ef::Log::Info(path + ": the save as it was is kept as " + backup + "; the next save writes the repaired record");
    else
        ef::Log::Error(path + ": the save as it was could not be kept (" + error +
                       "); the next save writes the repaired record over it");
}

void ProgressObserver::SetAside(const std::string& path, const std::string& problem, bool older) {
    auto& state = Current();
    if (state.otherCopy) {
        ef::Log::Error(problem + "; the data folder belongs to another copy of the game, so the file stays as it is");
        return;
    }
    std::string error;
    if (ProgressFile::KeepAsBackup(path, error)) {
        std::string text = problem + "; the file was kept as " + ProgressFile::BackupPath(path) +
                           " and a new progress record replaces it";
        if (older) ef::Log::Warning(text);
        else ef::Log::Error(text);
    } else {
        // A non-empty reason doubles as the flag that Save checks; it lasts until Reset.
        state.overwriteRefused = error;
        ef::Log::Error(problem + "; it could not be set aside (" + error +
                       "), so it stays as it is and this run's progress is not saved over it");
    }
}

// Nothing is written here, so changes since the last save are lost.
void ProgressObserver::DropInstance() { Current().Reset(); }

std::string ProgressObserver::FilePath() { return ef::Paths::DataFile(_jsonPathProgress); }

// The start-up scene's owner takes precedence over the simulator. ProgressBehaviour registers
// itself before creating the record, so its amount is already available to a first-run record.
int ProgressObserver::StartMoney() {
    if (ProgressBehaviour* owner = ProgressBehaviour::Instance()) return owner->StartMoneyCount;
    if (ProgressSimulator* simulator = ProgressSimulator::Instance()) return simulator->StartMoneyCount;
    return 0;
}

}  // namespace game
