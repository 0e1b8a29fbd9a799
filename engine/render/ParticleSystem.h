#pragma once
// Particle effects: small camera-facing quads emitted from the object, flying with a
// start speed in a cone around its forward axis, pulled by gravity, fading from a start
// to an end colour and size over their lifetime.
//
// A system plays for `_duration` seconds (over and over when looping), emitting
// `_rateOverTime` particles per second plus its bursts; Emit(n) adds particles at once.
// Stop() ends emission and lets living particles finish; Stop(true) also clears them.
// It steps in Update with the scaled frame time. Its own random generator keeps effects
// from disturbing the game's seeded Random sequence. It is its own renderer: its
// material slot 0 draws the particles (a shared default particle material until set).
#include <random>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"

namespace ef {

enum class SimulationSpace { Local = 0, World = 1 };

class ParticleSystem final : public Renderer {
    EF_COMPONENT(ParticleSystem, Renderer)
public:
    ParticleSystem();
    static void Reflect(TypeBuilder<ParticleSystem>& t);
    /// A white dot fading out to its rim: the default particle look.
    static const std::shared_ptr<Texture>& SoftDotTexture();

    // --- Playing ---
    void Play();
    /// Stops emitting; with `clear` the living particles go too.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle; SetTime(0) restarts the cycle (bursts included).
    float GetTime() const { return _time; }
    void SetTime(float seconds);
    /// Advances by `seconds` as a frame would (tests, warm-up).
    void Simulate(float seconds);

    // --- Settings ---
    const Color& GetStartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    void SetStartLifetime(float min, float max) { _startLifetimeMin = min; _startLifetimeMax = max; }
    void SetStartSpeed(float min, float max) { _startSpeedMin = min; _startSpeedMax = max; }
    void SetStartSize(float min, float max) { _startSizeMin = min; _startSizeMax = max; }
    /// Half-angle in degrees of the cone particles leave in (180: every direction).
    void SetSpreadAngle(float degrees) { _spreadAngle = degrees; }
    /// Multiples of 9.81 m/s² downward.
    void SetGravityModifier(float g) { _gravityModifier = g; }
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    void SetColorOverLifetime(const Color& start, const Color& end) { _colorStart = start; _colorEnd = end; }
    /// Size multiplier at the end of a particle's life (1 at its start).
    void SetEndSizeFactor(float f) { _endSizeFactor = f; }
    void SetMaxParticles(int n) { _maxParticles = n; }
    void SetSimulationSpace(SimulationSpace s) { _space = s; }

    // --- Renderer ---
    Bounds GetBounds() const override;
    const Mesh* GetRenderMesh() const override;
    bool HasGeometry() const override { return !_particles.empty(); }
    Matrix4 GetRenderMatrix() const override;
    void PrepareForCamera(const Camera& camera) override;

    void Start() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
        Color color;
    };
    void Step(float dt);
    void EmitOne();
    float Range(float a, float b);

    // Reflected settings
    float _duration = 1.0f;
    bool _looping = false;
    bool _playOnAwake = true;
    float _startLifetimeMin = 1.0f, _startLifetimeMax = 1.0f;
    float _startSpeedMin = 3.0f, _startSpeedMax = 5.0f;
    float _startSizeMin = 0.2f, _startSizeMax = 0.3f;
    Color _startColor = Color::White();
    float _spreadAngle = 25.0f;  ///< degrees
    float _gravityModifier = 0.0f;
    float _rateOverTime = 10.0f;  ///< particles per second
    std::vector<ParticleBurst> _bursts;
    Color _colorStart = Color::White(), _colorEnd = Color(1, 1, 1, 0);
    float _endSizeFactor = 1.0f;
    int _maxParticles = 500;
    SimulationSpace _space = SimulationSpace::World;

    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitDebt = 0;  ///< fraction of a particle owed by the rate
    bool _cycleStarted = false;  ///< the current cycle's bursts at time 0 have fired
    std::minstd_rand _random;
    Mesh _mesh{"Particles"};
    // Per-camera vertex streams, kept so a frame reuses the last one's storage.
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    Bounds _bounds;
};

}  // namespace ef
