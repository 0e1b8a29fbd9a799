#include "engine/ui/ErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"

namespace ef {

namespace {

/// A node stretched over its parent, inset by `inset` canvas units on each side and
/// shifted down by `top` from the parent's top edge.
RectTransform* Stretched(const std::string& name, Transform* parent, float inset, float top) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-2 * inset, -top - inset});
    rect->SetAnchoredPosition({0, -top});
    return rect;
}

Text* AddText(RectTransform* rect, const std::string& text, int size, const Color& color) {
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRichText(false);  // the message quotes files, which may hold anything
    label->SetAlignment(TextAnchor::UpperLeft);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

GameObject* ErrorScreen::Show(const std::string& title, const std::string& message) {
    GameObject* root = GameObject::Create("Error Screen");
    root->AddComponent<Canvas>();
    Transform* canvas = root->GetTransform();
    auto* background = Stretched("Background", canvas, 0, 0)->GetGameObject()->AddComponent<Image>();
    background->SetSprite("white");
    background->SetColor(Color(0.08f, 0.06f, 0.09f, 1));
    AddText(Stretched("Title", canvas, 60, 120), title, 56, Color(1, 0.45f, 0.4f, 1));
    AddText(Stretched("Message", canvas, 60, 320), message, 36, Color(0.92f, 0.92f, 0.95f, 1));
    return root;
}

}  // namespace ef
