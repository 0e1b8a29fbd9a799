/*
 * Moves a value along a path at constant speed. Startup reads the start value, builds the point
 * list and measures it into a table of cumulative lengths. ApplyAt then turns eased progress into
 * a distance, finds it in that table and passes the matching point to the setter. Measuring and
 * lookup must use the same number of samples per segment, because the lookup recovers the segment
 * and its curve parameter from the table index alone.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>

namespace ef {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration, PathType type,
                         int resolution)
    : _getter(std::move(getter)), _setter(std::move(setter)), _waypoints(std::move(waypoints)), _type(type),
      _resolution(std::max(1, resolution)) {
    _duration = duration < 0 ? 0 : duration;
}

void PathTweener::Startup() {
    Vector3 start = _getter();
    _points.clear();
    _points.push_back(start);
    for (const Vector3& p : _waypoints) _points.push_back(_relative ? start + p : p);
    // Reversed only after the relative offsets are added, so a From path runs from the last
    // waypoint back to the value just read.
    if (_from) std::reverse(_points.begin(), _points.end());
    // Linear segments are straight: one sample each measures them exactly.
    int samples = _type == PathType::Linear ? 1 : _resolution;
    // The leading 0 makes entry i the length up to the end of sample i - 1. Two segments of 10
    // samples give 21 entries.
    _lengths.assign(1, 0.0f);
    for (size_t s = 0; s + 1 < _points.size(); ++s) {
        Vector3 prev = _points[s];
        for (int i = 1; i <= samples; ++i) {
            Vector3 p = SegmentPoint(s, static_cast<float>(i) / samples);
            _lengths.push_back(_lengths.back() + glm::length(p - prev));
            prev = p;
        }
    }
}

Vector3 PathTweener::SegmentPoint(size_t s, float t) const {
    const Vector3& p1 = _points[s];
    const Vector3& p2 = _points[s + 1];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * t;
    // Uniform Catmull-Rom; the missing outer points mirror the inner ones, so the curve
    // leaves the first point and reaches the last without a kink.
    Vector3 p0 = s > 0 ? _points[s - 1] : p1 * 2.0f - p2;
    Vector3 p3 = s + 2 < _points.size() ? _points[s + 2] : p2 * 2.0f - p1;
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 PathTweener::PointAt(float progress) const {
    if (_points.empty()) return Vector3(0);
    if (_points.size() == 1 || Length() <= 0) return _points.front();
    // Overshooting curves are held at the ends of the path.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress >= 1) return _points.back();
    float target = progress * Length();
    // Example for a linear path with lengths {0, 2, 6} at progress 0.5: the target is 3, i becomes
    // 2, within is (3 - 2) / (6 - 2) = 0.25, and the point lies a quarter into segment 1. Equal
    // neighbouring entries, as repeated waypoints give, are stepped over.
    size_t i = std::upper_bound(_lengths.begin(), _lengths.end(), target) - _lengths.begin();
    i = std::clamp<size_t>(i, 1, _lengths.size() - 1);
    float a = _lengths[i - 1], b = _lengths[i];
    float within = b > a ? (target - a) / (b - a) : 0.0f;
    int samples = _type == PathType::Linear ? 1 : _resolution;
    size_t sample = i - 1;
    size_t segment = sample / samples;
    float t = (static_cast<float>(sample % samples) + within) / samples;
    return SegmentPoint(segment, t);
}

void PathTweener::ApplyAt(float position, int loop) { _setter(PointAt(EasedProgress(position))); }

}  // namespace ef
