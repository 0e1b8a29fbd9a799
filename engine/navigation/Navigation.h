#pragma once

// Navigation: walkable meshes baked from a level's static geometry (Recast), path queries
// (Detour), dynamic obstacles for scenery that blocks paths until it breaks (DetourTileCache),
// and crowds of agents that follow paths and avoid each other (DetourCrowd).
//
//   NavMeshInput + NavMeshBuildSettings --NavMesh::Bake / LoadOrBake--> NavMesh
//   NavMesh: AddBoxObstacle / AddCylinderObstacle / RemoveObstacle, UpdateObstacles each frame
//   NavMeshQuery(mesh): FindNearestPoint, FindPath (Complete / Partial / Invalid), Raycast
//   NavCrowd(mesh): AddAgent(NavAgentParams) -> NavAgentId, SetDestination, Update(dt), Position...
//
// On top of that data layer, the scene components:
//   NavMeshSurface (one per level): bakes or loads the mesh from the scene's static colliders
//   NavigationSystem: owns the scene's mesh and one shared crowd, steps it every frame
//   NavMeshAgent: a character's agent in that crowd, moving its node
//   NavMeshObstacle: a box or cylinder carved out of the mesh (or steered round) while enabled

#include "engine/navigation/NavAgentId.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavCrowdSettings.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeResult.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshCarveBox.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshObstacleShape.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavObstacleId.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavPathStatus.h"
#include "engine/navigation/NavRaycastHit.h"
#include "engine/navigation/NavigationSystem.h"
