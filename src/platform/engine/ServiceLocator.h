// Where components find the outside services (ads, analytics, review, audio): the application
// provides one implementation of each interface at start-up, tests provide stand-ins.
#pragma once

#include <cassert>
#include <typeindex>
#include <unordered_map>

namespace gb {

class ServiceLocator {
 public:
  template <class Interface>
  void Provide(Interface* service) {
    services_[typeid(Interface)] = service;
  }
  /// The provided service, or null when none was provided.
  template <class Interface>
  Interface* Find() const {
    auto it = services_.find(typeid(Interface));
    return it == services_.end() ? nullptr : static_cast<Interface*>(it->second);
  }

 private:
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace gb
