#pragma once
// A component owning copies of one template object. Free elements wait inactive under
// the TrashCollector node. GetElement takes from the back of the free list and
// AddElement puts back at the front, so the copies made in advance are used first and a
// returned element is reused only after every older free one.
//
// Failures (template without an IPoolElement, an element returned twice) throw
// std::runtime_error with the game's message and leave the pool as it was.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/IPool.h"
#include "game/framework/IPoolElement.h"
#include "game/framework/InterfaceRef.h"

namespace game {

class Pool : public ef::Behaviour, public IPool {
    EF_COMPONENT(Pool, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<Pool>& t) {
        t.Field("_element", &Pool::_element).Field("_startPoolSize", &Pool::_startPoolSize);
    }

    /// Checks the template and makes `_startPoolSize` elements.
    void Start() override;

    void SetPoolElement(ef::GameObject* element) override { _element = element; }
    IPoolElement* GetElement() override;
    void AddElement(IPoolElement* element) override;

    /// Free elements.
    int ElementsCount() const { return static_cast<int>(_poolElements.size()); }
    /// For scenes built in code; files set the field.
    void SetStartPoolSize(int size) { _startPoolSize = size; }

private:
    /// Copies the template, inactive, under the TrashCollector node, and adds it at the
    /// back of the free list.
    void CreateElement();
    /// The template's IPoolElement; throws when there is none.
    void CheckTemplate() const;
    std::string MissingElementMessage(const ef::GameObject* object) const;

    ef::Ref<ef::GameObject> _element;
    int _startPoolSize = 0;
    std::vector<InterfaceRef<IPoolElement>> _poolElements;  ///< free; front = returned last
};

}  // namespace game
