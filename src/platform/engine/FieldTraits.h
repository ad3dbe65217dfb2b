// How each kind of bindable field is read, written and loaded from scene data. Supported: int,
// float, bool, text, enumerations with EnumNames, Vector3, references to objects or components
// (written in data as object names), bound calls, and std::vector of any of these.
#pragma once

#include <array>
#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/BoundCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace gb {

/// Specialise for an enumeration to bind it: names in value order, starting at 0.
///   template <> struct EnumNames<DeviceQuality> {
///     static constexpr std::array names{"Low", "Medium", "High"};
///   };
template <class E>
struct EnumNames;

// Declared without a body, so binding a field of an unsupported type fails at compile time. Enable
// is there for specialisations that match by condition, such as the enumeration one. The
// specialisations share a contract: Set returns an empty string on success and otherwise the error
// text, while Load reports through ctx.fail.
template <class F, class Enable = void>
struct FieldTraits;

/// Maps objects and components of an original hierarchy to their copies, for Instantiate.
using RefRemap = std::unordered_map<const void*, void*>;

namespace detail {

// Callers pass an index that is set, having tested it first; an absent index gives the empty text
// that stands for success.
inline std::string IndexError(std::optional<size_t> index) {
  return index ? "this field is not an array, so it takes no [index]" : "";
}

/// A number that fits a float: a larger one would turn into infinity (or undefined behaviour).
inline float LoadFloat(const nlohmann::json& j, LoadContext& ctx) {
  double v = 0;
  // The range is checked while the value is still a double, so the narrowing below cannot
  // overflow. 1e39 is a number but above FLT_MAX, so it gets the range message; a text gets the
  // other one.
  if (!JsonToNumber(j, -FLT_MAX, FLT_MAX, v))
    ctx.fail(j.is_number() ? "expected a number within a float's range, got " + JsonExcerpt(j)
                           : "expected a number, got " + JsonExcerpt(j));
  return static_cast<float>(v);
}

// Defaults for fields that hold one value and refer to no object. Nothing here is virtual: a
// specialisation replaces a default by hiding it with a static member of the same name, as the
// reference traits do with ObjectOf and Remap.
template <class Scalar>
struct ScalarTraits {
  static constexpr bool kIsArray = false;
  static size_t Size(const Scalar&) { return 1; }
  static void Remap(Scalar&, const RefRemap&) {}
  static GameObject* ObjectOf(Scalar&, std::optional<size_t>) { return nullptr; }
};

}  // namespace detail

template <>
struct FieldTraits<int> : detail::ScalarTraits<int> {
  static Value Get(const int& f, std::optional<size_t>) { return f; }
  static std::string Set(int& f, const Value& v, std::optional<size_t> i) {
    if (i) return detail::IndexError(i);
    // No conversion from other kinds: a float value is refused even when it is whole, so a script
    // never loses a fraction silently.
    if (!std::holds_alternative<int>(v)) return std::string("expected an int, got ") + KindName(v);
    f = std::get<int>(v);
    return {};
  }
  static void Load(int& f, const nlohmann::json& j, LoadContext& ctx) {
    int64_t v = 0;
    // The bounds make the cast below lossless: 2147483648 fails here instead of wrapping to a
    // negative number.
    if (!JsonToInt(j, INT_MIN, INT_MAX, v))
      ctx.fail("expected a whole number from " + std::to_string(INT_MIN) + " to " +
               std::to_string(INT_MAX) + ", got " + JsonExcerpt(j));
    f = static_cast<int>(v);
  }
};

template <>
struct FieldTraits<float> : detail::ScalarTraits<float> {
  static Value Get(const float& f, std::optional<size_t>) { return f; }
  static std::string Set(float& f, const Value& v, std::optional<size_t> i) {
    if (i) return detail::IndexError(i);
    // Whole numbers are accepted and widened. Beyond 2^24 a float cannot hold each of them, so
    // 16777217 is stored as 16777216.
    if (std::holds_alternative<int>(v))
      f = static_cast<float>(std::get<int>(v));
    else if (std::holds_alternative<float>(v))
      f = std::get<float>(v);
    else
      return std::string("expected a number, got ") + KindName(v);
    return {};
  }
  static void Load(float& f, const nlohmann::json& j, LoadContext& ctx) {
    f = detail::LoadFloat(j, ctx);
  }
};

template <>
struct FieldTraits<bool> : detail::ScalarTraits<bool> {
  static Value Get(const bool& f, std::optional<size_t>) { return f; }
  static std::string Set(bool& f, const Value& v, std::optional<size_t> i) {
    if (i) return detail::IndexError(i);
    // Numbers do not count as truth values: 1 is refused, not read as true.
    if (!std::holds_alternative<bool>(v))
      return std::string("expected true or false, got ") + KindName(v);
    f = std::get<bool>(v);
    return {};
  }
  static void Load(bool& f, const nlohmann::json& j, LoadContext& ctx) {
    // The kind is tested first because the library's get throws its own type error on a mismatch,
    // which would not name the field's problem this way.
    if (!j.is_boolean()) ctx.fail("expected true or false, got " + JsonExcerpt(j));
    f = j.get<bool>();
  }
};

