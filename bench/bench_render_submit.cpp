// Render submission on the null backend: the CPU work of a frame (culling, sorting,
// batching by material, handing draws to the backend) for 100 and 1,000 static mesh
// objects sharing 5 materials, against the naive submission measured in the same run
// (each object in creation order binds its own material and draws).
// Goals: the cost per object stays flat from 100 to 1,000 (linear growth), and the
// material changes per frame stay at the number of materials, not the number of objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "bench/BenchMain.h"

namespace bench {

constexpr int kMaterials = 5;

struct Scene {
    ef::Engine engine;
    ef::Camera* camera = nullptr;
    std::vector<ef::MeshRenderer*> renderers;

    explicit Scene(int objects) {
        ef::Log::SetEcho(false);
        ef::Input::SetScreenSize({540, 960});
        auto* cam = ef::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPositionAndRotation({0, 40, -40}, ef::Math::Euler(45, 0, 0));
        camera = cam->AddComponent<ef::Camera>();
        std::vector<std::shared_ptr<ef::Material>> materials;
        for (int m = 0; m < kMaterials; ++m)
            materials.push_back(ef::Material::Create(ef::Shader::Lit(), ef::Color(0.2f * m, 0.5f, 0.5f)));
        const std::shared_ptr<ef::Mesh> meshes[] = {ef::MeshPrimitives::Shared("Box"), ef::MeshPrimitives::Shared("Sphere"),
                                                    ef::MeshPrimitives::Shared("Cylinder")};
        // A grid the camera sees whole; materials and meshes interleaved as a level's
        // walls and props would be.
        const int side = 32;
        for (int i = 0; i < objects; ++i) {
            auto* go = ef::GameObject::Create("Prop");
            go->GetTransform()->SetPosition({float(i % side) - side / 2, 0, float(i / side) * 1.0f});
            go->AddComponent<ef::MeshFilter>()->SetMesh(meshes[i % 3]);
            auto* r = go->AddComponent<ef::MeshRenderer>();
            r->SetSharedMaterial(materials[i % kMaterials]);
            renderers.push_back(r);
        }
        engine.Frame(1.0f / 60);  // Start and first uploads outside the measured frames
    }
};

void Report(benchmark::State& state, const ef::RenderStats& s, int objects) {
    state.counters["draws/frame"] = double(s.drawCalls);
    state.counters["material_changes/frame"] = double(s.materialChanges);
    state.counters["objects"] = objects;
}

void BM_RenderSystemSubmit(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Scene scene(objects);
    ef::RenderSystem& system = ef::RenderSystem::Get();
    for (auto _ : state) {
        system.Render();
        benchmark::ClobberMemory();
    }
    Report(state, system.LastFrameStats(), objects);
}
BENCHMARK(BM_RenderSystemSubmit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The baseline: cull each object and draw it in creation order with its own material.
void BM_NaiveSubmit(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Scene scene(objects);
    ef::NullRenderBackend backend;
    for (auto _ : state) {
        const ef::CameraView view = scene.camera->MakeView();
        const ef::Frustum frustum(view.viewProjection);
        backend.BeginFrame({540, 960});
        backend.BeginCamera(view, {});
        for (ef::MeshRenderer* r : scene.renderers) {
            if (!frustum.Intersects(r->GetBounds())) continue;
            backend.SetMaterial(*r->GetSharedMaterial());
            backend.DrawMesh(*r->GetRenderMesh(), 0, r->GetRenderMatrix());
        }
        backend.EndFrame();
        benchmark::ClobberMemory();
    }
    Report(state, backend.FrameStats(), objects);
}
BENCHMARK(BM_NaiveSubmit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Prints the per-object costs of the fastest repetitions and the material changes.
class SummaryReporter : public FastestRunsReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        FastestRunsReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            auto c = run.counters.find("material_changes/frame");
            if (c != run.counters.end()) _changes[run.benchmark_name()] = c->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double s100 = Fastest("BM_RenderSystemSubmit/100"), s1000 = Fastest("BM_RenderSystemSubmit/1000");
        const double n100 = Fastest("BM_NaiveSubmit/100"), n1000 = Fastest("BM_NaiveSubmit/1000");
        if (s100 <= 0 || s1000 <= 0 || n100 <= 0 || n1000 <= 0) return;
        std::printf("\nRender submission, %d materials, null backend:\n", kMaterials);
        std::printf("  render system: %.0f ns/object at 100, %.0f ns/object at 1000: growth per object x%.2f (goal ~1, linear)\n",
                    s100 / 100, s1000 / 1000, (s1000 / 1000) / (s100 / 100));
        std::printf("  naive loop:    %.0f ns/object at 100, %.0f ns/object at 1000; render system / naive at 1000: x%.2f\n",
                    n100 / 100, n1000 / 1000, s1000 / n1000);
        std::printf("  material changes per frame at 1000: render system %.0f, naive %.0f (goal: the number of materials)\n",
                    _changes["BM_RenderSystemSubmit/1000"], _changes["BM_NaiveSubmit/1000"]);
    }

private:
    std::map<std::string, double> _changes;
};

}  // namespace bench

int main(int argc, char** argv) {
    bench::SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
