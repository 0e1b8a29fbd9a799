/*
 * Checks what the interface draws, from the triangles of a single element up to the vertices of a
 * whole canvas. Tests build elements with Box, Node or Label, then either read one element's
 * Mesh() or have UiSystem submit everything into a fresh OverlayBatch and look at colours and
 * order. Glyphs and sprites are checked by reading pixels back from their atlas textures. Failed
 * loads are observed through a Log subscription, and repeated text layout through the difference
 * between two readings of Text::LayoutCount.
 */
#include <cmath>

#include "engine/render/OverlayBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/DemoCanvas.h"
#include "engine/ui/DemoCanvasLoader.h"
#include "engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Reads the vertices as a plain list of triangles, three at a time, and adds half the absolute
// cross product of two edges. The absolute value makes winding irrelevant, and overlapping
// triangles count twice. An empty mesh gives 0.
float Area(const UiMesh& mesh) {
    float area = 0;
    // Written as i + 2 < size() because size() - 2 would wrap round to a huge unsigned number on
    // an empty mesh.
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        Vector2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position, c = mesh.vertices[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Makes a label centred on its parent. The size is the box the text wraps in, and the font size of
// 40 is the one the glyph test uses for its lookup.
Text* Label(UiFixture& f, const std::string& text, Vector2 size = {600, 200}) {
    RectTransform* rt = f.Node("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* t = rt->GetGameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(40);
    return t;
}

}  // namespace

TEST_F(UiFixture, CyrillicAndLatinGlyphsAreDrawnFromTheFontAtlas) {
    // Must stop the test here, since the font is dereferenced further down.
    ASSERT_TRUE(Font::Default()) << "the system font " << Font::DefaultPath() << " is missing";
    Text* t = Label(*this, "Привет, Eightfold!");
    Frame();
    const UiMesh& mesh = t->Mesh();
    // "Привет," gives 7 and "Eightfold!" gives 10. At two triangles per letter that makes 17 * 6 =
    // 102 vertices.
    int letters = 17;  // visible characters: no quad for the space
    EXPECT_EQ(mesh.vertices.size(), static_cast<size_t>(letters * 6));
    // Each glyph has a real bitmap in the atlas.
    auto atlas = Font::Default()->AtlasTexture();
    // The glyph of П, the first letter of the label, looked up at the label's own font size.
    const Glyph& zhe = Font::Default()->GetGlyph(U'П', 40);
    ASSERT_TRUE(zhe.valid);
    EXPECT_GT(zhe.width, 10);
    float coverage = 0;
    for (int y = 0; y < zhe.height; ++y)
        for (int x = 0; x < zhe.width; ++x) coverage += atlas->GetPixel(zhe.x + x, zhe.y + y).a;
    // Demands an average alpha above 0.2 over the glyph's cell, which a blank cell, summing to 0,
    // cannot reach.
    EXPECT_GT(coverage, zhe.width * zhe.height * 0.2f);
}

TEST_F(UiFixture, TextWrapsAlignsAndColoursRuns) {
    Text* t = Label(*this, "one two three four five six seven eight", {300, 400});
    t->SetAlignment(TextAnchor::UpperCenter);
    Frame();
    EXPECT_GE(t->LineCount(), 3);
    Rect rect = t->GetRectTransform()->GetRect();
    // Vertices and GetRect share the element's local space, so they compare directly; one unit of
    // slack is left on either side.
    for (const UiVertex& v : t->Mesh().vertices) {
        EXPECT_GE(v.position.x, rect.x - 1);
        EXPECT_LE(v.position.x, rect.x + rect.width + 1);
    }
    // Without this the 300-unit box could still break the line and spoil the count of 1.
    t->SetWrap(false);
    t->SetText("<color=red>red</color> plain");
    Frame();
    EXPECT_EQ(t->LineCount(), 1);
    int overridden = 0, own = 0;
    // The flag marks vertices whose colour comes from a tag: 3 letters of "red" against 5 of
    // "plain", with no quad for the space.
    for (const UiVertex& v : t->Mesh().vertices) (v.overrideRgb ? overridden : own)++;
    EXPECT_EQ(overridden, 3 * 6);
    EXPECT_EQ(own, 5 * 6);
    // The label's colour still fades the tagged letters.
    t->SetColor(Color(0, 0, 1, 0.5f));
    OverlayBatch batch;
    UiSystem::Get().Submit(batch);
    // The label is now blue at half alpha, so b == 0 singles out the tagged letters: they keep
    // their red and take only the alpha. The 5 letters of "plain" turn blue and are not counted.
    int halfRed = 0;
    for (const auto& v : batch.Vertices())
        if (v.color.r == 1 && v.color.b == 0 && std::fabs(v.color.a - 0.5f) < 1e-5f) ++halfRed;
    EXPECT_EQ(halfRed, 3 * 6);
}

TEST_F(UiFixture, AnUnchangedCanvasLaysOutNoTextAgain) {
    std::vector<Text*> labels;
    for (int i = 0; i < 10; ++i) labels.push_back(Label(*this, "Строка " + std::to_string(i)));
    Frame();
    // Read after the first frame, so the initial layout of the ten labels is left out of the
    // comparisons.
    long long before = Text::LayoutCount();
    Frames(30);
    EXPECT_EQ(Text::LayoutCount(), before);  // no change, no layout
    labels[0]->SetColor(Color::Red());        // a colour or a move is not a layout
    labels[1]->GetTransform()->SetLocalPosition({10, 20, 0});
    Frames(2);
    EXPECT_EQ(Text::LayoutCount(), before);
    labels[2]->SetText("changed");
    labels[3]->GetRectTransform()->SetSizeDelta({500, 100});
    Frames(3);
    // Three frames but only two more layouts: each changed label is laid out once, not once per
    // frame.
    EXPECT_EQ(Text::LayoutCount(), before + 2);
    Input::SetScreenSize({540, 960});  // a new scale: every label again, once
    Frames(3);
    EXPECT_EQ(Text::LayoutCount(), before + 2 + 10);
}

TEST_F(UiFixture, FilledAndSlicedImages) {
    Image* bar = Box("Bar", {500, 500}, {100, 400});
    bar->SetImageType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Vertical);
    bar->SetFillAmount(0.4f);
    // No frame runs in this test, so Mesh() itself has to reflect the setters called just before
    // it.
    EXPECT_NEAR(Area(bar->Mesh()), 100 * 400 * 0.4f, 0.5f);
    float top = -1e9f;
    for (const UiVertex& v : bar->Mesh().vertices) top = std::max(top, v.position.y);
    // Positions are relative to the centre, so the bar runs from -200 to 200; 0.4 of its 400 units
    // is 160, which puts the top edge at -40.
    EXPECT_NEAR(top, -200 + 160, 1e-3f);  // filled from the bottom
    bar->SetFillAmount(7);                 // clamped
    EXPECT_EQ(bar->FillAmount(), 1.0f);

    Image* pie = Box("Pie", {300, 300}, {200, 100});
    pie->SetImageType(Image::Type::Filled);
    pie->SetFillMethod(Image::FillMethod::Radial360);
    for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.9f, 1.0f}) {
        pie->SetFillAmount(amount);
        // On a rectangle the pie's area is not proportional to its angle, except at the
        // quarter marks of a square-cornered fan: check the halves and the whole.
        if (amount == 0.5f || amount == 1.0f) EXPECT_NEAR(Area(pie->Mesh()), 200 * 100 * amount, 1.0f);
        else EXPECT_GT(Area(pie->Mesh()), 0);
    }
    // Nothing to fill must mean no vertices at all, rather than triangles of zero area.
    pie->SetFillAmount(0);
    EXPECT_TRUE(pie->Mesh().Empty());

    Image* panel = Box("Panel", {700, 700}, {300, 150});
    panel->SetSprite("rounded_rect");
    panel->SetImageType(Image::Type::Sliced);
    const UiMesh& sliced = panel->Mesh();
    // Three by three cells of two triangles each, 54 vertices, whose areas add up to the full 300
    // by 150.
    EXPECT_EQ(sliced.vertices.size(), 9u * 6);
    EXPECT_NEAR(Area(sliced), 300 * 150, 0.5f);
    // The corner cell keeps the sprite's 24-texel border at its size.
    Vector2 lo(1e9f), hi(-1e9f);
    // Relies on the first six vertices being one corner cell and measures their bounding box; lo
    // and hi start inverted so that the first vertex replaces both.
    for (int i = 0; i < 6; ++i) {
        lo = glm::min(lo, sliced.vertices[i].position);
        hi = glm::max(hi, sliced.vertices[i].position);
    }
    EXPECT_EQ(hi - lo, Vector2(24, 24));
}

