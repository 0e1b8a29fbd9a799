#pragma once
// The interface's pictures, drawn on the CPU into one texture and found by name:
// SpriteAtlas::Get("coin"). Drawing them all costs some 15 ms, so the game starts it on
// a worker thread at start-up (Prepare) instead of paying it in the frame of the first
// image, which is the player's first tap. Icons are white so an image's colour tints them; the
// coin is drawn in its own colours. Panels and buttons ("rounded_rect", "panel", ...)
// carry borders so sliced images keep their corners round at any size.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace ef {

class Texture;

class SpriteAtlas {
public:
    /// Starts drawing the atlas on a worker thread and returns at once; the first Get
    /// waits for it if it is still drawing. Without Prepare the first use draws it.
    /// Keep the result until the drawing is no longer needed: its destructor waits for
    /// the worker, so that a program leaving early never tears down what it still uses.
    [[nodiscard]] static std::future<void> Prepare();
    /// Whether the atlas is drawn (a Get would not wait).
    static bool IsReady();
    /// Returns once the atlas is drawn (drawing it now if Prepare was not called).
    static void WaitUntilReady();
    /// The sprite of that name, or nullptr (with a logged error naming it, once).
    static const Sprite* Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static const std::shared_ptr<Texture>& AtlasTexture();
};

}  // namespace ef