template <>
struct FieldTraits<std::string> : detail::ScalarTraits<std::string> {
  static Value Get(const std::string& f, std::optional<size_t>) { return f; }
  static std::string Set(std::string& f, const Value& v, std::optional<size_t> i) {
    if (i) return detail::IndexError(i);
    // A value of another kind is turned into its text form, so the only Set that fails on a text
    // field is one with an index.
    f = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ToText(v);
    return {};
  }
  static void Load(std::string& f, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a text, got " + JsonExcerpt(j));
    f = j.get<std::string>();
  }
};

template <>
struct FieldTraits<Vector3> : detail::ScalarTraits<Vector3> {
  // Reading gives a text such as "(1, 2, 3)", and it is one-way: Set refuses every value.
  static Value Get(const Vector3& f, std::optional<size_t>) {
    return "(" + ToText(f.x) + ", " + ToText(f.y) + ", " + ToText(f.z) + ")";
  }
  static std::string Set(Vector3&, const Value&, std::optional<size_t>) {
    return "a vector field cannot be set from a script";
  }
  static void Load(Vector3& f, const nlohmann::json& j, LoadContext& ctx) {
    // The order of the tests matters: the size is known to be 3 before j[0] to j[2] are touched,
    // since indexing a const array past its end is undefined.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number())
      ctx.fail("expected [x, y, z], got " + JsonExcerpt(j));
    f = {detail::LoadFloat(j[0], ctx), detail::LoadFloat(j[1], ctx), detail::LoadFloat(j[2], ctx)};
  }
};

// Chosen for enumerations only; for other types enable_if_t has no type and this specialisation
// drops out. The code treats a value as an index into names(), so the names must follow the values
// from 0 without gaps.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : detail::ScalarTraits<E> {
  static constexpr auto& names() { return EnumNames<E>::names; }
  static Value Get(const E& f, std::optional<size_t>) {
    auto index = static_cast<size_t>(f);
    // A value without a name reads as its number: with three names, 1 gives the second name and 5
    // gives "5".
    return index < names().size() ? std::string(names()[index]) : std::to_string(index);
  }
  static std::optional<E> Parse(std::string_view name) {
    // The match is exact, including case.
    for (size_t i = 0; i < names().size(); ++i)
      if (name == names()[i]) return static_cast<E>(i);
    return std::nullopt;
  }
  static std::string Choices() {
    std::string out;
    for (auto n : names()) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
  }
  static std::string Set(E& f, const Value& v, std::optional<size_t> i) {
    if (i) return detail::IndexError(i);
    // An int outside the names does not return here; it falls through to the name lookup, which
    // gives nullopt for it, and so ends in the same error listing the choices.
    if (std::holds_alternative<int>(v) && std::get<int>(v) >= 0 &&
        static_cast<size_t>(std::get<int>(v)) < names().size()) {
      f = static_cast<E>(std::get<int>(v));
      return {};
    }
    auto parsed =
        std::holds_alternative<std::string>(v) ? Parse(std::get<std::string>(v)) : std::nullopt;
    if (!parsed) return "expected one of " + Choices() + ", got " + ToText(v);
    f = *parsed;
    return {};
  }
  static void Load(E& f, const nlohmann::json& j, LoadContext& ctx) {
    int64_t index = 0;
    // Both spellings go through Set, which keeps the check against the names in one place. With
    // three names, the third name and 2 load the same value, while 3 passes JsonToInt and is then
    // refused by Set.
    std::string error = j.is_string() ? Set(f, j.get<std::string>(), std::nullopt)
                        : JsonToInt(j, 0, INT_MAX, index)
                            ? Set(f, static_cast<int>(index), std::nullopt)
                            : "expected one of " + Choices() + ", got " + JsonExcerpt(j);
    if (!error.empty()) ctx.fail(error);
  }
};

