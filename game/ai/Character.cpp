#include "game/ai/Character.h"

#include "game/framework/CharacterTrigger.h"

namespace game {

EF_REGISTER_COMPONENT(Character)

namespace {
// Lets the colliders' CharacterTrigger, below this folder, hand out the Character it names.
[[maybe_unused]] const bool g_resolverInstalled =
    (CharacterTrigger::SetCharacterResolver([](ef::Component* c) { return dynamic_cast<Character*>(c); }), true);

SimpleHandler& KillCountedEvent() {
    static SimpleHandler event;
    return event;
}
}  // namespace

SimpleHandler::Access& Character::KillCounted() { return KillCountedEvent(); }

void Character::ApplyDamage() {
    if (_damageIsAplayed) return;
    _damageIsAplayed = true;
    KillCountedEvent().Invoke();
}

void Character::CallDie() {
    if (!_isAlive) return;
    _isAlive = false;
    _die.Invoke(this);
}

}  // namespace game
