#pragma once
// What the bot knows of the level at one moment, read from the scene before a frame:
// the head and its length budget, the guards with their cones, the prison, the floor
// buttons, the tentacle pieces, and where the interface's reverse and claim buttons are
// on screen. The bot plans from this and acts only through touches; nothing here writes
// to the game.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace game {

class LevelController;

/// One guard as the bot sees it; positions on the floor plane (x, z).
struct BotGuard {
    std::string name;
    ef::Vector2 position{0};
    ef::Vector2 eye{0};            ///< where the cone starts
    ef::Vector2 facing{0, 1};      ///< the cone's axis, unit
    bool alive = true;
    bool grabbable = true;         ///< calm or attentive: the octopus grabs rather than slaps
    bool alarmed = false;          ///< chasing, checking or attentive: not calm
    float range = 0, backRange = 0, angle = 0;  ///< metres, metres, degrees (whole cone)

    /// `p` lies inside the cone's shape (walls not counted).
    bool Covers(ef::Vector2 p, float margin = 0) const;
};

struct BotButton {
    ef::Vector2 position{0};
    bool pressed = false;
};

/// An office prop lying idle, to be picked up and thrown.
struct BotProp {
    ef::Vector2 position{0};
};

struct BotPiece {
    ef::Vector2 position{0};
    float extra = 0;  ///< metres of budget it adds
};

class BotWorld {
public:
    /// Reads the current scene; `valid` is false when it has no level (the start-up scene).
    void Read();

    bool valid = false;
    LevelController* level = nullptr;  ///< the level scene in play
    bool started = false, won = false, finished = false;
    bool withLevelManager = false;  ///< the claim loads the next level (not a restart)

    ef::Vector2 head{0};
    ef::Vector2 headForward{0, 1};
    float used = 0;        ///< length crawled
    float budget = 0;      ///< current maximum length
    bool pullingBack = false;  ///< a forced pull-back is running
    bool readyToAct = true;    ///< nothing held or under way (buttons can be pressed)
    bool carrying = false;
    bool carryingGuard = false;
    int health = 0, maxHealth = 0;

    std::vector<BotGuard> guards;
    int aliveGuards = 0;
    std::optional<ef::Vector2> prison;
    bool prisonBreakable = false, prisonBroken = false;
    std::vector<BotButton> buttons;
    std::vector<BotPiece> pieces;     ///< not yet collected
    std::vector<BotProp> props;       ///< lying idle
    std::vector<bool> doorsOpen;      ///< in scene order; a change means the floor plan moved
    int wholeScreens = 0;             ///< breakable obstacles still standing; a change moves the plan too

    std::optional<ef::Rect> reverseButton;  ///< screen pixels
    std::optional<ef::Rect> claimButton;    ///< shown and not yet tapped
    std::optional<ef::Rect> pauseButton;    ///< shown
    std::optional<ef::Rect> restartButton;  ///< shown (on the pause screen)
    bool claimed = false;

    float Remaining() const { return budget - used; }

private:
    void ReadOctopus();
    void ReadGuards();
    void ReadLevelObjects();
    void ReadInterface();
};

}  // namespace game
