#pragma once

#include "engine/navigation/NavMeshSources.h"

#include <string>

namespace ef {

class Collider;
class Engine;

/// Gathers a scene's static colliders (engine/physics) into navigation bake input.
///
/// A collider takes part when it is enabled on an active object, is solid (not a trigger), is on
/// a layer of Layers but not the octopus's own layers 30 and 31 (the tentacle and its collector
/// move with the player), does not ride a dynamic (non-kinematic) Rigidbody, is not a character
/// controller, and its object does not survive scene loads.
///
/// By role: on a BreakableLayers layer it becomes a NavMeshBreakable (its upright box). On an
/// ObstacleLayers layer a box, sphere or capsule becomes an obstacle box (agents walk round it,
/// never on it), and a mesh is baked as its triangles. Elsewhere every shape is baked as
/// geometry, so its top is walkable like a floor. Spheres and capsules are baked as the box
/// around them. Mesh triangles must face the engine's way (clockwise seen from their front); a
/// mirroring scale is undone. A mesh with bad indices is left out with a warning.
class NavMeshSourceCollector {
public:
    /// Layers 30 and 31: never part of the navigation mesh.
    static constexpr int OctopusLayers = static_cast<int>(0xC0000000u);

    static NavMeshSources Collect(const Engine& engine, const NavMeshLayerRoles& roles);
    /// Whether `collider` takes part under `roles`.
    static bool TakesPart(const Collider& collider, const NavMeshLayerRoles& roles);

private:
    static void AddCollider(const Collider& collider, const NavMeshLayerRoles& roles, NavMeshSources& out);
};

} // namespace ef
