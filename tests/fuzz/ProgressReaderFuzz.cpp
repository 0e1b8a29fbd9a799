// Fuzzing the save reader: any bytes found as "_Progress.json" must either give a record
// or fail with a DataError (the file is then replaced), and a record that needed repairs
// must come out sound: written and read back, it needs none and reads the same. Anything
// else (a crash, a sanitizer report, another exception, a hang) is a fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/DataError.h"
#include "game/game_controller/ProgressFile.h"
#include "game/game_controller/ProgressObserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<game::ProgressObserver> record;
    std::vector<std::string> repairs;
    try {
        record = game::ProgressObserver::FromJson(game::ProgressFile::Parse(bytes, "_Progress.json"), &repairs);
    } catch (const ef::DataError&) {
        return 0;
    }
    const std::string written = record->ToJson().dump();
    std::vector<std::string> again;
    auto reread = game::ProgressObserver::FromJson(game::ProgressFile::Parse(written, "_Progress.json"), &again);
    if (!again.empty() || reread->ToJson().dump() != written) std::abort();
    return 0;
}
