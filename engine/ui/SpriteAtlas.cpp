/*
 * Draws a fixed list of pictures into one texture and hands out sprites by name. Each recipe's
 * drawing function describes shapes as signed distances in texels, negative inside, with y
 * pointing up. The first call to Data builds everything: PlaceSprites reserves rectangles in list
 * order, the recipes paint into separate painters in parallel, and the results are copied in one
 * at a time. Lookups go through Data, so an early one triggers the build or waits for it; Prepare
 * makes the same call ahead of time on another thread.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <set>

#include <tbb/parallel_for.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/ShelfPacker.h"
#include "engine/ui/SpritePainter.h"

namespace ef {

namespace {

using P = SpritePainter;
using V = Vector2;
const Color White = Color::White();
const Color Ink(0.12f, 0.12f, 0.16f, 1);

// The draw functions run at the same time on several threads, so they may share no changing state.
// They must not call SpriteAtlas lookups either: the data is still being built and would wait on
// itself.
struct Recipe {
    const char* name;
    int width, height;
    Vector4 border;  ///< left, bottom, right, top
    std::function<void(P&)> draw;
};

float Union(float a, float b) { return std::min(a, b); }
// Takes b out of a: the result is negative just where a point is inside a and outside b. With a =
// -5 and b = -2 it is 2, so the point is outside.
float Cut(float a, float b) { return std::max(a, -b); }

// Counter-clockwise, as y points up: (0, 1) turned by 90 degrees gives (-1, 0).
V Rotate(V v, float degrees) {
    float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The margin of 1 leaves room for the soft edge. Margin and radius must fit within the recipe's
// border, or slicing would stretch part of the curve: rounded_rect needs 1 + 20 of its 24.
void RoundedRect(P& p, float radius) {
    V c = p.Center(), half = c - V(1);
    p.Fill([=](V q) { return P::Box(q, c, half, radius); }, White);
}

void Arrow(P& p, float degrees) {
    // Pointing up before rotation: a head and a shaft.
    V c = p.Center();
    float s = p.Width() / 96.0f;
    // Turning the sampled point backwards turns the shape forwards, so 90 points the arrow left.
    // The coordinates suit a 96-texel picture; dividing by s adapts them to other widths, and the
    // distance is multiplied by s again because Fill needs real texels.
    auto local = [=](V q) { return Rotate(q - c, -degrees) / s; };
    p.Fill([=](V q) {
        V l = local(q);
        float head = P::Polygon(l, {V(0, 40), V(-34, 2), V(34, 2)});
        float shaft = P::Box(l, V(0, -18), V(13, 22), 4);
        return Union(head, shaft) * s;
    }, White);
}

void Chevron(P& p, float degrees) {
    V c = p.Center();
    auto local = [=](V q) { return Rotate(q - c, -degrees); };
    p.Fill([=](V q) {
        V l = local(q);
        // Tips and stroke stay inside the 64-texel square, or the ends come out cut flat.
        return Union(P::Segment(l, V(-12, -22), V(12, 0), 7), P::Segment(l, V(12, 0), V(-12, 22), 7));
    }, White);
}

// The layers go from back to front, each covering part of those below, so the order of the fills
// matters.
void Coin(P& p) {
    V c = p.Center();
    float r = c.x - 2;
    p.Fill([=](V q) { return P::Circle(q, c, r); }, Color(0.78f, 0.52f, 0.05f, 1));         // rim
    p.Fill([=](V q) { return P::Circle(q, c, r * 0.84f); }, Color(1.0f, 0.78f, 0.16f, 1));  // face
    p.Fill([=](V q) { return P::Ring(q, c, r * 0.66f, r * 0.04f); }, Color(0.86f, 0.6f, 0.08f, 1));
    // A star struck in the middle and a shine at the top-left.
    std::vector<V> star;
    for (int i = 0; i < 10; ++i) {
        // Corners alternate between the outer and inner radius, 36 degrees apart, and starting at
        // 90 puts a point at the top. For r = 46 the radii are about 22 and 10.
        float a = 90 + i * 36.0f, rr = (i % 2 ? 0.22f : 0.48f) * r;
        star.push_back(c + Rotate(V(rr, 0), a));
    }
    p.Fill([=](V q) { return P::Polygon(q, star); }, Color(0.9f, 0.62f, 0.07f, 1));
    p.Fill([=](V q) { return P::Segment(q, c + V(-r * 0.55f, r * 0.25f), c + V(-r * 0.2f, r * 0.58f), r * 0.07f); },
           Color(1, 0.95f, 0.7f, 0.9f));
}

// Subtracting grow pushes the outline out by that many texels, which gives Hand its dark border.
// The coordinates are absolute, so the recipe must stay 128 × 128: with grow 4 the index finger
// ends at 112 + 10 + 4 = 126.
float HandShape(V q, float grow) {
    // A hand pointing up with its index finger, in a 128 × 128 box.
    float palm = P::Box(q, V(66, 42), V(30, 28), 16);
    float finger = P::Segment(q, V(52, 60), V(52, 112), 10);
    float middle = P::Segment(q, V(72, 58), V(72, 76), 10);
    float ring = P::Segment(q, V(90, 54), V(90, 70), 9);
    float thumb = P::Segment(q, V(38, 40), V(24, 62), 9);
    float cuff = P::Box(q, V(66, 10), V(26, 10), 3);
    return std::min({palm, finger, middle, ring, thumb, cuff}) - grow;
}

void Hand(P& p) {
    p.Fill([](V q) { return HandShape(q, 4); }, Ink);
    p.Fill([](V q) { return HandShape(q, 0); }, White);
    p.Fill([](V q) { return P::Box(q, V(66, 10), V(26, 10), 3); }, Color(0.55f, 0.75f, 1.0f, 1));
}

void Lock(P& p) {
    V c = p.Center();
    p.Fill([=](V q) {
        float body = P::Box(q, c + V(0, -14), V(30, 24), 8);
        // The box covers y from -24 to 12 around the centre, removing the ring's lower half and
        // leaving an arch.
        float shackle = Cut(P::Ring(q, c + V(0, 12), 18, 6), P::Box(q, c + V(0, -6), V(40, 18)));
        float keyhole = Union(P::Circle(q, c + V(0, -10), 7), P::Box(q, c + V(0, -22), V(3, 9)));
        return Cut(Union(body, shackle), keyhole);
    }, White);
}

void Star(P& p) {
    V c = p.Center();
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        float a = 90 + i * 36.0f, r = (i % 2 ? 0.2f : 0.47f) * p.Width();
        pts.push_back(c + Rotate(V(r, 0), a));
    }
    // Subtracting 1.5 grows the star and rounds its points; they reach 0.47 × 96 + 1.5, about 46.6
    // of the 48 texels from centre to edge.
    p.Fill([=](V q) { return P::Polygon(q, pts) - 1.5f; }, White);
}

void Cross(P& p) {
    V c = p.Center();
    float k = p.Width() * 0.3f;
    p.Fill([=](V q) {
        return Union(P::Segment(q, c + V(-k, -k), c + V(k, k), 8), P::Segment(q, c + V(-k, k), c + V(k, -k), 8));
    }, White);
}

void Check(P& p) {
    V c = p.Center();
    p.Fill([=](V q) {
        return Union(P::Segment(q, c + V(-28, 2), c + V(-8, -20), 8), P::Segment(q, c + V(-8, -20), c + V(30, 22), 8));
    }, White);
}

void Heart(P& p) {
    V c = p.Center();
    p.Fill([=](V q) {
        float lobes = Union(P::Circle(q, c + V(-17, 10), 20), P::Circle(q, c + V(17, 10), 20));
        // The upper corners lie about 19.7 texels from the lobes' centres, just inside their
        // radius of 20, so curve and straight side meet without a step.
        float tip = P::Polygon(q, {c + V(-35, 2), c + V(35, 2), c + V(0, -36)});
        return Union(lobes, tip);
    }, White);
}

void Pause(P& p) {
    V c = p.Center();
    p.Fill([=](V q) { return Union(P::Box(q, c + V(-16, 0), V(9, 32), 4), P::Box(q, c + V(16, 0), V(9, 32), 4)); },
           White);
}

void Play(P& p) {
    V c = p.Center();
    p.Fill([=](V q) { return P::Polygon(q, {c + V(-22, -32), c + V(-22, 32), c + V(32, 0)}) - 3; }, White);
}

// The screen's centre sits 2 higher than the frame's, so the frame is 6 thick at the sides and top
// but 10 at the bottom.
float Phone(V q, V c) {
    float frame = Cut(P::Box(q, c, V(17, 30), 6), P::Box(q, c + V(0, 2), V(11, 22), 2));
    return frame;
}

float Waves(V q, V c) {
    float d = 1e9f;
    for (int side : {-1, 1}) {
        float x = c.x + side * 28;
        d = std::min({d, P::Segment(q, V(x, c.y + 18), V(x + side * 6, c.y + 6), 3),
                      P::Segment(q, V(x + side * 6, c.y + 6), V(x, c.y - 6), 3),
                      P::Segment(q, V(x, c.y - 6), V(x + side * 6, c.y - 18), 3)});
    }
    return d;
}

void Vibration(P& p, bool off) {
    V c = p.Center();
    p.Fill([=](V q) { return Union(Phone(q, c), Waves(q, c)); }, White);
    if (off) {
        // Clears a band of half-width 8 for a slash of half-width 4, leaving a transparent gap on
        // both sides. Without it the white slash would merge with the white phone.
        p.Erase([=](V q) { return P::Segment(q, c + V(-36, -36), c + V(36, 36), 8); });
        p.Fill([=](V q) { return P::Segment(q, c + V(-34, -34), c + V(34, 34), 4); }, White);
    }
}

// A speaker with two sound arcs to its right; off, the arcs give way to a cross.
void Sound(P& p, bool off) {
    V c = p.Center();
    p.Fill([=](V q) {
        float speaker = Union(P::Box(q, c + V(-22, 0), V(9, 12), 2),
                              P::Polygon(q, {c + V(-16, 12), c + V(2, 30), c + V(2, -30), c + V(-16, -12)}));
        if (off) return Union(speaker, Union(P::Segment(q, c + V(14, 12), c + V(34, -12), 4),
                                             P::Segment(q, c + V(14, -12), c + V(34, 12), 4)));
        float arcs = 1e9f;
        for (float r : {16.0f, 30.0f}) {
            V d = q - (c + V(2, 0));
            float angle = std::atan2(d.y, d.x) * 57.29578f;
            // Beyond 50 degrees from the horizontal the huge distance drops the ring, so just the
            // part facing right is left.
            arcs = std::min(arcs, std::fabs(angle) < 50 ? P::Ring(q, c + V(2, 0), r, 3.5f) : 1e9f);
        }
        return Union(speaker, arcs);
    }, White);
}

void Restart(P& p) {
    V c = p.Center();
    p.Fill([=](V q) {
        V d = q - c;
        float angle = std::atan2(d.y, d.x) * 57.29578f;  // -180..180
        float arc = P::Ring(q, c, 28, 6);
        // Inside the wedge max(arc, -gap) becomes 1e9, which deletes the ring there; elsewhere it
        // is arc unchanged. The head is joined afterwards, so the gap cannot cut it.
        float gap = (angle > 50 && angle < 110) ? -1e9f : 1e9f;  // an opening at the top right
        float head = P::Polygon(q, {c + V(8, 44), c + V(8, 12), c + V(-18, 28)});
        return Union(std::max(arc, -gap), head);
    }, White);
}

void Bag(P& p) {
    V c = p.Center();
    p.Fill([=](V q) {
        float body = P::Box(q, c + V(0, -10), V(32, 26), 7);
        float handle = Cut(P::Ring(q, c + V(0, 18), 15, 4), P::Box(q, c + V(0, 4), V(40, 14)));
        return Union(body, handle);
    }, White);
}

void Octopus(P& p) {
    V c = p.Center();
    auto body = [=](V q) {
        // Dividing y by 0.85 turns the ellipse into a circle of radius 30, so the head reaches 30
        // texels sideways and 25.5 up and down. The factor on the result brings the distance back
        // to texels vertically.
        V h = (q - (c + V(0, 12))) / V(1.0f, 0.85f);
        float head = (glm::length(h) - 30) * 0.85f;
        float d = head;
        for (int i = 0; i < 5; ++i) {
            float x = -28 + i * 14.0f;
            d = Union(d, P::Segment(q, c + V(x * 0.8f, -4), c + V(x * 1.25f, -38 + (i % 2) * 6), 6));
        }
        return d;
    };
    p.Fill(body, White);
    // Holes show what lies behind the sprite; a dark fill would be tinted along with the body.
    p.Erase([=](V q) { return Union(P::Circle(q, c + V(-11, 14), 6), P::Circle(q, c + V(11, 14), 6)); });
}

void Capsule(P& p, bool vertical) {
    V c = p.Center();
    // The radius equals the short side's half extent, so the ends are half-circles. For 32 texels
    // it is 15, which with the margin of 1 fills the 16-texel borders of gauge and bar.
    float r = (vertical ? p.Width() : p.Height()) * 0.5f - 1;
    p.Fill([=](V q) { return P::Box(q, c, c - V(1), r); }, White);
}

void Glow(P& p) {
    V c = p.Center();
    float r = c.x;
    p.FillCoverage([=](V q) {
        // Coverage falls from 1 at the centre to 0 at the edge, and squaring steepens the fade:
        // halfway out it is 0.25.
        float t = 1 - glm::length(q - c) / r;
        return t <= 0 ? 0.0f : t * t;
    }, White);
}

// List order decides the packing. Names must be unique, since Data files sprites by name and a
// later one would replace an earlier one.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"white", 8, 8, Vector4(0), [](P& p) { p.Fill([](V) { return -10.0f; }, White); }},
        {"rounded_rect", 64, 64, Vector4(24), [](P& p) { RoundedRect(p, 20); }},
        {"rounded_rect_small", 32, 32, Vector4(12), [](P& p) { RoundedRect(p, 9); }},
        {"panel", 96, 96, Vector4(40), [](P& p) { RoundedRect(p, 34); }},
        {"outline", 64, 64, Vector4(24), [](P& p) {
             V c = p.Center();
             // The absolute value turns the box's edge into a line reaching 3 texels to either
             // side, so a box inset by 4 keeps a margin of 1.
             p.Fill([=](V q) { return std::fabs(P::Box(q, c, c - V(4), 18)) - 3; }, White);
         }},
        {"circle", 64, 64, Vector4(0), [](P& p) { V c = p.Center(); p.Fill([=](V q) { return P::Circle(q, c, c.x - 1); }, White); }},
        {"ring", 64, 64, Vector4(0), [](P& p) { V c = p.Center(); p.Fill([=](V q) { return P::Ring(q, c, c.x - 5, 4); }, White); }},
        {"glow", 64, 64, Vector4(0), Glow},
        {"arrow", 96, 96, Vector4(0), [](P& p) { Arrow(p, 0); }},
        {"arrow_right", 96, 96, Vector4(0), [](P& p) { Arrow(p, -90); }},
        {"arrow_left", 96, 96, Vector4(0), [](P& p) { Arrow(p, 90); }},
        {"arrow_down", 96, 96, Vector4(0), [](P& p) { Arrow(p, 180); }},
        {"chevron_right", 64, 64, Vector4(0), [](P& p) { Chevron(p, 0); }},
        {"chevron_left", 64, 64, Vector4(0), [](P& p) { Chevron(p, 180); }},
        {"triangle", 64, 64, Vector4(0), [](P& p) {
             V c = p.Center();
             p.Fill([=](V q) { return P::Polygon(q, {c + V(0, 28), c + V(-28, -22), c + V(28, -22)}) - 2; }, White);
         }},
        {"coin", 96, 96, Vector4(0), Coin},
        {"hand", 128, 128, Vector4(0), Hand},
        {"lock", 96, 96, Vector4(0), Lock},
        {"star", 96, 96, Vector4(0), Star},
        {"cross", 96, 96, Vector4(0), Cross},
        {"check", 96, 96, Vector4(0), Check},
        {"heart", 96, 96, Vector4(0), Heart},
        {"pause", 96, 96, Vector4(0), Pause},
        {"play", 96, 96, Vector4(0), Play},
        {"restart", 96, 96, Vector4(0), Restart},
        {"vibration", 96, 96, Vector4(0), [](P& p) { Vibration(p, false); }},
        {"vibration_off", 96, 96, Vector4(0), [](P& p) { Vibration(p, true); }},
        {"sound", 96, 96, Vector4(0), [](P& p) { Sound(p, false); }},
        {"sound_off", 96, 96, Vector4(0), [](P& p) { Sound(p, true); }},
        {"shop", 96, 96, Vector4(0), Bag},
        {"octopus", 96, 96, Vector4(0), Octopus},
        {"gauge", 32, 128, Vector4(0, 16, 0, 16), [](P& p) { Capsule(p, true); }},
        {"bar", 128, 32, Vector4(16, 0, 16, 0), [](P& p) { Capsule(p, false); }},
    };
    return recipes;
}

struct AtlasData {
    std::shared_ptr<Texture> texture;
    std::map<std::string, Sprite> sprites;
    std::set<std::string> reportedMissing;
    std::vector<std::string> noRoom;  ///< reported by the main thread: Prepare draws on another
    bool noRoomReported = false;
};

// Lets IsReady and Prepare look at the progress without entering Data, which would start the build
// or block.
std::atomic<bool> g_ready{false};

/// Where each recipe goes in the atlas; a recipe without room keeps no sprite.
std::vector<Sprite> PlaceSprites(const std::vector<Recipe>& recipes, AtlasData& d, int size) {
    // The padding of 2 separates neighbours. White lands at (0, 0) on a shelf 10 high,
    // rounded_rect opens the next at (0, 10), and outline later joins it at (66, 10).
    ShelfPacker packer(size, size, 2);
    std::vector<Sprite> placed(recipes.size());
    for (size_t i = 0; i < recipes.size(); ++i) {
        const Recipe& r = recipes[i];
        Sprite& s = placed[i];
        if (!packer.Pack(r.width, r.height, s.x, s.y)) {
            // The name stays empty, which tells Data to skip this entry; the slot itself remains
            // so that indexes still match the recipes.
            d.noRoom.push_back(r.name);
            continue;
        }
        s.name = r.name;
        s.texture = d.texture;
        s.width = r.width;
        s.height = r.height;
        s.border = r.border;
    }
    return placed;
}

// Built once, by whichever thread comes first: the initialisation of a local static is
// thread-safe, so a Get during Prepare's drawing waits for it, and the texture, made
// only on the CPU side, is complete before any thread sees it. The pictures are drawn
// in parallel (each into its own pixels), then copied in one by one.
AtlasData& Data() {
    static AtlasData data = [] {
        AtlasData d;
        const int size = 1024;
        d.texture = std::make_shared<Texture>(size, size);
        const std::vector<Recipe>& recipes = Recipes();
        std::vector<Sprite> placed = PlaceSprites(recipes, d, size);
        std::vector<std::vector<std::uint8_t>> pixels(recipes.size());
        // Placement is finished and pixels has its full size, so each task writes just its own
        // element and needs no lock.
        tbb::parallel_for(size_t(0), recipes.size(), [&](size_t i) {
            if (placed[i].name.empty()) return;
            SpritePainter painter(recipes[i].width, recipes[i].height);
            recipes[i].draw(painter);
            pixels[i] = painter.ToRgba8();
        });
        for (size_t i = 0; i < recipes.size(); ++i) {
            const Sprite& s = placed[i];
            if (s.name.empty()) continue;
            d.texture->SetPixels(s.x, s.y, s.width, s.height, pixels[i].data());
            d.sprites[s.name] = s;
        }
        g_ready = true;
        return d;
    }();
    return data;
}

}  // namespace

void SpriteAtlas::WaitUntilReady() { Data(); }

std::future<void> SpriteAtlas::Prepare() {
    // Once the atlas is built there is nothing to wait for, so the future is empty. A further call
    // during drawing starts a thread that waits in Data.
    if (g_ready) return {};
    return std::async(std::launch::async, [] { Data(); });
}

bool SpriteAtlas::IsReady() { return g_ready; }

// For the main thread, as the report records change without a lock. The returned pointer stays
// valid because the map is not altered after the build.
const Sprite* SpriteAtlas::Get(const std::string& name) {
    AtlasData& d = Data();
    if (!d.noRoomReported) {
        d.noRoomReported = true;
        for (const std::string& lost : d.noRoom) Log::Error("SpriteAtlas: no room for sprite '" + lost + "'");
    }
    auto it = d.sprites.find(name);
    if (it != d.sprites.end()) return &it->second;
    // The insertion succeeds once per name, so a sprite asked for every frame is logged once. An
    // empty name gives nullptr silently.
    if (!name.empty() && d.reportedMissing.insert(name).second)
        Log::Error("SpriteAtlas: no sprite named '" + name + "'");
    return nullptr;
}

bool SpriteAtlas::Has(const std::string& name) { return Data().sprites.count(name) > 0; }

// Alphabetical, as the map is sorted by name.
std::vector<std::string> SpriteAtlas::Names() {
    std::vector<std::string> names;
    for (auto& [name, sprite] : Data().sprites) names.push_back(name);
    return names;
}

const std::shared_ptr<Texture>& SpriteAtlas::AtlasTexture() { return Data().texture; }

}  // namespace ef
