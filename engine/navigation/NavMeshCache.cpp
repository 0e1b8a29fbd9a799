/*
 * Saves a baked navigation mesh to one binary file and restores it only while it still matches its
 * input. Key condenses geometry, settings and format versions into one number, which Write stores
 * in the header ahead of the bounds and tile-cache layers. Read compares format, key and payload
 * hash in that order, then has NavMesh::Assemble rebuild the mesh from the layers. Write and Read
 * must keep the same field order, and values are stored in the machine's own byte order.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/navigation/NavMesh.h"

#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <vector>

namespace ef {

namespace {

constexpr std::uint32_t FileMagic = 0x564e4645u; // "EFNV" in a little-endian file
// Raise when the file layout or the bake pipeline changes, so old caches are rebuilt.
constexpr std::uint32_t FileVersion = 2;
// Start value of the hash. Changing it or the multiplier alters every key and payload hash, so
// existing files no longer match and are baked again.
constexpr std::uint64_t FnvOffset = 1469598103934665603ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

// Running 64-bit hash: each byte is XORed in and the product wraps on overflow. Order matters, but
// call boundaries leave no trace: hashing "ab" then "c" equals hashing "abc".
class Hasher {
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * FnvPrime;
        }
    }
    template <typename T>
    void Value(const T& value)
    {
        // Arithmetic types only: a struct could contain padding bytes, whose contents may differ
        // between equal values.
        static_assert(std::is_arithmetic_v<T>);
        Bytes(&value, sizeof(T));
    }
    std::uint64_t Result() const { return _hash; }

private:
    std::uint64_t _hash = FnvOffset;
};

// Growing byte buffer. Values are packed without alignment gaps, hence memcpy instead of a typed
// store.
class Writer {
public:
    template <typename T>
    void Value(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t at = _bytes.size();
        _bytes.resize(at + sizeof(T));
        std::memcpy(_bytes.data() + at, &value, sizeof(T));
    }
    void Bytes(std::span<const std::uint8_t> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t>& Buffer() { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

// Cursor over bytes it does not own, so the buffer must outlive it. A read that does not fit
// returns false and leaves cursor and output as they were.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    template <typename T>
    bool Value(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // _offset never passes the end, so the subtraction cannot wrap; adding a size from the
        // file to _offset instead could overflow.
        if (_bytes.size() - _offset < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, _bytes.data() + _offset, sizeof(T));
        _offset += sizeof(T);
        return true;
    }
    bool Bytes(std::size_t size, std::vector<std::uint8_t>& out)
    {
        // Checked before the copy, so an absurd size from a damaged file fails without allocating
        // memory for it.
        if (_bytes.size() - _offset < size) {
            return false;
        }
        out.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_offset),
                   _bytes.begin() + static_cast<std::ptrdiff_t>(_offset + size));
        _offset += size;
        return true;
    }
    std::size_t Remaining() const { return _bytes.size() - _offset; }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
};

// Header: magic, version, key, payload hash, then the payload: bounds min and max (6 floats),
// layer count, and per layer its size and bytes.
constexpr std::size_t HeaderSize = 2 * sizeof(std::uint32_t) + 2 * sizeof(std::uint64_t);

std::uint64_t PayloadHash(std::span<const std::uint8_t> payload)
{
    Hasher hasher;
    hasher.Bytes(payload.data(), payload.size());
    return hasher.Result();
}

void Say(std::string* out, std::string text)
{
    if (out) {
        *out = std::move(text);
    }
}

} // namespace

// Every input that affects the bake must be hashed here. A setting left out could change without
// the old file being noticed as stale.
std::uint64_t NavMeshCache::Key(const NavMeshInput& input, const NavMeshBuildSettings& settings)
{
    Hasher h;
    h.Value(FileVersion);
    h.Value(DT_TILECACHE_VERSION);
    // Lengths go in before the data; without them, bytes moved from the end of one array to the
    // start of the next would give the same key.
    h.Value(static_cast<std::uint64_t>(input.Vertices.size()));
    h.Bytes(input.Vertices.data(), input.Vertices.size() * sizeof(glm::vec3));
    h.Value(static_cast<std::uint64_t>(input.Indices.size()));
    h.Bytes(input.Indices.data(), input.Indices.size() * sizeof(std::uint32_t));
    h.Value(static_cast<std::uint64_t>(input.Boxes.size()));
    for (const NavMeshBox& box : input.Boxes) {
        // Field by field, so the key does not depend on how the box or quaternion is laid out in
        // memory.
        for (float f : {box.Centre.x, box.Centre.y, box.Centre.z, box.HalfExtents.x, box.HalfExtents.y,
                        box.HalfExtents.z, box.Rotation.w, box.Rotation.x, box.Rotation.y, box.Rotation.z}) {
            h.Value(f);
        }
    }
    for (float f : {settings.CellSize, settings.CellHeight, settings.AgentRadius, settings.AgentHeight,
                    settings.AgentMaxClimb, settings.AgentMaxSlope, settings.EdgeMaxError}) {
        h.Value(f);
    }
    h.Value(settings.TileSize);
    h.Value(settings.MaxObstacles);
    return h.Result();
}

bool NavMeshCache::Write(const NavMesh& mesh, std::uint64_t key, const std::filesystem::path& file, std::string* error)
{
    // The payload is built first because the header in front of it carries its hash.
    Writer payload;
    const glm::vec3 min = mesh.BoundsMin();
    const glm::vec3 max = mesh.BoundsMax();
    for (float f : {min.x, min.y, min.z, max.x, max.y, max.z}) {
        payload.Value(f);
    }
    const auto layers = mesh.Layers();
    payload.Value(static_cast<std::uint32_t>(layers.size()));
    for (std::span<const std::uint8_t> layer : layers) {
        payload.Value(static_cast<std::uint32_t>(layer.size()));
        payload.Bytes(layer);
    }

    Writer header;
    header.Value(FileMagic);
    header.Value(FileVersion);
    header.Value(key);
    header.Value(PayloadHash(payload.Buffer()));

    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not examined: if the folder could not be made, opening the file below
        // fails and is reported there.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Written beside the target, "level.nav" as "level.nav.tmp", then renamed over it, so an
    // interrupted write does not leave half a file under the real name.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename; Windows may refuse to rename an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.Buffer().data()), static_cast<std::streamsize>(header.Buffer().size()));
        out.write(reinterpret_cast<const char*>(payload.Buffer().data()), static_cast<std::streamsize>(payload.Buffer().size()));
        // Pushes out buffered bytes so that a full disk shows up in the check below and not in the
        // destructor, where it would go unnoticed.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            Say(error, "Could not write the navigation cache " + temporary.string() + ".");
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Say(error, "Could not replace the navigation cache " + file.string() + ": " + ec.message() + ".");
        return false;
    }
    return true;
}

// Returns null with a reason in `why` when the file cannot be used. The file does not store the
// settings, so `settings` must be the ones that `key` was made from.
std::unique_ptr<NavMesh> NavMeshCache::Read(const std::filesystem::path& file, std::uint64_t key,
                                            const NavMeshBuildSettings& settings, std::string* why)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Say(why, "No navigation cache at " + file.string() + " yet; baked it.");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader reader(bytes);
    std::uint32_t magic = 0, version = 0;
    std::uint64_t fileKey = 0, payloadHash = 0;
    if (!reader.Value(magic) || !reader.Value(version) || !reader.Value(fileKey) || !reader.Value(payloadHash) ||
        magic != FileMagic || version != FileVersion) {
        Say(why, "The navigation cache " + file.string() + " is not in this build's format; baked it again.");
        return nullptr;
    }
    if (fileKey != key) {
        Say(why, "The level geometry or navigation settings changed since " + file.string() + " was baked; baked it again.");
        return nullptr;
    }
    // The four header reads succeeded, so at least HeaderSize (24) bytes exist and the length
    // cannot wrap: a 100-byte file leaves 76 bytes of payload.
    const std::span<const std::uint8_t> payload(bytes.data() + HeaderSize, bytes.size() - HeaderSize);
    const std::string damaged = "The navigation cache " + file.string() + " is damaged; baked it again.";
    if (PayloadHash(payload) != payloadHash) {
        Say(why, damaged);
        return nullptr;
    }
    glm::vec3 min, max;
    std::uint32_t layerCount = 0;
    // Each layer takes at least its 4-byte size, so 40 remaining bytes can hold 10 layers at most.
    // A larger count is rejected before the vector is sized from it.
    if (!reader.Value(min.x) || !reader.Value(min.y) || !reader.Value(min.z) || !reader.Value(max.x) ||
        !reader.Value(max.y) || !reader.Value(max.z) || !reader.Value(layerCount) ||
        layerCount > reader.Remaining() / sizeof(std::uint32_t)) {
        Say(why, damaged);
        return nullptr;
    }
    std::vector<std::vector<std::uint8_t>> layers(layerCount);
    for (auto& layer : layers) {
        std::uint32_t size = 0;
        if (!reader.Value(size) || !reader.Bytes(size, layer)) {
            Say(why, damaged);
            return nullptr;
        }
    }
    // Leftover bytes mean that the counts do not describe the whole payload, so it is rejected
    // even though every read succeeded.
    if (reader.Remaining() != 0) {
        Say(why, damaged);
        return nullptr;
    }
    NavMeshBakeResult result = NavMesh::Assemble(settings, min, max, layers);
    // Intact bytes may still fail to make a mesh. Mesh is then null, and returning it tells the
    // caller to bake.
    if (!result) {
        Say(why, damaged + " (" + result.Message + ")");
    }
    return std::move(result.Mesh);
}

} // namespace ef
