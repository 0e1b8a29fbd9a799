/*
 * Builds and clones materials, taking each one's id from an atomic counter that starts at 1.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace ef {

namespace {
std::uint32_t NextMaterialId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}
}  // namespace

Material::Material(const Shader& shader, const Color& color, std::string name)
    : _name(std::move(name)), _shader(&shader), _color(color), _id(NextMaterialId()) {}

std::shared_ptr<Material> Material::Create(const Shader& shader, const Color& color, std::string name) {
    return std::make_shared<Material>(shader, color, std::move(name));
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*_shader, _color, _name + " (Instance)");
    // The clone shares the texture. A queue of −1 carries over too, so it keeps following the
    // shader's default.
    m->_mainTexture = _mainTexture;
    m->_renderQueue = _renderQueue;
    return m;
}

}  // namespace ef
