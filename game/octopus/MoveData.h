#pragma once
// What a forward step reports to its listeners.

namespace game {

struct MoveData {
    float MoveSpeed = 0;    ///< forward speed × step duration
    float RotateSpeed = 0;  ///< turn rate × step duration
    float Lenth = 0;        ///< used length after the step

    MoveData() = default;
    MoveData(float moveSpeed, float rotateSpeed, float lenth) : MoveSpeed(moveSpeed), RotateSpeed(rotateSpeed), Lenth(lenth) {}
};

}  // namespace game
