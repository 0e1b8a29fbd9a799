/*
 * Feeds simulated pointer input to the interface and checks which object receives each event and
 * in what order. Probe and Dragger are small handler components that append short strings to the
 * one log held by EventFixture, so a test can compare a whole sequence, including the order
 * between different objects. Boxes are built first, then input goes in through Tap, or through
 * Pointer followed by Frame, and the log or a counter is read afterwards. The first test skips
 * events and asks UiSystem::Raycast directly which element lies on top.
 */
#include <vector>

#include "engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Records every pointer event it gets, by name.
struct Probe : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    EF_COMPONENT(Probe, Behaviour)
public:
    // Borrowed from the fixture. Note dereferences it without a check, so it has to be set before
    // the first event arrives; Probed does that.
    std::vector<std::string>* log = nullptr;
    // An entry is the object's name, a dot and the event, such as "A.down", so one log can tell
    // several probes apart.
    void Note(const char* what) { log->push_back(GetGameObject()->GetName() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};
EF_REGISTER_COMPONENT(Probe)

struct Dragger : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    EF_COMPONENT(Dragger, Behaviour)
public:
    // Set by hand in the drag test to the same log the probes use, which is what makes the order
    // of drag and press events comparable. Entries carry no object name, so two draggers in one
    // test could not be told apart.
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};
EF_REGISTER_COMPONENT(Dragger)

struct EventFixture : UiFixture {
    // GoogleTest builds a new fixture for each test, so the log starts empty; within a test it
    // must be cleared between steps, because the expectations compare all of it.
    std::vector<std::string> log;
    // Puts a Probe on the image's own object and ties it to the fixture's log.
    Probe* Probed(Image* image) {
        auto* p = image->GetGameObject()->AddComponent<Probe>();
        p->log = &log;
        return p;
    }
};

}  // namespace

TEST_F(EventFixture, TheTopmostTargetWinsAndGroupsAndFlagsLetThePointerThrough) {
    Image* back = Box("Back", {500, 500}, {400, 400});
    Image* front = Box("Front", {500, 500}, {200, 200});  // later sibling: drawn over Back
    Image* child = Box("Child", {0, 0}, {50, 50}, back->GetTransform());  // over Back, under Front
    // Anchored to the centre of Back at (500, 500), the offset (150, 150) puts Child at (650,
    // 650): inside Back, which spans 300 to 700, and clear of Front, which spans 400 to 600.
    child->GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child->GetRectTransform()->SetAnchoredPosition({150, 150});
    Frame();
    auto& ui = UiSystem::Get();
    // Takes the first hit as the topmost one. The empty check comes first because front() on an
    // empty list is undefined.
    auto top = [&](Vector2 p) -> std::string {
        auto hits = ui.Raycast(p);
        return hits.empty() ? "none" : hits.front()->GetGameObject()->GetName();
    };
    EXPECT_EQ(top({500, 500}), "Front");
    EXPECT_EQ(top({650, 650}), "Child");
    // Inside Back's 300 to 700 but outside both Front and Child, so only Back can answer.
    EXPECT_EQ(top({340, 340}), "Back");
    EXPECT_EQ(top({50, 50}), "none");

    // A group that blocks no raycasts lets the pointer reach what is below it.
    auto* group = front->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(top({500, 500}), "Back");
    // The group is put back before the image's own flag is cleared, so each of the two switches is
    // shown to work alone.
    group->SetBlocksRaycasts(true);
    front->SetRaycastTarget(false);
    EXPECT_EQ(top({500, 500}), "Back");
    front->SetRaycastTarget(true);

    // A canvas sorted above wins whatever the creation order.
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->SetSortingOrder(5);
    // Overlay is created later but sorts at 5 against 10, so Front must still win; raising Overlay
    // to 20 below turns the result round.
    canvas->SetSortingOrder(10);
    GameObject* cover = GameObject::Create("Cover", overlay->GetTransform());
    cover->AddComponent<RectTransform>()->StretchToParent();
    cover->AddComponent<Image>();
    Frame();
    EXPECT_EQ(top({500, 500}), "Front");
    // No frame runs between this and the raycast, so the new order has to count at once.
    overlay->SetSortingOrder(20);
    EXPECT_EQ(top({500, 500}), "Cover");
}

TEST_F(EventFixture, ClickNeedsDownAndUpOnTheSameElement) {
    Probed(Box("A", {300, 300}, {200, 200}));
    Probed(Box("B", {700, 300}, {200, 200}));
    Tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
    log.clear();
    Pointer(PointerPhase::Down, {300, 300});
    // A covers x from 200 to 400 and B from 600 to 800, so the pointer leaves A and is released
    // over B.
    Pointer(PointerPhase::Move, {700, 300});
    Pointer(PointerPhase::Up, {700, 300});
    Frame();
    // The press stays with A (it gets its up), and nobody is clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up"}));
    log.clear();
    // Down on the element, a slide within the drag threshold, up still on it: a click.
    Pointer(PointerPhase::Down, {700, 300});
    // A slide of (4, 3), which is 5 pixels long and still leaves the pointer inside B.
    Pointer(PointerPhase::Move, {704, 303});
    Pointer(PointerPhase::Up, {704, 303});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B.down", "B.up", "B.click"}));
}

