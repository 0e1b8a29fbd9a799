#include "game/game_controller/ProgressFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/DataError.h"
#include "engine/serialize/JsonFile.h"

namespace game {

namespace {
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/// Writes `text` to a new temporary file next to `path` and flushes it to disk; the
/// temporary file's name on success, empty (with `error`) otherwise.
std::string WriteTemporary(const std::string& path, const std::string& text, std::string& error) {
    std::string temporary = ProgressFile::TemporaryPrefix(path) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Errno(temporary + ": cannot be created");
        return {};
    }
    const char* failed = nullptr;
    if (::fchmod(fd, 0644) != 0) failed = "cannot be made readable";  // mkostemp makes it 0600
    else if (!WriteAll(fd, text)) failed = "cannot be written";
    else if (::fsync(fd) != 0) failed = "cannot be flushed to disk";
    if (failed) error = Errno(temporary + ": " + failed);
    if (::close(fd) != 0 && !failed) {
        failed = "cannot be closed";
        error = Errno(temporary + ": " + failed);
    }
    if (failed) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

/// Makes a rename inside the folder of `path` durable. Filesystems that cannot flush a
/// folder say EINVAL; on those the rename is as safe as it can be made.
bool SyncFolderOf(const std::string& path, std::string& error) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = dir >= 0 && (::fsync(dir) == 0 || errno == EINVAL);
    if (!ok) error = Errno(path + ": written, but its folder " + folder + " could not be flushed to disk");
    if (dir >= 0) ::close(dir);
    return ok;
}

}  // namespace

std::optional<std::string> ProgressFile::ReadBytes(const std::string& path) {
    // Only "there is no save" is told apart here; the shared reader checks the kind of
    // file on what it opened, and bounds the size.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    return ef::JsonFile::ReadText(path, MaxBytes);
}

nlohmann::json ProgressFile::Parse(const std::string& text, const std::string& path) {
    try {
        return ef::JsonFile::Parse(text, path);
    } catch (const ef::DataError&) {
        throw;
    } catch (const std::exception& e) {
        throw ef::DataError(path + ": cannot be parsed (" + e.what() + ")");
    }
}

bool ProgressFile::WriteAtomic(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = WriteTemporary(path, text, error);
    if (temporary.empty()) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Errno(path + ": cannot be replaced");
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(path, error);
}

bool ProgressFile::KeepAsBackup(const std::string& path, std::string& error) {
    const std::string backup = BackupPath(path);
    if (::rename(path.c_str(), backup.c_str()) != 0) {
        error = Errno(path + ": cannot be renamed to " + backup);
        return false;
    }
    return SyncFolderOf(backup, error);
}

void ProgressFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = fs::path(TemporaryPrefix(path)).filename().string();
    const std::string olderName = file.filename().string() + ".tmp";  // the fixed name of earlier builds
    std::error_code ec;
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.rfind(prefix, 0) == 0 || name == olderName) fs::remove(it->path(), ignored);
    }
}

}  // namespace game
