#pragma once
// One fault the level checker found: the object it concerns, the component field that is
// wrong (when one is), and what a designer needs to know to fix it.
#include <string>

namespace game {

struct LevelFinding {
    std::string object;   ///< the scene object's name; empty for the level as a whole
    std::string field;    ///< "Component._field", or empty
    std::string message;

    /// "'Near Guard' SecurityState._securityPoint: the post is off the navigation mesh".
    std::string ToString() const {
        std::string where = object.empty() ? std::string() : "'" + object + "'";
        if (!field.empty()) where += (where.empty() ? "" : " ") + field;
        return where.empty() ? message : where + ": " + message;
    }
};

}  // namespace game
