#pragma once
// A tween along a path that starts where the target is and passes through every
// waypoint, at constant speed along the path's length (the length is measured on
// `resolution` samples per segment).
#include <functional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/tween/PathType.h"
#include "engine/tween/TweenCore.h"

namespace ef {

class PathTweener final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration, PathType type,
                int resolution);

    /// The point at `progress` 0..1 of the path's length (valid once started).
    Vector3 PointAt(float progress) const;
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    const std::vector<Vector3>& Points() const { return _points; }

protected:
    void Startup() override;
    void ApplyAt(float position, int loop) override;

private:
    Vector3 SegmentPoint(size_t segment, float t) const;

    Getter _getter;
    Setter _setter;
    std::vector<Vector3> _waypoints;
    PathType _type;
    int _resolution;
    std::vector<Vector3> _points;  ///< start followed by the waypoints
    std::vector<float> _lengths;   ///< cumulative length at each sample
};

}  // namespace ef
