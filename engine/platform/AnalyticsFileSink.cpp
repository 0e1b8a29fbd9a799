#include "engine/platform/AnalyticsFileSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Paths.h"

namespace ef {

bool AnalyticsFileSink::Send(const std::vector<AnalyticsEvent>& events, std::string& error) {
    std::string text;
    for (const auto& e : events) text += e.ToJson().dump() + "\n";
    std::string path = Paths::DataFile(_fileName);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // One write per batch: with O_APPEND the lines land whole at the end of the file.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = path + ": " + std::strerror(errno);
            // Drop a torn tail so the file stays one event per line.
            if (done > 0) {
                off_t end = ::lseek(fd, 0, SEEK_END);
                if (end >= static_cast<off_t>(done)) (void)::ftruncate(fd, end - static_cast<off_t>(done));
            }
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace ef
