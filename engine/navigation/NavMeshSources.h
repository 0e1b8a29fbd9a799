#pragma once

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshCarveBox.h"
#include "engine/navigation/NavMeshInput.h"

#include <vector>

namespace ef {

class Collider;

/// A static collider that can break: carved out of the mesh while it stands instead of baked in.
struct NavMeshBreakable {
    Ref<Collider> Source;
    NavMeshCarveBox Box;
};

/// What a scene's colliders give the navigation bake.
struct NavMeshSources {
    NavMeshInput Input;                      ///< floors, walls and solid scenery, baked in
    std::vector<NavMeshBreakable> Breakables; ///< carved at run time, removed when they go
    int ColliderCount = 0;                   ///< colliders that took part, breakables included
};

/// Which layers a NavMeshSourceCollector reads, and what each means. Bit n is layer n.
struct NavMeshLayerRoles {
    int Layers = 0;           ///< colliders on other layers are left out
    int ObstacleLayers = 0;   ///< solid scenery that is never walked on, even when low and flat
    int BreakableLayers = 0;  ///< scenery that breaks: carved while it stands, not baked
};

} // namespace ef
