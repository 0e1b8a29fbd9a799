/*
 * Paints sprites from the skins' colours and keeps them in one shared map keyed by picture name.
 * AddOrders queues the names not painted yet, then Fulfil paints them in parallel and stores the
 * finished sprites. Each shape is a function of the pixel position that is negative inside, so
 * subtracting a few units widens it into an outline, min joins shapes and max keeps their overlap.
 * Later fills cover earlier ones.
 */
#include "game/interface/SkinPictures.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <tbb/parallel_for.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainter.h"
#include "game/game_controller/SkinData.h"

namespace game {

namespace {

using P = ef::SpritePainter;
using V = ef::Vector2;

struct Palette {
    ef::Color top, belly, sucker;
};

ef::Color ColorOf(const std::shared_ptr<ef::Material>& material, const ef::Color& fallback) {
    return material ? material->GetColor() : fallback;
}

Palette PaletteOf(const SkinData& skin) {
    return {ColorOf(skin.TopMaterial, ef::Color(0.9f, 0.45f, 0.55f, 1)),
            ColorOf(skin.BotMaterial, ef::Color(1, 0.8f, 0.85f, 1)),
            ColorOf(skin.PipkaMaterial, ef::Color(1, 0.95f, 0.95f, 1))};
}

ef::Color Darker(ef::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

const ef::Color Ink(0.12f, 0.12f, 0.16f, 1);
const ef::Color Gold(1.0f, 0.78f, 0.2f, 1);

// A tentacle as a chain of capsules bending outwards from the head, thinner at the tip.
std::vector<V> TentaclePath(V root, float side, float length) {
    std::vector<V> points;
    for (int i = 0; i <= 6; ++i) {
        float t = i / 6.0f;
        // The sine is nearly spent at the tip, so an arm bows outwards and comes back a little.
        // With side 1.6 and length 70 the sideways offset reaches about 52 at point 4 and is about
        // 43 at point 6. Side 0 gives a straight arm.
        float curl = std::sin(t * 3.0f) * 18 * side;
        points.push_back(root + V(side * t * length * 0.35f + curl, -t * length));
    }
    return points;
}

float Tentacle(V q, const std::vector<V>& path, float width) {
    float d = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        // Each capsule is thinner than the one before. With the octopus's seven points and width
        // 11, w falls from about 10.1 to 5.8.
        float w = width * (1 - 0.55f * static_cast<float>(i) / path.size());
        d = std::min(d, P::Segment(q, path[i - 1], path[i], w));
    }
    return d;
}

void PaintOctopus(P& p, const Palette& c, AccessoryType accessory) {
    const V head(80, 104);
    const float sides[5] = {-1.6f, -0.8f, 0, 0.8f, 1.6f};
    std::vector<std::vector<V>> tentacles;
    for (float s : sides) tentacles.push_back(TentaclePath(head + V(s * 16, -24), s, 70));
    // Outline first, then the tentacles and their suckers, then the head over them; each
    // layer is one pass over the picture.
    auto arms = [&](V q) {
        float d = 1e9f;
        for (const auto& path : tentacles) d = std::min(d, Tentacle(q, path, 11));
        return d;
    };
    auto suckers = [&](V q) {
        float d = 1e9f;
        // The first and last points of a path carry no sucker. The radius shrinks with i, from 3.8
        // at point 1 to 2.2 at point 5.
        for (const auto& path : tentacles)
            for (size_t i = 1; i + 1 < path.size(); ++i) d = std::min(d, P::Circle(q, path[i] + V(0, 1), 4.2f - 0.4f * i));
        return d;
    };
    p.Fill([&](V q) { return arms(q) - 2.5f; }, Darker(c.top, 0.55f));
    p.Fill(arms, c.top);
    p.Fill(suckers, c.sucker);
    auto headShape = [=](V q) {
        // Dividing y by 0.9 makes the head an ellipse, 40 to each side and 36 up and down. The
        // factor 0.9 on the result turns the vertical distance back into picture units, so the
        // outline is 2.5 thick at the top and slightly more at the sides.
        V h = (q - head) / V(1.0f, 0.9f);
        return (glm::length(h) - 40) * 0.9f;
    };
    p.Fill([&](V q) { return headShape(q) - 2.5f; }, Darker(c.top, 0.55f));
    p.Fill(headShape, c.top);
    // The belly shows as a lighter band under the eyes.
    p.Fill([&](V q) { return std::max(headShape(q) + 3, P::Box(q, head + V(0, -26), V(40, 12))); }, c.belly);
    p.Fill([=](V q) { return std::min(P::Circle(q, head + V(-14, 4), 9), P::Circle(q, head + V(14, 4), 9)); },
           ef::Color::White());
    // Both pupils sit 2 to the right of their eyes' centres (-12 against -14, 16 against 14), so
    // the octopus glances sideways.
    p.Fill([=](V q) { return std::min(P::Circle(q, head + V(-12, 3), 4.5f), P::Circle(q, head + V(16, 3), 4.5f)); }, Ink);
    if (accessory == AccessoryType::Ring) {
        // A gold ring worn round the middle of the second arm from the right.
        const std::vector<V>& arm = tentacles[3];
        V at = (arm[2] + arm[3]) * 0.5f;
        auto band = [=](V q) {
            // Stretching the vertical offset before measuring flattens the circle: a radius of 12
            // stays 12 sideways but becomes 6.6 up and down, like a ring seen at an angle.
            V d = (q - at) / V(1.0f, 0.55f);
            return P::Ring(d + at, at, 12, 3.2f);
        };
        p.Fill([&](V q) { return band(q) - 1.2f; }, Darker(Gold, 0.6f));
        p.Fill(band, Gold);
    } else if (accessory == AccessoryType::Anchor) {
        const V a = head + V(0, 24);
        const ef::Color navy(0.1f, 0.16f, 0.35f, 1);
        p.Fill([=](V q) {
            float shaft = P::Segment(q, a + V(0, 8), a + V(0, -10), 2);
            float bar = P::Segment(q, a + V(-6, 4), a + V(6, 4), 1.8f);
            float eye = P::Ring(q, a + V(0, 11), 3, 1.3f);
            // The max keeps only the part of the ring below a.y - 4, which leaves an open hook.
            float hook = std::max(P::Ring(q, a + V(0, -3), 8, 1.8f), q.y - (a.y - 4));
            return std::min({shaft, bar, eye, hook});
        }, navy);
    }
}

// The gauge's strip: tentacle coloured, with a belly stripe and a column of suckers.
void PaintGauge(P& p, const Palette& c) {
    V mid = p.Center();
    float half = p.Width() * 0.5f - 1;
    p.Fill([=](V q) { return P::Box(q, mid, mid - V(1), half); }, c.top);
    p.Fill([=](V q) { return P::Box(q, mid + V(half * 0.45f, 0), V(half * 0.3f, mid.y - half), half * 0.3f); }, c.belly);
    const float step = half * 1.4f, x = mid.x - half * 0.3f, first = half * 1.5f, last = p.Height() - half;
    p.Fill([=](V q) {
        // The nearest sucker of the column is the only one that matters.
        float y = std::clamp(first + std::round((q.y - first) / step) * step, first, last - 1);
        return P::Circle(q, V(x, y), half * 0.28f);
    }, c.sucker);
}

// A loose piece of tentacle: one curled capsule chain with suckers.
void PaintPiece(P& p, const Palette& c) {
    std::vector<V> path;
    for (int i = 0; i <= 8; ++i) {
        // Over the nine points the angle falls from 3.6 to 0.24 while the radius grows from 22 to
        // 38, so the piece is an opening spiral.
        float a = 3.6f - i * 0.42f;
        float r = 22 + i * 2.0f;
        path.push_back(V(48, 44) + V(std::cos(a) * r, std::sin(a) * r));
    }
    p.Fill([&](V q) { return Tentacle(q, path, 12) - 2.5f; }, Darker(c.top, 0.55f));
    p.Fill([&](V q) { return Tentacle(q, path, 12); }, c.top);
    p.Fill([&](V q) {
        float d = 1e9f;
        // Every second inner point, 1, 3, 5 and 7, gets a sucker.
        for (size_t i = 1; i + 1 < path.size(); i += 2) d = std::min(d, P::Circle(q, path[i], 4));
        return d;
    }, c.sucker);
}

struct Library {
    std::map<std::string, ef::Sprite> sprites;
};
Library& Pictures() {
    static Library library;
    return library;
}

// One picture still to paint: its name, size and how to paint it.
struct Order {
    std::string name;
    int width = 0, height = 0;
    std::function<void(P&)> paint;
};

void AddOrders(const SkinData& skin, std::vector<Order>& orders) {
    // Colours and accessory are copied out of the skin here, so the paint functions touch neither
    // the skin nor its materials on the job threads.
    Palette palette = PaletteOf(skin);
    AccessoryType accessory = skin.AccessoryType;
    auto add = [&](const std::string& name, int width, int height, std::function<void(P&)> paint) {
        // Both the finished pictures and the queue are checked, so when two skins share a name the
        // first one's picture is used.
        if (name.empty() || Pictures().sprites.count(name)) return;
        for (const Order& o : orders)
            if (o.name == name) return;
        orders.push_back({name, width, height, std::move(paint)});
    };
    // Captured by value, because the functions run in Fulfil, after this function's locals are
    // gone.
    add(skin.Sprite, 160, 160, [=](P& p) { PaintOctopus(p, palette, accessory); });
    add(skin.LenthSprite, 48, 680, [=](P& p) { PaintGauge(p, palette); });
    add(skin.CollectableTentacleSprite, 96, 96, [=](P& p) { PaintPiece(p, palette); });
}

// Painting is pure arithmetic into each picture's own pixels, so the pictures are painted
// side by side on the job threads; the textures are made afterwards on the main thread.
void Fulfil(std::vector<Order>& orders) {
    // Sized before the loop, so each task writes its own element and no lock is needed.
    std::vector<std::vector<std::uint8_t>> pixels(orders.size());
    tbb::parallel_for(size_t(0), orders.size(), [&](size_t i) {
        P painter(orders[i].width, orders[i].height);
        orders[i].paint(painter);
        pixels[i] = painter.ToRgba8();
    });
    for (size_t i = 0; i < orders.size(); ++i) {
        ef::Sprite sprite;
        sprite.name = orders[i].name;
        sprite.texture = std::make_shared<ef::Texture>(orders[i].width, orders[i].height, pixels[i].data());
        sprite.width = orders[i].width;
        sprite.height = orders[i].height;
        Pictures().sprites.emplace(orders[i].name, std::move(sprite));
    }
}

}  // namespace

void SkinPictures::Register(const SkinData& skin) { RegisterAll({&skin}); }

void SkinPictures::RegisterAll(const std::vector<const SkinData*>& skins) {
    std::vector<Order> orders;
    for (const SkinData* skin : skins)
        if (skin) AddOrders(*skin, orders);
    Fulfil(orders);
}

// A std::map leaves its elements in place when others are added, so a returned pointer survives
// later registrations but not Clear.
const ef::Sprite* SkinPictures::Get(const std::string& name) {
    auto it = Pictures().sprites.find(name);
    return it == Pictures().sprites.end() ? nullptr : &it->second;
}

void SkinPictures::Clear() { Pictures().sprites.clear(); }

}  // namespace game
