// Which of the frame loop's per-frame moments a component class overrides. Most components
// override none or one of them; the engine calls a component in a pass only when its class has
// its own version, instead of making a virtual call into an empty default for every component
// in every pass. Found at compile time, once per class, where a component is made from its type.
#pragma once

#include <cstdint>
#include <type_traits>

namespace gb {

class Component;

enum FramePass : uint8_t {
  kFixedUpdatePass = 1 << 0,
  kUpdatePass = 1 << 1,
  kLateUpdatePass = 1 << 2,
  kGuiPass = 1 << 3,
  /// What a component of a class the engine knows nothing about is called for.
  kEveryPass = kFixedUpdatePass | kUpdatePass | kLateUpdatePass | kGuiPass,
};

namespace detail {

// True when T takes Component's own version of the moment: no class between them declares one.
// A version T hides from outside (private or protected) fails the requirement, so it counts as
// overridden, which is the safe side.
template <class T>
concept DefaultFixedUpdate = requires {
  requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept DefaultUpdate = requires {
  requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept DefaultLateUpdate = requires {
  requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept DefaultOnGUI = requires {
  requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
};

}  // namespace detail

/// The passes a component of class T takes part in.
template <class T>
constexpr uint8_t FramePassesOf() {
  uint8_t passes = 0;
  if (!detail::DefaultFixedUpdate<T>) passes |= kFixedUpdatePass;
  if (!detail::DefaultUpdate<T>) passes |= kUpdatePass;
  if (!detail::DefaultLateUpdate<T>) passes |= kLateUpdatePass;
  if (!detail::DefaultOnGUI<T>) passes |= kGuiPass;
  return passes;
}

}  // namespace gb
