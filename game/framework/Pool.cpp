/*
 * Lends out copies of a template and takes them back, growing by one whenever a request finds the
 * free list empty. Lent elements are not tracked here: each is told its pool through SetPool when
 * it is made, and uses that link to come back through AddElement. The template must be set before
 * Start, which throws without one.
 */
#include "game/framework/Pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/TrashCollector.h"

namespace game {

EF_REGISTER_COMPONENT(Pool)

void Pool::Start() {
    CheckTemplate();
    for (int i = 0; i < _startPoolSize; ++i) CreateElement();
}

std::string Pool::MissingElementMessage(const ef::GameObject* object) const {
    return object->GetName() + " doesn't contains IPoolElement inteface";
}

void Pool::CheckTemplate() const {
    const ef::GameObject* element = _element.Get();
    if (!element) throw std::runtime_error("Pool '" + GetGameObject()->GetName() + "' has no element template");
    if (!element->GetComponent<IPoolElement>()) throw std::runtime_error(MissingElementMessage(element));
}

void Pool::CreateElement() {
    CheckTemplate();
    ef::GameObject* copy = ef::Object::Instantiate(_element.Get(), nullptr);
    copy->SetActive(false);
    copy->GetTransform()->SetParent(TrashCollector::Node());
    auto* element = copy->GetComponent<IPoolElement>();
    // A copy without the interface is destroyed before the throw, so no stray object stays under
    // the TrashCollector node.
    if (!element) {
        std::string message = MissingElementMessage(copy);
        ef::Object::Destroy(copy);
        throw std::runtime_error(message);
    }
    _poolElements.emplace_back(element);
    element->SetPool(this);
}

IPoolElement* Pool::GetElement() {
    // Elements destroyed behind the pool's back are forgotten rather than handed out.
    std::erase_if(_poolElements, [](const InterfaceRef<IPoolElement>& e) { return !e; });
    if (_poolElements.empty()) CreateElement();
    IPoolElement* element = _poolElements.back().Get();
    // Rebind runs while the element is still listed, so if it throws, the element stays free
    // instead of being lost.
    element->Rebind();
    _poolElements.pop_back();
    return element;
}

void Pool::AddElement(IPoolElement* element) {
    if (!element) throw std::invalid_argument("Pool '" + GetGameObject()->GetName() + "' was handed no element");
    bool free = std::any_of(_poolElements.begin(), _poolElements.end(),
                            [element](const InterfaceRef<IPoolElement>& e) { return e.Get() == element; });
    if (free) throw std::runtime_error("Element alredy contains in Pool " + GetGameObject()->GetName());
    // With A and B free, returning C gives C, A, B, and the next GetElement hands out B.
    _poolElements.insert(_poolElements.begin(), InterfaceRef<IPoolElement>(element));
}

}  // namespace game
