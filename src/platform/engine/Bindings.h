// The binding registry: every component class declares, in one place, the fields and operations
// that scene data and scenario scripts may reach by name ("GameManager.Next",
// "MenuHandler.Mode1_Level" with 5, "GameManager.isPause"). A class declares them in
//
//   static void Bind(ClassBinder<GameManager>& b) {
//     b.field("isPause", &GameManager::isPause);
//     b.op("Next", &GameManager::Next);
//   }
//
// and is registered once at start-up with registry.Add<GameManager>("GameManager").
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/FieldTraits.h"
#include "platform/engine/FramePasses.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Value.h"

namespace gb {

class Component;
class GameObject;

struct FieldBinding {
  std::string name;
  bool isStatic = false;
  bool isArray = false;
  /// Reads the field (or element `index` of an array field) as a Value.
  std::function<Value(Component*, std::optional<size_t> index)> get;
  /// Writes it; returns an error text, empty on success.
  std::function<std::string(Component*, const Value&, std::optional<size_t> index)> set;
  std::function<size_t(Component*)> size;
  /// Sets the field from scene data; references are resolved later through the context.
  std::function<void(Component*, const nlohmann::json&, LoadContext&)> load;
  /// The object a reference field (or element) points at, null for other fields.
  std::function<GameObject*(Component*, std::optional<size_t> index)> object;
  /// Points references into a copied hierarchy at the copy (instance fields only).
  std::function<void(Component*, const RefRemap&)> remap;
};

struct OperationBinding {
  std::string name;
  std::vector<std::string> parameterKinds;  ///< "int", "float", "bool", "text"
  std::function<void(Component&, std::span<const Value>)> call;

  /// An error text when these arguments do not fit the parameters, empty when they do.
  std::string CheckArguments(std::span<const Value> args) const;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  uint8_t framePasses = kEveryPass;  ///< the per-frame moments the class overrides
  std::vector<FieldBinding> fields;
  std::vector<OperationBinding> operations;

  const FieldBinding* FindField(std::string_view field) const;
  const OperationBinding* FindOperation(std::string_view operation) const;
};

namespace detail {

template <class A>
using Param = std::remove_cvref_t<A>;

template <class A>
const char* ParamKind() {
  using P = Param<A>;
  if constexpr (std::is_same_v<P, int>)
    return "int";
  else if constexpr (std::is_same_v<P, float>)
    return "float";
  else if constexpr (std::is_same_v<P, bool>)
    return "bool";
  else if constexpr (std::is_same_v<P, std::string>)
    return "text";
  else
    static_assert(sizeof(P) == 0, "Bound operations take int, float, bool or text parameters.");
}

template <class A>
Param<A> FromArgument(const Value& v) {
  using P = Param<A>;
  if constexpr (std::is_same_v<P, float>) {
    return std::holds_alternative<int>(v) ? static_cast<float>(std::get<int>(v))
                                          : std::get<float>(v);
  } else {
    return std::get<P>(v);
  }
}

}  // namespace detail

template <class T>
class ClassBinder {
 public:
  explicit ClassBinder(ClassInfo& info) : info_(info) {}

  /// A field of each instance.
  template <class F, class Base>
  ClassBinder& field(std::string name, F Base::*member) {
    static_assert(std::is_base_of_v<Base, T>, "The field must belong to the bound class.");
    using Traits = FieldTraits<F>;
    FieldBinding b;
    b.name = std::move(name);
    b.isArray = Traits::kIsArray;
    b.get = [member](Component* c, std::optional<size_t> i) {
      return Traits::Get(self(c)->*member, i);
    };
    b.set = [member](Component* c, const Value& v, std::optional<size_t> i) {
      return Traits::Set(self(c)->*member, v, i);
    };
    b.size = [member](Component* c) { return Traits::Size(self(c)->*member); };
    b.load = [member](Component* c, const nlohmann::json& j, LoadContext& ctx) {
      Traits::Load(self(c)->*member, j, ctx);
    };
    b.remap = [member](Component* c, const RefRemap& map) { Traits::Remap(self(c)->*member, map); };
    b.object = [member](Component* c, std::optional<size_t> i) {
      return Traits::ObjectOf(self(c)->*member, i);
    };
    add(std::move(b));
    return *this;
  }

  /// A static field of the class: one value for the whole run, shared by every instance.
  template <class F>
  ClassBinder& staticField(std::string name, F* variable) {
    using Traits = FieldTraits<F>;
    FieldBinding b;
    b.name = std::move(name);
    b.isStatic = true;
    b.isArray = Traits::kIsArray;
    b.get = [variable](Component*, std::optional<size_t> i) { return Traits::Get(*variable, i); };
    b.set = [variable](Component*, const Value& v, std::optional<size_t> i) {
      return Traits::Set(*variable, v, i);
    };
    b.size = [variable](Component*) { return Traits::Size(*variable); };
    b.load = [variable](Component*, const nlohmann::json& j, LoadContext& ctx) {
      Traits::Load(*variable, j, ctx);
    };
    b.remap = [](Component*, const RefRemap&) {};
    b.object = [variable](Component*, std::optional<size_t> i) {
      return Traits::ObjectOf(*variable, i);
    };
    add(std::move(b));
    return *this;
  }

  /// An operation that buttons, animation events, delayed calls and scripts can call by name.
  /// An operation that returns a Routine is started as a timed sequence of the component.
  template <class R, class Base, class... A>
  ClassBinder& op(std::string name, R (Base::*method)(A...)) {
    static_assert(std::is_base_of_v<Base, T>, "The operation must belong to the bound class.");
    OperationBinding b;
    b.name = std::move(name);
    (b.parameterKinds.push_back(detail::ParamKind<A>()), ...);
    b.call = [method](Component& c, std::span<const Value> args) {
      assert(args.size() == sizeof...(A) && "Arguments must be checked before a bound call.");
      callWith(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
    };
    for (const auto& existing : info_.operations) {
      assert(existing.name != b.name && "An operation is bound twice under the same name.");
      (void)existing;
    }
    info_.operations.push_back(std::move(b));
    return *this;
  }

 private:
  static T* self(Component* c) {
    assert(c && "An instance field needs a component.");
    return static_cast<T*>(c);
  }

  template <class R, class Base, class... A, size_t... I>
  static void callWith(T& target, R (Base::*method)(A...), std::span<const Value> args,
                       std::index_sequence<I...>) {
    if constexpr (std::is_same_v<R, Routine>) {
      target.StartCoroutine((target.*method)(detail::FromArgument<A>(args[I])...));
    } else {
      (target.*method)(detail::FromArgument<A>(args[I])...);
    }
  }

  void add(FieldBinding b) {
    assert(!info_.FindField(b.name) && "A field is bound twice under the same name.");
    info_.fields.push_back(std::move(b));
  }

  ClassInfo& info_;
};

class BindingRegistry {
 public:
  /// Registers T under its game name; T must have a static Bind(ClassBinder<T>&).
  template <class T>
  void Add(std::string name) {
    assert(!Find(name) && "A component class is registered twice.");
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->framePasses = FramePassesOf<T>();
    info->create = [] { return std::make_unique<T>(); };
    info->clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    ClassBinder<T> binder(*info);
    T::Bind(binder);
    byType_[info->type] = info.get();
    byName_[info->name] = info.get();
    classes_.push_back(std::move(info));
  }

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  /// Every registered class name, for "did you mean" hints.
  std::vector<std::string> Names() const;

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::unordered_map<std::string, ClassInfo*> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

}  // namespace gb
