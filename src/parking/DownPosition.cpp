/*
 * On exit, passes SwitchMarkers the marker pair, 1 before 0.
 */
#include "parking/DownPosition.h"

#include "parking/UpPosition.h"

namespace gb {

void DownPosition::OnTriggerExit(Collider& other) { SwitchMarkers(PosShow, 1, 0, other); }

}  // namespace gb
