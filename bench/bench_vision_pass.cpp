// The guards' vision pass as the game runs it: an office of 350 static boxes (plus
// sliding doors) and 25, 100 or 200 guards, each cone at 0.5 rays per degree (180 rays),
// built by FieldOfViewDrawersManager's three chained jobs and handed to the cone meshes.
//
// Every pass is timed cold, as a frame meets it: right after other data went through
// the caches, once, never as a second pass over the same rays.
//
// BM_VisionPass: the whole pass on all cores; per-guard cost, and the heap allocations
// of a steady pass (counted by the operator new replaced below).
// BM_VisionCast: the cast stage alone for the same rays, against Bullet's rayTest one ray
// after another (the baseline, goal at least 100× on one thread) and against Embree 3's
// 16-ray packets on one thread (goal: at most half of Embree's time per ray).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/ColdCaches.h"
#include "bench/OfficeLevel.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vision/CharacterFieldOfView.h"
#include "game/vision/FieldOfViewDrawersManager.h"
#include "game/vision/FieldOfViewRaycastsPrepareJob.h"
#if EIGHTFOLD_HAVE_EMBREE
#include "bench/EmbreeLevel.h"
#endif

#include "bench/CountingNew.h"  // counts every allocation of the program

namespace {

using namespace ef;
using namespace bench::office;

constexpr int Boxes = 350;
constexpr int GuardCounts[] = {25, 100, 200};

// One office with its guards, as game objects under one cone builder. One engine lives
// at a time, so the scene of the previous guard count goes before the next is made.
struct VisionScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Level level = MakeOffice(1000u + Boxes, Boxes);
    std::vector<Transform*> doors;
    game::FieldOfViewDrawersManager* manager = nullptr;
    std::vector<RaycastCommand> commands;  ///< the pass's rays, as the prepare job writes them

    explicit VisionScene(int guards) {
        for (const RaycastBoxDesc& b : level.boxes) AddBox(b);
        for (const RaycastBoxDesc& d : level.doors) doors.push_back(AddBox(d));
        auto* root = GameObject::Create("Cones");
        manager = root->AddComponent<game::FieldOfViewDrawersManager>();
        manager->_rangeOfView = 10;
        manager->_backRangeOfView = 1.5f;
        manager->_angleOfView = 90;
        manager->_meshResolution = 0.5f;
        const std::vector<RaycastCommand> fans = MakeGuardFans(level, guards, 77u + static_cast<unsigned>(guards));
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> yaw(0, 360);
        std::vector<game::CharacterFieldOfView*> cones;
        for (int g = 0; g < guards; ++g) cones.push_back(AddGuard(root, fans[static_cast<size_t>(g) * RaysPerGuard].origin, yaw(rng)));
        for (auto* cone : cones) cone->LateStart();
        manager->LateStart();
        WriteCommands();
    }

    Transform* AddBox(const RaycastBoxDesc& b) {
        auto* go = GameObject::Create("Box");
        go->SetLayer(b.layer);
        go->GetTransform()->SetPositionAndRotation(b.center, b.rotation);
        go->AddComponent<BoxCollider>()->SetSize(b.halfExtents * 2.0f);
        return go->GetTransform();
    }

    game::CharacterFieldOfView* AddGuard(GameObject* root, const Vector3& eye, float yaw) {
        auto* guard = GameObject::Create("Guard", root->GetTransform());
        guard->GetTransform()->SetPosition(eye);
        guard->GetTransform()->SetEulerAngles({0, yaw, 0});
        auto* cone = GameObject::Create("FOV", guard->GetTransform());
        auto* fov = guard->AddComponent<game::CharacterFieldOfView>();
        fov->_meshFilter = Ref<MeshFilter>(cone->AddComponent<MeshFilter>());
        fov->_renderer = Ref<Renderer>(cone->AddComponent<MeshRenderer>());
        fov->_obstacleMask = static_cast<int>(ObstacleMask);
        return fov;
    }

    // The rays of one pass, written by the game's own prepare job on this thread.
    void WriteCommands() {
        std::vector<game::CharacterFieldOfView::Data> data;
        for (const auto& fov : manager->FieldsOfView()) data.emplace_back(*fov);
        const int c = data.front().RaysCount();
        commands.assign(data.size() * static_cast<size_t>(c), {});
        game::FieldOfViewRaycastsPrepareJob prepare;
        prepare.DataArray = data;
        prepare.Commands = commands;
        prepare.RaycastsPerEntity = c;
        for (int i = 0; i < static_cast<int>(data.size()); ++i) prepare.Execute(i);
    }

    // Doors slide a little each frame before the pass.
    void MoveDoors(int frame) {
        for (size_t k = 0; k < doors.size(); ++k) {
            Vector3 c = level.doors[k].center;
            c.x += 0.5f * std::sin(0.1f * static_cast<float>(frame + static_cast<int>(k)));
            doors[k]->SetPosition(c);
        }
    }
};

