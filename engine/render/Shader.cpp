/*
 * Serves every shader from one constant table, so a shader can be identified by its address for
 * the rest of the run.
 */
#include "engine/render/Shader.h"

namespace ef {

const Shader* Shader::Table() {
    // Each entry's second argument must equal its position, because the accessors below pick by
    // position while Index() reports the argument. Adding a shader also means raising Count, which
    // bounds the search in Find.
    static const Shader table[Count] = {
        Shader("Lit", 0, true, BlendMode::Opaque, true),
        Shader("Unlit", 1, false, BlendMode::Opaque, true),
        Shader("Transparent", 2, true, BlendMode::Alpha, true),
        Shader("UnlitTransparent", 3, false, BlendMode::Alpha, true),
        Shader("Particles", 4, false, BlendMode::Alpha, false),
        Shader("ParticlesAdditive", 5, false, BlendMode::Additive, false),
    };
    return table;
}

const Shader& Shader::Lit() { return Table()[0]; }
const Shader& Shader::Unlit() { return Table()[1]; }
const Shader& Shader::Transparent() { return Table()[2]; }
const Shader& Shader::UnlitTransparent() { return Table()[3]; }
const Shader& Shader::Particles() { return Table()[4]; }
const Shader& Shader::ParticlesAdditive() { return Table()[5]; }

const Shader* Shader::Find(const std::string& name) {
    for (int i = 0; i < Count; ++i)
        if (Table()[i].GetName() == name) return &Table()[i];
    return nullptr;
}

}  // namespace ef
