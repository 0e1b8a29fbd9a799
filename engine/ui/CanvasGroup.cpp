/*
 * Registers the canvas group and exposes its fields as member pointers, so values written through
 * them do not pass SetAlpha's clamp.
 */
#include "engine/ui/CanvasGroup.h"

namespace ef {

EF_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("_alpha", &CanvasGroup::_alpha)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

}  // namespace ef