TEST_F(UiFixture, EverySpriteIsARealPicture) {
    std::vector<std::string> errors;
    int id = Log::Subscribe([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error) errors.push_back(text);
    });
    auto names = SpriteAtlas::Names();
    EXPECT_GE(names.size(), 25u);
    for (const char* wanted : {"rounded_rect", "circle", "ring", "arrow", "coin", "hand", "lock", "star", "cross",
                               "check", "heart", "pause", "vibration"})
        EXPECT_TRUE(SpriteAtlas::Has(wanted)) << wanted;
    auto atlas = SpriteAtlas::AtlasTexture();
    for (const std::string& name : names) {
        const Sprite* s = SpriteAtlas::Get(name);
        ASSERT_NE(s, nullptr) << name;
        // Each pixel of the sprite's cell falls into exactly one of the two counts, split at alpha
        // 0.5.
        int opaque = 0, clear = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) (atlas->GetPixel(s->x + x, s->y + y).a > 0.5f ? opaque : clear)++;
        // More than a twentieth must be opaque: a 64 by 64 sprite needs over 4096 / 20 = 204 such
        // pixels.
        EXPECT_GT(opaque, s->width * s->height / 20) << name << " is nearly empty";
        // The sprite called white is exempt because it may be opaque everywhere.
        if (name != "white") {
            EXPECT_GT(clear, 0) << name << " has no shape";
        }
    }
    // Checked before the bad lookup, so the single error counted afterwards must come from that
    // lookup.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(SpriteAtlas::Get("no_such_sprite"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_sprite"), std::string::npos);
    Log::Unsubscribe(id);
}

