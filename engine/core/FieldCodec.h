#pragma once
// How a field's value is read from and written to JSON. Every field type a component may
// declare has a FieldCodec: numbers, bools, strings, vectors, colours, rotations (Euler
// degrees), enumerations (integers), lists, value records with their own Reflect, and
// references to objects and components (ids inside the file being read).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataError.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace ef {

class GameObject;
class Component;

/// Reading state: where we are (for error messages) and the references to resolve once
/// every object of the file exists.
class ReadContext {
public:
    /// Looks up an id of the file (any JSON scalar) → object, or nullptr when unknown.
    using Resolver = std::function<Object*(const nlohmann::json& id)>;

    std::string Where() const;  ///< "field '_speed'" or "field '_points[2].x'"
    std::string Path() const;   ///< the same without the decoration: "_points[2].x"
    /// Names the object and component being read ("object 'Door' (id 3), component
    /// 'Door'"), so that errors, those of deferred references included, name them. The
    /// labeller is called only when a name is needed, once until the next SetLabel.
    void SetLabel(std::function<std::string()> labeller);
    void ClearLabel() { SetLabel(nullptr); }
    /// The current label (null when none), shared by the fix-ups that keep it.
    std::shared_ptr<const std::string> Label();
    [[noreturn]] void Fail(const std::string& expected, const nlohmann::json& got) const;

    /// Queue a reference fix-up: called with the object the id names (or throws).
    void Defer(std::function<void()> fixup) { _fixups.push_back(std::move(fixup)); }
    void RunFixups();
    /// Drops queued fix-ups unrun (their targets are gone after a failed read).
    void DiscardFixups() { _fixups.clear(); }
    Resolver resolve;                 ///< id in file → object; set by the loader
    std::vector<Object*> externals;   ///< targets of {"ext": n} (clones' outside references)

    struct FieldScope {
        FieldScope(ReadContext& ctx, std::string name) : _ctx(ctx) { _ctx._path.push_back(std::move(name)); }
        ~FieldScope() { _ctx._path.pop_back(); }
        ReadContext& _ctx;
    };

private:
    std::vector<std::string> _path;
    std::vector<std::function<void()>> _fixups;
    std::function<std::string()> _labeller;
    std::shared_ptr<const std::string> _label;
};

/// Writing state: ids for the objects inside what is written; anything else becomes an
/// external reference.
class WriteContext {
public:
    std::unordered_map<const Object*, int64_t> ids;
    std::vector<Object*> externals;
    bool allowExternals = false;  ///< cloning keeps outside references; files write null
    nlohmann::json RefToJson(Object* target);
};

template <class V, class = void>
struct FieldCodec;