VisionScene& GetScene(int guards) {
    static std::unique_ptr<VisionScene> scene;
    static int made = -1;
    if (made != guards) {
        scene.reset();
        scene = std::make_unique<VisionScene>(guards);
        made = guards;
    }
    return *scene;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_VisionPass(benchmark::State& state) {
    const int guards = static_cast<int>(state.range(0));
    VisionScene& s = GetScene(guards);
    bench::ColdCaches caches;
    int frame = 0;
    // A few untimed passes: the arrays, the arena and the pool reach their steady size.
    for (int i = 0; i < 4; ++i) {
        s.MoveDoors(frame++);
        s.manager->DrawFOV();
    }
    double total = 0;
    long allocations = 0;
    for (auto _ : state) {
        s.MoveDoors(frame++);
        caches.Evict();
        const long before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        s.manager->DrawFOV();
        const double seconds = Seconds(start);
        allocations += g_allocations.load() - before;
        total += seconds;
        state.SetIterationTime(seconds);
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["us_per_pass"] = total * 1e6 / passes;
    state.counters["us_per_guard"] = total * 1e6 / passes / guards;
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / passes;
    state.counters["rays"] = s.manager->LastPass().rays;
}

// How often two answers agree: both hit within `tolerance` of each other, or both miss.
double Agreement(std::span<const RayHit> a, std::span<const RayHit> b, float tolerance) {
    size_t agree = 0;
    for (size_t i = 0; i < a.size(); ++i)
        agree += a[i].IsHit() == b[i].IsHit() && (!a[i].IsHit() || glm::length(a[i].point - b[i].point) <= tolerance);
    return static_cast<double>(agree) / static_cast<double>(a.size());
}

void BM_VisionCast(benchmark::State& state) {
    const int guards = static_cast<int>(state.range(0));
    VisionScene& s = GetScene(guards);
    RaycastWorld& world = s.manager->Obstacles().World();
    const std::vector<RaycastCommand>& commands = s.commands;
    BulletLevel bullet(s.level);
    for (size_t k = 0; k < s.doors.size(); ++k) bullet.PoseDoor(static_cast<int>(k), s.doors[k]->GetPosition());
    std::vector<RayHit> ours(commands.size()), theirs(commands.size());
    JobSystem single(JobSystemSettings{1});
    RaycastBatch batch;
    bench::ColdCaches caches;
    auto cold = [&](double& total, auto&& pass) {
        caches.Evict();
        const auto start = std::chrono::steady_clock::now();
        pass();
        const double seconds = Seconds(start);
        total += seconds;
        return seconds;
    };
    auto castOurs = [&] { batch.Schedule(single, world, commands, ours).Complete(); };
    auto castBullet = [&] {
        for (size_t i = 0; i < commands.size(); ++i) theirs[i] = bullet.Cast(commands[i]);
    };
#if EIGHTFOLD_HAVE_EMBREE
    // Embree sees the boxes and the doors where they stand now, as triangles.
    std::vector<RaycastBoxDesc> boxes = s.level.boxes;
    for (size_t k = 0; k < s.doors.size(); ++k) {
        RaycastBoxDesc d = s.level.doors[k];
        d.center = s.doors[k]->GetPosition();
        boxes.push_back(d);
    }
    bench::EmbreeLevel embree(boxes);
    std::vector<RayHit> embreeHits(commands.size());
    auto castEmbree = [&] { embree.Cast(commands, embreeHits); };
#endif
    double unused = 0, oursSeconds = 0, bulletSeconds = 0, embreeSeconds = 0;
    cold(unused, castOurs);
    for (auto _ : state) {
        double seconds = cold(bulletSeconds, castBullet);
        seconds += cold(oursSeconds, castOurs);
#if EIGHTFOLD_HAVE_EMBREE
        seconds += cold(embreeSeconds, castEmbree);
#endif
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(theirs.data());
    }
    const double rays = static_cast<double>(commands.size()) * static_cast<double>(state.iterations());
    state.counters["bullet_ns"] = bulletSeconds * 1e9 / rays;
    state.counters["ours1T_ns"] = oursSeconds * 1e9 / rays;
    state.counters["speedup"] = bulletSeconds / oursSeconds;
    state.counters["agree_bullet_5cm"] = Agreement(ours, theirs, 0.05f);
#if EIGHTFOLD_HAVE_EMBREE
    state.counters["embree_ns"] = embreeSeconds * 1e9 / rays;
    state.counters["vs_embree"] = oursSeconds / embreeSeconds;
    state.counters["agree_embree_1mm"] = Agreement(ours, embreeHits, 0.001f);
#endif
}

// Prints the figures of this run side by side.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            int guards = 0;
            std::sscanf(run.run_name.args.c_str(), "guards:%d", &guards);
            auto& row = _rows[guards];
            for (const auto& [name, counter] : run.counters) row[name] = counter.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nVision pass, %d boxes, each pass cold\n", Boxes);
        std::printf("%-8s %10s %10s %8s | %9s %9s %9s %8s %9s %8s\n", "guards", "pass us", "us/guard", "allocs",
                    "Bullet ns", "ours ns", "speed-up", "Embree ns", "vs Embree", "agree");
        for (auto& [guards, row] : _rows)
            std::printf("%-8d %10.1f %10.2f %8.1f | %9.1f %9.2f %8.0fx %9.2f %9.2f %7.1f%%\n", guards,
                        row["us_per_pass"], row["us_per_guard"], row["allocs_per_pass"], row["bullet_ns"],
                        row["ours1T_ns"], row["speedup"], row["embree_ns"], row["vs_embree"],
                        100 * row["agree_embree_1mm"]);
        const double first = _rows.begin()->second["us_per_guard"], last = _rows.rbegin()->second["us_per_guard"];
        if (first > 0) std::printf("per-guard cost at %d guards / at %d: %.2f (goal <= 1.2)\n", _rows.rbegin()->first,
                                   _rows.begin()->first, last / first);
        std::printf("(goals: speed-up >= 100x, vs Embree <= 0.5, agreement 100%% within 1 mm, 0 allocations)\n");
    }

private:
    std::map<int, std::map<std::string, double>> _rows;
};

void Register() {
    for (int guards : GuardCounts) {
        benchmark::RegisterBenchmark("BM_VisionPass", BM_VisionPass)
            ->ArgNames({"guards"})
            ->Args({guards})
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_VisionCast", BM_VisionCast)
            ->ArgNames({"guards"})
            ->Args({guards})
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
