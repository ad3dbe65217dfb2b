#include "ambience/miniCameraScript.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace gb {

void miniCameraScript::LateUpdate() {
  int n = engine().prefs().GetInt(keys::CurrentVarno, 0);
  // A stored number with no target (a damaged store) follows nothing rather than reading past
  // the list.
  if (n < 0 || static_cast<size_t>(n) >= MiniMapTarget.size() ||
      !MiniMapTarget[static_cast<size_t>(n)])
    return;
  Vector3 at = MiniMapTarget[static_cast<size_t>(n)]->transform().position();
  transform().setPosition({at.x, transform().position().y, at.z});
}

}  // namespace gb
