#include "engine/serialize/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/DataError.h"

namespace ef {

std::string JsonFile::ReadText(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path + ": cannot be opened");
    in.seekg(0, std::ios::end);
    auto size = static_cast<long long>(in.tellg());
    if (size < 0) throw DataError(path + ": cannot be read");
    if (static_cast<size_t>(size) > maxBytes)
        throw DataError(path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                        " accepted");
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (size > 0 && !in.read(text.data(), size)) throw DataError(path + ": cannot be read");
    return text;
}

nlohmann::json JsonFile::Read(const std::string& path, size_t maxBytes) {
    return Parse(ReadText(path, maxBytes), path);
}

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& where,
                               const nlohmann::json::parser_callback_t& callback) {
    try {
        return nlohmann::json::parse(text, callback);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        size_t offset = std::min<size_t>(e.byte, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw DataError(where + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not valid JSON (" +
                        e.what() + ")");
    }
}

}  // namespace ef
