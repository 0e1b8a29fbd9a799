#pragma once

namespace ef {

/// Whether a query (ray, sweep, overlap) reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  ///< as Physics::QueriesHitTriggers() says (true unless changed)
    Ignore = 1,     ///< never report triggers
    Collide = 2,    ///< always report triggers
};

}  // namespace ef
