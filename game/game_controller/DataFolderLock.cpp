#include "game/game_controller/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace game {

namespace {

/// The holder writes its process id into the lock file, so the copy that is refused can
/// say which process to look for. Only a number is trusted from the file.
std::string HolderText(int fd) {
    char buffer[24] = {};
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return "another copy of the game";
    size_t digits = std::strspn(buffer, "0123456789");
    if (digits == 0 || digits > 10) return "another copy of the game";
    return "another copy of the game (process " + std::string(buffer, digits) + ")";
}

void WriteHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    // Only a courtesy to the copy that is refused: the lock holds without it.
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

DataFolderLock::Result DataFolderLock::TryAcquire(const std::string& lockPath, std::string& detail) {
    Release();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // flock needs no write access
    if (fd < 0) {
        detail = lockPath + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int reason = errno;
        detail = reason == EWOULDBLOCK ? HolderText(fd) : lockPath + ": " + std::strerror(reason);
        ::close(fd);
        return reason == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
    }
    _fd = fd;
    WriteHolder(fd);
    return Result::Held;
}

void DataFolderLock::Release() {
    if (_fd < 0) return;
    ::close(_fd);  // closing the only descriptor of the open file drops the lock
    _fd = -1;
}

}  // namespace game
