#pragma once
// The player's progress: the level to continue from, money, owned skins, the chosen
// skin, the vibration switch and one tutorial flag. One record per run (Instance),
// saved whole as JSON to "_Progress.json" in the persistent data folder:
//
//   {"PastMoneyCount":0,"LastLevel":1,"Vibrate":true,"MaxLenthTutorialCompleted":false,
//    "LastSelectedSkin":0,"SkinData":{"_keys":[],"_values":[]},
//    "_currencies":{"_keys":[0],"_values":[50]},"_currentVersion":0.103}
//
// Members in that order; enumerations as integers. Reading accepts any JSON number,
// ignores members it does not know and leaves missing ones at their defaults. A file
// that cannot be used (unreadable, not JSON, a member of the wrong type, an older
// format) is set aside as "_Progress.json.bak" and replaced by a fresh record.
// Main thread only.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/framework/Handlers.h"
#include "game/framework/SerializableDictionary.h"
#include "game/game_controller/CurrencyType.h"
#include "game/game_controller/SkinType.h"

namespace game {

class ProgressObserver {
public:
    /// Construction defaults: Vibrate on, both maps empty, everything else 0 or false.
    ProgressObserver() = default;

    // --- Saved, in file order ---
    float PastMoneyCount = 0;                ///< the money the wallet last showed
    int LastLevel = 0;                       ///< the level to continue from; never 0 in a saved file
    bool Vibrate = true;                     ///< haptics switched on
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

    /// Settings asset's Vibrate = this record's Vibrate.
    void UpdateSettings();
    /// This record's Vibrate = the settings asset's Vibrate (no file is written).
    void SaveSettings();

    /// The record as the save file holds it.
    nlohmann::ordered_json ToJson() const;
    /// Reads a parsed save. Throws ef::DataError naming the member at fault.
    static std::shared_ptr<ProgressObserver> FromJson(const nlohmann::json& j);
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
    /// when the file could not be written (logged; the record stays in memory).
    static bool Save();
    /// Forgets the current record (tools and tests that start a new run in-process).
    static void DropInstance();

    /// The save file's path in the persistent data folder.
    static std::string FilePath();
    static constexpr float FormatVersion() { return _lastVersion; }

private:
    static constexpr float _lastVersion = 0.103f;
    static constexpr const char* _jsonPathProgress = "_Progress.json";

    static int StartMoney();

    SerializableDictionary<CurrencyType, int> _currencies;  ///< saved
    float _currentVersion = 0;                              ///< saved: format of this record
    IntHandler _moneyCountChanged;
};

}  // namespace game
