#pragma once
// Meshes that a skin dresses through three material slots, in the order the skin
// appliers fill an end-tentacle renderer: submesh 0 the belly, submesh 1 the back,
// submesh 2 round spots (the skin's sucker colour).
//   "Octopus Head"            a sphere of radius 0.5: belly below, spots on the back and
//                             sides (the face looks along +Z);
//   "Tentacle Piece Segment"  a sphere of radius 0.5 meant to be drawn stretched about
//                             2.6 times along Y: its +Z side is the belly; a row of three
//                             suckers runs down the −Z side, as on the tentacle's back.
// Both are registered with the mesh assets at start-up, so scene files name them like
// primitives.
#include <memory>

#include "engine/render/Mesh.h"

namespace game {

class SkinMeshes {
public:
    static constexpr const char* OctopusHeadName = "Octopus Head";
    static constexpr const char* PieceSegmentName = "Tentacle Piece Segment";
    static constexpr int BellySubmesh = 0, BackSubmesh = 1, SpotsSubmesh = 2;

    static std::shared_ptr<ef::Mesh> OctopusHead();
    static std::shared_ptr<ef::Mesh> PieceSegment();
};

}  // namespace game
