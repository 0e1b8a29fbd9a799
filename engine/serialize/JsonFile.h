#pragma once
// Reading JSON files with errors that name the file and the place of a syntax fault.
#include <string>

#include <nlohmann/json.hpp>

namespace ef {

class JsonFile {
public:
    /// Parses the whole file; throws DataError("<path>: ...") when it is missing,
    /// unreadable, larger than `maxBytes` or not JSON (with line and column).
    static nlohmann::json Read(const std::string& path, size_t maxBytes = 64u << 20);
    /// The file's bytes; throws DataError when it cannot be read.
    static std::string ReadText(const std::string& path, size_t maxBytes = 64u << 20);
};

}  // namespace ef
