/*
 * Pins down how Pool, its template object and the IPoolElement on each copy work together. The
 * pool copies an inactive template, stocks itself by the first frame and gives each element a
 * pointer back to itself. GetElement takes an element out and rebinds it, and the element later
 * returns itself through BackToPool, which ends in AddElement. The last test covers PoolManager,
 * which looks pools up by kind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FrameworkFixture.h"
#include "game/framework/Pool.h"
#include "game/framework/PoolManager.h"
#include "game/framework/TrashCollector.h"

namespace game {
namespace {

using test::FrameworkTest;

// Keeps to the order a pool relies on: SetPool must have run before BackToPool, which goes through
// the stored pointer. Going back hides the object and Rebind shows it again, so free elements are
// inactive and rebinds counts how often this one was handed out.
struct PooledThing : ef::Behaviour, IPoolElement {
    EF_COMPONENT(PooledThing, ef::Behaviour)
public:
    IPool* pool = nullptr;
    int rebinds = 0;
    void BackToPool() override {
        GetGameObject()->SetActive(false);
        pool->AddElement(this);
    }
    void Rebind() override {
        ++rebinds;
        GetGameObject()->SetActive(true);
    }
    void SetPool(IPool* p) override { pool = p; }
};
EF_REGISTER_COMPONENT(PooledThing)

class PoolTest : public FrameworkTest {
protected:
    // Sets the template and the size after the component exists, and the stock is made only by the
    // first frame. Tests that need the stock therefore run Frames(1) before they look at it.
    Pool* MakePool(int startSize, bool withElement = true) {
        ef::GameObject::Create("Trash")->AddComponent<TrashCollector>();
        auto* templ = ef::GameObject::Create("Bullet");
        if (withElement) templ->AddComponent<PooledThing>();
        templ->SetActive(false);
        auto* pool = ef::GameObject::Create("Pistol Pool")->AddComponent<Pool>();
        pool->SetPoolElement(templ);
        pool->SetStartPoolSize(startSize);
        return pool;
    }
    // The cast goes sideways from the interface to the component that implements it; a null
    // element stays null.
    static PooledThing* Thing(IPoolElement* e) { return dynamic_cast<PooledThing*>(e); }
};

// Putting in at the front and taking from the back makes the pool a queue, so the element returned
// last rests the longest before it is used again.
TEST_F(PoolTest, TakesFromTheBackAndReturnsToTheFront) {
    Pool* pool = MakePool(2);
    Frames(1);
    ASSERT_EQ(pool->ElementsCount(), 2);
    // Made in advance: [A, B]. B comes out first.
    PooledThing* b = Thing(pool->GetElement());
    PooledThing* a = Thing(pool->GetElement());
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(b->rebinds, 1);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(b->pool, pool);
    EXPECT_EQ(b->GetTransform()->GetParent(), TrashCollector::Node());

    a->BackToPool();
    b->BackToPool();  // [B, A]: A waited longer, so it is reused first
    EXPECT_EQ(Thing(pool->GetElement()), a);
    EXPECT_EQ(Thing(pool->GetElement()), b);
    EXPECT_EQ(pool->ElementsCount(), 0);
}

TEST_F(PoolTest, EmptyPoolMakesAnInactiveCopyOnDemand) {
    Pool* pool = MakePool(0);
    Frames(1);
    EXPECT_EQ(pool->ElementsCount(), 0);
    // Counted after the first frame, so the rise of one below comes from GetElement alone.
    size_t before = engine.ObjectCount();
    PooledThing* made = Thing(pool->GetElement());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(engine.ObjectCount(), before + 1);
    EXPECT_EQ(made->rebinds, 1);
    made->BackToPool();
    // A non-empty pool makes nothing new.
    EXPECT_EQ(Thing(pool->GetElement()), made);
    EXPECT_EQ(engine.ObjectCount(), before + 1);
}

// Taking B from [A, B] and returning it gives [B, A]. The second return calls AddElement directly
// and must throw before it touches the list, because an element listed twice would be handed to
// two users at once.
TEST_F(PoolTest, ReturningAFreeElementFailsAndChangesNothing) {
    Pool* pool = MakePool(2);
    Frames(1);
    PooledThing* b = Thing(pool->GetElement());
    b->BackToPool();
    try {
        pool->AddElement(b);
        FAIL() << "a second return must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Element alredy contains in Pool Pistol Pool");
    }
    // Still [B, A], with B once.
    EXPECT_EQ(pool->ElementsCount(), 2);
    EXPECT_NE(Thing(pool->GetElement()), b);
    EXPECT_EQ(Thing(pool->GetElement()), b);
}

// The same fault surfaces in two ways: the stocking before the first frame logs it, while
// GetElement throws to its caller. The object count shows that neither leaves a half-made copy
// behind.
TEST_F(PoolTest, TemplateWithoutPoolElementFailsBeforeTheFirstFrameAndMakesNothing) {
    Pool* pool = MakePool(3, false);
    size_t before = engine.ObjectCount();
    Frames(1);
    EXPECT_TRUE(Logged("Bullet doesn't contains IPoolElement inteface"));
    EXPECT_EQ(pool->ElementsCount(), 0);
    EXPECT_THROW(pool->GetElement(), std::runtime_error);
    EXPECT_EQ(engine.ObjectCount(), before);
}

TEST_F(FrameworkTest, PoolManagerHandsOutPoolsByKind) {
    auto* manager = ef::GameObject::Create("Pools")->AddComponent<PoolManager>();
    auto* pistol = ef::GameObject::Create("Pistol")->AddComponent<Pool>();
    auto* money = ef::GameObject::Create("Money")->AddComponent<Pool>();
    manager->SetPool(PoolType::PistolProjectile, pistol);
    manager->SetPool(PoolType::MoneyAdded, money);
    EXPECT_EQ(PoolManager::GetPool(PoolType::PistolProjectile), pistol);
    EXPECT_EQ(PoolManager::GetPool(PoolType::MoneyAdded), money);
    // A kind with no pool set gives null instead of an exception, so callers have to tell the two
    // cases apart. Only a value outside the known kinds throws.
    EXPECT_EQ(PoolManager::GetPool(PoolType::ShotgunProjectile), nullptr);
    try {
        PoolManager::GetPool(static_cast<PoolType>(3));
        FAIL() << "an unknown kind must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No pool by pool type");
    }
}

}  // namespace
}  // namespace game
