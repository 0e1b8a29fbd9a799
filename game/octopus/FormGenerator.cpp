/*
 * Ring positions are gathered in _strip and passed to the mesh by Regenrate. Rebuild lays the base
 * ring; after that UpdateStateForward measures how far the head is from _cureentPoints, lays rings
 * and places the live one. Going back, RemoveLastSegment drops a ring and UpdateSimple closes the
 * gap to the head. The live ring is the last in the strip, so it has to come off before another
 * ring is added or removed.
 */
#include "game/octopus/FormGenerator.h"

#include <array>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/octopus/FormPoint.h"

namespace game {

EF_REGISTER_COMPONENT(FormGenerator)

void FormGenerator::Reflect(ef::TypeBuilder<FormGenerator>& t) {
    t.Field("_formStartPoints", &FormGenerator::_formStartPoints)
        .Field("_formEndPoints", &FormGenerator::_formEndPoints)
        .Field("_smoothFactor", &FormGenerator::_smoothFactor)
        .Field("_segmentTransform", &FormGenerator::_segmentTransform)
        .Field("_distancePoint", &FormGenerator::_distancePoint)
        .Field("_flip", &FormGenerator::_flip);
}

int FormGenerator::LaidDownRings() const {
    int rings = _strip.RingCount();
    // Five rings with a live one give 5 - 1 - 1 = 3; the clamp keeps an empty strip from giving
    // -1.
    return std::max(0, rings - 1 - (_containsEndPoints ? 1 : 0));
}

void FormGenerator::Rebuild() {
    // Rings are laid down at their points' world positions, so the node that shows them
    // stays at the world origin wherever the octopus was placed in the level.
    if (_meshFilter) _meshFilter->GetTransform()->SetPositionAndRotation(ef::Vector3(0), ef::QuaternionIdentity);
    _strip.Reset(PointCount(), _flip);
    _mesh = std::make_shared<ef::Mesh>("Mesh Form");
    _xSize = _ySize = 0;
    _containsEndPoints = false;
    _cureentPoints.clear();
    _currentSmoothFactor = _smoothFactor;
    _needRegenerate = true;
    Generate();
}

void FormGenerator::Generate() {
    _cureentPoints.clear();
    for (auto& p : _formStartPoints) {
        if (!p) {
            // An empty list marks that there is no base, and both update methods then place no
            // rings instead of measuring from a half-filled one.
            _cureentPoints.clear();
            ef::Log::Error("FormGenerator on '" + GetGameObject()->GetName() + "': a start point is missing");
            return;
        }
        _cureentPoints.push_back(p->WorldPosition());
    }
    // The base ring decides which columns are the upper side and which the underside:
    // the head carries the same cross-section upright, so a column keeps its side all
    // along the tentacle.
    if (_strip.RingCount() == 0 || _strip.PointsPerRing() != PointCount())
        _strip.Reset(PointCount(), _flip, RingStripMesh::SidesOf(_cureentPoints));
    _strip.AppendRing(_cureentPoints);
}

void FormGenerator::RemoveLiveRing() {
    if (!_containsEndPoints) return;
    _strip.RemoveLastRing();
    _containsEndPoints = false;
    --_ySize;
}

void FormGenerator::AppendEndRing() {
    _ringScratch.clear();
    for (auto& p : _formEndPoints) _ringScratch.push_back(p->WorldPosition());
    _strip.AppendRing(_ringScratch);
}

void FormGenerator::CreateSegment() {
    // A changed _smoothFactor is picked up here, so it takes effect from the next ring and not in
    // the middle of a gap.
    _currentSmoothFactor = _smoothFactor;
    RemoveLiveRing();
    _needRegenerate = true;
    ++_ySize;
    AppendEndRing();
    // The new ring becomes the one distances are measured from, which brings the distance back to
    // 0 and ends the caller's loop.
    _cureentPoints = _ringScratch;
    ef::Transform* t = _segmentTransform ? _segmentTransform.Get() : GetTransform();
    _segmentCreated.Invoke(t->GetPosition(), t->GetRotation());
}

// The live ring is not copied to _cureentPoints, so the distance keeps growing from the last
// laid-down ring however often the live one is replaced.
void FormGenerator::CreateLastPoints() {
    RemoveLiveRing();
    AppendEndRing();
    _containsEndPoints = true;
    ++_ySize;
}

float FormGenerator::DistanceToHead() const {
    // The checked access turns a bad index into an exception, like the missing point below;
    // UpdateStateForward answers both by rebuilding.
    const auto& end = _formEndPoints.at(_distancePoint);
    if (!end) throw std::runtime_error("an end point is missing");
    return glm::distance(_cureentPoints.at(_distancePoint), end->WorldPosition());
}

void FormGenerator::UpdateStateForward() {
    if (!IsActive) return;
    if (!HasCurrentPoints() || _formEndPoints.empty()) return;
    // This check stands outside the try block, so a mismatch reaches the caller instead of causing
    // a rebuild.
    if (_formStartPoints.size() != _formEndPoints.size())
        throw std::runtime_error("Count of End Points and Start Points not Equels");
    try {
        float d = DistanceToHead();
        // After a ring the distance is 0, so one update lays down one ring at most.
        while (d > _currentSmoothFactor) {
            CreateSegment();
            d = DistanceToHead();
        }
        // With a spacing of 0.3, a distance of 0.2 places just the live ring. At 0.35 a ring is
        // laid at the head itself, the distance becomes 0, and a live ring would only double it.
        if (d != 0.0f) {
            CreateLastPoints();
            _needRegenerate = true;
            _creating.Invoke();
        }
        Regenrate();
    } catch (const std::exception& e) {
        ef::Log::Warning("FormGenerator on '" + GetGameObject()->GetName() + "' rebuilds: " + e.what());
        Rebuild();
    }
}

void FormGenerator::RemoveLastSegment() {
    RemoveLiveRing();
    // The base ring is kept, since the tentacle has to start from something. With base, A, B and a
    // live ring, the live ring and B go, and A becomes the ring to measure from.
    if (_strip.RingCount() > 1) {
        _strip.RemoveLastRing();
        --_ySize;
    }
    auto last = _strip.LastRing();
    _cureentPoints.assign(last.begin(), last.end());
    // The mesh keeps its old arrays until Regenrate, so it never refers to vertices
    // that are gone.
    _needRegenerate = true;
}

void FormGenerator::UpdateSimple() {
    if (HasCurrentPoints() && !_formEndPoints.empty() && DistanceToHead() != 0.0f) {
        CreateLastPoints();
        _creating.Invoke();
    }
    // Set even when no live ring was placed, because a ring removed just before must also
    // disappear from the mesh.
    _needRegenerate = true;
    Regenrate();
}

void FormGenerator::Regenrate() {
    if (!_needRegenerate || _strip.Vertices().empty()) return;
    _xSize = PointCount() - 1;
    size_t firstChanged = _strip.Update();
    if (!_mesh) _mesh = std::make_shared<ef::Mesh>("Mesh Form");
    // Turns the first changed vertex into its ring row, from which the index tails start: with 8
    // points per ring, vertex 24 is row 3.
    const int firstRow = PointCount() > 0 ? static_cast<int>(firstChanged / PointCount()) : 0;
    std::array<ef::Mesh::IndexTail, RingStripMesh::MaxSubmeshes> tails;
    const int submeshes = _strip.SubmeshCount();
    for (int s = 0; s < submeshes; ++s) tails[s] = {_strip.Indices(s), _strip.RowStart(s, firstRow)};
    _mesh->UpdateTail(_strip.Vertices(), _strip.Normals(), std::span(tails.data(), submeshes), firstChanged);
    ShowMesh();
    _needRegenerate = false;
}

}  // namespace game
