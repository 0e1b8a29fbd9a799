/*
 * Checks that StartAndAwakeQueue runs four extra phases over the scene's CustomBehaviours,
 * finishing one phase for all of them before the next begins. The two awake phases run when the
 * scene's wake batch ends, the two start phases in the first frame. Each behaviour appends its
 * object's name and the phase to one shared list, and the tests compare that list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "game/framework/StartAndAwakeQueue.h"

namespace game {
namespace {

using test::FrameworkTest;

// Outlives the single test, so SetUp clears it; otherwise the phases of one test would leak into
// the next one's expectations.
std::vector<std::string> g_phases;

struct PhasedBehaviour : CustomBehaviour {
    EF_COMPONENT(PhasedBehaviour, CustomBehaviour)
public:
    bool throwOnEarlyAwake = false;
    // Records before it throws, so the failed phase still shows in the list.
    void EarlyAwake() override {
        Record("EarlyAwake");
        if (throwOnEarlyAwake) throw std::runtime_error("broken EarlyAwake");
    }
    void LateAwake() override { Record("LateAwake"); }
    void EarlyStart() override { Record("EarlyStart"); }
    void LateStart() override { Record("LateStart"); }

private:
    void Record(const char* phase) { g_phases.push_back(GetGameObject()->GetName() + ":" + phase); }
};
EF_REGISTER_COMPONENT(PhasedBehaviour)

class QueueTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g_phases.clear();
    }
    /// Builds the scene the way the loader does: every object exists before any Awake.
    void BuildScene(bool withBrokenFirst = false) {
        // The batch holds back every wake until EndWakeBatch, which leaves time to set
        // throwOnEarlyAwake and to switch B off before the queue looks for its components.
        engine.BeginWakeBatch();
        auto* queue = ef::GameObject::Create("Queue");
        queue->AddComponent<StartAndAwakeQueue>();
        auto* a = ef::GameObject::Create("A");
        a->AddComponent<PhasedBehaviour>()->throwOnEarlyAwake = withBrokenFirst;
        auto* b = ef::GameObject::Create("B");
        b->AddComponent<PhasedBehaviour>();
        b->SetActive(false);
        first = a;
        engine.EndWakeBatch({queue, a, b});
    }
    // The colon belongs to the searched prefix, so a name that merely begins with this one doesn't
    // match.
    std::vector<std::string> PhasesOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& p : g_phases)
            if (p.rfind(name + ":", 0) == 0) out.push_back(p.substr(name.size() + 1));
        return out;
    }
    ef::GameObject* first = nullptr;
};

TEST_F(QueueTest, RunsEachPhaseOverEveryComponentBeforeTheNextIncludingInactiveOnes) {
    BuildScene();
    // Awake phases at creation, start phases before the queue's first frame.
    EXPECT_EQ(g_phases, (std::vector<std::string>{"A:EarlyAwake", "B:EarlyAwake", "A:LateAwake", "B:LateAwake"}));
    Frames(1);
    EXPECT_EQ(g_phases, (std::vector<std::string>{"A:EarlyAwake", "B:EarlyAwake", "A:LateAwake", "B:LateAwake",
                                                  "A:EarlyStart", "B:EarlyStart", "A:LateStart", "B:LateStart"}));
    // Nothing runs them again, and a copy made in play gets none of them.
    ef::Object::Instantiate(first)->SetName("Copy");
    Frames(3);
    // Eight is two objects times four phases. The copy gets its name only after Instantiate
    // returns, so a phase run during the copying would be recorded under another name; this count
    // catches it where the check by name could not.
    EXPECT_EQ(g_phases.size(), 8u);
    EXPECT_TRUE(PhasesOf("Copy").empty());
}

TEST_F(QueueTest, APhaseThatThrowsIsLoggedAndTheOthersStillRun) {
    BuildScene(true);
    Frames(1);
    EXPECT_EQ(PhasesOf("B"), (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart"}));
    // A is not dropped after its EarlyAwake throws: the exception costs only the rest of that one
    // call, and the later phases still reach it.
    EXPECT_EQ(PhasesOf("A"), (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart"}));
    EXPECT_TRUE(Logged("broken EarlyAwake"));
}

}  // namespace
}  // namespace game
