#pragma once
// The puff of dust where a prop breaks or scenery shatters. The dust is a particle system
// below the object that breaks; it is let go into the scene first (under the collector of
// loose objects, keeping its place), so it goes on playing after its object is hidden.
namespace ef {
class ParticleSystem;
}

namespace game {

class BreakDust {
public:
    /// Lets `dust` go and plays it; nothing without one.
    static void Raise(ef::ParticleSystem* dust);
};

}  // namespace game
