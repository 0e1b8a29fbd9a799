#pragma once
// Where files live: the persistent data folder (saves, analytics) and the asset folder
// (scenes, prefabs, settings). Game code builds every path through here so a phone
// build only changes the roots.
#include <string>

namespace ef {

class Paths {
public:
    /// The folder for saves; set by the runner (--data-dir or the user's data folder).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& folder);
    /// The folder holding scenes/, prefabs/, settings/.
    static const std::string& AssetRoot();
    static void SetAssetRoot(const std::string& folder);
    /// A file inside the persistent data folder. `fileName` must be a plain name: no
    /// separators or "..", so data can never escape the folder.
    static std::string DataFile(const std::string& fileName);
    /// A file under the asset root ("scenes/Level1.json").
    static std::string Asset(const std::string& relative);
};

}  // namespace ef
