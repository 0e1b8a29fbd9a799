#pragma once
// What the octopus asks of a grabbable prop beyond IThrowable. The prop component
// (GrabbedObject, level folder) implements it next to IThrowable.

namespace game {

class IGrabbedObject {
public:
    virtual ~IGrabbedObject() = default;
    /// The prop has been grabbed or thrown before and cannot be taken again.
    virtual bool IsUsed() const = 0;
};

}  // namespace game
