/*
 * Words data errors by file and item, and holds reference lookups back until resolveDeferred runs
 * them.
 */
#include "platform/engine/LoadContext.h"

namespace gb {

void LoadContext::fail(std::string_view what) const {
  std::string message = file_;
  if (!where_.empty()) message += ": " + where_;
  message += ": ";
  message += what;
  throw DataError(message);
}

void LoadContext::defer(std::function<void(const ObjectResolver&, const LoadContext&)> resolve) {
  deferred_.push_back({where_, std::move(resolve)});
}

void LoadContext::resolveDeferred(const ObjectResolver& resolver) {
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& item : pending) {
    // Puts back the item that was current at defer, so fail() names it and not the last one built.
    where_ = item.where;
    item.resolve(resolver, *this);
  }
  where_.clear();
}

}  // namespace gb
