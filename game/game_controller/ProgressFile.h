#pragma once
// The file side of the progress save: reading it whole, replacing it atomically, and
// setting an unusable one aside.
//
// A save replaces the file through a temporary file in the same folder: write, flush to
// disk, rename over the old file. The rename is atomic and comes after the new bytes are
// on disk, so a crash or power loss at any moment leaves either the old content or the
// new one under the file's name, never a torn mix. The folder is not flushed after the
// rename: that would only decide whether a power cut just then shows the old or the new
// record, at the cost of a second journal commit per save.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class ProgressFile {
public:
    /// The largest save this game accepts; its own saves are a few hundred bytes.
    static constexpr size_t MaxBytes = 1u << 20;

    /// The file parsed as JSON, or nullopt when there is no file. Throws ef::DataError
    /// naming the file when it exists but is not a regular file, cannot be read, is too
    /// large or is not JSON (with line and column).
    static std::optional<nlohmann::json> Read(const std::string& path);
    /// Replaces the file's content with `text`, atomically. False (with `error` set and
    /// the old file untouched) when it cannot.
    static bool WriteAtomic(const std::string& path, const std::string& text, std::string& error);
    /// Renames the file to `path` + ".bak", replacing an older one. False with `error`.
    static bool KeepAsBackup(const std::string& path, std::string& error);

    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
};

}  // namespace game
