#pragma once
// A sliding double door: the two leaves slide apart along their local X axis to open and
// back to where they were placed to close. The development key M toggles every door.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace game {

class Door : public ef::Behaviour {
    EF_COMPONENT(Door, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Door>& t);

    static constexpr const char* ToggleKey = "M";

    /// Slides the leaves open; nothing if the door is open already.
    void Open();
    /// Slides the leaves shut; nothing if the door is closed already.
    void Close();
    bool IsOpened() const { return _isOpened; }

    void Awake() override;
    void Update() override;

    ef::Ref<ef::Transform> _leftDoor;
    ef::Ref<ef::Transform> _rightDoor;
    float _openBias = 0;             ///< metres each leaf slides to open
    float _closeOpenDuration = 0.5f; ///< seconds of a slide

private:
    void Slide(bool open);

    ef::Vector3 _leftDoorClosedPoint{0}, _rightDoorClosedPoint{0};
    ef::Vector3 _leftDoorOpenedPoint{0}, _rightDoorOpenedPoint{0};
    bool _isOpened = false;
};

}  // namespace game
