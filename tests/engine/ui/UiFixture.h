/*
 * Gives each test its own engine and one canvas whose reference resolution equals the screen size.
 * Tests build nodes under that canvas, queue pointer events, then step frames so that the engine
 * can act on them. Input and the log echo are shared beyond the fixture, so both are set on entry
 * and put back on exit.
 */
#pragma once
// A canvas on a phone-sized screen, stepped headless, with helpers to build nodes and
// to press the pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace ef;

struct UiFixture : ::testing::Test {
    Engine engine;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Log::SetEcho(false);
        Input::Reset();
        Input::SetScreenSize({1080, 1920});
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetReferenceResolution({1080, 1920});
    }
    void TearDown() override {
        Input::Reset();
        Input::SetScreenSize({1080, 1920});
        Log::SetEcho(true);
    }

    Transform* Root() const { return canvas->GetTransform(); }

    // A null parent puts the node directly on the canvas. The same point serves as both anchors,
    // so the node does not stretch with its parent and `size` is its full size.
    RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                        Vector2 size) {
        GameObject* go = GameObject::Create(name, parent ? parent : Root());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    /// A raycast-target image centred at `center` (canvas units from the bottom-left).
    Image* Box(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rt = Node(name, parent, {0, 0}, {0.5f, 0.5f}, center, size);
        return rt->GetGameObject()->AddComponent<Image>();
    }

    void Frame() { engine.Frame(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Pointer(PointerPhase phase, Vector2 at, int id = 0) { Input::QueuePointer({phase, id, at}); }
    void Tap(Vector2 at) {
        // Press and release go into separate frames, so the press is handled before the release is
        // queued.
        Pointer(PointerPhase::Down, at);
        Frame();
        Pointer(PointerPhase::Up, at);
        Frame();
    }
};

}  // namespace uitest