TEST_F(EventFixture, PressesOnAChildGoToTheNearestHandlerAbove) {
    Image* button = Box("Button", {500, 500}, {300, 120});
    Probed(button);
    Image* icon = Box("Icon", {0, 0}, {60, 60}, button->GetTransform());
    icon->GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // A zero offset from the centre anchors puts Icon in the middle of Button, so the tap at (500,
    // 500) lies on both and the icon, as the child, is hit first.
    icon->GetRectTransform()->SetAnchoredPosition({0, 0});
    Tap({500, 500});  // on the icon, which has no handler of its own
    EXPECT_EQ(log, (std::vector<std::string>{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(EventFixture, ADragThatAnotherElementTakesCancelsTheClick) {
    // A button inside a draggable strip: swiping the strip must not press the button.
    Image* strip = Box("Strip", {540, 500}, {1000, 300});
    // The handler sits on the strip while the press lands on Card, its child, so press and drag
    // end up with different objects.
    auto* dragger = strip->GetGameObject()->AddComponent<Dragger>();
    dragger->log = &log;
    Image* card = Box("Card", {0, 0}, {200, 200}, strip->GetTransform());
    card->GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card->GetRectTransform()->SetAnchoredPosition({0, 0});
    Probed(card);
    Pointer(PointerPhase::Down, {540, 500});
    Frame();
    // 20 pixels from the press point, enough to start a drag, unlike the 5-pixel slide of the
    // click test.
    Pointer(PointerPhase::Move, {560, 500});
    Frame();
    Pointer(PointerPhase::Move, {600, 500});
    Pointer(PointerPhase::Up, {600, 500});
    Frame();
    // Card loses its press right after the drag begins, before the first drag event. The release
    // at x = 600 is still over Card, which spans 440 to 640, so the missing click comes from the
    // drag and not from leaving the element.
    EXPECT_EQ(log, (std::vector<std::string>{"Card.down", "begin", "Card.up", "drag", "drag", "end"}));
}

TEST_F(EventFixture, WhatTheInterfaceDoesNotTakeReachesThePlayArea) {
    Image* button = Box("Button", {540, 200}, {300, 120});
    auto* b = button->GetGameObject()->AddComponent<Button>();
    int clicks = 0, unhandledDowns = 0, unhandledUps = 0;
    b->OnClick().AddListener([&] { ++clicks; });
    EventSystem::Get().UnhandledPointerDown.AddListener([&](const PointerEventData&) { ++unhandledDowns; });
    EventSystem::Get().UnhandledPointerUp.AddListener([&](const PointerEventData&) { ++unhandledUps; });
    // It can be hit by the pointer, but neither it nor anything above it handles a press, so a tap
    // on it should count as unhandled, just like a tap on empty space.
    Image* decoration = Box("Decoration", {540, 1000}, {300, 300});  // a picture without handlers
    (void)decoration;
    Tap({540, 200});
    Tap({540, 1000});
    Tap({100, 1700});
    EXPECT_EQ(clicks, 1);
    // The tap on the button is not counted; those on the decoration and on the empty spot are.
    EXPECT_EQ(unhandledDowns, 2);
    EXPECT_EQ(unhandledUps, 2);

    // The other way: a full-screen panel at the back takes everything the buttons leave.
    GameObject* panel = GameObject::Create("PlayArea", Root());
    panel->AddComponent<RectTransform>()->StretchToParent();
    // Fully transparent, yet it still has to catch the pointer: the log below shows that a clear
    // colour does not stop hits.
    panel->AddComponent<Image>()->SetColor(Color::Clear());
    // Created last, the panel would otherwise lie over the button and take the tap at (540, 200)
    // as well.
    panel->GetTransform()->SetSiblingIndex(0);
    Probed(panel->GetComponent<Image>());
    Tap({100, 1700});
    Tap({540, 200});
    // Only the first of the two taps is logged; the second goes to the button and raises clicks to
    // 2.
    EXPECT_EQ(log, (std::vector<std::string>{"PlayArea.down", "PlayArea.up", "PlayArea.click"}));
    EXPECT_EQ(clicks, 2);
    // Still 2 from the first half, since the panel now handles the press that used to reach
    // nobody.
    EXPECT_EQ(unhandledDowns, 2);
}

TEST_F(EventFixture, ButtonsObeyTheirInteractableFlagAndTheirGroups) {
    Image* image = Box("Button", {540, 500}, {300, 120});
    auto* b = image->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    b->OnClick().AddListener([&] { ++clicks; });
    Pointer(PointerPhase::Down, {540, 500});
    Frame();
    EXPECT_TRUE(b->IsPressed());
    EXPECT_LT(image->GetTint().r, 1.0f);  // the pressed tint
    Pointer(PointerPhase::Up, {540, 500});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->GetTint(), Color::White());
    b->SetInteractable(false);
    Tap({540, 500});
    EXPECT_EQ(clicks, 1);
    // The button's own flag is switched back on so that the group alone can block the next tap.
    b->SetInteractable(true);
    auto* group = GameObject::Create("Group", Root())->AddComponent<CanvasGroup>();
    group->GetGameObject()->AddComponent<RectTransform>()->StretchToParent();
    // Keeping the world pose leaves the button at (540, 500), so the same tap position goes on
    // hitting it under its new parent.
    image->GetTransform()->SetParent(group->GetTransform(), true);
    group->SetInteractable(false);
    Tap({540, 500});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    Tap({540, 500});
    EXPECT_EQ(clicks, 2);
}
