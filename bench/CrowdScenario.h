#pragma once
// What the crowd benchmarks share: a seeded generator, the agents' starting points and
// their destinations leg by leg on one mesh, and the NavCrowd stepped bare with those
// moves (the baseline the agent components and the guards are measured against).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/navigation/Navigation.h"

namespace bench {

class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : _state(seed) {}
    float Next(float min, float max) {
        _state = _state * 1664525u + 1013904223u;
        return min + (max - min) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state;
};

struct CrowdScenario {
    std::vector<glm::vec3> Starts;
    std::vector<std::vector<glm::vec3>> Goals;  ///< [leg][agent]
    int StepsPerLeg = 180;                      ///< steps between two sets of destinations

    /// The destinations handed out at `step`, or null when no leg starts there.
    const std::vector<glm::vec3>* LegStartingAt(int step) const {
        if (step % StepsPerLeg != 0) return nullptr;
        return &Goals[static_cast<std::size_t>(step / StepsPerLeg) % Goals.size()];
    }
};

/// `agents` starting points and `legs` sets of destinations, each a mesh point near a random
/// spot of the square |x|, |z| <= `half`; the same for every run.
inline CrowdScenario MakeCrowdScenario(ef::NavMesh& mesh, int agents, int legs, int stepsPerLeg, float half) {
    ef::NavMeshQuery query(mesh);
    Lcg random(1234);
    auto point = [&] {
        for (;;)
            if (auto p = query.FindNearestPoint({random.Next(-half, half), 0.0f, random.Next(-half, half)})) return *p;
    };
    CrowdScenario s;
    s.StepsPerLeg = stepsPerLeg;
    for (int i = 0; i < agents; ++i) s.Starts.push_back(point());
    s.Goals.resize(static_cast<std::size_t>(legs));
    for (auto& leg : s.Goals)
        for (int i = 0; i < agents; ++i) leg.push_back(point());
    return s;
}

/// The crowd wrapper driven through its public calls with the scenario's moves.
class WrappedCrowd {
public:
    WrappedCrowd(const CrowdScenario& s, ef::NavMesh& mesh, const ef::NavCrowdSettings& settings = {})
        : _scenario(s), _crowd(mesh, settings) {
        for (const glm::vec3& start : s.Starts) _agents.push_back(_crowd.AddAgent(start));
    }
    void Update(float step) {
        if (const auto* goals = _scenario.LegStartingAt(_step))
            for (std::size_t i = 0; i < _agents.size(); ++i) _crowd.SetDestination(_agents[i], (*goals)[i]);
        _crowd.Update(step);
        ++_step;
    }
    ef::NavCrowd& Crowd() { return _crowd; }
    const std::vector<ef::NavAgentId>& Agents() const { return _agents; }

private:
    const CrowdScenario& _scenario;
    ef::NavCrowd _crowd;
    std::vector<ef::NavAgentId> _agents;
    int _step = 0;
};

}  // namespace bench