TEST_F(UiFixture, DrawOrderFollowsTheHierarchyAndGroupsFade) {
    Image* parent = Box("Parent", {500, 500}, {300, 300});
    Image* child = Box("Child", {0, 0}, {100, 100}, parent->GetTransform());
    Image* sibling = Box("Sibling", {900, 900}, {100, 100});
    parent->SetColor(Color(1, 0, 0, 1));
    child->SetColor(Color(0, 1, 0, 1));
    sibling->SetColor(Color(0, 0, 1, 1));
    auto* group = parent->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Frame();
    OverlayBatch batch;
    UiSystem::Get().Submit(batch);
    const auto& v = batch.Vertices();
    // Three images of 6 vertices each. It has to be an ASSERT because fixed positions 0, 6 and 12
    // are read next.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, Color(1, 0, 0, 0.5f));   // parent first
    EXPECT_EQ(v[6].color, Color(0, 1, 0, 0.5f));   // its child after it, faded by the group
    EXPECT_EQ(v[12].color, Color(0, 0, 1, 1));     // then the next sibling, unfaded
    // Child drops out by being inactive and Parent by its group's alpha of 0, so both ways of
    // hiding leave no vertices behind.
    child->GetGameObject()->SetActive(false);
    group->SetAlpha(0);
    OverlayBatch second;
    UiSystem::Get().Submit(second);
    EXPECT_EQ(second.Vertices().size(), 6u);  // only the sibling
}

TEST_F(UiFixture, TheDemoCanvasBuildsAndDraws) {
    DemoCanvas::Parts& demo = DemoCanvas::Build();
    Frame();
    EXPECT_FLOAT_EQ(demo.gauge->FillAmount(), 0.4f);
    EXPECT_NEAR(demo.carousel->HorizontalNormalizedPosition(), DemoCanvas::CarouselPosition, 1e-3f);
    EXPECT_EQ(demo.buttons, 3);
    OverlayBatch batch;
    UiSystem::Get().Submit(batch);
    EXPECT_GT(batch.Vertices().size(), 1000u);
    // The first button of the row is clickable.
    auto buttons = engine.FindObjectsOfType<Button>();
    ASSERT_FALSE(buttons.empty());
    // Taken in screen pixels, the space Tap works in, so the tap lands on the button at whatever
    // scale the canvas has.
    Rect r = buttons.front()->GetComponent<RectTransform>()->ScreenRect();
    Tap(r.Center());
    EXPECT_EQ(demo.clicks, 1);
    // The demo scene's one component builds the same canvas when it wakes.
    GameObject::Create("UiDemo")->AddComponent<DemoCanvasLoader>();
    // The old list still holds the count from before the loader. The first canvas stays, so the
    // number doubles, and as no frame runs in between, the building has to happen within
    // AddComponent.
    EXPECT_EQ(engine.FindObjectsOfType<Button>().size(), 2 * buttons.size());
}

TEST(Font, AMissingFontFileIsAClearErrorNotACrash) {
    // Keeps the expected error out of the test output while subscribers still receive it; echo is
    // turned back on at the end.
    Log::SetEcho(false);
    std::string message;
    int id = Log::Subscribe([&](const std::string& text, const std::string&, LogKind) { message = text; });
    EXPECT_EQ(Font::Load("/nonexistent/Nope.ttf"), nullptr);
    EXPECT_NE(message.find("/nonexistent/Nope.ttf"), std::string::npos);
    Log::Unsubscribe(id);
    Log::SetEcho(true);
}
