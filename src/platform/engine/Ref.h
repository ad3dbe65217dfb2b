// A reference to an engine object that knows when the object is gone: a destroyed game object or
// component reads as empty, the way the game's code tests "is it still there" before using it.
#pragma once

#include <cassert>
#include <memory>

namespace gb {

/// Every object a Ref can point at carries one of these; it dies with the object.
class LifetimeToken {
 public:
  LifetimeToken() : alive_(std::make_shared<char>(0)) {}
  // A copy of an object is a new object: it gets its own token.
  LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }
  std::weak_ptr<char> watch() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object)
      : object_(object), alive_(object ? object->lifetime().watch() : std::weak_ptr<char>{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The object, or nullptr when none was set or it has been destroyed.
  T* get() const { return alive_.expired() ? nullptr : object_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* object = get();
    assert(object &&
           "Ref used after its object was destroyed (or it was never set): test it first.");
    return object;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace gb
