#pragma once
// Sits on a collider that belongs to a guard and names the guard, so whatever touches or
// hits the collider (the octopus's detectors and ray) can learn which guard it is.
//
// Character is defined in the ai folder, above this one, so the field is stored as a
// component reference and turned into a Character* by a resolver that the ai folder
// installs once (Character.cpp):
//   static const bool registered = (CharacterTrigger::SetCharacterResolver(
//       [](ef::Component* c) { return dynamic_cast<Character*>(c); }), true);
// Code below the ai folder can then pass the Character* on (CharacterHandler events)
// without seeing its definition.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Character;

class CharacterTrigger : public ef::Behaviour {
    EF_COMPONENT(CharacterTrigger, ef::Behaviour)
public:
    using CharacterResolver = Character* (*)(ef::Component*);
    static void SetCharacterResolver(CharacterResolver resolver);
    /// The resolver in force (tests that stand in for the ai folder put it back after).
    static CharacterResolver GetCharacterResolver();

    static void Reflect(ef::TypeBuilder<CharacterTrigger>& t) { t.Field("_character", &CharacterTrigger::_character); }

    /// The guard owning this collider; null when none is set, it is gone, or the set
    /// component is not a Character.
    Character* GetCharacter() const;
    /// For objects built in code; scenes set the field.
    void SetCharacter(ef::Component* character) { _character = character; }

private:
    ef::Ref<ef::Component> _character;
};

}  // namespace game
