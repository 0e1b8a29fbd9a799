#pragma once
// What a surface looks like: a shader, a colour (with alpha), an optional texture and
// the queue it draws in. Materials are shared: every renderer holding the same
// std::shared_ptr<Material> changes when it changes (Renderer::GetMaterial() makes a
// renderer its own copy first). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace ef {

class Material {
public:
    explicit Material(const Shader& shader = Shader::Lit(), const Color& color = Color::White(),
                      std::string name = "Material");
    static std::shared_ptr<Material> Create(const Shader& shader = Shader::Lit(), const Color& color = Color::White(),
                                            std::string name = "Material");
    /// A copy with a new identity (and " (Instance)" appended to the name).
    std::shared_ptr<Material> Clone() const;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Shader& GetShader() const { return *_shader; }
    /// Changing the shader keeps an explicitly set queue, otherwise follows the shader's.
    void SetShader(const Shader& shader) { _shader = &shader; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    const std::shared_ptr<Texture>& GetMainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }

    /// The queue in force: the explicit one, else the shader's default.
    int GetRenderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->DefaultQueue(); }
    /// −1 returns to the shader's default.
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    /// Drawn in the transparent pass: back to front, after every opaque object.
    bool IsTransparent() const { return GetRenderQueue() >= RenderQueue::Transparent; }

    /// Unique for the run; sorting by it groups draws that share a material.
    std::uint32_t Id() const { return _id; }

private:
    friend class RenderSystem;
    // The render system's grouping of one camera pass: which pass last saw this
    // material, and its group in that pass (main thread only).
    mutable std::uint64_t _passStamp = 0;
    mutable std::uint32_t _passGroup = 0;

    std::string _name;
    const Shader* _shader;
    Color _color;
    std::shared_ptr<Texture> _mainTexture;
    int _renderQueue = -1;
    std::uint32_t _id;
};

}  // namespace ef
