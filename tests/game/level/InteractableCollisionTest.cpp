// A level designer's trigger volume: something entering or leaving it fires the scene's
// bound operations, all colliders or only those with the volume's tag. The scene here binds
// the volume to two screens' Destruct, one on entry and one on exit, so what fired is
// what shattered.
#include "../ai/FightFixture.h"

#include "game/level/Destructable.h"
#include "game/level/InteractableCollision.h"

namespace aitest {
namespace {

class TriggerVolume : public FightTest {
protected:
    /// The volume above the floor (which would count as entering it), fed `enterMethod` on the entry screen and Destruct on the
    /// exit screen.
    void LoadVolume(bool tagDependence, const std::string& enterMethod = "Destruct") {
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"id": 1, "name": "Zone", "position": [0, 1.5, 0], "components": [
                {"type": "BoxCollider", "id": 2, "_isTrigger": true, "_size": [2, 2, 2]},
                {"type": "InteractableCollision", "id": 3, "_targetTag": "Destructer",
                 "_triggerEnter": {"_calls": [{"target": {"ref": 11}, "method": "Destruct"}]},
                 "_triggerExit": {"_calls": [{"target": {"ref": 21}, "method": "Destruct"}]}}]},
            {"id": 10, "name": "Entry Screen", "position": [10, 1, 0], "components": [
                {"type": "BoxCollider", "id": 13}, {"type": "Destructable", "id": 11}]},
            {"id": 12, "name": "Entry Piece", "parent": 10, "active": true, "components": [
                {"type": "BoxCollider", "id": 14}, {"type": "Rigidbody", "id": 15, "_useGravity": false}]},
            {"id": 20, "name": "Exit Screen", "position": [-10, 1, 0], "components": [
                {"type": "BoxCollider", "id": 23}, {"type": "Destructable", "id": 21}]},
            {"id": 22, "name": "Exit Piece", "parent": 20, "components": [
                {"type": "BoxCollider", "id": 24}, {"type": "Rigidbody", "id": 25, "_useGravity": false}]}]})");
        auto& volume = scene["objects"][0]["components"][1];
        volume["_tagDependence"] = tagDependence;
        volume["_triggerEnter"]["_calls"][0]["method"] = enterMethod;
        ef::SceneLoader::LoadJson(scene, "scenes/TriggerVolume.json");
        entry = Screen("Entry Screen");
        exit = Screen("Exit Screen");
    }
    game::Destructable* Screen(const std::string& name) {
        for (auto* d : engine->FindObjectsOfType<game::Destructable>(true))
            if (d->GetGameObject()->GetName() == name) return d;
        ADD_FAILURE() << "no screen " << name;
        return nullptr;
    }
    /// A box tagged `tag` gliding through the volume along +z: inside from about 0.3 s
    /// to 0.7 s after it starts.
    void Pass(const std::string& tag) {
        auto* go = ef::GameObject::Create("Passer");
        go->SetTag(tag);
        go->GetTransform()->SetPosition({0, 1.5f, -2.5f});
        go->AddComponent<ef::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        auto* body = go->AddComponent<ef::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 5});
    }

    game::Destructable* entry = nullptr;
    game::Destructable* exit = nullptr;
};

struct VolumeCase {
    bool tagDependence;
    const char* tag;
    bool fires;
};

class TriggerVolumeCases : public TriggerVolume, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(TriggerVolumeCases, EntryAndExitFireTheirListsForTheCollidersThatCount) {
    const VolumeCase c = GetParam();
    LoadVolume(c.tagDependence);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    Pass(c.tag);
    Run(0.45f);
    EXPECT_EQ(entry->IsDestructed(), c.fires) << "entry list";
    EXPECT_FALSE(exit->IsDestructed()) << "the exit list fired while the box was still inside";
    Run(0.6f);
    EXPECT_EQ(exit->IsDestructed(), c.fires) << "exit list";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Tags, TriggerVolumeCases,
                         ::testing::Values(VolumeCase{false, "Untagged", true}, VolumeCase{true, "Destructer", true},
                                           VolumeCase{true, "Untagged", false}),
                         [](const auto& info) {
                             return std::string(info.param.tagDependence ? "TagNeeded" : "AnyCollider") +
                                    (info.param.fires ? "Fires" : "Ignored");
                         });

TEST_F(TriggerVolume, ACallToAMissingOperationNamesTheVolumeAndListAndTheRestStillRuns) {
    LoadVolume(false, "Shatter");
    Pass("Untagged");
    Run(1.1f);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("InteractableCollision on 'Zone', _triggerEnter"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Shatter\""), std::string::npos) << errors[0];
    EXPECT_FALSE(entry->IsDestructed());
    EXPECT_TRUE(exit->IsDestructed()) << "the exit list is not held up by the entry list's fault";
}

}  // namespace
}  // namespace aitest
