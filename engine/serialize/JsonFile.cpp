#include "engine/serialize/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/DataError.h"

namespace ef {

namespace {

/// Closes a file descriptor when it goes out of scope.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

std::string JsonFile::LineAndColumn(const std::string& text, size_t offset) {
    size_t end = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

size_t JsonFile::FindTooDeep(const std::string& text, int maxNesting) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string::npos;
}

std::string JsonFile::ReadText(const std::string& path, size_t maxBytes) {
    // Opened without blocking, then checked on the descriptor itself: a FIFO swapped in
    // after a check by name could otherwise still stall the open or the read.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) throw DataError(path + ": cannot be opened (" + ErrnoText() + ")");
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw DataError(path + ": cannot be read (" + ErrnoText() + ")");
    if (!S_ISREG(info.st_mode)) throw DataError(path + ": not a regular file");
    auto size = static_cast<unsigned long long>(info.st_size);
    if (size > maxBytes)
        throw DataError(path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                        " accepted");
    std::string text(static_cast<size_t>(size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::read(file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw DataError(path + ": cannot be read (" + ErrnoText() + ")");
        if (n == 0) break;  // the file shrank while it was read: keep what is there
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return text;
}

nlohmann::json JsonFile::Read(const std::string& path, size_t maxBytes) {
    return Parse(ReadText(path, maxBytes), path);
}

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& where,
                               const nlohmann::json::parser_callback_t& callback) {
    if (size_t deep = FindTooDeep(text); deep != std::string::npos)
        throw DataError(where + ":" + LineAndColumn(text, deep) + ": lists and objects nested more than " +
                        std::to_string(MaxNesting) + " deep");
    try {
        return nlohmann::json::parse(text, callback);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and points at the byte it could not take.
        throw DataError(where + ":" + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" +
                        e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") fails this way, with no position: the
        // message quotes the token, so point at its first appearance.
        std::string message = e.what();
        size_t open = message.find('\''), close = message.rfind('\'');
        size_t at = open < close ? text.find(message.substr(open + 1, close - open - 1)) : std::string::npos;
        std::string place = at == std::string::npos ? "" : ":" + LineAndColumn(text, at);
        throw DataError(where + place + ": not valid JSON (" + message + ")");
    }
}

}  // namespace ef
