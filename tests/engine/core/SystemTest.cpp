// Engine systems: their phases run in Order(), and a system's hook may add or remove
// systems without breaking the phase that is running.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::ElementsAre;

namespace {

/// Records its phases as "<name>.<Phase>" in Calls(); `onInput` runs inside Input.
struct RecordingSystem : EngineSystem {
    RecordingSystem(std::string name, int order) : name(std::move(name)), order(order) {}
    int Order() const override { return order; }
    void Input() override {
        Calls().push_back(name + ".Input");
        if (onInput) onInput();
    }
    void AfterUpdate() override { Calls().push_back(name + ".AfterUpdate"); }
    std::string name;
    int order;
    std::function<void()> onInput;
};

}  // namespace

TEST(Systems, ASystemCreatedOrRemovedDuringAPhaseTakesEffectWithoutBreakingIt) {
    Engine engine;
    auto* spawner = engine.CreateSystem<RecordingSystem>("spawner", 0);
    auto* doomed = engine.CreateSystem<RecordingSystem>("doomed", 5);
    engine.CreateSystem<RecordingSystem>("last", 9);
    bool spawned = false;
    spawner->onInput = [&] {
        if (spawned) return;
        spawned = true;
        // Enough new systems that the list grows and is re-sorted under the running phase.
        for (int i = 0; i < 8; ++i) engine.CreateSystem<RecordingSystem>("new" + std::to_string(i), i % 2 ? -1 : 7);
        engine.RemoveSystem(doomed);
    };
    Calls().clear();
    engine.Frame(1.0f / 60);

    // Input: the phase goes on over the systems it started with, minus the removed one;
    // the new ones join from the next phase, in their order.
    std::vector<std::string> input, after;
    for (const auto& c : Calls()) (c.ends_with(".Input") ? input : after).push_back(c);
    EXPECT_THAT(input, ElementsAre("spawner.Input", "last.Input"));
    EXPECT_THAT(after, ElementsAre("new1.AfterUpdate", "new3.AfterUpdate", "new5.AfterUpdate", "new7.AfterUpdate",
                                   "spawner.AfterUpdate", "new0.AfterUpdate", "new2.AfterUpdate", "new4.AfterUpdate",
                                   "new6.AfterUpdate", "last.AfterUpdate"));
}
