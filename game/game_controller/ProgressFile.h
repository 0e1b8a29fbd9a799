#pragma once
// The file side of the progress save: reading it whole, replacing it atomically, and
// keeping an unusable or repaired one as a backup.
//
// A save replaces the file through a temporary file of its own in the same folder:
// write, flush to disk, rename over the old file, flush the folder. The rename is
// atomic and comes after the new bytes are on disk, so a crash or power loss at any
// moment leaves either the old content or the new one under the file's name, never a
// torn mix; the folder flush makes the rename itself survive a power cut that follows
// the save. Every save picks a fresh temporary name, so two writers (a second copy of
// the game that slipped past the data folder's lock, a tool) can never rename each
// other's half-written file into place.
//
// Reading is for outside data and goes through the shared JSON reader: regular files
// only (a FIFO or a device would block or never end), at most MaxBytes, nesting
// bounded; every fault, a library exception included, is an ef::DataError naming the file.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class ProgressFile {
public:
    /// The largest save this game accepts; its own saves are a few hundred bytes.
    static constexpr size_t MaxBytes = 1u << 20;

    /// The file's bytes, or nullopt when there is no file. Throws ef::DataError naming
    /// the file when it is not a regular file, cannot be read or is larger than MaxBytes.
    static std::optional<std::string> ReadBytes(const std::string& path);
    /// `text` parsed as JSON. Throws ef::DataError naming `path` (with line and column)
    /// when it is not JSON or is nested too deep; no library error escapes.
    static nlohmann::json Parse(const std::string& text, const std::string& path);

    /// Replaces the file's content with `text`, atomically and durably. False (with
    /// `error` set and the old file untouched) when it cannot.
    static bool WriteAtomic(const std::string& path, const std::string& text, std::string& error);
    /// Renames the file to BackupPath(path), replacing an older backup. False with `error`.
    static bool KeepAsBackup(const std::string& path, std::string& error);
    /// Removes temporary files that a save killed half-way left next to `path`. Only
    /// the holder of the data folder's lock may call it: nobody else is saving then.
    static void RemoveStaleTemporaries(const std::string& path);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    /// Temporary files are named TemporaryPrefix(path) followed by six random characters.
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp."; }
};

}  // namespace game
