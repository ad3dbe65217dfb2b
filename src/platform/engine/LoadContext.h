// What a field sees while scene data is applied to it: where it is (for messages that name the
// file, the object, the component and the field) and a way to resolve references by object name
// once every object of the scene exists.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace gb {

class BindingRegistry;
class Component;
class GameObject;

/// A fault in a data file that a level designer can cause: the message names file and item.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Finds objects of the scene being built, by name or slash path ("LoadingPanel/Bar").
class ObjectResolver {
 public:
  virtual ~ObjectResolver() = default;
  virtual GameObject* FindObject(std::string_view nameOrPath) const = 0;
  /// The first component of that class in the scene (creation order), or null.
  virtual Component* FindComponent(std::type_index type) const = 0;
};

class LoadContext {
 public:
  LoadContext(std::string file, const BindingRegistry& registry)
      : file_(std::move(file)), registry_(registry) {}

  const std::string& file() const { return file_; }
  const BindingRegistry& registry() const { return registry_; }

  /// "object 'Menu', component 'MenuHandler', field 'LoadingBar'": set by the builder as it goes.
  void setWhere(std::string where) { where_ = std::move(where); }
  const std::string& where() const { return where_; }

  /// Throws a DataError naming the file and the current item.
  [[noreturn]] void fail(std::string_view what) const;

  /// Runs `resolve` after every object exists; the current item is remembered for its messages.
  void defer(std::function<void(const ObjectResolver&, const LoadContext&)> resolve);
  void resolveDeferred(const ObjectResolver& resolver);

 private:
  struct Deferred {
    std::string where;
    std::function<void(const ObjectResolver&, const LoadContext&)> resolve;
  };
  std::string file_;
  std::string where_;
  const BindingRegistry& registry_;
  std::vector<Deferred> deferred_;
};

}  // namespace gb
