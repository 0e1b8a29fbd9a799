#include "game/framework/MeshDestroyer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game {

EF_REGISTER_COMPONENT(MeshDestroyer)

void MeshDestroyer::Awake() {
    // Destruction waits for the end of the frame, after that frame's drawing; the
    // renderer is switched off now so that it is not drawn even once.
    if (auto* renderer = GetComponent<ef::Renderer>()) {
        renderer->SetEnabled(false);
        Destroy(renderer);
    }
    Destroy(GetComponent<ef::MeshFilter>());
    Destroy(this);
}

}  // namespace game
