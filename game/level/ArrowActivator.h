#pragma once
// A room's entry trigger. The first time the octopus's collector enters, the room's
// living guards get their on-screen pointers, and the room's tutorial hints show (on
// level 1 the collect-tentacles hint until the length budget grows, on level 3 the
// find-the-button hint until the button is pressed). When the last of the guards
// counted at entry dies, the room's button becomes the goal.
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/CollisionObject.h"
#include "game/framework/Layers.h"

namespace game {

class Character;
class DoorButton;
class PatrolingEnemy;

class ArrowActivator : public CollisionObject {
    EF_COMPONENT(ArrowActivator, CollisionObject)
public:
    static void Reflect(ef::TypeBuilder<ArrowActivator>& t);

    static constexpr int CollectorLayer = Layers::Collector;

    bool IsActivated() const { return _isActivated; }
    int AliveEnemiesInRoom() const { return _aliveEnemiesInRoom; }

    void Awake() override;
    void OnDestroy() override;

    std::vector<ef::Ref<PatrolingEnemy>> _enemies;
    ef::Ref<DoorButton> _doorButton;
    bool _isTutorialRoom = false;

protected:
    void OnCollision(ef::Collider* collider, bool enter, const ef::Vector3& collisionPoint) override;

private:
    void PointAtEnemies();
    /// Shows the room's tutorial hint; false while the level-1 hint holds the room open.
    bool ShowTutorial();
    void OnEnemyDie(Character* character);
    void OnLabelHidden();
    void OnButtonPressed();
    void OnMaxLenthChanged();
    void ShowCollectTip();
    void ShowFindButtonTip();
    void ListenLabelHidden(bool listen);
    void ListenMaxLenth(bool listen);
    void ListenButton(bool listen);
    static int LastLevel();

    bool _isActivated = false;
    int _aliveEnemiesInRoom = 0;
    bool _tentacleCollected = false;
    bool _doorButtonPressed = false;
    bool _labelListened = false;
    bool _lenthListened = false;
    bool _buttonListened = false;
};

}  // namespace game
