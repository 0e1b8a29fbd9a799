/*
 * Keeps a mesh's CPU-side arrays consistent with each other and tells readers, through version
 * counters, what changed. Positions come first: attribute setters are measured against the current
 * vertex count, so vertices must be set before normals, uvs or colours. Vertex-only edits raise
 * one counter, while index edits also raise the index counter and discard the cached validity
 * result. That result is worked out on demand, or partly carried over by the tail update. At least
 * one submesh exists at all times.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ef {

namespace {
template <class T>
bool ReplaceAttribute(std::vector<T>& out, std::span<const T> in, size_t vertexCount, const std::string& mesh,
                      const char* what) {
    // Empty input passes this test and clears the attribute below; 3 normals for 4 vertices are
    // rejected, and the old data goes too.
    if (!in.empty() && in.size() != vertexCount) {
        Log::Error("Mesh '" + mesh + "': " + std::to_string(in.size()) + " " + what + " for " +
                   std::to_string(vertexCount) + " vertices; " + what + " dropped");
        out.clear();
        return false;
    }
    out.assign(in.begin(), in.end());
    return true;
}
}  // namespace

Mesh::Mesh(std::string name) : _name(std::move(name)), _submeshes(1) {}
Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::Clone() const {
    // The copy starts with its own version counters and an unchecked index state, so its validity
    // is worked out afresh.
    auto m = std::make_shared<Mesh>(_name);
    m->_vertices = _vertices;
    m->_normals = _normals;
    m->_uvs = _uvs;
    m->_colors = _colors;
    m->_submeshes = _submeshes;
    m->_bounds = _bounds;
    return m;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _submeshes.assign(1, {});
    _bounds = {};
    TouchIndices();
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    const bool sizeChanged = vertices.size() != _vertices.size();
    _vertices.assign(vertices.begin(), vertices.end());
    // Attributes of another length would no longer line up with the vertices.
    if (sizeChanged) {
        // Going from 4 to 6 vertices drops a 4-entry attribute; the caller has to set it again
        // afterwards.
        if (_normals.size() != _vertices.size()) _normals.clear();
        if (_uvs.size() != _vertices.size()) _uvs.clear();
        if (_colors.size() != _vertices.size()) _colors.clear();
        // The index lists are unchanged, but the limit they are tested against moved, so only the
        // cached check is dropped and the index version stays.
        _indicesChecked = false;
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    ReplaceAttribute(_normals, normals, _vertices.size(), _name, "normals");
    Touch();
}
void Mesh::SetUVs(std::span<const Vector2> uvs) {
    ReplaceAttribute(_uvs, uvs, _vertices.size(), _name, "uvs");
    Touch();
}
void Mesh::SetColors(std::span<const Color> colors) {
    ReplaceAttribute(_colors, colors, _vertices.size(), _name, "colors");
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    _submeshes.resize(std::max(count, 1));
    TouchIndices();
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    // Writing submesh 3 of a one-submesh mesh creates 1 and 2 as empty lists.
    if (submesh >= SubMeshCount()) _submeshes.resize(submesh + 1);
    // Seven indices give n = 6, so the stray last one is ignored.
    const size_t n = indices.size() - indices.size() % 3;
    _submeshes[submesh].assign(indices.begin(), indices.begin() + n);
    TouchIndices();
}

void Mesh::SetTriangles(std::span<const int> indices, int submesh) {
    std::vector<std::uint32_t> u(indices.size());
    // A negative index such as -1 becomes the largest 32-bit value, so it fails the range check
    // instead of passing as a real vertex.
    for (size_t i = 0; i < indices.size(); ++i) u[i] = indices[i] < 0 ? UINT32_MAX : static_cast<std::uint32_t>(indices[i]);
    SetTriangles(std::span<const std::uint32_t>(u), submesh);
}

void Mesh::UpdateTail(std::span<const Vector3> vertices, std::span<const Vector3> normals,
                      std::span<const IndexTail> submeshes, size_t firstVertex) {
    // Clamping to the old size matters when growing: with 100 old vertices, 120 new and a start of
    // 110, copying begins at 100, so 100 to 109 are not left at default values.
    firstVertex = std::min({firstVertex, _vertices.size(), vertices.size()});
    // Has to be read before the resize below changes the vertex count it compares with.
    bool hadNormals = _normals.size() == _vertices.size();
    _vertices.resize(vertices.size());
    std::copy(vertices.begin() + firstVertex, vertices.end(), _vertices.begin() + firstVertex);
    if (normals.size() == vertices.size()) {
        // Without earlier normals there is no prefix to keep, so all are copied. The bounds loop
        // below then starts at 0 too.
        if (!hadNormals) firstVertex = 0;
        _normals.resize(normals.size());
        std::copy(normals.begin() + firstVertex, normals.end(), _normals.begin() + firstVertex);
    } else {
        _normals.clear();
    }
    _uvs.clear();
    _colors.clear();
    // Growing alone could never shrink the box back, so an emptied mesh resets it.
    if (_vertices.empty()) _bounds = {};
    for (size_t i = firstVertex; i < _vertices.size(); ++i) _bounds.Encapsulate(_vertices[i]);
    // Indices before a submesh's firstIndex were valid for the old vertex count; they stay
    // so unless vertices were removed below them, which an end-only update never does. So
    // only the tails need checking when the old indices were known to be good.
    const bool headsKnownValid = _indicesChecked && _indicesValid && _submeshes.size() == submeshes.size();
    _submeshes.resize(std::max<size_t>(submeshes.size(), 1));
    bool known = true, valid = true;
    const size_t vertexCount = _vertices.size();
    for (size_t s = 0; s < submeshes.size(); ++s) {
        auto& tris = _submeshes[s];
        const auto& in = submeshes[s].indices;
        const size_t firstIndex = std::min({submeshes[s].firstIndex, tris.size(), in.size()});
        const size_t n = in.size() - in.size() % 3;
        tris.resize(n);
        std::copy(in.begin() + firstIndex, in.begin() + n, tris.begin() + firstIndex);
        // Checked without an early exit: the tail is short, and a loop without a branch
        // per index runs several at once.
        bool tailValid = true;
        for (size_t i = firstIndex; i < n; ++i) tailValid &= tris[i] < vertexCount;
        valid = valid && tailValid;
        // A list copied from index 0 was scanned whole, so its result stands without help from the
        // old state.
        known = known && (headsKnownValid || firstIndex == 0);
    }
    if (submeshes.empty()) _submeshes[0].clear();
    TouchIndices();
    // Must follow TouchIndices, which resets this flag. If some head was never verified it stays
    // false, and IndicesValid does a full scan later.
    _indicesChecked = known;
    _indicesValid = valid;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // Gives out-of-range requests an empty list that outlives the call, since a reference is
    // returned.
    static const std::vector<std::uint32_t> none;
    return submesh >= 0 && submesh < SubMeshCount() ? _submeshes[submesh] : none;
}

int Mesh::IndexCount() const {
    size_t n = 0;
    for (auto& s : _submeshes) n += s.size();
    return static_cast<int>(n);
}

// The result is cached until indices or the vertex count change, so a bad mesh logs its error once
// per full scan, not on every query.
bool Mesh::IndicesValid() const {
    if (!_indicesChecked) {
        _indicesValid = true;
        for (auto& s : _submeshes)
            for (auto i : s)
                if (i >= _vertices.size()) _indicesValid = false;
        _indicesChecked = true;
        if (!_indicesValid)
            Log::Error("Mesh '" + _name + "': a triangle index is beyond the " + std::to_string(_vertices.size()) +
                       " vertices; the mesh is not drawn until its indices are fixed");
    }
    return _indicesValid;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(_vertices.size(), Vector3(0));
    for (auto& s : _submeshes) {
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const auto a = s[t], b = s[t + 1], c = s[t + 2];
            // Triangles with a bad index are skipped whole, so this is usable on a mesh that fails
            // IndicesValid.
            if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
            // With clockwise front faces in the left-handed world, (b − a) × (c − a)
            // points out of the front; its length is twice the area (the weight).
            const Vector3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    for (auto& v : n) {
        const float len = glm::length(v);
        // Unused vertices, and those whose faces cancel out or have no area, sum to about zero;
        // dividing by that length would give NaN or noise.
        v = len > 1e-12f ? v / len : Vec3::Up;
    }
    _normals = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Seeded from a real vertex, because starting at zero would pull the origin into the box.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (auto& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace ef
