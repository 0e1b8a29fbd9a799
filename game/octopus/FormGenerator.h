#pragma once
// Builds the tentacle mesh as a strip of rings behind the moving head. The first ring
// lies at the base (the start cross-section); a ring is laid down behind the head each
// time the head's tracking point has moved farther than the spacing from the last ring;
// one "live" ring always sits at the head so the mesh ends exactly there. Vertices are
// world positions: the object showing the mesh sits at the origin, unrotated, unscaled.
// The mesh has two submeshes, the tube's upper side and its underside, drawn with the
// renderer's material slots 0 and 1 (the skin's top and bottom materials).
#include <vector>

#include "game/framework/Handlers.h"
#include "game/octopus/MeshGenerator.h"
#include "game/octopus/RingStripMesh.h"

namespace game {

class FormPoint;

class FormGenerator : public MeshGenerator {
    EF_COMPONENT(FormGenerator, MeshGenerator)
public:
    static void Reflect(ef::TypeBuilder<FormGenerator>& t);

    /// A ring was laid down; carries the pose of the segment node.
    PositionRotationHandler::Access& SegmentCreated() { return _segmentCreated; }
    /// The live ring was placed anew.
    SimpleHandler::Access& Creating() { return _creating; }

    void Rebuild();
    void Generate() override;
    /// After each forward step of the head.
    void UpdateStateForward();
    /// When the head is pulled back past a laid-down ring (then UpdateSimple).
    void RemoveLastSegment();
    void UpdateSimple();
    void CreateSegment();
    void CreateLastPoints();
    void Regenrate();

    const std::vector<ef::Vector3>& Verteces() const { return _strip.Vertices(); }
    const RingStripMesh& Strip() const { return _strip; }
    bool ContainsEndPoints() const { return _containsEndPoints; }
    int PointCount() const { return static_cast<int>(_formStartPoints.size()); }
    /// Rings laid down (base and live ring excluded).
    int LaidDownRings() const;

    // Set in the scene; public for code-built levels and tests.
    std::vector<ef::Ref<FormPoint>> _formStartPoints;
    std::vector<ef::Ref<FormPoint>> _formEndPoints;
    float _smoothFactor = 0.3f;
    ef::Ref<ef::Transform> _segmentTransform;
    int _distancePoint = 0;
    bool _flip = false;

private:
    void RemoveLiveRing();
    void AppendEndRing();
    bool HasCurrentPoints() const { return !_cureentPoints.empty(); }
    float DistanceToHead() const;

    PositionRotationHandler _segmentCreated;
    SimpleHandler _creating;
    RingStripMesh _strip;                   ///< the vertex list with its indices and normals
    std::vector<ef::Vector3> _cureentPoints;  ///< the last laid-down ring; empty = none
    std::vector<ef::Vector3> _ringScratch;
    bool _containsEndPoints = false;
    bool _needRegenerate = false;
    float _currentSmoothFactor = 0;
};

}  // namespace game
