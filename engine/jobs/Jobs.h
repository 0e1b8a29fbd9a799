#pragma once
// The jobs module: parallel work on oneTBB and batched ray casts.
//
// - JobSystem: Schedule(fn, dependsOn) → JobHandle; ParallelFor / ScheduleParallelFor
//   over an index range; a thread count of 1 runs everything on the waiting thread.
// - JobHandle: Complete() waits (and rethrows a job's failure); IsCompleted().
// - PassArena: zero-filled temporary arrays for one pass, all freed by Reset().
// - RaycastWorld: static boxes and meshes plus moving boxes, exact ray tests, built once.
// - RaycastBatch: RaycastCommand array → RayHit array, in parallel, as a job.
//
// Why our own ray casts rather than the physics engine's: Debian's Bullet shares one
// ray-test stack between threads (wrong answers when queried in parallel) and tests
// rays against boxes through an approximate convex cast; the vision cones need many
// exact rays per frame from worker threads.
#include "engine/jobs/JobDependencies.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/PassArena.h"
#include "engine/jobs/RaycastBatch.h"
#include "engine/jobs/RaycastBoxDesc.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/jobs/RayHit.h"
#include "engine/jobs/RaycastMeshDesc.h"
#include "engine/jobs/RaycastScratch.h"
#include "engine/jobs/RaycastWorld.h"
