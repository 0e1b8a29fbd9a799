#pragma once
// The headless display: no window, no GL; frames are simulated but not drawn.
#include "engine/platform/Display.h"

namespace ef {

class NullDisplay final : public Display {
public:
    explicit NullDisplay(Vector2 size) : _size(size) {}
    bool PollEvents() override { return true; }
    void Present() override {}
    bool Screenshot(const std::string& path) override;
    Vector2 Size() const override { return _size; }
    bool HasGraphics() const override { return false; }

private:
    Vector2 _size;
};

}  // namespace ef
