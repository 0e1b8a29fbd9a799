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

/// Closes the descriptor when it goes out of scope, whichever way the reader leaves.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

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

std::string TooLarge(const std::string& path, long long size) {
    return path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(ProgressFile::MaxBytes) +
           " accepted";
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
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0 || (::fsync(dir.fd) != 0 && errno != EINVAL)) {
        error = Errno(path + ": written, but its folder " + folder + " could not be flushed to disk");
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ProgressFile::ReadBytes(const std::string& path) {
    // Non-blocking, so that a FIFO put in the save's place cannot stall the start-up;
    // the kind of file is checked on what was opened, not on the name.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw ef::DataError(Errno(path + ": cannot be read"));
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw ef::DataError(Errno(path + ": cannot be read"));
    if (!S_ISREG(st.st_mode)) throw ef::DataError(path + ": is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > MaxBytes) throw ef::DataError(TooLarge(path, st.st_size));

    std::string bytes;
    char buffer[16 * 1024];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ef::DataError(Errno(path + ": cannot be read"));
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (bytes.size() > MaxBytes) throw ef::DataError(TooLarge(path, static_cast<long long>(bytes.size())));
    }
    return bytes;
}

nlohmann::json ProgressFile::Parse(const std::string& text, const std::string& path) {
    // nlohmann's callback sees each container as it opens, with the depth it opens at
    // (0 for the outermost), before anything inside it is built.
    auto boundDepth = [&path](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MaxDepth)
            throw ef::DataError(path + ": nested deeper than " + std::to_string(MaxDepth) + " levels");
        return true;
    };
    try {
        return ef::JsonFile::Parse(text, path, boundDepth);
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
