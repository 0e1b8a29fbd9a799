#pragma once
// What the bot is crawling toward and the path it plans there.
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace game {

struct BotGoal {
    enum class Kind { None, Guard, Prison, Button, Piece, PullBack, Prop, Screen };

    Kind kind = Kind::None;
    std::string name;          ///< the guard's name, or what the goal is
    /// Kind::Prop and Kind::Screen: what the screen is broken for (the goal behind it).
    std::string reason;
    ef::Vector2 point{0};
    float radius = 0;          ///< reached within this distance of `point`
    std::vector<ef::Vector2> path;
    float length = 0;          ///< metres of the path
    float cost = 0;            ///< length plus danger
    float pullBack = 0;        ///< metres to pull the tentacle back (Kind::PullBack)
    /// Kind::Screen: where the head looks on its last stretch (the guard behind the glass,
    /// so the throw goes at him and strikes the glass on its way; else the glass).
    ef::Vector2 face{0};

    bool Reachable() const { return !path.empty(); }
    static const char* KindName(Kind kind);
};

}  // namespace game
