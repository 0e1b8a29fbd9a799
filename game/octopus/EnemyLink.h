#pragma once
// What the octopus asks of guards and of the prison. Their classes (Character, Enemy,
// PatrolingEnemy, EnemiesManager) live in the ai folder above this one, so the octopus
// holds them as a declared Character and asks its questions here. The ai folder installs
// the answers once at start-up (game/ai/EnemyLinkAnswers.cpp), as it installs the
// CharacterTrigger resolver.
//
// Until then, and for a null character, every question answers no (or null): the octopus
// alone sees no enemies, which keeps its own tests and a level without guards working.
namespace ef {
class Component;
class GameObject;
}  // namespace ef

namespace game {

class Character;
class IThrowable;

class EnemyLink {
public:
    struct Answers {
        /// The character as a component (its node, its object, its interfaces).
        ef::Component* (*Component)(Character*) = nullptr;
        /// The Enemy component on the object (a guard or the prison), or null.
        Character* (*EnemyOn)(ef::GameObject*) = nullptr;
        bool (*IsEnemy)(Character*) = nullptr;
        bool (*IsAlive)(Character*) = nullptr;
        /// A PatrolingEnemy.
        bool (*IsGuard)(Character*) = nullptr;
        /// A guard that can be grabbed now (its grab controller allows it and it lives).
        bool (*GrabAvilable)(Character*) = nullptr;
        /// The roster of living guards is not empty.
        bool (*AnyGuardAlive)() = nullptr;
    };

    /// Replaces every answer; missing ones answer no.
    static void Install(const Answers& answers);
    /// The answers in force (tests that stand in for the ai folder put them back after).
    static const Answers& Installed();

    static ef::Component* ComponentOf(Character* character);
    static Character* EnemyOn(ef::GameObject* object);
    static bool IsEnemy(Character* character);
    static bool IsAlive(Character* character);
    static bool IsGuard(Character* character);
    static bool GrabAvilable(Character* character);
    static bool AnyGuardAlive();
    /// A guard as something to carry and throw (guards implement IThrowable), or null.
    static IThrowable* ThrowableOf(Character* character);
};

}  // namespace game
