// Reading object trees (the shape of scene and prefab files): good data, and bad data
// that must fail with a message naming where and what, leaving nothing behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

using namespace ef;
using namespace coretest;
using ::testing::HasSubstr;

namespace {

// Nested inside TreeDoor, so that a fault in it has to be reported with the full path, such as
// _limits.count.
struct TreeLimits {
    float speed = 1;
    int count = 0;
    static void Reflect(ValueBuilder<TreeLimits>& b) { b.Field("speed", &TreeLimits::speed).Field("count", &TreeLimits::count); }
};

// Has one field for each kind of value the reader converts: number, integer, flag, list, nested
// value, and references to an object, a component and a transform. The strings given to Field are
// the keys used in the JSON below.
class TreeDoor : public Behaviour {
    EF_COMPONENT(TreeDoor, Behaviour)
public:
    static void Reflect(TypeBuilder<TreeDoor>& t) {
        t.Field("_speed", &TreeDoor::_speed)
            .Field("_steps", &TreeDoor::_steps)
            .Field("_open", &TreeDoor::_open)
            .Field("_points", &TreeDoor::_points)
            .Field("_limits", &TreeDoor::_limits)
            .Field("_button", &TreeDoor::_button)
            .Field("_probe", &TreeDoor::_probe)
            .Field("_hinge", &TreeDoor::_hinge);
    }
    float _speed = 1;
    int _steps = 0;
    bool _open = false;
    std::vector<Vector3> _points;
    TreeLimits _limits;
    Ref<GameObject> _button;
    Ref<Probe> _probe;
    Ref<Transform> _hinge;
    bool awokeWithButton = false;
    // Notes whether the reference was set at the moment of waking. Looking at _button after the
    // read could not tell whether it was filled in before or after Awake.
    void Awake() override { awokeWithButton = static_cast<bool>(_button); }
};
EF_REGISTER_COMPONENT(TreeDoor)

ObjectTree::ReadResult Read(const std::string& text) {
    // A new context for each call, so ids and pending references of one read cannot meet those of
    // another.
    ReadContext ctx;
    return ObjectTree::Read(nlohmann::json::parse(text), ctx, nullptr);
}

std::string ErrorOf(const std::string& text) {
    // Only DataError becomes text. Another kind of exception escapes and fails the test instead of
    // passing for a proper message.
    try {
        Read(text);
    } catch (const DataError& e) {
        return e.what();
    }
    // None of the expected message parts occurs in this text, so data that is wrongly accepted
    // fails the checks.
    return "(no error)";
}

}  // namespace

TEST(ObjectTreeRead, BuildsObjectsSetsFieldsResolvesReferencesThenWakes) {
    Engine engine;
    Calls().clear();
    // Ids may be numbers or strings. Door refers to "btn" before that entry has been read, so
    // references can be resolved only after the whole list is built. The same id serves both
    // _button and _probe, and the type of the field decides whether the object or its Probe is
    // taken.
    auto result = Read(R"([
        {"id": 1, "name": "Door", "layer": 6, "tag": "Exit", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "TreeDoor", "id": 2, "_speed": 2.5, "_steps": 4, "_open": true,
                         "_points": [[0, 0, 0], [1, 0, 1]], "_limits": {"speed": 3, "count": 2},
                         "_button": {"ref": "btn"}, "_probe": {"ref": "btn"}, "_hinge": {"ref": 1}}]},
        {"id": "btn", "name": "Button", "parent": 1, "active": true,
         "components": [{"type": "Probe", "enabled": false, "label": "button"}]},
        {"id": 3, "name": "Off", "parent": 1, "active": false, "components": [{"type": "Probe", "label": "off"}]}
    ])");
    // The objects come back in list order, which is why objects[1] is the Button; roots holds only
    // those without a parent.
    ASSERT_EQ(result.objects.size(), 3u);
    ASSERT_EQ(result.roots.size(), 1u);
    GameObject* door = result.roots[0];
    GameObject* button = result.objects[1];
    auto* d = door->GetComponent<TreeDoor>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(door->GetName(), "Door");
    EXPECT_EQ(door->GetLayer(), 6);
    EXPECT_EQ(door->GetTag(), "Exit");
    EXPECT_EQ(door->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
    // Turning 90 degrees about y points the forward axis to the right. The tolerance covers
    // rounding in the rotation.
    EXPECT_NEAR(glm::distance(door->GetTransform()->Forward(), Vec3::Right), 0.0f, 1e-5f);
    EXPECT_EQ(button->GetTransform()->GetParent(), door->GetTransform());
    EXPECT_EQ(d->_speed, 2.5f);
    EXPECT_EQ(d->_steps, 4);
    EXPECT_TRUE(d->_open);
    ASSERT_EQ(d->_points.size(), 2u);
    EXPECT_EQ(d->_points[1], Vector3(1, 0, 1));
    EXPECT_EQ(d->_limits.speed, 3.0f);
    EXPECT_EQ(d->_limits.count, 2);
    EXPECT_EQ(d->_button.Get(), button);
    EXPECT_EQ(d->_probe.Get(), button->GetComponent<Probe>()) << "an object id where a component is expected";
    // Door's own id is used where a Transform is expected, so a reference may also point back at
    // the object that holds it.
    EXPECT_EQ(d->_hinge.Get(), door->GetTransform());
    EXPECT_TRUE(d->awokeWithButton) << "Awake sees references already set";
    EXPECT_FALSE(button->GetComponent<Probe>()->IsEnabled());
    EXPECT_THAT(CallsOf("button"), ::testing::ElementsAre("Awake")) << "a disabled component wakes but is not enabled";
    EXPECT_TRUE(CallsOf("off").empty()) << "an inactive object sleeps";
}

