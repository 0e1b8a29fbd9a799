// A canvas of 300 elements (100 cards of a panel, an icon and a label) laid out and
// submitted to the overlay each frame. The cached path (what the ui system does for an
// unchanged canvas) is compared with rebuilding every graphic's triangles each frame,
// the naive way; the relayout path forces the layout pass every frame (as when a tween
// moves a rectangle) without changing any size. The text_layouts_per_frame counter
// shows that neither an unchanged canvas nor a pure relayout lays out any text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/Ui.h"

using namespace ef;

namespace {

double g_naiveNsPerFrame = 0;

std::vector<Graphic*> BuildCanvas() {
    Input::SetScreenSize({1080, 1920});
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* gridObject = GameObject::Create("Grid", root->GetTransform());
    gridObject->AddComponent<RectTransform>()->StretchToParent();
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 170});
    grid->SetSpacing({10, 10});
    std::vector<Graphic*> graphics;
    for (int i = 0; i < 100; ++i) {
        GameObject* card = GameObject::Create("Card", gridObject->GetTransform());
        auto* panel = card->AddComponent<Image>();
        panel->SetSprite("rounded_rect");
        panel->SetImageType(Image::Type::Sliced);
        GameObject* icon = GameObject::Create("Icon", card->GetTransform());
        auto* iconRect = icon->AddComponent<RectTransform>();
        iconRect->SetSizeDelta({80, 80});
        iconRect->SetAnchoredPosition({0, 25});
        auto* iconImage = icon->AddComponent<Image>();
        iconImage->SetSprite(i % 2 ? "coin" : "star");
        GameObject* label = GameObject::Create("Label", card->GetTransform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetSizeDelta({190, 50});
        labelRect->SetAnchoredPosition({0, -50});
        auto* text = label->AddComponent<Text>();
        text->SetText(i % 3 ? "Цена " + std::to_string(i * 10) : "<color=yellow>Card</color> " + std::to_string(i));
        text->SetFontSize(30);
        text->SetAlignment(TextAnchor::MiddleCenter);
        graphics.insert(graphics.end(), {panel, iconImage, text});
    }
    return graphics;
}

enum class Mode { RebuildEveryFrame, RelayoutEveryFrame, Cached };

void RunFrames(benchmark::State& state, Mode mode) {
    bool rebuildEveryFrame = mode == Mode::RebuildEveryFrame;
    Log::SetEcho(false);
    Engine engine;
    std::vector<Graphic*> graphics = BuildCanvas();
    UiSystem& ui = UiSystem::Get();
    OverlayBatch batch;
    ui.Layout(true);
    ui.Submit(batch);
    long long layouts = Text::LayoutCount();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (rebuildEveryFrame)
            for (Graphic* g : graphics) g->SetVerticesDirty();
        batch.Clear();
        ui.Layout(mode != Mode::Cached);
        ui.Submit(batch);
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    double perFrame = ns / static_cast<double>(state.iterations());
    state.counters["elements"] = static_cast<double>(graphics.size());
    state.counters["vertices"] = static_cast<double>(batch.Vertices().size());
    state.counters["draw_commands"] = static_cast<double>(batch.Commands().size());
    state.counters["text_layouts_per_frame"] =
        static_cast<double>(Text::LayoutCount() - layouts) / static_cast<double>(state.iterations());
    if (rebuildEveryFrame) g_naiveNsPerFrame = perFrame;
    else if (g_naiveNsPerFrame > 0) state.counters["ratio_vs_rebuild_every_frame"] = perFrame / g_naiveNsPerFrame;
}

void BM_CanvasRebuildEveryFrame(benchmark::State& state) { RunFrames(state, Mode::RebuildEveryFrame); }
BENCHMARK(BM_CanvasRebuildEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_CanvasRelayoutFrame(benchmark::State& state) { RunFrames(state, Mode::RelayoutEveryFrame); }
BENCHMARK(BM_CanvasRelayoutFrame)->Unit(benchmark::kMicrosecond);

void BM_CanvasCachedFrame(benchmark::State& state) { RunFrames(state, Mode::Cached); }
BENCHMARK(BM_CanvasCachedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
