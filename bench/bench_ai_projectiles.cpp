// The guards' shots from warm pools.
//
//   build/rel/bench/bench_ai_projectiles --benchmark_counters_tabular=true
//
// BM_ShotgunBlasts: 1,000 five-pellet shotgun blasts, each flown to its end on a wall and
// returned to the pool a second later, after a warm-up that fills the pool. Goal: zero
// heap allocations per shot ("allocs_per_shot", counted by the operator new replaced in
// CountingNew.h, over the whole frames, not just the shot). Bullet's own allocator calls
// malloc, not operator new; its blocks are counted apart ("bullet_allocs_per_shot").
// BM_FrameWithProjectiles/N: one whole engine frame with N shots in flight (0 is the
// baseline in the same scene with the same pools). The summary gives the extra cost of
// 300 shots against the empty frame.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchMain.h"
#include "bench/CountingNew.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AIAttackController.h"
#include "game/ai/ShotGunProjectile.h"
#include "game/framework/Pool.h"
#include "game/framework/PoolManager.h"
#include "game/framework/TrashCollector.h"

namespace {

using namespace ef;

constexpr float Step = 1.0f / 60.0f;
constexpr int Pellets = 5;

// A shotgun guard facing a wall 6 m away (or open space), the shotgun pool warm.
class Range {
public:
    Range(bool wall, float lifeTime) : _engine(Settings()) {
        _engine.BeginWakeBatch();
        std::vector<GameObject*> roots;
        roots.push_back(GameObject::Create("Trash Collector"));
        roots.back()->AddComponent<game::TrashCollector>();
        if (wall) {
            auto* w = GameObject::Create("Wall");
            w->GetTransform()->SetPosition({0, 1, 6});
            w->GetTransform()->SetLocalScale({30, 4, 0.2f});
            w->AddComponent<BoxCollider>();
            roots.push_back(w);
        }
        auto* pools = GameObject::Create("Pools");
        roots.push_back(pools);
        _pool = pools->AddComponent<game::Pool>();
        _pool->SetPoolElement(Shot(lifeTime));
        _pool->SetStartPoolSize(64);
        pools->AddComponent<game::PoolManager>()->SetPool(game::PoolType::ShotgunProjectile, _pool);
        auto* guard = GameObject::Create("Guard");
        roots.push_back(guard);
        auto* muzzle = GameObject::Create("Muzzle", guard->GetTransform());
        muzzle->GetTransform()->SetLocalPosition({0.2f, 1.2f, 0.8f});
        _gun = guard->AddComponent<game::AIAttackController>();
        _gun->_shootPointShotgun = muzzle->GetTransform();
        _gun->_angles = {-12, -6, 0, 6, 12};
        _gun->SetWeaponType(game::EnemyWeaponType::Shotgun);
        _engine.EndWakeBatch(roots);
        _engine.Frame(Step);
    }
    void Blast() { _gun->OnHitApply(); }
    void Frame() { _engine.Frame(Step); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int Free() const { return _pool->ElementsCount(); }
    /// Turns the guard `yaw` degrees, so blasts in open space keep apart.
    void Face(float yaw) { _gun->GetTransform()->SetEulerAngles({0, yaw, 0}); }

private:
    static EngineSettings Settings() {
        EngineSettings settings;
        settings.fixedDeltaTime = Step;
        return settings;
    }
    static GameObject* Shot(float lifeTime) {
        auto* go = GameObject::Create("Shotgun Projectile");
        go->SetActive(false);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* collider = go->AddComponent<SphereCollider>();
        collider->SetIsTrigger(true);
        collider->SetRadius(0.09f);
        auto* model = GameObject::Create("Pellets", go->GetTransform());
        auto* shot = go->AddComponent<game::ShotGunProjectile>();
        for (int i = 0; i < 3; ++i) {
            auto* pellet = GameObject::Create("Pellet", model->GetTransform());
            pellet->GetTransform()->SetLocalPosition({0.07f * (i - 1), 0.04f, 0});
            shot->_drobs.emplace_back(pellet->GetTransform());
        }
        shot->_model = model;
        shot->_speed = 12;
        shot->_lifeTime = lifeTime;
        return go;
    }

    Engine _engine;  // first: the objects below live in it
    game::Pool* _pool = nullptr;
    game::AIAttackController* _gun = nullptr;
};

double g_allocsPerShot = -1;
double g_bulletAllocsPerShot = -1;

std::atomic<long> g_bulletAllocations{0};
void* CountedBulletAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* block) { std::free(block); }

void BM_ShotgunBlasts(benchmark::State& state) {
    Range range(true, 3);
    // Warm: enough blasts in a row that the pool has grown to what a steady rhythm needs.
    for (int i = 0; i < 60; ++i) {
        range.Blast();
        range.Frames(6);
    }
    range.Frames(120);
    long allocations = 0, bulletAllocations = 0;
    int shots = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(), bulletBefore = g_bulletAllocations.load();
        for (int i = 0; i < 1000; ++i) {
            range.Blast();
            range.Frames(6);  // ten blasts a second: each flies 0.5 s to the wall, returns 1 s later
        }
        range.Frames(120);
        allocations += g_allocations.load() - before;
        bulletAllocations += g_bulletAllocations.load() - bulletBefore;
        shots += 1000;
    }
    g_allocsPerShot = static_cast<double>(allocations) / shots;
    g_bulletAllocsPerShot = static_cast<double>(bulletAllocations) / shots;
    state.counters["allocs_per_shot"] = g_allocsPerShot;
    state.counters["bullet_allocs_per_shot"] = g_bulletAllocsPerShot;
    state.counters["pellets_per_shot"] = Pellets;
}
BENCHMARK(BM_ShotgunBlasts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithProjectiles(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    // Open space. With shots in flight their lifetime outlasts the run; the baseline's end
    // at once and are back in the pool, so both sides hold the same 300 pooled shots.
    Range range(false, inFlight > 0 ? 1e6f : 0.01f);
    for (int i = 0; i < 300 / Pellets; ++i) {
        range.Face(i * 6.0f);
        range.Blast();
    }
    range.Frames(inFlight > 0 ? 1 : 120);
    for (auto _ : state) range.Frame();
    state.counters["in_flight"] = inFlight;
}
BENCHMARK(BM_FrameWithProjectiles)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

class Summary : public bench::FastestRunsReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double none = Fastest("BM_FrameWithProjectiles/0");
        const double full = Fastest("BM_FrameWithProjectiles/300");
        std::printf("\nShots from warm pools (goal: 0 heap allocations per shot)\n");
        if (g_allocsPerShot >= 0) std::printf("  allocations per five-pellet shotgun blast: %.3f\n", g_allocsPerShot);
        if (g_bulletAllocsPerShot >= 0)
            std::printf("  Bullet's own (malloc) blocks per blast, not counted above: %.3f\n", g_bulletAllocsPerShot);
        if (none > 0 && full > 0)
            std::printf("  frame with 300 shots in flight: %.1f us against %.1f us with none (%.2f x, +%.2f us per shot)\n",
                        full / 1e3, none / 1e3, full / none, (full - none) / 1e3 / 300);
    }
};

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    Summary reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
