// Render components as scene data: how level files name meshes and materials, the errors
// bad data gets, and clones that keep sharing their original's materials.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/DataError.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/AssetLibrary.h"

using namespace ef;
using ::testing::HasSubstr;

namespace {
// Malformed JSON text throws nlohmann's own parse error here, not DataError, so a typo in a
// literal fails the test instead of passing for bad scene data.
ObjectTree::ReadResult Read(const std::string& text) {
    ReadContext ctx;
    return ObjectTree::Read(nlohmann::json::parse(text), ctx, nullptr);
}
// Gives the message of the DataError that reading the text raises, or an empty string if the text
// is accepted. Since no substring looked for below is empty, data that is wrongly accepted fails
// the HasSubstr check.
std::string ReadError(const std::string& text) {
    try {
        Read(text);
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(RenderSceneData, PrimitivesNamedAndInlineMaterialsAreRead) {
    Engine engine;
    auto wall = Material::Create(Shader::Lit(), Color(0.8f, 0.8f, 0.7f), "Wall");
    // Must come before Read, which looks up "Wall" by name. Registration is a static call that
    // does not go through the engine, so the test takes the name out again at its end.
    AssetLibrary<Material>::Register("Wall", wall);
    auto result = Read(R"([
      {"id": 1, "name": "Wall", "components": [
         {"type": "MeshFilter", "_mesh": "Box"},
         {"type": "MeshRenderer", "_materials": ["Wall", {"shader": "Transparent", "color": [0, 1, 1, 0.3], "renderQueue": 3100}]}]},
      {"id": 2, "name": "Cam", "components": [{"type": "Camera", "_fieldOfView": 40, "_orthographic": true}]}
    ])");
    auto* r = result.objects[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(result.objects[0]->GetComponent<MeshFilter>()->GetMesh(), MeshPrimitives::Shared("Box"));
    ASSERT_EQ(r->GetSharedMaterials().size(), 2u);
    // Pointer equality: a named entry gives the registered material itself, not a copy with the
    // same values.
    EXPECT_EQ(r->GetSharedMaterials()[0], wall);
    // Shaders are compared by address, so an inline material has to refer to the one built-in
    // shader object.
    EXPECT_EQ(&r->GetSharedMaterials()[1]->GetShader(), &Shader::Transparent());
    EXPECT_EQ(r->GetSharedMaterials()[1]->GetRenderQueue(), 3100);
    EXPECT_FLOAT_EQ(r->GetSharedMaterials()[1]->GetColor().a, 0.3f);
    auto* cam = result.objects[1]->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 40);
    EXPECT_TRUE(cam->IsOrthographic());
    AssetLibrary<Material>::Unregister("Wall");
}

namespace {
// Holds a bare shader pointer, so the shader reader can be tested without a material around it.
// The string given to Field is the key the JSON uses and the name the error message has to
// contain.
struct ShaderHolder : Component {
    EF_COMPONENT(ShaderHolder, Component)
public:
    const Shader* _transparentShader = nullptr;
    static void Reflect(TypeBuilder<ShaderHolder>& t) { t.Field("_transparentShader", &ShaderHolder::_transparentShader); }
};
EF_REGISTER_COMPONENT(ShaderHolder)
}  // namespace

TEST(RenderSceneData, ShadersAreNamed) {
    Engine engine;
    auto result = Read(R"([{"id": 1, "components": [{"type": "ShaderHolder", "_transparentShader": "UnlitTransparent"}]}])");
    EXPECT_EQ(result.objects[0]->GetComponent<ShaderHolder>()->_transparentShader, &Shader::UnlitTransparent());
    EXPECT_THAT(ReadError(R"([{"id": 1, "components": [{"type": "ShaderHolder", "_transparentShader": "Glow"}]}])"),
                HasSubstr("_transparentShader"));
}

TEST(RenderSceneData, BadMeshesAndMaterialsNameTheFieldAndTheValue) {
    Engine engine;
    Log::SetEcho(false);
    // Pairs a bad scene with a fragment its error must contain. The last row wants the full path,
    // `_materials[0].color`, with the index counted from zero.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"id": 1, "components": [{"type": "MeshFilter", "_mesh": "Teapot"}]}])", "Teapot"},
        {R"([{"id": 1, "components": [{"type": "MeshRenderer", "_materials": ["Nope"]}]}])", "registered material"},
        {R"([{"id": 1, "components": [{"type": "MeshRenderer", "_materials": [{"shader": "Glow"}]}]}])", "shader name"},
        {R"([{"id": 1, "components": [{"type": "MeshRenderer", "_materials": [{"color": "red"}]}]}])", "_materials[0].color"},
    };
    for (auto& [text, expected] : cases) EXPECT_THAT(ReadError(text), HasSubstr(expected)) << text;
    Log::SetEcho(true);
}

TEST(RenderSceneData, ClonesShareTheOriginalsMeshAndMaterials) {
    Engine engine;
    auto mat = Material::Create(Shader::Lit(), Color::Red(), "Prop");
    // A mesh built here rather than a named one, so equal pointers further down show that the
    // clone took it from the original.
    auto mesh = MeshPrimitives::Sphere(0.3f);
    auto* original = rendertest::MakeRenderable("Prop", {0, 0, 0}, mat, mesh);
    GameObject* copy = Object::Instantiate(original->GetGameObject());
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetSharedMaterial(), mat);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->GetMesh(), mesh);
    // The copy's own material is made on demand and leaves the original's alone.
    r->GetMaterial()->SetColor(Color::Green());
    // The copy still used `mat` until GetMaterial was called on it, so green here would mean that
    // call had handed out the shared material.
    EXPECT_EQ(mat->GetColor(), Color::Red());
}
