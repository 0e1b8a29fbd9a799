/*
 * Loads scenes and prefabs from JSON in memory and from files on disk, then checks both the
 * objects that result and the errors that bad input raises. The fixture gives a test its own
 * temporary folder, set as the asset root, and an engine whose object count shows what a load left
 * behind. Successful loads are judged by looking objects up by name and following the references
 * of a small test component. Failing loads must throw DataError with a message that names the
 * place of the fault, and must leave the object count as it was.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/serialize/Serialize.h"

using namespace ef;

namespace {

// Carries one field of each kind the loader has to fill: a plain number, a reference to an object
// and a reference to a component of its own type.
struct Door : Behaviour {
    EF_COMPONENT(Door, Behaviour)
public:
    // The default differs from the 3 in the prefab and the 5 in the override, so a value that was
    // never read shows up.
    float _speed = 1;
    Ref<GameObject> _button;
    Ref<Door> _twin;
    bool awokeWithButton = false;
    // The strings are the keys scene files use, and error messages quote them.
    static void Reflect(TypeBuilder<Door>& t) {
        t.Field("_speed", &Door::_speed).Field("_button", &Door::_button).Field("_twin", &Door::_twin);
    }
    // Records whether the reference was already resolved when Awake ran. A loader that woke
    // components before linking them would leave this false, even though `_button` looks right
    // afterwards.
    void Awake() override { awokeWithButton = static_cast<bool>(_button); }
};
EF_REGISTER_COMPONENT(Door)

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, so two runs of the suite on one machine never share files.
        std::string pattern = (std::filesystem::temp_directory_path() / "ef_scene_XXXXXX").string();
        // mkdtemp replaces the six X characters inside `pattern` itself, so `_root` can be set
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        // An ofstream does not create missing folders, so this one must exist before a test writes
        // a prefab.
        std::filesystem::create_directories(_root / "prefabs");
        // Lets scenes name prefabs by relative paths such as "prefabs/Door.json".
        Paths::SetAssetRoot(_root.string());
        Log::SetEcho(false);
    }
    void TearDown() override {
        std::filesystem::remove_all(_root);
        Log::SetEcho(true);
    }
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before a loader opens it.
    void Write(const std::string& relative, const nlohmann::json& j) {
        std::ofstream(_root / relative) << j.dump(2);
    }
    std::filesystem::path _root;
    // GoogleTest builds a new fixture for each test, so object counts start afresh with this
    // engine.
    Engine _engine;
};

}  // namespace

TEST_F(SceneFiles, PrefabInstancesAreExpandedPlacedAndOverridden) {
    Write("prefabs/Door.json", {{"objects",
                                 {{{"id", 1}, {"name", "Door"}, {"components", {{{"type", "Door"}, {"id", 2}, {"_speed", 3}, {"_button", {{"ref", 3}}}}}}},
                                  {{"id", 3}, {"name", "Button"}, {"parent", 1}}}}});
    // Both instances expand the same file, whose ids 1, 2 and 3 therefore occur twice. They must
    // stay local to their instance, or the two doors would clash or share a button.
    nlohmann::json scene = {{"objects",
                             {{{"id", 10}, {"name", "Room"}},
                              {{"id", 20}, {"prefab", "prefabs/Door.json"}, {"parent", 10}, {"name", "Left door"},
                               {"position", {1, 0, 2}}, {"overrides", {{"", {{"Door", {{"_speed", 5}}}}}}}},
                              {{"id", 30}, {"prefab", "prefabs/Door.json"}, {"parent", 10}, {"name", "Right door"},
                               {"overrides", {{"", {{"Door", {{"_twin", {{"ref", 20}}}}}}}}}}}}};
    // From memory and from a file (read entry by entry as it is parsed): the same.
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "LoadFile" : "LoadJson");
        Write("scene.json", scene);
        auto result = fromFile ? SceneLoader::LoadFile((_root / "scene.json").string()) : SceneLoader::LoadJson(scene, "test.json");
        // Room, plus a door and a button for each of the two instances: 1 + 2 * 2 = 5.
        ASSERT_EQ(result.objects.size(), 5u);
        GameObject* left = _engine.Find("Left door");
        GameObject* right = _engine.Find("Right door");
        ASSERT_TRUE(left && right);
        auto* leftDoor = left->GetComponent<Door>();
        auto* rightDoor = right->GetComponent<Door>();
        EXPECT_FLOAT_EQ(leftDoor->_speed, 5);
        // The override on the left door must not leak into the prefab data that the right door is
        // made from, so this one keeps the 3.
        EXPECT_FLOAT_EQ(rightDoor->_speed, 3);
        // Each instance's reference points at its own button, and Awake already saw it.
        EXPECT_EQ(leftDoor->_button.Get(), left->GetTransform()->Find("Button")->GetGameObject());
        EXPECT_EQ(rightDoor->_button.Get(), right->GetTransform()->Find("Button")->GetGameObject());
        EXPECT_TRUE(leftDoor->awokeWithButton);
        // The scene refers to id 20, which is an object, while the field wants a Door. The loader
        // therefore has to find the component on the object, and has to know the instance by its
        // scene id.
        EXPECT_EQ(rightDoor->_twin.Get(), leftDoor);
        EXPECT_EQ(left->GetTransform()->GetPosition(), Vector3(1, 0, 2));
        EXPECT_EQ(left->GetTransform()->GetParent()->GetGameObject()->GetName(), "Room");
        // Clears the first pass, so that Find in the second pass cannot return objects the first
        // one made.
        for (GameObject* root : result.roots) _engine.DestroyImmediate(root);
    }
}

// Runs each bad scene through both loaders. The in-memory load is given the name "test.json", the
// same as the file, so one list of expected fragments serves both.
TEST_F(SceneFiles, MalformedScenesNameTheFaultAndLeaveNothing) {
    struct Case {
        nlohmann::json objects;
        std::vector<std::string> mustMention;
    };
    // The fragments follow the path to the fault, from file to object to component to field. The
    // last row differs from the missing id 99: object 2 does exist but has no Door, so it needs a
    // message of its own.
    std::vector<Case> cases = {
        {{{{"id", 1}, {"name", "Gate"}, {"components", {{{"type", "Door"}, {"_speed", "fast"}}}}}},
         {"test.json", "object 'Gate'", "component 'Door'", "field '_speed'", "expected a number", "\"fast\""}},
        {{{{"id", 1}, {"name", "Gate"}, {"components", {{{"type", "Dor"}}}}}}, {"object 'Gate'", "unknown component type 'Dor'"}},
        {{{{"id", 1}, {"name", "Gate"}, {"components", {{{"type", "Door"}, {"_sped", 1}}}}}}, {"field '_sped'", "no such field"}},
        {{{{"id", 1}, {"name", "Gate"}, {"components", {{{"type", "Door"}, {"_button", {{"ref", 99}}}}}}}},
         {"field '_button'", "no object or component with id 99"}},
        {{{{"id", 1}, {"name", "A"}}, {{"id", 1}, {"name", "B"}}}, {"id 1 is used twice"}},
        {{{{"id", 1}, {"name", "A"}, {"parent", 7}}}, {"parent 7"}},
        {{{{"id", 1}, {"name", "A"}, {"layer", 40}}}, {"layer", "0..31"}},
        {{{{"id", 1}, {"name", "Gate"}, {"components", {{{"type", "Door"}, {"_twin", {{"ref", 2}}}}}}}, {{"id", 2}, {"name", "Plain"}}},
         {"field '_twin'", "without the expected component"}},
    };
    for (bool fromFile : {false, true}) {
        for (const auto& c : cases) {
            // Taken anew for every case, so a leak in one case is reported there and not again in
            // those that follow.
            size_t before = _engine.ObjectCount();
            try {
                nlohmann::json scene = {{"objects", c.objects}};
                Write("test.json", scene);
                if (fromFile) SceneLoader::LoadFile((_root / "test.json").string());
                else SceneLoader::LoadJson(scene, "test.json");
                // Records a failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << "no error for " << c.objects.dump();
            } catch (const DataError& e) {
                std::string message = e.what();
                for (const auto& part : c.mustMention) EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
            }
            EXPECT_EQ(_engine.ObjectCount(), before) << c.objects.dump();
        }
    }
}

TEST_F(SceneFiles, BrokenFilesReportPathAndPosition) {
    // The doubled comma is on the third line of the text, which is why the message must contain
    // "bad.json:3:".
    std::ofstream(_root / "bad.json") << "{\n  \"objects\": [\n    {\"id\": 1,,}\n  ]\n}";
    try {
        SceneLoader::LoadFile((_root / "bad.json").string());
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json:3:"), std::string::npos) << e.what();
    }
    // A file that cannot be found is reported with the same exception type as one with bad
    // contents, so callers need only one handler.
    EXPECT_THROW(SceneLoader::LoadFile((_root / "missing.json").string()), DataError);
    // Faults in prefab files are named too: a component list that is not one under an
    // override, and a file that is not an object list at all.
    Write("prefabs/Odd.json", {{"objects", {{{"id", 1}, {"name", "Odd"}, {"components", 5}}}}});
    // The override looks for a Door in a component list that is really the number 5, so the loader
    // must check the kind before it searches.
    Write("scene.json", {{"objects", {{{"id", 1}, {"prefab", "prefabs/Odd.json"}, {"overrides", {{"", {{"Door", {{"_speed", 2}}}}}}}}}}});
    EXPECT_THROW(SceneLoader::LoadFile((_root / "scene.json").string()), DataError);
    Write("prefabs/List.json", nlohmann::json::array({1, 2}));
    EXPECT_THROW(SceneLoader::InstantiatePrefab("prefabs/List.json"), DataError);
    EXPECT_EQ(_engine.ObjectCount(), 0u);
    // The prefab contains an instance of itself. Without a check for this, expansion would go on
    // without end.
    Write("prefabs/Loop.json", {{"objects", {{{"id", 1}, {"name", "Loop"}}, {{"id", 2}, {"parent", 1}, {"prefab", "prefabs/Loop.json"}}}}});
    EXPECT_THROW(SceneLoader::InstantiatePrefab("prefabs/Loop.json"), DataError);
}

// Most rows put a valid object before the fault, and afterwards neither the count nor a search by
// name may find it.
TEST_F(SceneFiles, FileFaultsAfterGoodObjectsLeaveNothing) {
    // Objects are made while the file is parsed, so a fault after them must undo them.
    struct Case {
        const char* name;
        std::string text;
        std::string mustMention;
    };
    const std::string good = R"({"id": 1, "name": "Early", "components": [{"type": "Door"}]})";
    const std::vector<Case> cases = {
        {"cut off", "{\"objects\": [" + good + ", {\"id\": 2, \"na", "late.json:1:"},
        {"syntax fault after the list", "{\"objects\": [" + good + "], \"x\": tru}", "late.json:1:"},
        {"list given twice", "{\"objects\": [" + good + "], \"objects\": []}", "listed twice"},
        {"list of the wrong kind", "{\"objects\": {\"a\": 1}}", "expected a list"},
        {"no list", "{\"things\": [" + good + "]}", "expected {\"objects\""},
        {"not an object at the top", "[" + good + "]", "expected {\"objects\""},
        {"bad entry after good ones", "{\"objects\": [" + good + ", 7]}", "object #1"},
        {"number beyond a double", "{\"objects\": [" + good + ",\n {\"id\": 2, \"position\": [1e400, 0, 0]}]}", "late.json:2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the stream this way empties the file first, so nothing of the previous row's
        // text remains.
        std::ofstream(_root / "late.json") << c.text;
        try {
            SceneLoader::LoadFile((_root / "late.json").string());
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
            // Several fragments, such as "listed twice", do not contain the file name, so it is
            // checked separately for every row.
            EXPECT_NE(std::string(e.what()).find("late.json"), std::string::npos) << e.what();
        }
        EXPECT_EQ(_engine.ObjectCount(), 0u);
        EXPECT_EQ(_engine.Find("Early"), nullptr);
    }
}

TEST_F(SceneFiles, APrefabRootWithoutAnIdTakesTheInstanceId) {
    // The prefab's only object has no id, so nothing in this file could satisfy a reference to it.
    Write("prefabs/Plain.json", {{"objects", {{{"name", "Plain"}}}}});
    Write("scene.json", {{"objects",
                          {{{"id", 5}, {"prefab", "prefabs/Plain.json"}, {"name", "Crate"}},
                           {{"id", 6}, {"name", "Gate"}, {"components", {{{"type", "Door"}, {"_button", {{"ref", 5}}}}}}}}}});
    SceneLoader::LoadFile((_root / "scene.json").string());
    GameObject* gate = _engine.Find("Gate");
    ASSERT_NE(gate, nullptr);
    // Gate refers to id 5, which is written only on the instance entry, so the expanded root has
    // to be registered under that id.
    EXPECT_EQ(gate->GetComponent<Door>()->_button.Get(), _engine.Find("Crate"));
}

namespace {
// Wraps `inside` in `depth` pairs of brackets: Nested(3) gives "[[[1]]]".
std::string Nested(int depth, const std::string& inside = "1") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}
}  // namespace

TEST_F(SceneFiles, HostileFilesFailWithAClearErrorAndLeaveNothing) {
    // Shapes a fuzzer or a hostile download produces: values nested thousands deep (copying
    // or printing them recurses once per level) and files that are not files at all.
    Write("prefabs/Plain.json", {{"objects", {{{"id", 1}, {"name", "Plain"}, {"components", {{{"type", "Door"}}}}}}}});
    // Written as text, because passing it through a json value and dump would itself recurse once
    // per level.
    std::ofstream(_root / "prefabs/Deep.json") << R"({"objects": [{"id": 1, "name": "Deep", "tag": )" + Nested(900) +
                                                      "}]}";
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so the loader has to check the kind of file before an ordinary open, or the test would
    // hang.
    ASSERT_EQ(::mkfifo((_root / "fifo.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string text;  ///< the scene file; empty: load `path` as it is
        std::string path;
        std::vector<std::string> mustMention;
    };
    const std::string instance = R"({"objects": [{"prefab": "prefabs/Plain.json", )";
    const std::vector<Case> cases = {
        {"instance id", instance + R"("id": )" + Nested(900) + "}]}", "", {"deep.json:1:", "nested more than 64 deep"}},
        {"instance parent", instance + R"("id": 1, "parent": )" + Nested(47000) + "}]}", "", {"deep.json:1:", "nested"}},
        {"override value",
         instance + "\"id\": 1,\n \"overrides\": {\"\": {\"Door\": {\"_speed\": " + Nested(900) + "}}}}]}", "",
         {"deep.json:2:", "nested more than 64 deep"}},
        {"deep prefab file", instance + R"("id": 1}, {"id": 2, "prefab": "prefabs/Deep.json"}]})", "",
         {"prefabs/Deep.json:1:", "nested"}},
        {"a FIFO", "", (_root / "fifo.json").string(), {"fifo.json", "not a regular file"}},
        {"/dev/zero", "", "/dev/zero", {"/dev/zero", "not a regular file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.path;
        // Rows without a path of their own have their text written to deep.json. The other two are
        // opened where they are.
        if (path.empty()) {
            path = (_root / "deep.json").string();
            std::ofstream(path) << c.text;
        }
        try {
            SceneLoader::LoadFile(path);
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            for (const auto& part : c.mustMention) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_EQ(_engine.ObjectCount(), 0u);
    }
    // Brackets inside strings are text, not nesting: such a name loads.
    Write("scene.json", {{"objects", {{{"id", 1}, {"name", std::string(500, '[') + "\"{"}}}}});
    // The name holds 500 opening brackets, far above the limit of 64, and then a quote. dump
    // escapes that quote, so a depth check that ignored escapes would think the string ended there
    // and count the brace after it.
    EXPECT_EQ(SceneLoader::LoadFile((_root / "scene.json").string()).objects.size(), 1u);
}
