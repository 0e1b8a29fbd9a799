#pragma once
// The game's named event types. All are the one Event template with their argument
// lists; the types the arguments name live in later folders and are only declared
// here (a pointer or a const reference to a declared type is all an Event needs), so
// any folder can publish or subscribe without including the folder that defines them.
//
// Types that belong to a class are declared in that class, with the same template:
//   LevelController::LevelHandler = Event<>              (game_controller)
//   TimeController::PauseHandler  = Event<>              (framework, TimeController.h)
//   InputPanel::InputHandler      = Event<ef::Vector3>    (octopus)
//   ScrollRectSelector::CellChangedHandler = Event<int>  (interface)
//   Shop::SkinDataHandler         = Event<const SkinData&> (interface)
#include "engine/math/Types.h"
#include "game/framework/Event.h"

namespace game {

class Character;
class IDamagable;
class IThrowable;
class FormMeshSegment;
class AIStatesManager;
struct MoveData;

using SimpleHandler = Event<>;
using BoolHandler = Event<bool>;
using IntHandler = Event<int>;
using CharacterHandler = Event<Character*>;
using DamagableHandler = Event<IDamagable*>;
using ThrowableHandler = Event<IThrowable*>;
using SegmentHandler = Event<FormMeshSegment*>;
using PositionRotationHandler = Event<ef::Vector3, ef::Quaternion>;
using MoveHandler = Event<const MoveData&>;
using MoveBackHandler = Event<int, float>;
using AIStatesHandler = Event<AIStatesManager*>;

}  // namespace game