namespace detail {
/// A reference read from a file, waiting until every object of the file exists. It keeps
/// only what naming it in an error takes, not the JSON around it.
struct PendingRef {
    nlohmann::json id;  ///< the id, or the index of an external
    bool external = false;
    std::shared_ptr<const std::string> label;
    std::string path;
    PendingRef(const nlohmann::json& ref, ReadContext& ctx);
    std::string Where() const;
    std::string Text() const;  ///< as it was written: {"ref": 7}
};
/// The object `ref` names; throws DataError when the file has no such id.
Object* ResolveRef(const PendingRef& ref, ReadContext& ctx);
GameObject* AsGameObject(Object* o);
Component* FindComponentOn(GameObject* go, const std::function<Component*(Component*)>& cast);
std::string ObjectTypeName(Object* o);
/// A short text of a value for messages: bounded in length and in nesting, so that a
/// hostile file cannot make an error message cost the stack or the heap.
std::string Describe(const nlohmann::json& j);
/// The names of `fields`, for "expected one of ..." messages.
template <class Fields>
std::string NameList(const Fields& fields) {
    std::string out;
    for (const auto& f : fields) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "(none)" : out;
}
template <class T, class = void>
struct HasStaticType : std::false_type {};
template <class T>
struct HasStaticType<T, std::void_t<decltype(T::StaticType())>> : std::true_type {};
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) v = j.get<int64_t>() == 1;
        else ctx.Fail("true or false", j);
    }
    static nlohmann::json Write(const bool& v, WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_number()) ctx.Fail("a number", j);
        if constexpr (std::is_integral_v<V>) {
            using Limits = std::numeric_limits<V>;
            if (j.is_number_unsigned()) {
                uint64_t u = j.get<uint64_t>();
                if (u > static_cast<uint64_t>(Limits::max())) ctx.Fail(RangeText(), j);
                v = static_cast<V>(u);
            } else if (j.is_number_integer()) {
                int64_t i = j.get<int64_t>();
                if (i < static_cast<int64_t>(Limits::lowest()) ||
                    (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max())))
                    ctx.Fail(RangeText(), j);
                v = static_cast<V>(i);
            } else {
                // 2.0 is a fine way to write 2; 2.5 is not an integer. Bounds checked in
                // double before the cast, which would be undefined out of range.
                double d = j.get<double>();
                if (d != std::floor(d) || d < double(Limits::lowest()) || d >= std::ldexp(1.0, Limits::digits))
                    ctx.Fail(RangeText(), j);
                v = static_cast<V>(d);
            }
        } else {
            double d = j.get<double>();
            if (!std::isfinite(static_cast<V>(d))) ctx.Fail("a finite number", j);
            v = static_cast<V>(d);
        }
    }
    static std::string RangeText() {
        return "an integer in " + std::to_string(std::numeric_limits<V>::lowest()) + ".." +
               std::to_string(std::numeric_limits<V>::max());
    }
    static nlohmann::json Write(const V& v, WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void Read(V& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("an enumeration value (integer)", j);
        std::underlying_type_t<V> raw{};
        FieldCodec<std::underlying_type_t<V>>::Read(raw, j, ctx);
        v = static_cast<V>(raw);
    }
    static nlohmann::json Write(const V& v, WriteContext&) { return static_cast<int64_t>(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("a string", j);
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

namespace detail {
template <int N>
void ReadFloats(float* out, const nlohmann::json& j, ReadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != N) ctx.Fail(what, j);
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) ctx.Fail(what, j);
        out[i] = static_cast<float>(j[i].get<double>());
        if (!std::isfinite(out[i])) ctx.Fail(std::string(what) + " of finite numbers", j);
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& v, const nlohmann::json& j, ReadContext& ctx) { detail::ReadFloats<2>(&v.x, j, ctx, "[x, y]"); }
    static nlohmann::json Write(const Vector2& v, WriteContext&) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& v, const nlohmann::json& j, ReadContext& ctx) { detail::ReadFloats<3>(&v.x, j, ctx, "[x, y, z]"); }
    static nlohmann::json Write(const Vector3& v, WriteContext&) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(Vector4& v, const nlohmann::json& j, ReadContext& ctx) { detail::ReadFloats<4>(&v.x, j, ctx, "[x, y, z, w]"); }
    static nlohmann::json Write(const Vector4& v, WriteContext&) { return {v.x, v.y, v.z, v.w}; }
};
/// Colours: [r, g, b] or [r, g, b, a], channels 0..1.
template <>
struct FieldCodec<Color> {
    static void Read(Color& v, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_array() && j.size() == 3) {
            float c[3];
            detail::ReadFloats<3>(c, j, ctx, "[r, g, b] or [r, g, b, a]");
            v = Color(c[0], c[1], c[2], 1);
        } else {
            detail::ReadFloats<4>(&v.r, j, ctx, "[r, g, b] or [r, g, b, a]");
        }
    }
    static nlohmann::json Write(const Color& v, WriteContext&) { return {v.r, v.g, v.b, v.a}; }
};
/// Rotations are written as Euler degrees [x, y, z] (Z, then X, then Y).
template <>
struct FieldCodec<Quaternion> {
    static void Read(Quaternion& v, const nlohmann::json& j, ReadContext& ctx) {
        Vector3 e;
        detail::ReadFloats<3>(&e.x, j, ctx, "Euler angles [x, y, z] in degrees");
        v = Math::Euler(e);
    }
    static nlohmann::json Write(const Quaternion& v, WriteContext&) {
        Vector3 e = Math::EulerAngles(v);
        return {e.x, e.y, e.z};
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("a list", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            FieldCodec<V>::Read(v[i], j[i], ctx);
        }
    }
    static nlohmann::json Write(const std::vector<V>& v, WriteContext& ctx) {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& e : v) arr.push_back(FieldCodec<V>::Write(e, ctx));
        return arr;
    }
};

