#pragma once
// The physics layers the level builder puts objects on (tools/levels). Each number is
// written here once; a class that needs one names it from here, so a level-wide
// renumbering is one edit and two folders can never disagree about a layer.
namespace game::Layers {

/// Walls, furniture, closed doors: what stops the tentacle and the guards' sight.
constexpr int Obstacle = 6;
/// Glass screens and other props that shatter.
constexpr int Destructible = 16;
/// A living guard's ragdoll bones.
constexpr int GuardBone = 21;
/// The start safe zone round the octopus's home.
constexpr int SafeZone = 23;
/// The prison's attack trigger, which the head's enemy detector answers as it does guards.
constexpr int Prison = 28;
/// The head's collector volume: what picks up pieces and loot and opens room triggers.
constexpr int Collector = 30;
/// The tentacle's own body segments.
constexpr int Tentacle = 31;

}  // namespace game::Layers
