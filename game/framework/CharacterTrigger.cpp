/*
 * Turns the stored component reference into a Character* through one file-level function pointer
 * shared by every trigger, so GetCharacter gives null until a resolver is installed.
 */
#include "game/framework/CharacterTrigger.h"

namespace game {

EF_REGISTER_COMPONENT(CharacterTrigger)

namespace {
CharacterTrigger::CharacterResolver g_resolver = nullptr;
}

void CharacterTrigger::SetCharacterResolver(CharacterResolver resolver) { g_resolver = resolver; }

CharacterTrigger::CharacterResolver CharacterTrigger::GetCharacterResolver() { return g_resolver; }

Character* CharacterTrigger::GetCharacter() const {
    ef::Component* c = _character.Get();
    return (c && g_resolver) ? g_resolver(c) : nullptr;
}

}  // namespace game