/// References are written in data as the name (or slash path) of an object of the same scene;
/// a component reference takes that object's component of the field's class. null leaves it empty.
template <class T>
struct FieldTraits<Ref<T>> : detail::ScalarTraits<Ref<T>> {
  static Value Get(const Ref<T>& f, std::optional<size_t>) {
    // An empty reference reads as the empty value. A component reference reads as the name of its
    // object, the same form the scene data uses.
    if (!f) return std::monostate{};
    if constexpr (std::is_same_v<T, GameObject>)
      return f->name;
    else
      return f->gameObject().name;
  }
  static std::string Set(Ref<T>&, const Value&, std::optional<size_t>) {
    return "a reference field cannot be set from a script";
  }
  static GameObject* ObjectOf(Ref<T>& f, std::optional<size_t> i) {
    if (i || !f) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return f.get();
    else
      return &f->gameObject();
  }
  /// A copy's references into its own original hierarchy point at the copy's objects instead.
  static void Remap(Ref<T>& f, const RefRemap& map) {
    // Only targets inside the copied hierarchy are in the map; a reference to anything outside it
    // is not found and goes on pointing at the same object as the original's.
    if (auto it = map.find(f.get()); it != map.end()) f = static_cast<T*>(it->second);
  }
  static void Load(Ref<T>& f, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string()) ctx.fail("expected the name of an object, got " + JsonExcerpt(j));
    // The lookup is deferred because the named object may come later in the scene data. The name
    // is copied into the closure, but the field is held by reference, so it must stay at the same
    // address until the deferred call has run.
    ctx.defer([&f, name = j.get<std::string>()](const ObjectResolver& scene, const LoadContext& c) {
      GameObject* object = scene.FindObject(name);
      // This relies on fail not returning, as the component branch below dereferences object.
      if (!object) c.fail("names '" + name + "', which is no object of this scene");
      if constexpr (std::is_same_v<T, GameObject>) {
        f = object;
      } else {
        T* component = object->GetComponent<T>();
        if (!component) c.fail("names '" + name + "', which has no component of the field's kind");
        f = component;
      }
    });
  }
};

/// Calls are written as {"call": "Class.Operation", "args": [...], "target": "ObjectName"};
/// without a target the first component of that class in the scene is called.
template <>
struct FieldTraits<BoundCall> : detail::ScalarTraits<BoundCall> {
  static Value Get(const BoundCall& f, std::optional<size_t>) { return f.label; }
  static std::string Set(BoundCall&, const Value&, std::optional<size_t>) {
    return "a call cannot be set from a script";
  }
  static void Load(BoundCall& f, const nlohmann::json& j, LoadContext& ctx);
  // Only the target moves to the copy; the rest of the call stays as it was copied.
  static void Remap(BoundCall& f, const RefRemap& map) {
    if (auto it = map.find(f.target.get()); it != map.end())
      f.target = static_cast<Component*>(it->second);
  }
};

// An index is used up here and the element's traits are called without one, so their own index
// check passes. For a list of lists this means that [i] reads the inner list's size, and setting
// it is refused.
template <class E>
struct FieldTraits<std::vector<E>> {
  using Element = FieldTraits<E>;
  static constexpr bool kIsArray = true;
  static size_t Size(const std::vector<E>& f) { return f.size(); }
  static Value Get(const std::vector<E>& f, std::optional<size_t> i) {
    // Without an index the array reads as its element count. For three elements that is 3, [2] is
    // the last element and [3] reads as empty rather than as an error.
    if (!i) return static_cast<int>(f.size());
    if (*i >= f.size()) return std::monostate{};
    return Element::Get(f[*i], std::nullopt);
  }
  static std::string Set(std::vector<E>& f, const Value& v, std::optional<size_t> i) {
    if (!i) return "an array field is set one element at a time: name it with [index]";
    // Unlike Get, writing past the end is an error; a script cannot grow the array.
    if (*i >= f.size())
      return "index " + std::to_string(*i) + " is past the end (" + std::to_string(f.size()) +
             " elements)";
    // std::vector<bool> packs its elements and gives a proxy instead of a bool&, so the element is
    // set through a local and written back only when that worked.
    if constexpr (std::is_same_v<E, bool>) {
      bool element = f[*i];
      std::string error = Element::Set(element, v, std::nullopt);
      if (error.empty()) f[*i] = element;
      return error;
    } else {
      return Element::Set(f[*i], v, std::nullopt);
    }
  }
  static GameObject* ObjectOf(std::vector<E>& f, std::optional<size_t> i) {
    if constexpr (std::is_same_v<E, bool>)
      return nullptr;
    else
      return i && *i < f.size() ? Element::ObjectOf(f[*i], std::nullopt) : nullptr;
  }
  static void Remap(std::vector<E>& f, const RefRemap& map) {
    if constexpr (!std::is_same_v<E, bool>)
      for (auto& element : f) Element::Remap(element, map);
  }
  static void Load(std::vector<E>& f, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list, got " + JsonExcerpt(j));
    // Clearing first makes each element start from its default; resize alone would keep old values
    // in place, such as a reference that is only replaced when its deferred lookup runs.
    f.clear();
    // The full size is set before any element loads. Reference elements hand their address to a
    // deferred call, and growing the vector one by one could move them and leave that address
    // dangling.
    f.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        bool element = false;
        Element::Load(element, j[i], ctx);
        f[i] = element;
      } else {
        Element::Load(f[i], j[i], ctx);
      }
    }
  }
};

}  // namespace gb
