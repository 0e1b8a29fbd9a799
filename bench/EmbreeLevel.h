/*
 * The constructor turns each box into eight world-space corners and twelve triangles of a single
 * mesh, then commits the scene, which stays fixed from there on. Cast fills a packet, lets Embree
 * trace it and copies the hits back in command order. The order of the boxes ties the two
 * together: a triangle's number divided by twelve gives the index of its box.
 */
#pragma once
// The yardstick for our fan kernel: the same boxes as triangles (twelve per box) in an
// Embree 3 scene built for fast traversal, cast in 16-ray packets along each fan, on one
// thread. For the benchmarks only; the game never links Embree.
#include <embree3/rtcore.h>

#include <algorithm>
#include <span>
#include <vector>

#include "engine/jobs/Jobs.h"

namespace bench {

class EmbreeLevel {
public:
    explicit EmbreeLevel(std::span<const ef::RaycastBoxDesc> boxes) {
        _device = rtcNewDevice("threads=1");
        _scene = rtcNewScene(_device);
        rtcSetSceneBuildQuality(_scene, RTC_BUILD_QUALITY_HIGH);
        RTCGeometry mesh = rtcNewGeometry(_device, RTC_GEOMETRY_TYPE_TRIANGLE);
        // Embree allocates both buffers and frees them with the geometry; the loop below fills
        // them in place.
        auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                                      3 * sizeof(float), boxes.size() * 8));
        auto* indices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                        3 * sizeof(unsigned), boxes.size() * 12));
        // Corner c of a box: bit 0 x, bit 1 y, bit 2 z. Two triangles per face.
        static constexpr unsigned Faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                                  {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
        for (size_t b = 0; b < boxes.size(); ++b) {
            const ef::RaycastBoxDesc& box = boxes[b];
            for (unsigned c = 0; c < 8; ++c) {
                // Corner 5 is binary 101, so it lies at +x, -y, +z.
                const ef::Vector3 local((c & 1 ? 1 : -1) * box.halfExtents.x, (c & 2 ? 1 : -1) * box.halfExtents.y,
                                        (c & 4 ? 1 : -1) * box.halfExtents.z);
                const ef::Vector3 world = box.center + box.rotation * local;
                std::copy_n(&world.x, 3, vertices + 3 * (8 * b + c));
            }
            // Vertex numbers run through the whole mesh: box 2 starts at vertex 16 and triangle
            // 24, where {0, 1, 3} becomes {16, 17, 19}.
            for (int f = 0; f < 12; ++f)
                for (int k = 0; k < 3; ++k) indices[3 * (12 * b + f) + k] = static_cast<unsigned>(8 * b) + Faces[f][k];
        }
        rtcCommitGeometry(mesh);
        rtcAttachGeometry(_scene, mesh);
        // The scene holds its own reference once the mesh is attached, so this one can go.
        rtcReleaseGeometry(mesh);
        rtcCommitScene(_scene);
    }
    ~EmbreeLevel() {
        rtcReleaseScene(_scene);
        rtcReleaseDevice(_device);
    }
    // A copy would release the same Embree handles a second time.
    EmbreeLevel(const EmbreeLevel&) = delete;
    EmbreeLevel& operator=(const EmbreeLevel&) = delete;

    /// Casts the commands in packets of 16 consecutive rays (a fan's neighbours) and
    /// writes the nearest hit of each (a zero normal when none).
    void Cast(std::span<const ef::RaycastCommand> commands, std::span<ef::RayHit> results) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        context.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
        // Embree requires 64-byte alignment for 16-wide packets and their valid mask.
        alignas(64) RTCRayHit16 packet;
        alignas(64) int valid[16];
        for (size_t first = 0; first < commands.size(); first += 16) {
            const size_t count = std::min<size_t>(16, commands.size() - first);
            for (size_t i = 0; i < 16; ++i) {
                // -1 switches a lane on and 0 off. With 180 commands the last packet starts at 176
                // and has four live lanes; the other twelve repeat command 179 to stay within the
                // span.
                valid[i] = i < count ? -1 : 0;
                const ef::RaycastCommand& c = commands[first + std::min(i, count - 1)];
                packet.ray.org_x[i] = c.origin.x;
                packet.ray.org_y[i] = c.origin.y;
                packet.ray.org_z[i] = c.origin.z;
                packet.ray.dir_x[i] = c.direction.x;
                packet.ray.dir_y[i] = c.direction.y;
                packet.ray.dir_z[i] = c.direction.z;
                packet.ray.tnear[i] = 0;
                packet.ray.tfar[i] = c.distance;
                packet.ray.time[i] = 0;
                packet.ray.mask[i] = ~0u;
                packet.ray.id[i] = static_cast<unsigned>(i);
                packet.ray.flags[i] = 0;
                // Embree writes this just on a hit, so the value must be reset for every packet to
                // mark misses.
                packet.hit.geomID[i] = RTC_INVALID_GEOMETRY_ID;
            }
            rtcIntersect16(valid, _scene, &context, &packet);
            for (size_t i = 0; i < count; ++i) {
                ef::RayHit& hit = results[first + i];
                hit = {};
                if (packet.hit.geomID[i] == RTC_INVALID_GEOMETRY_ID) continue;
                const ef::RaycastCommand& c = commands[first + i];
                // On a hit Embree shortens tfar to the hit, counted in lengths of the direction
                // vector; it is a distance when the direction has unit length.
                hit.distance = packet.ray.tfar[i];
                hit.point = c.origin + c.direction * hit.distance;
                // Embree leaves Ng unnormalised.
                hit.normal = glm::normalize(ef::Vector3(packet.hit.Ng_x[i], packet.hit.Ng_y[i], packet.hit.Ng_z[i]));
                // Triangle 30 belongs to box 30 / 12 = 2.
                hit.colliderId = static_cast<int>(packet.hit.primID[i] / 12);
            }
        }
    }

private:
    RTCDevice _device;
    RTCScene _scene;
};

}  // namespace bench
