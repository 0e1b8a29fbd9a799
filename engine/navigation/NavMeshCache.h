#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ef {

class NavMesh;

/// The baked-file cache of a navigation mesh: the baked tile layers (before any dynamic obstacle)
/// stored with a key made from the input geometry and the build settings.
///
/// The file is only meaningful on the kind of device that wrote it (native byte order) and for the
/// same Recast version; a file that does not match is treated as missing. Writes go to a temporary
/// file that is renamed over the old one, so an interrupted write never leaves a broken cache.
/// Threads: the functions share no state; a file must not be written by two callers at once.
class NavMeshCache {
public:
    /// A 64-bit hash of everything that changes the baked result: vertices, triangles, boxes and
    /// settings.
    static std::uint64_t Key(const NavMeshInput& input, const NavMeshBuildSettings& settings);

    /// Writes `mesh`'s baked layers under `key`; creates missing parent folders.
    /// On failure returns false with the reason in `error`.
    static bool Write(const NavMesh& mesh, std::uint64_t key, const std::filesystem::path& file, std::string* error = nullptr);

    /// Reads a mesh baked under `key` with `settings`. Returns null with the reason in `why` when the
    /// file is missing, was baked from other input, or is damaged.
    static std::unique_ptr<NavMesh> Read(const std::filesystem::path& file, std::uint64_t key,
                                         const NavMeshBuildSettings& settings, std::string* why = nullptr);
};

} // namespace ef
