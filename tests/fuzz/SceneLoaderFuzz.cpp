// Fuzzing the scene loader: any bytes given as a scene file must either load or fail with
// a DataError, and a failed load must leave no object behind. Anything else (a crash, a
// sanitizer report, another exception, a leak, a hang) is a fault the fuzzer stops on.
//
// The component below has a field of every kind a scene can set, so that the fuzzer can
// reach each codec; the prefabs under assets/ let it expand, nest and override instances.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/serialize/Serialize.h"

namespace fuzz {

enum class Mode { Idle, Patrol, Alert };

struct Limits {
    float speed = 1;
    int count = 0;
    static void Reflect(ef::ValueBuilder<Limits>& b) { b.Field("speed", &Limits::speed).Field("count", &Limits::count); }
};

class FuzzDoor : public ef::Behaviour {
    EF_COMPONENT(FuzzDoor, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FuzzDoor>& t) {
        t.Field("_speed", &FuzzDoor::_speed)
            .Field("_steps", &FuzzDoor::_steps)
            .Field("_small", &FuzzDoor::_small)
            .Field("_open", &FuzzDoor::_open)
            .Field("_label", &FuzzDoor::_label)
            .Field("_mode", &FuzzDoor::_mode)
            .Field("_offset", &FuzzDoor::_offset)
            .Field("_tint", &FuzzDoor::_tint)
            .Field("_turn", &FuzzDoor::_turn)
            .Field("_points", &FuzzDoor::_points)
            .Field("_limits", &FuzzDoor::_limits)
            .Field("_stages", &FuzzDoor::_stages)
            .Field("_button", &FuzzDoor::_button)
            .Field("_twin", &FuzzDoor::_twin)
            .Field("_hinge", &FuzzDoor::_hinge)
            .Field("_targets", &FuzzDoor::_targets);
    }
    // Awake and Start look at what was read, as game components do.
    void Awake() override {
        if (_button) _button->GetName();
        if (_twin) _twin->_speed += 0;
    }
    float _speed = 1;
    int64_t _steps = 0;
    uint8_t _small = 0;
    bool _open = false;
    std::string _label;
    Mode _mode = Mode::Idle;
    ef::Vector3 _offset{0};
    ef::Color _tint = ef::Color::White();
    ef::Quaternion _turn{1, 0, 0, 0};
    std::vector<ef::Vector2> _points;
    Limits _limits;
    std::vector<std::vector<int>> _stages;
    ef::Ref<ef::GameObject> _button;
    ef::Ref<FuzzDoor> _twin;
    ef::Ref<ef::Transform> _hinge;
    std::vector<ef::Ref<ef::GameObject>> _targets;
};
EF_REGISTER_COMPONENT(FuzzDoor)

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ef::Log::SetEcho(false);
    ef::Paths::SetAssetRoot(EIGHTFOLD_FUZZ_ASSETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ef::Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto result = ef::SceneLoader::LoadText(text, "fuzz.json");
        // A loaded scene must also run and go away cleanly.
        engine.Frame(1.0f / 60.0f);
        for (auto it = result.roots.rbegin(); it != result.roots.rend(); ++it) ef::Object::Destroy(*it);
    } catch (const ef::DataError&) {
        if (engine.ObjectCount() != 0) std::abort();  // a failed load leaves nothing
    }
    engine.Frame(1.0f / 60.0f);  // runs the destruction
    if (engine.ObjectCount() != 0) std::abort();
    return 0;
}
