#include "engine/core/Transform.h"

#include <algorithm>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/PrefetchLines.h"

namespace ef {

EF_REGISTER_COMPONENT(Transform)

namespace {
uint64_t g_transformChanges = 0;  // main thread only, like every transform write
std::vector<Transform*> g_movedMirrors;  // marked nodes gone stale, each with its slot

/// How many moved nodes ahead TakeMovedMirrors asks for a node's lines.
constexpr size_t kNodesAhead = 4;
}  // namespace

uint64_t Transform::GlobalChangeCount() { return g_transformChanges; }

Transform::Transform() = default;

Transform::~Transform() { UnlistMoved(); }

void Transform::AddMirror() {
    ++_mirrors;
    // Already stale: MarkDirty will not be called again before someone reads the pose.
    if (_dirty) ListMoved();
}

void Transform::RemoveMirror() {
    if (_mirrors > 0) --_mirrors;
}

void Transform::ListMoved() {
    if (_movedSlot >= 0) return;
    _movedSlot = static_cast<int>(g_movedMirrors.size());
    g_movedMirrors.push_back(this);
}

void Transform::UnlistMoved() {
    if (_movedSlot < 0) return;
    Transform* last = g_movedMirrors.back();
    g_movedMirrors[_movedSlot] = last;
    last->_movedSlot = _movedSlot;
    g_movedMirrors.pop_back();
    _movedSlot = -1;
}

void Transform::TakeMovedMirrors(std::vector<Transform*>& out) {
    out.clear();
    out.swap(g_movedMirrors);
    // Clean again, so that the next change marks the node dirty and lists it anew. The
    // nodes lie all over the heap and are met cold: the lines of a node a few places on
    // (from its local pose to its list slots) are asked for while this one is brought up
    // to date, so that the misses overlap instead of queueing.
    for (size_t i = 0; i < out.size(); ++i) {
        if (i + kNodesAhead < out.size()) {
            const Transform* next = out[i + kNodesAhead];
            const char* first = reinterpret_cast<const char*>(&next->_localPosition);
            const char* last = reinterpret_cast<const char*>(&next->_mirrorSlot);
            PrefetchLines(std::span<const char>(first, last + 1));
        }
        Transform* t = out[i];
        t->_movedSlot = -1;
        t->UpdateWorld();
    }
}

void Transform::MarkDirty() {
    // A node is only ever clean after its parent was cleaned, so a dirty node's whole
    // subtree is dirty already.
    if (_dirty) return;
    _dirty = true;
    ++g_transformChanges;
    if (_mirrors > 0) ListMoved();
    // Every child is met cold (a guard's body moves some thirty nodes a frame): all their
    // lines are asked for first, so that the misses overlap.
    for (Transform* c : _children) PrefetchLine(&c->_dirty);
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    Matrix4 local = glm::translate(Matrix4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1), _localScale);
    if (_parent) {
        _localToWorld = _parent->LocalToWorldMatrix() * local;
        _worldRotation = glm::normalize(_parent->GetRotation() * _localRotation);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
    ++_version;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

void Transform::SetPosition(const Vector3& world) {
    _localPosition = _parent ? Vector3(_parent->WorldToLocalMatrix() * Vector4(world, 1)) : world;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& world) {
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->GetRotation()) * world) : glm::normalize(world);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPosition(const Vector3& local) {
    _localPosition = local;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& local) {
    _localRotation = glm::normalize(local);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkDirty();
}

Vector3 Transform::GetLossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1));
}

Vector3 Transform::TransformVector(const Vector3& local) const { return Vector3(LocalToWorldMatrix() * Vector4(local, 0)); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(GetPosition() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Math::Euler(eulerDegrees);
    if (worldSpace) SetRotation(q * GetRotation());
    else SetLocalRotation(_localRotation * q);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 dir = worldTarget - GetPosition();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        Vector3 parentScale = _parent ? _parent->GetLossyScale() : Vector3(1);
        _localScale = worldScale / glm::max(parentScale, Vector3(1e-6f));
        MarkDirty();
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    _dirty = false;  // force the walk: the new parent's state may differ from the old one's
    MarkDirty();
    GameObject* go = GetGameObject();
    if (go && go->_registered) Engine::Current().OnActivationChanged(go);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* node = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : node->_children)
            if (c->GetGameObject()->GetName() == part) { next = c; break; }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

}  // namespace ef
