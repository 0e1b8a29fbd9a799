/*
 * Assembles the scene under one root: lit shapes, a see-through box, a spark emitter, an orbiting
 * ball with a trail, a light and a tagged camera. Objects with a mesh go through the Shape helper,
 * and the others are created directly and given their components by hand. Between them they use
 * the lit, transparent, additive and unlit shaders.
 */
#include "engine/render/DemoScene.h"

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoOrbit.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace ef {

namespace {
// Position, scale and Euler angles are local to the parent. The returned object lets a caller add
// more components, as the orbiting ball does; the other callers ignore it.
GameObject* Shape(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const Vector3& position, const Vector3& scale = Vector3(1), const Vector3& euler = Vector3(0)) {
    auto* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalScale(scale);
    go->GetTransform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}
}  // namespace

GameObject* BuildRenderDemoScene() {
    auto* root = GameObject::Create("Render Demo");
    Transform* t = root->GetTransform();

    auto floor = Material::Create(Shader::Lit(), Color(0.62f, 0.6f, 0.55f), "Floor");
    // One material serves all four wall boxes, whereas each coloured shape below gets its own.
    auto wall = Material::Create(Shader::Lit(), Color(0.85f, 0.82f, 0.75f), "Wall");
    Shape("Floor", t, MeshPrimitives::Shared("Plane"), floor, {0, 0, 0}, {1.2f, 1, 1.6f});
    // For a one-unit box centred on its origin, height 2 at y 1 spans 0 to 2, so the wall stands
    // on the floor. The crate further down follows the same rule with height 1 at y 0.5.
    Shape("Wall Back", t, MeshPrimitives::Shared("Box"), wall, {0, 1, 8}, {12, 2, 0.4f});
    Shape("Wall Left", t, MeshPrimitives::Shared("Box"), wall, {-6, 1, 0}, {0.4f, 2, 16});
    Shape("Wall Right", t, MeshPrimitives::Shared("Box"), wall, {6, 1, 0}, {0.4f, 2, 16});
    Shape("Wall Middle", t, MeshPrimitives::Shared("Box"), wall, {-2.5f, 1, 2}, {5, 2, 0.4f});

    Shape("Red Sphere", t, MeshPrimitives::Shared("Sphere"), Material::Create(Shader::Lit(), Color(0.85f, 0.2f, 0.2f), "Red"),
          {-3, 0.75f, -2}, Vector3(1.5f));
    Shape("Green Capsule", t, MeshPrimitives::Shared("Capsule"),
          Material::Create(Shader::Lit(), Color(0.25f, 0.7f, 0.3f), "Green"), {0, 1, -1});
    Shape("Blue Cylinder", t, MeshPrimitives::Shared("Cylinder"),
          Material::Create(Shader::Lit(), Color(0.2f, 0.4f, 0.85f), "Blue"), {3, 1, -3});
    Shape("Yellow Crate", t, MeshPrimitives::Shared("Box"), Material::Create(Shader::Lit(), Color(0.9f, 0.75f, 0.2f), "Yellow"),
          {2.5f, 0.5f, 4}, Vector3(1), {0, 30, 0});
    // The see-through box stands in front of the capsule, so the capsule shows through.
    Shape("Glass", t, MeshPrimitives::Shared("Box"),
          Material::Create(Shader::Transparent(), Color(0.3f, 0.85f, 1.0f, 0.4f), "Glass"), {0.4f, 1.6f, -2.2f},
          {2.5f, 3.2f, 0.3f});

    // A fountain of sparks and a ball trailing a ribbon: the effects path.
    auto* sparks = GameObject::Create("Sparks", t);
    sparks->GetTransform()->SetLocalPosition({-4, 0.2f, 0.5f});
    sparks->GetTransform()->SetLocalEulerAngles({-90, 0, 0});  // forward = up
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->SetLooping(true);
    ps->SetDuration(1);
    ps->SetRateOverTime(60);
    ps->SetBursts({{0, 30}});
    ps->SetStartSpeed(3, 5);
    ps->SetStartLifetime(0.8f, 1.2f);
    ps->SetStartSize(0.3f, 0.5f);
    ps->SetSpreadAngle(20);
    ps->SetGravityModifier(0.6f);
    ps->SetStartColor(Color(1, 0.7f, 0.2f, 1));
    // The end colour has zero alpha, so a spark fades out instead of vanishing abruptly.
    ps->SetColorOverLifetime(Color::White(), Color(1, 0.2f, 0.1f, 0));
    auto sparkMaterial = Material::Create(Shader::ParticlesAdditive(), Color::White(), "Sparks");
    sparkMaterial->SetMainTexture(ParticleSystem::SoftDotTexture());
    ps->SetSharedMaterial(sparkMaterial);
    // Comes after the emitter's settings and material, so that the sparks made during this warm-up
    // are produced with them.
    ps->Simulate(0.6f);  // already going in the first frame

    auto* ball = Shape("Orbiting Ball", t, MeshPrimitives::Shared("Sphere"),
                       Material::Create(Shader::Unlit(), Color(1, 0.35f, 0.8f), "Pink"), {0, 0.4f, 0}, Vector3(0.4f));
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->SetTime(0.8f);
    trail->SetWidths(0.35f, 0.0f);
    trail->SetColors(Color(1, 0.4f, 0.85f, 0.9f), Color(1, 0.4f, 0.85f, 0));
    trail->SetMinVertexDistance(0.05f);
    // Set moves the ball at once, replacing the position given to Shape: at -60 degrees it starts
    // near x 0.9, z 1.35. At 240 degrees a second a lap takes 1.5 seconds, so a trail lasting 0.8
    // seconds covers about 192 degrees, a little over half the circle.
    ball->AddComponent<DemoOrbit>()->Set({2.2f, 0.4f, 0.6f}, 1.5f, 240, -60);

    auto* light = GameObject::Create("Sun", t);
    light->GetTransform()->SetLocalEulerAngles({50, -30, 0});
    light->AddComponent<Light>();

    auto* camera = GameObject::Create("Main Camera", t);
    // Camera::Main looks for this tag first, so the scene's camera is preferred over untagged
    // ones.
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetLocalPosition({0, 13, -13});
    // Pitched 45 degrees down from 13 up and 13 back, the view's centre line meets the floor at
    // the origin. Changing the height, distance or pitch alone moves that point off the middle of
    // the scene.
    camera->GetTransform()->SetLocalEulerAngles({45, 0, 0});
    auto* cam = camera->AddComponent<Camera>();
    cam->SetFieldOfView(50);
    cam->SetBackgroundColor(Color(0.12f, 0.14f, 0.2f));
    return root;
}

}  // namespace ef
