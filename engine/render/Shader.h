#pragma once
// The engine's fixed set of shaders. A shader here is a description the backends turn
// into their own programs: whether it is lit, how it blends, whether it writes depth and
// in which queue its materials draw by default. Materials point at one of these.
//
//   "Lit"               one directional light + ambient, opaque
//   "Unlit"             colour × texture × vertex colour, opaque
//   "Transparent"       lit, alpha-blended, drawn back to front after the opaque pass
//   "UnlitTransparent"  unlit, alpha-blended
//   "Particles"         unlit, alpha-blended, no culling, no depth writes
//   "ParticlesAdditive" unlit, additive, no culling, no depth writes
#include <string>

namespace ef {

enum class BlendMode { Opaque, Alpha, Additive };

/// Draw order: lower queues draw first; from Transparent on, back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader {
public:
    const std::string& GetName() const { return _name; }
    bool IsLit() const { return _lit; }
    BlendMode Blend() const { return _blend; }
    bool WritesDepth() const { return _blend == BlendMode::Opaque; }
    bool CullsBackFaces() const { return _cullBack; }
    int DefaultQueue() const { return _blend == BlendMode::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent; }
    /// Small dense number for sorting and for the backends' program tables.
    int Index() const { return _index; }

    static const Shader& Lit();
    static const Shader& Unlit();
    static const Shader& Transparent();
    static const Shader& UnlitTransparent();
    static const Shader& Particles();
    static const Shader& ParticlesAdditive();
    /// By name as listed above; nullptr when there is none of that name.
    static const Shader* Find(const std::string& name);
    static constexpr int Count = 6;

private:
    Shader(std::string name, int index, bool lit, BlendMode blend, bool cullBack)
        : _name(std::move(name)), _index(index), _lit(lit), _blend(blend), _cullBack(cullBack) {}
    static const Shader* Table();

    std::string _name;
    int _index;
    bool _lit;
    BlendMode _blend;
    bool _cullBack;
};

}  // namespace ef
