#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every game
// object has exactly one, created with it. World values are cached and recomputed when
// this node or one of its parents changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"

namespace ef {

class Transform final : public Component {
    EF_COMPONENT(Transform, Component)
public:
    Transform();
    ~Transform() override;

    // The world getters are inline for the common case of a clean node: the physics sync
    // and the frame's systems read thousands of poses a frame.
    Vector3 GetPosition() const { return Vector3(LocalToWorldMatrix()[3]); }
    void SetPosition(const Vector3& world);
    Quaternion GetRotation() const {
        if (_dirty) UpdateWorld();
        return _worldRotation;
    }
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& local);
    Quaternion GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& local);
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    /// Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector3 GetLossyScale() const;
    Vector3 GetEulerAngles() const { return Math::EulerAngles(GetRotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    Vector3 GetLocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vector3 Forward() const { return GetRotation() * Vec3::Forward; }
    Vector3 Right() const { return GetRotation() * Vec3::Right; }
    Vector3 Up() const { return GetRotation() * Vec3::Up; }
    void SetForward(const Vector3& forward) { SetRotation(Math::LookRotation(forward)); }

    const Matrix4& LocalToWorldMatrix() const {
        if (_dirty) UpdateWorld();
        return _localToWorld;
    }
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(GetRotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    /// Rotate by Euler degrees, in local space unless `worldSpace`.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vec3::Up);

    Transform* GetParent() const { return _parent; }
    /// Re-parent; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(index); }
    Transform* Find(const std::string& path) const;  ///< "Child/Grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    /// Bumped on every change of the world pose, this node's or a parent's.
    uint64_t Version() const {
        if (_dirty) UpdateWorld();
        return _version;
    }
    /// Bumped whenever any node's world pose goes stale (any transform of any object).
    /// Systems that mirror transforms (physics) compare it to skip a scan when nothing
    /// moved since they last read their nodes.
    static uint64_t GlobalChangeCount();

    /// Systems that mirror transforms (physics) mark the nodes they read, counted per
    /// reader. A marked node whose world pose goes stale is listed once, until the list
    /// is taken, so a reader finds what moved without scanning every node it mirrors.
    void AddMirror();
    void RemoveMirror();
    /// The mirroring system's own index for this node (its row in a dense table of what
    /// sits on each node), so that a moved node leads to its row without a lookup; -1
    /// while the node has none. Only the system that set it reads it.
    int MirrorSlot() const { return _mirrorSlot; }
    void SetMirrorSlot(int slot) { _mirrorSlot = slot; }
    /// Hands over the marked nodes that went stale since the last call (in `out`, which
    /// is cleared first) and brings their world poses up to date. Main thread only, like
    /// every transform write.
    static void TakeMovedMirrors(std::vector<Transform*>& out);

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;
    void ListMoved();
    void UnlistMoved();

    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    Transform* _parent = nullptr;
    mutable Matrix4 _localToWorld{1};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable uint64_t _version = 1;
    // What MarkDirty reads of each node of a moved subtree, side by side: a guard's body
    // moves some thirty nodes every frame, and each field elsewhere is another cache line.
    std::vector<Transform*> _children;
    mutable bool _dirty = true;
    int _mirrors = 0;         ///< readers that marked this node
    int _movedSlot = -1;      ///< place in the list of moved marked nodes, or -1
    int _mirrorSlot = -1;     ///< see MirrorSlot
};

}  // namespace ef