TEST(ObjectTreeRead, ChildrenKeepListOrderWhenTheParentComesLater) {
    Engine engine;
    // Parents are placed once the list is complete; the order of the list still rules.
    auto result = Read(R"([{"id": 2, "name": "First", "parent": 1}, {"id": 1, "name": "Room"},
                           {"id": 3, "name": "Second", "parent": 1}, {"id": 4, "name": "Third", "parent": 1}])");
    // First was read before its parent Room, yet it must not remain a root.
    ASSERT_EQ(result.roots.size(), 1u);
    std::vector<std::string> names;
    for (Transform* child : result.roots[0]->GetTransform()->Children()) names.push_back(child->GetGameObject()->GetName());
    EXPECT_THAT(names, ::testing::ElementsAre("First", "Second", "Third"));
}

TEST(ObjectTreeRead, BadDataFailsNamingWhereAndWhatAndLeavesNothingBehind) {
    // A good object comes first in every case, so that failing later must undo it.
    auto objects = [](const std::string& rest) {
        // Good takes id 0 and list position 0. The entry under test is therefore number 1, as in
        // "object #1", and the duplicate-id cases reuse id 0 to clash with it.
        return R"([{"id": 0, "name": "Good", "components": [{"type": "Probe"}]}, )" + rest + "]";
    };
    auto door = [&](const std::string& fields) {
        // Wraps the fields in a TreeDoor with id 2 on an object with id 1, so {"ref": 1} means the
        // Door itself, which has no Probe, and 99 matches nothing.
        return objects(R"({"id": 1, "name": "Door", "components": [{"type": "TreeDoor", "id": 2, )" + fields + "}]}");
    };
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> parts;  // each must appear in the message
    };
    // The parts name the place first, then the fault. Some values are well-formed JSON that only
    // the target type refuses: 1e12 is whole but too large for an int, and 1e300 fits a double but
    // not a float. In the parent cycle B is blamed, since its link closes the loop from A to B and
    // back. The last case does not go through objects(), so no good entry precedes it.
    const std::vector<Case> cases = {
        {"wrong field type", door(R"("_speed": "fast")"), {"object 'Door' (id 1)", "component 'TreeDoor'", "'_speed'", "a number", "\"fast\""}},
        {"wrong list element", door(R"("_points": [[0, 0, 0], [1, "x", 2]])"), {"'Door'", "'TreeDoor'", "_points[1]", "[x, y, z]"}},
        {"wrong nested field", door(R"("_limits": {"speed": 1, "count": true})"), {"'Door'", "'TreeDoor'", "_limits.count", "a number"}},
        {"fraction for an integer", door(R"("_steps": 1.5)"), {"'TreeDoor'", "'_steps'", "integer"}},
        {"integer out of range", door(R"("_steps": 1e12)"), {"'TreeDoor'", "'_steps'", "integer"}},
        {"unknown field", door(R"("_sped": 2)"), {"'Door'", "'TreeDoor'", "'_sped'", "no such field", "_speed"}},
        {"dangling reference", door(R"("_button": {"ref": 99})"), {"object 'Door' (id 1)", "component 'TreeDoor'", "'_button'", "99"}},
        {"reference to the wrong type", door(R"("_probe": {"ref": 1})"), {"'Door'", "'TreeDoor'", "'_probe'", "Probe"}},
        {"reference that is not one", door(R"("_button": 5)"), {"'Door'", "'TreeDoor'", "'_button'", "{\"ref\": id}"}},
        {"reference with a list for an id", door(R"("_button": {"ref": [1]})"), {"'TreeDoor'", "'_button'"}},
        {"outside reference in a file", door(R"("_button": {"ext": 0})"), {"'TreeDoor'", "'_button'"}},
        {"malformed outside reference", door(R"("_button": {"ext": "a"})"), {"'TreeDoor'", "'_button'"}},
        {"unknown component type", objects(R"({"id": 1, "name": "Door", "components": [{"type": "Nope"}]})"), {"object 'Door' (id 1)", "'Nope'", "unknown component type"}},
        {"component without a type", objects(R"({"id": 1, "name": "Door", "components": [{"id": 4}]})"), {"'Door'", "\"type\""}},
        {"duplicate object id", objects(R"({"id": 0, "name": "B"})"), {"object 'B' (id 0)", "used twice"}},
        {"component id taken by an object", objects(R"({"id": 1, "name": "A", "components": [{"type": "Probe", "id": 0}]})"), {"'A'", "'Probe'", "used twice"}},
        {"id that is not a scalar", objects(R"({"id": [1], "name": "A"})"), {"'A'", "id"}},
        {"missing parent", objects(R"({"id": 1, "name": "A", "parent": 5})"), {"object 'A' (id 1)", "parent 5"}},
        {"parent cycle", objects(R"({"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B", "parent": 1})"), {"'B'", "parent"}},
        {"own parent", objects(R"({"id": 1, "name": "A", "parent": 1})"), {"'A'", "parent"}},
        {"layer out of range", objects(R"({"id": 1, "name": "A", "layer": 40})"), {"'A'", "'layer'", "0..31"}},
        {"position of the wrong shape", objects(R"({"id": 1, "name": "A", "position": [1, 2]})"), {"'A'", "'position'", "[x, y, z]"}},
        {"position out of float range", objects(R"({"id": 1, "name": "A", "position": [1, 2, 1e300]})"), {"'A'", "'position'"}},
        {"bad stored rotation", objects(R"({"id": 1, "name": "A", "rotationQ": [1, "x", 0, 0]})"), {"'A'", "'rotationQ'"}},
        {"wrong active flag", objects(R"({"id": 1, "name": "A", "active": "yes"})"), {"'A'", "'active'", "true or false"}},
        {"entry that is not an object", objects("7"), {"object #1", "an object"}},
        {"components not a list", objects(R"({"id": 1, "name": "A", "components": {"type": "Probe"}})"), {"'A'", "\"components\"", "a list"}},
        {"not a list", R"({"id": 1})", {"a list of objects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so the count of 0 below speaks for this read alone.
        Engine engine;
        Calls().clear();
        std::string error = ErrorOf(c.json);
        for (const auto& part : c.parts) EXPECT_THAT(error, HasSubstr(part));
        EXPECT_EQ(engine.ObjectCount(), 0u) << "nothing half-made is left";
        EXPECT_TRUE(Calls().empty()) << "nothing of a failed read woke";
        // The engine is not stuck in the read's batch: a new object wakes at once.
        GameObject::Create("After")->AddComponent<Probe>();
        // Calls() was empty and no frame has run, so index 0 means Awake ran inside AddComponent.
        EXPECT_EQ(IndexOf("After.Awake"), 0);
    }
}

TEST(ObjectTreeRead, AContextReusedAfterAFailedReadCarriesNothingOver) {
    Engine engine;
    ReadContext ctx;
    // The first object's reference is queued, then the second object fails.
    auto bad = nlohmann::json::parse(R"([
        {"id": 1, "name": "A", "components": [{"type": "TreeDoor", "_button": {"ref": 1}}]},
        {"id": 2, "name": "B", "components": [{"type": "TreeDoor", "_speed": "x"}]}])");
    // Object A with id 1 and its reference to itself come before the bad "_speed" of B, so the
    // context has already taken in data when the read fails.
    EXPECT_THROW(ObjectTree::Read(bad, ctx, nullptr), DataError);
    auto good = nlohmann::json::parse(R"([{"id": 1, "name": "C", "components": [{"type": "TreeDoor", "_button": {"ref": 1}}]}])");
    // Reuses id 1 on purpose of the check: a leftover id would count as used twice, and a leftover
    // reference would point into the tree that was undone.
    auto result = ObjectTree::Read(good, ctx, nullptr);
    ASSERT_EQ(result.roots.size(), 1u);
    EXPECT_EQ(result.roots[0]->GetComponent<TreeDoor>()->_button.Get(), result.roots[0]);
    // Only C remains; A and B of the failed read are gone.
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST(ObjectTreeRead, DeeplyNestedValuesFailWithoutExhaustingTheStack) {
    Engine engine;
    // 200000 nested lists. Error messages quote the offending value, as with "fast" above, so code
    // that walks or prints this one by recursion would need a stack frame per level.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    // Puts the deep value in three places: an object id, the id inside a reference, and a number
    // field. The % marks where it goes.
    for (std::string where : {R"("id": %)", R"("name": "A", "components": [{"type": "TreeDoor", "_button": {"ref": %}}])",
                              R"("name": "A", "components": [{"type": "TreeDoor", "_speed": %}])"}) {
        std::string text = "[{" + where.replace(where.find('%'), 1, deep) + "}]";
        // The error must be DataError, so the text has to get through the JSON parser and be
        // refused by the tree reader.
        EXPECT_THROW(Read(text), DataError);
        EXPECT_EQ(engine.ObjectCount(), 0u);
    }
}
