/*
 * Questions are forwarded through one table of plain function pointers shared by the whole
 * process. The wrappers filter out null arguments first, so an installed answer need not handle
 * them.
 */
#include "game/octopus/EnemyLink.h"

#include "engine/core/Component.h"
#include "game/framework/IThrowable.h"

namespace game {

namespace {
EnemyLink::Answers g_answers;

// An empty slot yields R{}, which is false for the yes-or-no questions and null for the pointer
// ones.
template <class F, class... A>
auto Ask(F* fn, A... args) -> decltype(fn(args...)) {
    using R = decltype(fn(args...));
    return fn ? fn(args...) : R{};
}
}  // namespace

void EnemyLink::Install(const Answers& answers) { g_answers = answers; }
// This is the live table, so a caller who wants to put it back must copy it before calling
// Install.
const EnemyLink::Answers& EnemyLink::Installed() { return g_answers; }

ef::Component* EnemyLink::ComponentOf(Character* c) { return c ? Ask(g_answers.Component, c) : nullptr; }
Character* EnemyLink::EnemyOn(ef::GameObject* o) { return o ? Ask(g_answers.EnemyOn, o) : nullptr; }
bool EnemyLink::IsEnemy(Character* c) { return c && Ask(g_answers.IsEnemy, c); }
bool EnemyLink::IsAlive(Character* c) { return c && Ask(g_answers.IsAlive, c); }
bool EnemyLink::IsGuard(Character* c) { return c && Ask(g_answers.IsGuard, c); }
bool EnemyLink::GrabAvilable(Character* c) { return c && Ask(g_answers.GrabAvilable, c); }
bool EnemyLink::AnyGuardAlive() { return Ask(g_answers.AnyGuardAlive); }

IThrowable* EnemyLink::ThrowableOf(Character* c) {
    if (!IsGuard(c)) return nullptr;
    return dynamic_cast<IThrowable*>(ComponentOf(c));
}

}  // namespace game
