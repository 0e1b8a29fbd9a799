/*
 * Keeps one routine handle per key on a host component that is made on demand and found again
 * through a file-level reference. Starting a routine goes through stopping, which also makes the
 * host.
 */
#include "game/framework/CoroutineSupprot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

EF_REGISTER_COMPONENT(CoroutineSupprot)

namespace {
ef::Ref<CoroutineSupprot> g_coroutineSupprot;
}

CoroutineSupprot* CoroutineSupprot::Instance() { return g_coroutineSupprot.Get(); }

void CoroutineSupprot::CheckInstance() {
    if (g_coroutineSupprot) return;
    ef::GameObject* host = ef::GameObject::Create("Coroutine Supprot");
    g_coroutineSupprot = host->AddComponent<CoroutineSupprot>();
}

void CoroutineSupprot::StartSupportCoroutine(const Key& ob, ef::Routine cor) {
    // Also runs CheckInstance, so the reference read on the next line is set; without this call a
    // first start would dereference null.
    StopSupprotCoroutine(ob);
    CoroutineSupprot* self = g_coroutineSupprot.Get();
    self->_objectsForHelp[ob] = self->StartCoroutine(std::move(cor));
}

void CoroutineSupprot::StopSupprotCoroutine(const Key& ob) {
    CheckInstance();
    CoroutineSupprot* self = g_coroutineSupprot.Get();
    auto& map = self->_objectsForHelp;
    if (auto it = map.find(ob); it != map.end()) {
        self->StopCoroutine(it->second);
        map.erase(it);
    }
}

}  // namespace game
