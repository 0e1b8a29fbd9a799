/*
 * Builds the demo canvas on awake; the returned parts go unused.
 */
#include "engine/ui/DemoCanvasLoader.h"

#include "engine/ui/DemoCanvas.h"

namespace ef {

EF_REGISTER_COMPONENT(DemoCanvasLoader)

void DemoCanvasLoader::Awake() { DemoCanvas::Build(); }

}  // namespace ef