/// References: {"ref": id} with an object or component id of the same file, or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        v.Reset();
        if (j.is_null()) return;
        if (!j.is_object() || j.size() != 1) ctx.Fail("a reference {\"ref\": id} or null", j);
        auto id = j.find("ref");
        if (id != j.end()) {
            if (!id->is_string() && !id->is_number()) ctx.Fail("a reference {\"ref\": id} with a number or string id", j);
        } else {
            // Outside references exist only between a clone and what it was copied from.
            auto ext = j.find("ext");
            if (ext == j.end() || !ext->is_number_unsigned() || ext->get<uint64_t>() >= ctx.externals.size())
                ctx.Fail("a reference {\"ref\": id} or null", j);
        }
        Ref<T>* slot = &v;
        ctx.Defer([slot, ref = detail::PendingRef(j, ctx), &ctx] {
            Object* target = detail::ResolveRef(ref, ctx);
            if (!target) return;
            T* typed = Cast(target);
            if (!typed)
                throw DataError(ref.Where() + ": reference " + ref.Text() + " is a " + detail::ObjectTypeName(target) +
                                " without the expected component (expected " + ExpectedText() + ")");
            *slot = Ref<T>(typed);
        });
    }
    static std::string ExpectedText() {
        if constexpr (std::is_same_v<T, GameObject>) return "a game object";
        else if constexpr (detail::HasStaticType<T>::value) return "a " + T::StaticType().name + " or an object that has one";
        else return "another kind of component";
    }
    static nlohmann::json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.RefToJson(static_cast<Object*>(v.Get())); }

    static T* Cast(Object* target) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::AsGameObject(target);
        } else {
            if (auto* direct = dynamic_cast<T*>(target)) return direct;
            GameObject* go = detail::AsGameObject(target);
            if (!go) return nullptr;
            return dynamic_cast<T*>(detail::FindComponentOn(go, [](Component* c) -> Component* {
                return dynamic_cast<T*>(c) ? c : nullptr;
            }));
        }
    }
};

/// Value records (structs) that declare `static void Reflect(ValueBuilder<S>&)`.
template <class S>
class ValueBuilder {
public:
    ValueBuilder(S* target, const nlohmann::json* in, nlohmann::json* out, ReadContext* rctx, WriteContext* wctx)
        : _target(target), _in(in), _out(out), _rctx(rctx), _wctx(wctx) {}

    template <class V>
    ValueBuilder& Field(const char* name, V S::*member) {
        if (_in) {
            auto it = _in->find(name);
            if (it != _in->end()) {
                ReadContext::FieldScope scope(*_rctx, std::string(".") + name);
                FieldCodec<V>::Read(_target->*member, *it, *_rctx);
            }
        } else {
            (*_out)[name] = FieldCodec<V>::Write(_target->*member, *_wctx);
        }
        return *this;
    }

private:
    S* _target;
    const nlohmann::json* _in;
    nlohmann::json* _out;
    ReadContext* _rctx;
    WriteContext* _wctx;
};

namespace detail {
template <class S, class = void>
struct HasValueReflect : std::false_type {};
template <class S>
struct HasValueReflect<S, std::void_t<decltype(S::Reflect(std::declval<ValueBuilder<S>&>()))>> : std::true_type {};
}  // namespace detail

template <class S>
struct FieldCodec<S, std::enable_if_t<detail::HasValueReflect<S>::value>> {
    static void Read(S& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail("an object", j);
        ValueBuilder<S> b(&v, &j, nullptr, &ctx, nullptr);
        S::Reflect(b);
    }
    static nlohmann::json Write(const S& v, WriteContext& ctx) {
        nlohmann::json out = nlohmann::json::object();
        ValueBuilder<S> b(const_cast<S*>(&v), nullptr, &out, nullptr, &ctx);
        S::Reflect(b);
        return out;
    }
};

}  // namespace ef
