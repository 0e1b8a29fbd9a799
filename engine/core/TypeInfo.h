#pragma once
// Reflection of component types: the fields a scene file may set and the operations that
// can be called by name (delayed calls, animation events, scene-bound callbacks). Each
// type declares them once in a static Reflect function; the scene loader, the cloner and
// the callers by name all read the same description.
//
//   class Door : public Behaviour {
//       EF_COMPONENT(Door, Behaviour)
//   public:
//       static void Reflect(TypeBuilder<Door>& t) {
//           t.Field("_openSpeed", &Door::_openSpeed).Method("Open", &Door::Open);
//       }
//   };
//   // Door.cpp:  EF_REGISTER_COMPONENT(Door)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace ef {

class Collider;
class Component;
struct Collision;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    std::function<nlohmann::json(const Component&, WriteContext&)> write;
};

/// Which per-frame hooks a type overrides, so the frame loop calls only those, which
/// contact hooks, so the physics sends a pair's events only where someone listens, and
/// whether it hears about visibility, so a run that draws nothing culls only for those.
enum HookFlags : uint32_t {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookTriggerEnterExit = 1u << 3,  ///< OnTriggerEnter or OnTriggerExit
    HookTriggerStay = 1u << 4,
    HookCollisionEnterExit = 1u << 5,  ///< OnCollisionEnter or OnCollisionExit
    HookCollisionStay = 1u << 6,
    HookVisibility = 1u << 7,  ///< OnBecameVisible or OnBecameInvisible
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  ///< empty for abstract types
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    uint32_t hooks = 0;
    /// The C++ class described; a class derived from it without a description of its
    /// own (no EF_COMPONENT) reports this one, and its hooks cannot be told from it.
    const std::type_info* cppType = nullptr;

    const FieldInfo* FindField(const std::string& fieldName) const;
    /// Searches this type and its bases.
    const std::function<void(Component&)>* FindMethod(const std::string& methodName) const;
    bool IsA(const TypeInfo& other) const;

    /// All registered component types by name.
    static const TypeInfo* Find(const std::string& typeName);
    static void Register(TypeInfo* type);
    static std::vector<const TypeInfo*> All();
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// A field of T or of one of its bases.
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Field(const char* name, V B::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member, name](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            ReadContext::FieldScope scope(ctx, name);
            FieldCodec<V>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c, WriteContext& ctx) {
            return FieldCodec<V>::Write(static_cast<const T&>(c).*member, ctx);
        };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    template <class R>
    TypeBuilder& Method(const char* name, R (T::*fn)()) {
        _info.methods[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    TypeInfo& _info;
};

namespace detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

template <class T>
void FillTypeInfo(TypeInfo& info, const char* name, const TypeInfo* base) {
    info.name = name;
    info.base = base;
    info.cppType = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    // A hook is "overridden" when the member pointer's class is not Component itself.
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) info.hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) info.hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) info.hooks |= HookLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    using CollisionHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        info.hooks |= HookTriggerEnterExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) info.hooks |= HookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        info.hooks |= HookCollisionEnterExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>) info.hooks |= HookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
        info.hooks |= HookVisibility;
    if (base) {
        info.fields = base->fields;
        info.methods = base->methods;
    }
    if constexpr (HasReflect<T>::value) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
}
}  // namespace detail

}  // namespace ef

/// Inside a component class: declares its type description. `Base` is the direct base.
#define EF_COMPONENT(Type, Base)                                                  \
public:                                                                            \
    using Super = Base;                                                            \
    using ReflectedType = Type;                                                    \
    static const ::ef::TypeInfo& StaticType();                                     \
    const ::ef::TypeInfo& GetType() const override { return StaticType(); }        \
                                                                                   \
private:

/// In the component's .cpp: builds and registers its type description at start-up.
#define EF_REGISTER_COMPONENT(Type)                                                        \
    const ::ef::TypeInfo& Type::StaticType() {                                             \
        static ::ef::TypeInfo* info = [] {                                                 \
            auto* t = new ::ef::TypeInfo();                                                \
            ::ef::detail::FillTypeInfo<Type>(*t, #Type, &Type::Super::StaticType());       \
            ::ef::TypeInfo::Register(t);                                                   \
            return t;                                                                      \
        }();                                                                               \
        return *info;                                                                      \
    }                                                                                      \
    static const ::ef::TypeInfo& ef_registered_##Type = Type::StaticType();
