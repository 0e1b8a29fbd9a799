#pragma once
// A small scene built in code that shows what the renderer draws: a floor, walls, lit
// primitives, a see-through box, a light and a camera looking down at an angle, like
// the game's camera. Used for screenshots and the GL smoke test.
#include "engine/core/GameObject.h"

namespace ef {

/// Builds the scene in the current engine; returns its root object ("Render Demo").
GameObject* BuildRenderDemoScene();

}  // namespace ef
