/*
 * Runs whole engine frames and checks what the render system decides in them: which renderers are
 * visible, in what order they draw, with which materials and under which light. A test sets up a
 * camera and objects, steps the engine, then reads visibility flags, the last frame's statistics
 * or the draws noted by a recording backend. Changes to the scene take effect in visibility and
 * draw counts only after a further step.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/Light.h"

using namespace ef;
using rendertest::MakeCamera;
using rendertest::MakeRenderable;

namespace {
// Counts the callbacks rather than storing a flag, so a callback repeated on every frame would
// show up as a wrong number.
struct VisibilityProbe : Behaviour {
    EF_COMPONENT(VisibilityProbe, Behaviour)
public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};
EF_REGISTER_COMPONENT(VisibilityProbe)

struct RenderFixture : ::testing::Test {
    void SetUp() override { Input::SetScreenSize({540, 960}); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
    }
    Engine engine;
};
}  // namespace

using RenderSystemFrame = RenderFixture;

TEST_F(RenderSystemFrame, VisibilityCallbacksFireOnceEachWayAsTheObjectLeavesAndReturns) {
    MakeCamera({0, 0, -10});
    auto* r = MakeRenderable("Crate", {0, 0, 0}, Material::Create());
    auto* probe = r->GetGameObject()->AddComponent<VisibilityProbe>();
    Step(3);
    // Three frames have run with the crate in view, yet the count is one: the callback marks the
    // change, not the state.
    EXPECT_EQ(probe->visible, 1);
    EXPECT_EQ(probe->invisible, 0);
    EXPECT_TRUE(r->IsVisible());

    r->GetTransform()->SetPosition({0, 0, -30});  // behind the camera
    Step(3);
    EXPECT_EQ(probe->invisible, 1);
    EXPECT_FALSE(r->IsVisible());

    r->GetTransform()->SetPosition({200, 0, 0});  // far to the side
    // The crate goes from one unseen place to another, so no callback is due, and the invisible
    // count checked below is still 1.
    Step(2);
    r->GetTransform()->SetPosition({1, 1, 5});
    Step(3);
    EXPECT_EQ(probe->visible, 2);
    EXPECT_EQ(probe->invisible, 1);

    // A renderer switched off while seen reports invisible once, and visible again when
    // switched back on.
    r->SetEnabled(false);
    Step(2);
    // Disabling counts as leaving the view although the crate has not moved, which takes the count
    // from 1 to 2.
    EXPECT_EQ(probe->invisible, 2);
    r->SetEnabled(true);
    Step(2);
    EXPECT_EQ(probe->visible, 3);
}

TEST_F(RenderSystemFrame, CullingOnlyStillTellsListenersWhatTheyShowButDrawsNothing) {
    // A headless game: the watched crate hears when it comes into view and leaves it as
    // in a drawn frame; the plain crate beside it is never tested, and nothing is drawn.
    RenderSystem::Get().SetCullOnly(true);
    MakeCamera({0, 0, -10});
    auto* watched = MakeRenderable("Watched", {0, 0, 0}, Material::Create());
    auto* plain = MakeRenderable("Plain", {1, 0, 0}, Material::Create());
    auto* probe = watched->GetGameObject()->AddComponent<VisibilityProbe>();
    Step(2);
    EXPECT_EQ(probe->visible, 1);
    EXPECT_TRUE(watched->IsVisible());
    // Without a listener the plain crate's flag stays false even though it stands in view, so in
    // this mode IsVisible tells nothing about such an object.
    EXPECT_FALSE(plain->IsVisible());
    EXPECT_EQ(RenderSystem::Get().LastFrameStats().drawCalls, 0);
    EXPECT_EQ(RenderSystem::Get().LastFrameStats().cameras, 0);

    watched->GetTransform()->SetPosition({0, 0, -30});
    Step(2);
    EXPECT_EQ(probe->invisible, 1);
    EXPECT_FALSE(watched->IsVisible());
}

TEST_F(RenderSystemFrame, CullingMaskHidesLayersFromTheCamera) {
    Camera* cam = MakeCamera();
    auto* r = MakeRenderable("Hidden", {0, 0, 0}, Material::Create());
    r->GetGameObject()->SetLayer(6);
    // Each bit of the mask stands for one layer. Clearing bit 6 hides layer 6 and leaves the
    // others visible.
    cam->SetCullingMask(~(1u << 6));
    Step();
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(RenderSystem::Get().LastFrameStats().drawCalls, 0);
    cam->SetCullingMask(0xFFFFFFFF);
    Step();
    EXPECT_TRUE(r->IsVisible());
    EXPECT_EQ(RenderSystem::Get().LastFrameStats().drawCalls, 1);
}

TEST_F(RenderSystemFrame, TransparentObjectsDrawAfterOpaqueFarthestFirst) {
    auto backend = std::make_shared<rendertest::RecordingBackend>();
    RenderSystem::Get().SetBackend(backend);
    MakeCamera({0, 0, -10});
    // Created nearest first so that creation order would give the wrong answer.
    for (int i = 0; i < 4; ++i) {
        auto m = Material::Create(Shader::Transparent(), Color(1, 1, 1, 0.5f), "glass" + std::to_string(i));
        MakeRenderable("Glass", {0.1f * i, 0, float(i * 5)}, m);
    }
    // At depth 40 the wall is farther from the camera than any glass, at depths 10 to 25, so a
    // sort by distance alone would also put it first; the second view below tells the two rules
    // apart.
    MakeRenderable("Wall", {0, 0, 30}, Material::Create(Shader::Lit(), Color::White(), "wall"));
    Step();
    std::vector<std::string> order;
    for (auto& d : backend->draws) order.push_back(d.material);
    EXPECT_EQ(order, (std::vector<std::string>{"wall", "glass3", "glass2", "glass1", "glass0"}));

    // Moving the nearest to the back changes the order the next frame.
    Camera::Main()->GetTransform()->SetPosition({0, 0, 40});
    // From z = 40 looking back, the wall is nearest at depth 10, while the glass runs from 25 for
    // glass3 to 40 for glass0. The wall still has to come first, because it is opaque.
    Camera::Main()->GetTransform()->SetRotation(Math::Euler(0, 180, 0));
    Step();
    // Only the local list is cleared here; the comparison with exactly five names relies on the
    // backend holding just the latest frame's draws.
    order.clear();
    for (auto& d : backend->draws) order.push_back(d.material);
    EXPECT_EQ(order, (std::vector<std::string>{"wall", "glass0", "glass1", "glass2", "glass3"}));
}

TEST_F(RenderSystemFrame, ObjectsSharingMaterialsBindEachMaterialOnce) {
    MakeCamera({0, 5, -20}, Math::Euler(10, 0, 0));
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 3; ++i) materials.push_back(Material::Create(Shader::Lit(), Color(0.2f * i, 0.5f, 0.5f)));
    // Interleaved creation: drawn in creation order, every draw would switch materials.
    const int n = 60;
    for (int i = 0; i < n; ++i) MakeRenderable("Box", {float(i % 10) - 5, 0, float(i / 10)}, materials[i % 3]);
    Step();
    const RenderStats& s = RenderSystem::Get().LastFrameStats();
    EXPECT_EQ(s.drawCalls, n);
    // Each material is used by 20 boxes. Grouping them needs three binds, where creation order
    // would need 60, and the one shared shader is bound once.
    EXPECT_EQ(s.materialChanges, 3);
    EXPECT_EQ(s.shaderChanges, 1);
}

TEST_F(RenderSystemFrame, SubmeshesDrawWithTheirOwnSlots) {
    auto backend = std::make_shared<rendertest::RecordingBackend>();
    RenderSystem::Get().SetBackend(backend);
    MakeCamera();
    auto mesh = MeshPrimitives::Box();
    // The indices are copied into a separate vector first, so the source does not alias the mesh
    // that the next line modifies.
    const std::vector<std::uint32_t> first(mesh->GetTriangles().begin(), mesh->GetTriangles().begin() + 6);
    mesh->SetTriangles(std::span<const std::uint32_t>(first), 1);
    auto* r = MakeRenderable("TwoSlots", {0, 0, 0}, nullptr, mesh);
    r->SetSharedMaterials({Material::Create(Shader::Lit(), Color::White(), "a"),
                           Material::Create(Shader::Lit(), Color::Red(), "b"),
                           Material::Create(Shader::Lit(), Color::Red(), "extra")});
    Step();
    ASSERT_EQ(backend->draws.size(), 2u);  // the third slot has no submesh
    // The box has 12 triangles in its first submesh, and the six copied indices add 2 in the
    // second.
    EXPECT_EQ(RenderSystem::Get().LastFrameStats().triangles, 12 + 2);
}

TEST_F(RenderSystemFrame, GetMaterialMakesARendererItsOwnCopy) {
    auto shared = Material::Create(Shader::Lit(), Color::White(), "Shared");
    auto* a = MakeRenderable("A", {0, 0, 0}, shared);
    auto* b = MakeRenderable("B", {0, 0, 0}, shared);
    auto own = a->GetMaterial();
    own->SetColor(Color::Red());
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own);  // made once
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(b->GetSharedMaterial(), shared);
    // Assigning a shared material again gives up the copy.
    a->SetSharedMaterial(shared);
    // This call makes a new copy from the shared material, so the result differs from shared even
    // though the earlier copy was given up.
    EXPECT_NE(a->GetMaterial(), shared);
}

TEST_F(RenderSystemFrame, DestroyedWhileVisibleSendsNothingAndDrawsNothing) {
    MakeCamera();
    auto* r = MakeRenderable("Crate", {0, 0, 0}, Material::Create());
    auto* probe = r->GetGameObject()->AddComponent<VisibilityProbe>();
    Step();
    ASSERT_EQ(probe->visible, 1);
    // The probe belongs to the object being destroyed, so its pointer is not read after this; the
    // checks turn to the renderer list and the draw count.
    Object::Destroy(r->GetGameObject());
    Step(2);
    EXPECT_EQ(RenderSystem::Get().Renderers().size(), 0u);
    EXPECT_EQ(RenderSystem::Get().LastFrameStats().drawCalls, 0);
}

TEST_F(RenderSystemFrame, TheBrightestLightShinesElseTheDefaultOne) {
    // No frame runs in this test: Lighting() is asked directly and has to reflect each change to
    // the lights at once.
    RenderSystem& rs = RenderSystem::Get();
    EXPECT_NEAR(glm::length(rs.Lighting().direction - Math::Normalized(rs.Settings().defaultLightDirection)), 0, 1e-5f);
    auto* dim = GameObject::Create("Dim")->AddComponent<Light>();
    dim->SetIntensity(0.3f);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    // Turning 90 degrees about x swings the forward axis from +Z to -Y, which is the direction the
    // light is expected to shine.
    sun->GetTransform()->SetEulerAngles({90, 0, 0});  // straight down
    sun->SetIntensity(1.2f);
    EXPECT_NEAR(rs.Lighting().direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(rs.Lighting().intensity, 1.2f);
    sun->GetGameObject()->SetActive(false);
    // With the sun inactive the dim light takes over, not the default one, which is only for a
    // scene without an active light.
    EXPECT_FLOAT_EQ(rs.Lighting().intensity, 0.3f);
}
