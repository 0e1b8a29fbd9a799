#pragma once
// The lock that makes one running copy of the game the only writer of its data folder.
//
// An advisory lock (flock) on a lock file inside the folder, taken without waiting and
// held for as long as this object lives. The operating system drops it when the
// process ends, crash and kill included, so a stale lock cannot outlive its holder and
// there is nothing to clean up. flock locks belong to the open file, so a second
// attempt is refused even from the same process (tests rely on that); the descriptor is
// closed on exec, so programs the game starts do not inherit the lock.
#include <string>

namespace game {

class DataFolderLock {
public:
    enum class Result {
        Held,           ///< this object holds the lock
        HeldByAnother,  ///< another copy of the game holds it
        Unavailable,    ///< no lock could be had (read-only folder, no lock support)
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries once to take the lock on the file `lockPath` (created when missing).
    /// `detail` says why on HeldByAnother (the holder's process id when known) and
    /// on Unavailable (the system's reason).
    Result TryAcquire(const std::string& lockPath, std::string& detail);
    bool IsHeld() const { return _fd >= 0; }
    void Release();

private:
    int _fd = -1;
};

}  // namespace game
