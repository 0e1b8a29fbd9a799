/*
 * Emits, ages and draws particles as camera-facing quads. Update and Simulate both go through
 * Step, which emits what the clock owes, moves the living particles, drops expired ones and
 * recomputes the bounds. Drawing comes later and per camera: PrepareForCamera turns the particle
 * list into a mesh, which GetRenderMesh and GetRenderMatrix then hand out. Particle positions are
 * in the space named by `_space`, and the bounds, the matrix and the quads' axes all have to agree
 * with that choice.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"

namespace ef {

EF_REGISTER_COMPONENT(ParticleSystem)

namespace {
// Built on first use and shared by each system that has no material of its own, so editing it
// changes them all.
const std::shared_ptr<Material>& DefaultParticleMaterial() {
    static const auto m = [] {
        auto mat = Material::Create(Shader::Particles(), Color::White(), "Default Particle");
        mat->SetMainTexture(ParticleSystem::SoftDotTexture());
        return mat;
    }();
    return m;
}
}  // namespace

const std::shared_ptr<Texture>& ParticleSystem::SoftDotTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<std::uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Sampled at texel centres, mapped to -1..1. At x = y = 15 both offsets are
                // -0.03125, d is about 0.044 and alpha comes to 233; in a corner d is cut to 1, so
                // alpha is 0.
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                const float a = (1 - d) * (1 - d);  // bright core, soft rim, clear corners
                std::uint8_t* p = &px[(y * n + x) * 4];
                // White even where alpha is 0, so that filtering between texels does not darken
                // the rim.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255 + 0.5f);
            }
        return std::make_shared<Texture>(n, n, px.data());
    }();
    return dot;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("_duration", &ParticleSystem::_duration)
        .Field("_looping", &ParticleSystem::_looping)
        .Field("_playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("_startLifetimeMin", &ParticleSystem::_startLifetimeMin)
        .Field("_startLifetimeMax", &ParticleSystem::_startLifetimeMax)
        .Field("_startSpeedMin", &ParticleSystem::_startSpeedMin)
        .Field("_startSpeedMax", &ParticleSystem::_startSpeedMax)
        .Field("_startSizeMin", &ParticleSystem::_startSizeMin)
        .Field("_startSizeMax", &ParticleSystem::_startSizeMax)
        .Field("_startColor", &ParticleSystem::_startColor)
        .Field("_spreadAngle", &ParticleSystem::_spreadAngle)
        .Field("_gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("_rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("_bursts", &ParticleSystem::_bursts)
        .Field("_colorStart", &ParticleSystem::_colorStart)
        .Field("_colorEnd", &ParticleSystem::_colorEnd)
        .Field("_endSizeFactor", &ParticleSystem::_endSizeFactor)
        .Field("_maxParticles", &ParticleSystem::_maxParticles)
        .Field("_space", &ParticleSystem::_space);
}

// The instance id goes into the seed so that systems with equal settings do not all play the same
// pattern.
ParticleSystem::ParticleSystem() : _random(static_cast<std::uint32_t>(GetInstanceID() * 2654435761u + 1)) {
    SetSharedMaterial(DefaultParticleMaterial());
}

void ParticleSystem::Start() {
    if (_playOnAwake && !_playing) Play();
}

void ParticleSystem::Play() {
    // Calling this while playing changes nothing, so repeated calls neither restart the cycle nor
    // drop the owed fraction.
    if (_playing) return;
    _playing = true;
    _emitDebt = 0;
    if (_time == 0) _cycleStarted = false;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    // The clock is rewound too, so the next Play starts a fresh cycle and fires its time-0 bursts
    // again.
    _time = 0;
    _cycleStarted = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
    _mesh.Clear();
    _bounds = {};
}

void ParticleSystem::SetTime(float seconds) {
    _time = std::max(seconds, 0.0f);
    _emitDebt = 0;
    if (_time == 0) _cycleStarted = false;
}

float ParticleSystem::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    return a + (b - a) * std::uniform_real_distribution<float>(0, 1)(_random);
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped; living ones are not replaced to make room.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    // A direction inside the cone around +Z: uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(std::clamp(_spreadAngle, 0.0f, 180.0f)));
    // Equal steps of z cover equal areas of a sphere, so a uniform z spreads evenly. 25 degrees
    // gives z from about 0.906 to 1; 180 gives -1 to 1, the whole sphere.
    const float z = Range(cosMax, 1.0f);
    const float phi = Range(0, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 dir(r * std::cos(phi), r * std::sin(phi), z);
    Vector3 pos(0);
    // World particles take the object's pose once, here, and no longer follow it; local ones start
    // at the origin and follow it through GetRenderMatrix.
    if (_space == SimulationSpace::World) {
        dir = GetTransform()->TransformDirection(dir);
        pos = GetTransform()->GetPosition();
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * Range(_startSpeedMin, _startSpeedMax);
    p.age = 0;
    // Kept above zero because PrepareForCamera divides by it.
    p.lifetime = std::max(Range(_startLifetimeMin, _startLifetimeMax), 1e-3f);
    p.size = Range(_startSizeMin, _startSizeMax);
    p.color = _startColor;
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Update() { Step(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) { Step(seconds); }

void ParticleSystem::Step(float dt) {
    if (dt < 0) dt = 0;
    // Emission: a cycle's bursts at time 0 when it starts, then those whose time falls
    // in (t, t + dt], and the rate; a long frame may run through several cycles.
    const float duration = std::max(_duration, 1e-3f);
    float remaining = dt;
    // Each pass runs at most to the end of the cycle. With duration 1, `_time` 0.9 and dt 0.25,
    // the first pass covers 0.1 and the second 0.15 of a new cycle when looping. The guard bounds
    // the work when dt is huge against the duration.
    for (int guard = 0; _playing && guard < 1000; ++guard) {
        if (!_cycleStarted) {
            for (const auto& b : _bursts)
                if (b.time <= 0) Emit(b.count);
            _cycleStarted = true;
        }
        const float t0 = _time, t1 = std::min(t0 + remaining, duration);
        for (const auto& b : _bursts)
            if (b.time > t0 && b.time <= t1) Emit(b.count);
        // The fraction carries over between steps: at 10 per second and 0.016 s a step, 0.16 is
        // added each time, so the seventh step emits one and keeps 0.12.
        _emitDebt += _rateOverTime * (t1 - t0);
        const int n = static_cast<int>(_emitDebt);
        Emit(n);
        _emitDebt -= n;
        remaining -= t1 - t0;
        _time = t1;
        if (t1 < duration) break;
        _time = 0;
        _cycleStarted = false;
        if (!_looping) _playing = false;
        if (remaining <= 0) break;
    }
    // Motion and ageing.
    const Vector3 gravity = Vector3(0, -9.81f * _gravityModifier, 0);
    // Velocity changes before position, so the new speed already counts in this step. Particles
    // emitted above are moved and aged by the full dt too.
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_particles.empty()) {
        _bounds = {};
        return;
    }
    Vector3 lo = _particles[0].position, hi = lo;
    float maxSize = 0;
    for (auto& p : _particles) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        // Takes the larger of start and end size, since a particle may grow with age; the box
        // itself is built from centres alone.
        maxSize = std::max(maxSize, p.size * std::max(1.0f, _endSizeFactor));
    }
    _bounds = Bounds::FromMinMax(lo, hi);
    _bounds.Expand(maxSize);
}

Bounds ParticleSystem::GetBounds() const {
    if (_space == SimulationSpace::World) return _bounds;
    return _bounds.Transformed(GetTransform()->LocalToWorldMatrix());
}

const Mesh* ParticleSystem::GetRenderMesh() const {
    // Geometry is built per camera; until then a non-empty system still counts as drawn.
    return _particles.empty() ? nullptr : &_mesh;
}

Matrix4 ParticleSystem::GetRenderMatrix() const {
    return _space == SimulationSpace::World ? Matrix4(1) : GetTransform()->LocalToWorldMatrix();
}

void ParticleSystem::PrepareForCamera(const Camera& camera) {
    Vector3 right = camera.GetTransform()->Right(), up = camera.GetTransform()->Up();
    Vector3 forward = camera.GetTransform()->Forward();
    // The vertices are later multiplied by the object's matrix, so the camera's axes must be in
    // the object's space too.
    if (_space == SimulationSpace::Local) {
        right = GetTransform()->InverseTransformDirection(right);
        up = GetTransform()->InverseTransformDirection(up);
        forward = GetTransform()->InverseTransformDirection(forward);
    }
    // Alpha-blended particles are drawn farthest first, so near ones cover far ones.
    if (GetSharedMaterial() && GetSharedMaterial()->GetShader().Blend() == BlendMode::Alpha)
        std::sort(_particles.begin(), _particles.end(), [&](const Particle& a, const Particle& b) {
            // The camera's own position would shift both sides equally, so it is left out. The
            // list is sorted in place; no other method depends on its order.
            return glm::dot(a.position, forward) > glm::dot(b.position, forward);
        });
    const size_t n = _particles.size();
    _vertices.resize(n * 4);
    _uvs.resize(n * 4);
    _colors.resize(n * 4);
    std::vector<Vector3>& v = _vertices;
    std::vector<Vector2>& uv = _uvs;
    std::vector<Color>& c = _colors;
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = _particles[i];
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Linear from full size to `_endSizeFactor` times it: size 0.2 with factor 3 at half its
        // life gives 0.1 * 2 = 0.2 for the half edge.
        const float half = 0.5f * p.size * (1 + (_endSizeFactor - 1) * life);
        const Color color = p.color * Color::Lerp(_colorStart, _colorEnd, life);
        const Vector3 r = right * half, u = up * half;
        const size_t k = i * 4;
        v[k + 0] = p.position - r + u;  // top-left
        v[k + 1] = p.position + r + u;
        v[k + 2] = p.position + r - u;
        v[k + 3] = p.position - r - u;
        uv[k + 0] = {0, 0};
        uv[k + 1] = {1, 0};
        uv[k + 2] = {1, 1};
        uv[k + 3] = {0, 1};
        for (int j = 0; j < 4; ++j) c[k + j] = color;
    }
    // Must be read before SetVertices replaces the old count.
    const bool sameCount = _mesh.VertexCount() == static_cast<int>(v.size());
    _mesh.SetVertices(v);
    _mesh.SetUVs(uv);
    _mesh.SetColors(c);
    // Quads are always (0 1 2, 0 2 3): the indices change only with the count.
    if (sameCount) return;
    std::vector<std::uint32_t> idx(n * 6);
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<std::uint32_t>(i * 4);
        const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, idx.begin() + i * 6);
    }
    _mesh.SetTriangles(std::span<const std::uint32_t>(idx));
}

}  // namespace ef
