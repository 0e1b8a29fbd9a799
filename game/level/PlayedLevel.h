#pragma once
// The number of the level being played, for what a level shows of itself (its label, its
// tutorial tips). The progress record's last level is the level the game will continue
// from, which is the level in play only when the level manager loaded it: a level scene
// started on its own (a developer's --level run, a test) is the level of its build index.
namespace game {

class PlayedLevel {
public:
    static int Number();
};

}  // namespace game
