// Cost of one forward step of the tentacle mesh (replace the live ring, lay down a ring
// every few steps, bring the upper side's and underside's indices and the normals up to
// date, hand the changed tails to the mesh) at 50 and 5,000 laid-down rings, against a full rebuild of the arrays at 5,000.
#include <cmath>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "engine/render/Mesh.h"
#include "game/octopus/RingStripMesh.h"

namespace {

using ef::Vector3;
constexpr int PointsPerRing = 10;

std::vector<Vector3> Ring(float z) {
    std::vector<Vector3> ring;
    for (int i = 0; i < PointsPerRing; ++i) {
        float a = 6.2831853f * i / PointsPerRing;
        ring.push_back({std::cos(a) * 0.3f, 0.3f + std::sin(a) * 0.3f, z});
    }
    return ring;
}

// Upper side and underside, as the game splits its tentacle.
const std::vector<std::uint8_t> Sides = game::RingStripMesh::SidesOf(Ring(0));

struct Tentacle {
    game::RingStripMesh strip;
    ef::Mesh mesh{"Mesh Form"};
    float head = 0;
    int step = 0;

    explicit Tentacle(int rings) {
        strip.Reset(PointsPerRing, false, Sides);
        for (int r = 0; r <= rings; ++r) strip.AppendRing(Ring(r * 0.3f));
        strip.AppendRing(Ring(rings * 0.3f + 0.05f));  // the live ring
        head = rings * 0.3f + 0.05f;
        Upload(strip.Update());
    }
    void Upload(size_t firstVertex) {
        const int row = static_cast<int>(firstVertex / PointsPerRing);
        const ef::Mesh::IndexTail tails[] = {{strip.Indices(0), strip.RowStart(0, row)},
                                             {strip.Indices(1), strip.RowStart(1, row)}};
        mesh.UpdateTail(strip.Vertices(), strip.Normals(), tails, firstVertex);
    }
    // One step: the live ring moves; every 6th step a ring is laid down.
    void Step() {
        head += 0.05f;
        strip.RemoveLastRing();
        if (++step % 6 == 0) strip.AppendRing(Ring(head));
        strip.AppendRing(Ring(head + 0.01f));
        Upload(strip.Update());
        // Keep the length constant so the measurement does not drift.
        if (step % 6 == 0) {
            strip.RemoveLastRing();
            strip.RemoveLastRing();
            strip.AppendRing(Ring(head + 0.01f));
            Upload(strip.Update());
        }
    }
};

void BM_IncrementalStep(benchmark::State& state) {
    Tentacle t(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        t.Step();
        benchmark::DoNotOptimize(t.mesh.Version());
    }
    state.counters["rings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_IncrementalStep)->Arg(50)->Arg(5000);

// The straightforward way: rebuild every array from the vertex list and hand the whole
// mesh over on each step.
void BM_FullRebuildStep(benchmark::State& state) {
    Tentacle t(static_cast<int>(state.range(0)));
    std::vector<uint32_t> indices;
    std::vector<Vector3> normals;
    for (auto _ : state) {
        t.head += 0.05f;
        t.strip.RemoveLastRing();
        t.strip.AppendRing(Ring(t.head));
        game::RingStripMesh::BuildFull(t.strip.Vertices(), PointsPerRing, false, indices, normals);
        t.mesh.SetVertices(t.strip.Vertices());
        t.mesh.SetTriangles(std::span<const uint32_t>(indices));
        t.mesh.SetNormals(normals);
        benchmark::DoNotOptimize(t.mesh.Version());
    }
    state.counters["rings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRebuildStep)->Arg(5000);

// Prints the ratios of the fastest repetitions measured in this run.
class SummaryReporter : public bench::FastestRunsReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        double small = Fastest("BM_IncrementalStep/50"), large = Fastest("BM_IncrementalStep/5000");
        double full = Fastest("BM_FullRebuildStep/5000");
        if (small <= 0 || large <= 0 || full <= 0) return;
        std::printf("\nstep at 5000 rings / step at 50 rings: %.2f (goal <= 1.5)\n", large / small);
        std::printf("full rebuild at 5000 / incremental step at 5000: %.1f (goal >= 20)\n", full / large);
    }
};

}  // namespace

int main(int argc, char** argv) {
    SummaryReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
