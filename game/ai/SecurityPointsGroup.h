#pragma once
// A set of points to which security cameras send guards: the group nearest the octopus
// by its average position is chosen, then a random point of it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class SecurityPointsGroup : public ef::Behaviour {
    EF_COMPONENT(SecurityPointsGroup, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<SecurityPointsGroup>& t) { t.Field("_points", &SecurityPointsGroup::_points); }

    /// The average of the points, computed before the first frame.
    ef::Vector3 Position() const { return _generalPosition; }
    /// The position of a uniformly random point; this object's position for a group
    /// without points.
    ef::Vector3 GetRandomPoint() const;

    void Start() override;

    std::vector<ef::Ref<ef::Transform>> _points;

private:
    ef::Vector3 _generalPosition{0.0f};
};

}  // namespace game
