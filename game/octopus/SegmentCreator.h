#pragma once
// Places a body segment object at every ring the first tentacle generator lays down,
// plus one live segment that rides the head.
#include <vector>

#include "game/framework/Handlers.h"
#include "engine/core/Behaviour.h"

namespace game {

class FormGenerator;
class FormMeshSegment;

class SegmentCreator : public ef::Behaviour {
    EF_COMPONENT(SegmentCreator, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<SegmentCreator>& t);

    SegmentHandler::Access& SegmentCreated() { return _segmentCreated; }

    /// Removes the newest laid-down segment (the one before the live one). Throws
    /// std::out_of_range with fewer than two segments: callers only pull back while
    /// enough path remains.
    void RemoveLastSegement();
    /// The newest laid-down segment, or nullptr when there is none.
    FormMeshSegment* GetLastSegmet() const;
    int SegmentsCount() const { return static_cast<int>(_segments.size()); }
    const std::vector<ef::Ref<FormMeshSegment>>& Segments() const { return _segments; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the scene.
    ef::Ref<FormMeshSegment> _segmentTemplate;
    ef::Ref<FormGenerator> _formGenerator;
    ef::Ref<ef::Transform> _endTransform;

private:
    void OnSegmentCreated(ef::Vector3 position, ef::Quaternion rotation);
    void CreateSegment(const ef::Vector3& position, const ef::Quaternion& rotation);

    SegmentHandler _segmentCreated;
    std::vector<ef::Ref<FormMeshSegment>> _segments;
    ef::Ref<FormMeshSegment> _lastSegment;
};

}  // namespace game
