#pragma once
// The prison holding the small octopus, as the octopus's detectors and slap see it. The
// prison (OctopusPrison, level folder) implements it next to its Enemy base and takes
// damage through IDamagable; the octopus finds it on the prison's object.

namespace game {

class Character;

class IOctopusPrison {
public:
    virtual ~IOctopusPrison() = default;
    /// The prison as the character the attack controller slaps or throws at.
    virtual Character* AsCharacter() = 0;
};

}  // namespace game
