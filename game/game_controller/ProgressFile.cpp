#include "game/game_controller/ProgressFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

}  // namespace

std::optional<nlohmann::json> ProgressFile::Read(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw ef::DataError(Errno(path + ": cannot be read"));
    }
    if (!S_ISREG(st.st_mode)) throw ef::DataError(path + ": is not a regular file");
    return ef::JsonFile::Read(path, MaxBytes);
}

bool ProgressFile::WriteAtomic(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = TemporaryPath(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno(temporary + ": cannot be created");
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = Errno(temporary + ": cannot be written");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Errno(temporary + ": cannot be flushed to disk");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno(temporary + ": cannot be closed");
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Errno(path + ": cannot be replaced");
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ProgressFile::KeepAsBackup(const std::string& path, std::string& error) {
    const std::string backup = BackupPath(path);
    if (::rename(path.c_str(), backup.c_str()) != 0) {
        error = Errno(path + ": cannot be renamed to " + backup);
        return false;
    }
    return true;
}

}  // namespace game
