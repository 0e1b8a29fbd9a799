/*
 * Holds the two root folders and joins file names onto them.
 */
#include "engine/core/Paths.h"

#include <stdexcept>

namespace ef {

namespace {
// Created on first use, so a call during static initialisation already finds the default.
std::string& DataRoot() {
    static std::string root = ".";
    return root;
}
std::string& AssetRootRef() {
    static std::string root = "assets";
    return root;
}
// Adds a slash just where one is needed: "assets" and "assets/" both give "assets/a.json", and an
// empty folder gives "a.json".
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

const std::string& Paths::PersistentDataPath() { return DataRoot(); }
void Paths::SetPersistentDataPath(const std::string& folder) { DataRoot() = folder; }
const std::string& Paths::AssetRoot() { return AssetRootRef(); }
void Paths::SetAssetRoot(const std::string& folder) { AssetRootRef() = folder; }

std::string Paths::DataFile(const std::string& fileName) {
    // Both kinds of slash are refused on every platform.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
        fileName == "." || fileName == "..")
        throw std::invalid_argument("not a plain file name: '" + fileName + "'");
    return Join(DataRoot(), fileName);
}

// Unlike DataFile, this accepts subfolders in the name.
std::string Paths::Asset(const std::string& relative) { return Join(AssetRootRef(), relative); }

}  // namespace ef
