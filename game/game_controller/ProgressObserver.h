#pragma once
// The player's progress: the level to continue from, money, owned skins, the chosen
// skin, the vibration and sound switches and one tutorial flag. One record per run (Instance),
// saved whole as JSON to "_Progress.json" in the persistent data folder:
//
//   {"PastMoneyCount":0,"LastLevel":1,"Vibrate":true,"Sound":true,
//    "MaxLenthTutorialCompleted":false,"LastSelectedSkin":0,"SkinData":{"_keys":[],"_values":[]},
//    "_currencies":{"_keys":[0],"_values":[50]},"_currentVersion":0.103}
//
// Members in that order; enumerations as integers. "Sound" came later than the rest:
// saves written before it have none and read as sound on. Reading accepts any JSON number,
// ignores members it does not know and leaves missing ones at their defaults. A member
// that does not read is repaired and the rest kept (ProgressReader): each repair is
// logged as a warning, and the file as it was is copied to "_Progress.json.bak" before
// anything writes over it. A file that cannot be used at all (unreadable, not JSON, an
// older format) is moved to "_Progress.json.bak" and replaced by a fresh record.
//
// One running copy of the game owns the data folder (DataFolderLock, taken by the first
// Load or Save of a run). A second copy on the same folder plays from the save it finds
// but never writes to the folder, and says so once. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/Handlers.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/CurrencyType.h"
#include "game/game_controller/SkinType.h"

namespace game {

class ProgressObserver {
public:
    /// Construction defaults: Vibrate and Sound on, both maps empty, everything else 0 or false.
    ProgressObserver() = default;

    // --- Saved, in file order ---
    float PastMoneyCount = 0;                ///< the money the wallet last showed
    int LastLevel = 0;                       ///< the level to continue from; never 0 in a saved file
    bool Vibrate = true;                     ///< haptics switched on
    bool Sound = true;                       ///< sound effects switched on
    bool MaxLenthTutorialCompleted = false;  ///< the reverse-button hint has been shown
    game::SkinType LastSelectedSkin = game::SkinType::Skin1;
    SerializableDictionary<game::SkinType, bool> SkinData;  ///< per skin: owned

    /// Raised with the new amount whenever money changes.
    IntHandler::Access& MoneyCountChanged() { return _moneyCountChanged; }

    /// The Money entry. Throws std::out_of_range when the record has none.
    int MoneyCount() const { return _currencies[CurrencyType::Money]; }
    /// Adds `count` (negative: subtracts; money may go below 0). The entry must exist
    /// (std::out_of_range otherwise). Saturates at the int limits instead of wrapping.
    void AddCurrency(CurrencyType type, int count);
    const SerializableDictionary<CurrencyType, int>& Currencies() const { return _currencies; }
    float CurrentVersion() const { return _currentVersion; }

    /// Settings asset's Vibrate and Sound = this record's.
    void UpdateSettings();
    /// This record's Vibrate and Sound = the settings asset's (no file is written).
    void SaveSettings();

    /// The record as the save file holds it.
    nlohmann::ordered_json ToJson() const;
    /// Reads a parsed save, repairing members that do not read (one line per repaired
    /// member goes to `repairs` when given). Throws ef::DataError when `j` is not an
    /// object or is of an older format ("New version: ...").
    static std::shared_ptr<ProgressObserver> FromJson(const nlohmann::json& j,
                                                      std::vector<std::string>* repairs = nullptr);
    /// A record for a first run: current format, level 1, `startMoney` money.
    static std::shared_ptr<ProgressObserver> MakeFresh(int startMoney);

    // --- The current record ---
    static ProgressObserver* Instance();
    /// Makes the current record at start (Load()). Throws std::logic_error
    /// ("Progress observer alredy initialized.") when one exists.
    static void CreateProgressObserver();
    /// Reads the save file. A missing or unusable file gives a fresh record, made
    /// current and written (Save()). A file that loads is left exactly as it is.
    static std::shared_ptr<ProgressObserver> Load();
    /// Writes the current record, making a fresh one first when there is none. False
    /// when the file could not be written (logged; the record stays in memory) or when
    /// another copy of the game owns the data folder.
    static bool Save();
    /// Makes several changes to the current record as one (a purchase: money and skin
    /// together; a reward): `change` runs on the record (made first when there is
    /// none) with saves held back, then the record is written once, so the file gets
    /// all of the changes or none. MoneyCountChanged is raised once afterwards, with
    /// the final amount, when the money changed. When `change` throws, the record is
    /// put back as it was, nothing is written or raised, the error is logged and the
    /// result is false; otherwise it is Save()'s. A Save() called inside `change`
    /// (or a nested ChangeAndSave) joins the one at the end.
    static bool ChangeAndSave(const std::function<void(ProgressObserver&)>& change);
    /// Forgets the current record and lets go of the data folder (tools and tests that
    /// start a new run in-process).
    static void DropInstance();

    /// The save file's path in the persistent data folder.
    static std::string FilePath();
    static constexpr float FormatVersion() { return _lastVersion; }

private:
    friend class ProgressReader;

    static constexpr float _lastVersion = 0.103f;
    static constexpr const char* _jsonPathProgress = "_Progress.json";
    static constexpr const char* _lockFileName = "_DataFolder.lock";

    static int StartMoney();
    /// Copies the saved members of `from` (not the subscribers of MoneyCountChanged).
    void CopySavedMembers(const ProgressObserver& from);
    /// Takes the data folder's lock, once per run (see DataFolderLock).
    static void TakeDataFolder();
    /// Logs each repair of a save that loaded, and keeps its bytes as the backup.
    static void ReportRepairs(const std::string& path, const std::string& original,
                              const std::vector<std::string>& repairs);
    /// Moves an unusable save out of the way of the fresh record (or says why not); an
    /// `older` format is expected after an update and only warned about.
    static void SetAside(const std::string& path, const std::string& problem, bool older);

    SerializableDictionary<CurrencyType, int> _currencies;  ///< saved
    float _currentVersion = 0;                              ///< saved: format of this record
    IntHandler _moneyCountChanged;
};

}  // namespace game
