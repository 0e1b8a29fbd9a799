#pragma once
// Reading JSON files with errors that name the file and the place of a fault.
//
// Every reader of outside data goes through here, so the same guards hold for scenes,
// prefabs, settings, saves and input scripts: only regular files are read (a FIFO would
// block the game, /dev/zero would never end), their size is bounded, and so is the depth
// of nesting, because copying, comparing or printing a JSON value recurses once per
// level and a hostile file thousands of levels deep would overflow the stack.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace ef {

class JsonFile {
public:
    /// Lists and objects inside one another deeper than this are refused. Real scene
    /// files stay under ten levels; the bound leaves room and keeps recursion shallow.
    static constexpr int MaxNesting = 64;
    static constexpr size_t DefaultMaxBytes = 64u << 20;

    /// Parses the whole file; throws DataError("<path>: ...") when it is missing, not a
    /// regular file, unreadable, larger than `maxBytes`, nested too deep or not JSON (with
    /// line and column).
    static nlohmann::json Read(const std::string& path, size_t maxBytes = DefaultMaxBytes);
    /// Parses `text`; a fault throws DataError("<where>:<line>:<column>: ...").
    /// `callback`, when given, sees each value as it is parsed (nlohmann's parser
    /// callback: return false to drop the value); what it throws passes through.
    static nlohmann::json Parse(const std::string& text, const std::string& where,
                                const nlohmann::json::parser_callback_t& callback = nullptr);
    /// The file's bytes; throws DataError when it is not a regular file, is larger than
    /// `maxBytes` or cannot be read.
    static std::string ReadText(const std::string& path, size_t maxBytes = DefaultMaxBytes);
    /// The byte offset of the first bracket that opens a level deeper than `maxNesting`
    /// (brackets inside strings do not count), or npos when `text` stays within it.
    static size_t FindTooDeep(const std::string& text, int maxNesting = MaxNesting);
    /// "line:column" (both from 1) of a byte offset of `text`, as an editor shows it.
    static std::string LineAndColumn(const std::string& text, size_t offset);
};

}  // namespace ef
