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
    /// Parses `text`; a syntax fault throws DataError("<where>:<line>:<column>: ...").
    /// `callback`, when given, sees each value as it is parsed (nlohmann's parser
    /// callback: return false to drop the value); what it throws passes through.
    static nlohmann::json Parse(const std::string& text, const std::string& where,
                                const nlohmann::json::parser_callback_t& callback = nullptr);
    /// The file's bytes; throws DataError when it cannot be read.
    static std::string ReadText(const std::string& path, size_t maxBytes = 64u << 20);
};

}  // namespace ef
