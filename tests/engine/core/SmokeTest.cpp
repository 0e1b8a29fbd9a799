/*
 * Runs one component through its whole life in a single test: creation, start, forty updates, a
 * routine with two waits, cloning and destruction. The component counts its hook calls, and its
 * reflected fields show what a clone takes over.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace ef;

namespace {
struct Counter : Behaviour {
    EF_COMPONENT(Counter, Behaviour)
public:
    int updates = 0, starts = 0, awakes = 0;
    float speed = 1;
    Ref<GameObject> target;
    static void Reflect(TypeBuilder<Counter>& t) { t.Field("speed", &Counter::speed).Field("target", &Counter::target); }
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    Routine Waits(int* out) {
        co_await WaitForSeconds(0.5f);
        *out = 1;
        co_await NextFrame();
        *out = 2;
    }
};
EF_REGISTER_COMPONENT(Counter)
}  // namespace

TEST(CoreSmoke, UpdatesRoutinesAndClone) {
    Engine engine;
    auto* go = GameObject::Create("A");
    auto* c = go->AddComponent<Counter>();
    auto* child = GameObject::Create("B", go->GetTransform());
    // Points into the object's own tree, so that the clone's reference can be checked to lead to
    // the copied child and not to this one.
    c->target = Ref<GameObject>(child);
    c->speed = 3;
    EXPECT_EQ(c->awakes, 1);
    int step = 0;
    c->StartCoroutine(c->Waits(&step));
    // About 0.67 s, enough for the 0.5 s wait and the extra frame after it.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 40);
    EXPECT_EQ(step, 2);
    GameObject* copy = Object::Instantiate(go);
    auto* cc = copy->GetComponent<Counter>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->speed, 3);
    EXPECT_EQ(cc->target.Get(), copy->GetTransform()->GetChild(0)->GetGameObject());
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    // Destroy is deferred: the object lives until the next frame has run.
    EXPECT_TRUE(ref);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
}
