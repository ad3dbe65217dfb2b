// What the two direction-marker volumes share: a marker pair, and on the player's way out of the
// volume the marker at `Shown` comes on and the other goes off. Nothing happens on entry.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

/// Shows pair[shown] and hides the other marker when a collider tagged "Player" leaves.
void SwitchMarkers(std::vector<Ref<GameObject>>& pair, size_t shown, Collider& other);

template <size_t Shown>
class MarkerSwitch : public Component {
  static_assert(Shown < 2, "A marker pair has two markers.");

 public:
  std::vector<Ref<GameObject>> PosShow;

  void OnTriggerExit(Collider& other) override { SwitchMarkers(PosShow, Shown, other); }

 protected:
  template <class T>
  static void BindMarkers(ClassBinder<T>& b) {
    b.field("PosShow", &T::PosShow);
  }
};

}  // namespace gb
