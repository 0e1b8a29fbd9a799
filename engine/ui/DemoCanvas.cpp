/*
 * Builds a demo interface in code: a canvas with a title, wallet, log, gauges, card carousel,
 * buttons and a sheet of sprites. Build goes through these blocks in turn, and as children draw in
 * hierarchy order, the order of creation is also the order of drawing. Node makes a positioned
 * rect, and AddImage and Label put a graphic on one. What callers need later is kept in one static
 * Parts, which the button listeners also write to. The carousel is scrolled last, once its content
 * exists and can be laid out.
 */
#include "engine/ui/DemoCanvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"

namespace ef {

namespace {

// Creates a child object with its rect set up. On an axis where both anchors are equal, `size` is
// the plain size; where they differ, it is added to the span between them. So -80 with anchors 0
// and 1 and a centred pivot leaves 40 units free at each end.
GameObject* Node(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

Image* AddImage(GameObject* go, const std::string& sprite, const Color& color, Image::Type type = Image::Type::Simple) {
    auto* img = go->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    img->SetImageType(type);
    return img;
}

Text* Label(Transform* parent, const std::string& text, int size, const Color& color, TextAnchor align,
            Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 sizeDelta) {
    GameObject* go = Node("Label", parent, anchorMin, anchorMax, {0.5f, 0.5f}, position, sizeDelta);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    // The pointer passes through to the graphic behind, so a press on a button's caption lands on
    // the button's own image.
    t->SetRaycastTarget(false);
    return t;
}

const Color Panel(0.13f, 0.15f, 0.22f, 0.92f);
const Color Accent(0.28f, 0.62f, 1.0f, 1);
const Color Gold(1.0f, 0.8f, 0.2f, 1);

}  // namespace

DemoCanvas::Parts& DemoCanvas::Build() {
    // Static because the click listeners capture nothing and count into it long after Build has
    // returned; the returned reference stays good for the same reason.
    static Parts parts;
    // A second Build resets the counters and points the fields at the new canvas. The earlier
    // canvas is not destroyed here, and its buttons would count into the same record.
    parts = Parts{};
    GameObject* root = GameObject::Create("DemoCanvas");
    root->AddComponent<Canvas>();
    Transform* c = root->GetTransform();
    parts.canvas = root;

    // Background gradient stand-in and the title.
    AddImage(Node("Background", c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "white", Color(0.06f, 0.08f, 0.13f, 1));
    // The label is 110 high with its centre 110 below the top edge, so it covers 55 to 165 units
    // from the top.
    Label(c, "<color=#FFD040>EIGHTFOLD</color> interface", 72, Color::White(), TextAnchor::MiddleCenter, {0, 1}, {1, 1},
          {0, -110}, {-80, 110});

    // Wallet: a coin and the amount, top right.
    GameObject* wallet = Node("Wallet", c, {1, 1}, {1, 1}, {1, 1}, {-40, -220}, {330, 90});
    AddImage(wallet, "rounded_rect", Panel, Image::Type::Sliced);
    AddImage(Node("Coin", wallet->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {72, 72}), "coin",
             Color::White());
    // Stretched over the 330 wide panel, less 40, and moved 10 left: the text area runs from 10 to
    // 300, which leaves 30 units free on the right.
    Label(wallet->GetTransform(), "1 250", 52, Gold, TextAnchor::MiddleRight, {0, 0}, {1, 1}, {-10, 0}, {-40, 0});

    // Rich log lines, the way the game's on-screen log shows them.
    GameObject* log = Node("Log", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -340}, {-80, 330});
    AddImage(log, "panel", Panel, Image::Type::Sliced);
    auto* logLayout = log->AddComponent<VerticalLayoutGroup>();
    logLayout->SetPadding({30, 30, 24, 24});
    logLayout->SetSpacing(8);
    logLayout->SetControlChildSize(true);
    // Between them the lines hold named, quoted and hexadecimal colours, Latin and Cyrillic text,
    // and a stray word in angle brackets inside a coloured span.
    const char* lines[] = {
        "<color=green>level_start</color> level: 3, money: 1250",
        "<color='red'>Ошибка:</color> у Guard не заданы security points groups",
        "<color=yellow>Haptics grab</color> — Привет, осьминог!",
        "<color=#7FD4FF>LEVEL 3</color> COMPLETED! <color=red>broken <tag></color>",
    };
    for (const char* line : lines) {
        GameObject* row = Node("LogLine", log->GetTransform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {900, 58});
        auto* t = row->AddComponent<Text>();
        t->SetText(line);
        t->SetFontSize(34);
        t->SetAlignment(TextAnchor::MiddleLeft);
        // Each entry stays on one line; a second line at size 34 would not fit the 58 high row.
        t->SetWrap(false);
    }

    // Gauges at 40 %: a vertical bar and a pie.
    GameObject* bar = Node("GaugeFrame", c, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 155}, {90, 230});
    AddImage(bar, "gauge", Color(1, 1, 1, 0.18f), Image::Type::Sliced);
    // 16 smaller than the frame on both axes and centred, so an 8 unit rim stays visible: 74 by
    // 214 inside 90 by 230.
    GameObject* fill = Node("GaugeFill", bar->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    parts.gauge = AddImage(fill, "gauge", Color(0.35f, 0.9f, 0.45f, 1), Image::Type::Filled);
    parts.gauge->SetFillMethod(Image::FillMethod::Vertical);
    parts.gauge->SetFillAmount(0.4f);
    // The captions are fixed strings. Code that changes a fill amount through the parts must
    // change the text itself, or it goes on reading 40%.
    Label(c, "40%", 40, Color::White(), TextAnchor::MiddleCenter, {0, 0.5f}, {0, 0.5f}, {220, 155}, {160, 60});

    GameObject* pie = Node("RadialGauge", c, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {420, 155}, {220, 220});
    AddImage(pie, "circle", Color(1, 1, 1, 0.15f));
    parts.radialGauge = AddImage(Node("Pie", pie->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                                 "circle", Gold, Image::Type::Filled);
    parts.radialGauge->SetFillMethod(Image::FillMethod::Radial360);
    parts.radialGauge->SetFillOrigin(2);
    parts.radialGauge->SetFillAmount(0.4f);
    // A disc in the background's colour, drawn over the pie, leaves a ring (220 - 150) / 2 = 35
    // units wide. It must come after the pie and before the label, and its colour must follow any
    // change to the background's.
    AddImage(Node("Hole", pie->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150}), "circle",
             Color(0.06f, 0.08f, 0.13f, 1));
    Label(pie->GetTransform(), "40%", 44, Gold, TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    // The hand of the tutorial, pointing at the gauge.
    AddImage(Node("Hand", c, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {640, 130}, {150, 150}), "hand", Color::White());
    AddImage(Node("Arrow", c, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {860, 180}, {110, 110}), "arrow", Accent);

    // A carousel of cards inside the screen margins, scrolled so that its mask cuts a card
    // at each edge.
    GameObject* view = Node("Carousel", c, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -160}, {-80, 360});
    AddImage(view, "rounded_rect", Color(1, 1, 1, 0.06f), Image::Type::Sliced);
    view->AddComponent<RectMask2D>();
    parts.carousel = view->AddComponent<ScrollRect>();
    // Fixed to the view's left edge and as high as the view. Each card takes 250 plus a gap of 30,
    // so eight need 2240, and the left padding of 40 makes 2280.
    GameObject* content = Node("Content", view->GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {8 * 280 + 40, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({250, 320});
    grid->SetSpacing({30, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount, 1);
    // The last two values, 20 each, and the 320 high cell add up to the view's height of 360.
    grid->SetPadding({40, 0, 20, 20});
    parts.carousel->SetContent(content->GetComponent<RectTransform>());
    // `icons` and `tints` are read by the same index. A further card needs an entry in both, a
    // higher loop bound and a wider content rect.
    const char* icons[] = {"octopus", "star", "heart", "lock", "coin", "check", "cross", "shop"};
    const Color tints[] = {Color(1, 0.45f, 0.6f, 1), Gold, Color(1, 0.3f, 0.35f, 1), Color(0.8f, 0.8f, 0.85f, 1),
                           Color::White(), Color(0.4f, 0.95f, 0.5f, 1), Color(1, 0.4f, 0.4f, 1), Accent};
    for (int i = 0; i < 8; ++i) {
        GameObject* card = Node("Card", content->GetTransform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {250, 320});
        // Index 4, the coin, stands out with a lighter, opaque panel.
        AddImage(card, "panel", i == 4 ? Color(0.22f, 0.3f, 0.5f, 1) : Panel, Image::Type::Sliced);
        AddImage(Node("Icon", card->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {150, 150}), icons[i],
                 tints[i]);
        // Cards 0, 3 and 6 read "bought"; the others show a price from their position, so index 1
        // gives 200 and index 7 gives 800.
        Label(card->GetTransform(), i % 3 == 0 ? "Куплено" : std::to_string(100 * (i + 1)), 40, Color::White(),
              TextAnchor::MiddleCenter, {0, 0}, {1, 0}, {0, 60}, {-20, 60});
    }

    // Buttons with labels (and one with an icon), in a row.
    GameObject* row = Node("Buttons", c, {0, 0}, {1, 0}, {0.5f, 0}, {0, 460}, {-80, 150});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(30);
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    struct ButtonLook {
        const char* label;
        Color color;
    };
    const ButtonLook looks[] = {{"PLAY", Accent}, {"Магазин", Color(0.95f, 0.55f, 0.2f, 1)}, {"", Color(0.45f, 0.5f, 0.6f, 1)}};
    for (const ButtonLook& s : looks) {
        // A label that ends at its first character selects the icon form: 150 wide instead of 360,
        // with a picture in place of the caption.
        bool icon = s.label[0] == 0;
        GameObject* b = Node("Button", row->GetTransform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0},
                             {icon ? 150.0f : 360.0f, 150});
        AddImage(b, "rounded_rect", s.color, Image::Type::Sliced);
        auto* button = b->AddComponent<Button>();
        button->OnClick().AddListener([] { ++parts.clicks; });
        // Like a caption, the icon takes no pointer hits, so the button's image below it stays the
        // graphic that is pressed.
        if (icon)
            AddImage(Node("Icon", b->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90}), "pause",
                     Color::White())
                ->SetRaycastTarget(false);
        else
            Label(b->GetTransform(), s.label, 56, Color::White(), TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        ++parts.buttons;
    }

    // Every sprite of the atlas, in a grid at the bottom.
    GameObject* sheet = Node("Sprites", c, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-80, 420});
    AddImage(sheet, "panel", Panel, Image::Type::Sliced);
    auto* sheetGrid = sheet->AddComponent<GridLayoutGroup>();
    sheetGrid->SetCellSize({80, 80});
    sheetGrid->SetSpacing({12, 12});
    sheetGrid->SetPadding({24, 24, 18, 0});
    for (const std::string& name : SpriteAtlas::Names()) {
        // No anchors or size are set here, unlike for the cards: the sheet's grid gives each cell
        // its place and its 80 by 80.
        GameObject* cell = GameObject::Create(name, sheet->GetTransform());
        // White leaves the coin and the hand in their own colours; the other sprites get a pale
        // blue tint.
        auto* img = AddImage(cell, name, name == "coin" || name == "hand" ? Color::White() : Color(0.85f, 0.9f, 1, 1));
        // The cells are square whatever the sprite's shape, so the picture is fitted inside rather
        // than stretched.
        img->SetPreserveAspect(true);
    }
    // The position needs the laid-out content size: set, lay out, set again.
    parts.carousel->SetHorizontalNormalizedPosition(CarouselPosition);
    UiSystem::Get().Layout(true);
    parts.carousel->SetHorizontalNormalizedPosition(CarouselPosition);
    return parts;
}

}  // namespace ef
