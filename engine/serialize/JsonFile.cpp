#include "engine/serialize/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/DataError.h"

namespace ef {

namespace {

// "line:column" of a 1-based byte offset, as a person finds it in an editor.
std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t offset = std::min<size_t>(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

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
        throw DataError(where + ":" + LineAndColumn(text, e.byte) + ": not valid JSON (" + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") fails this way, with no position: the
        // message quotes the token, so point at its first appearance.
        std::string message = e.what();
        size_t open = message.find('\''), close = message.rfind('\'');
        size_t at = open < close ? text.find(message.substr(open + 1, close - open - 1)) : std::string::npos;
        std::string place = at == std::string::npos ? "" : ":" + LineAndColumn(text, at + 1);
        throw DataError(where + place + ": not valid JSON (" + message + ")");
    }
}

}  // namespace ef
