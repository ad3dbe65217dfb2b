/*
 * Each late update looks up the targets still unmarked in done_, instantiates the template under
 * those that have turned up, and disables the component once all are marked or the search time is
 * over.
 */
#include "platform/render/EffectAttacher.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace gb {

void EffectAttacher::LateUpdate() {
  if (!effect) {
    log::error("effect attacher '" + gameObject().name + "': no effect template is set");
    setEnabled(false);
    return;
  }
  done_.resize(targets.size(), false);
  for (size_t k = 0; k < targets.size(); ++k) {
    if (done_[k]) continue;
    GameObject* holder = scene().Find(targets[k], /*includeInactive=*/true);
    if (!holder) continue;
    GameObject& copy = scene().Instantiate(*effect, &holder->transform());
    // Puts the copy at its holder's origin, wherever the template stood.
    copy.transform().localPosition = {};
    copy.SetActive(true);
    if (hideTargetMesh)
      if (auto* mesh = holder->GetComponent<MeshRenderer>()) mesh->setEnabled(false);
    done_[k] = true;
  }
  // Unscaled time lets the search run out even while the game is paused.
  searching_ += time().unscaledDeltaTime();
  // An empty target list counts as all found, so the component stops after one pass.
  bool all = std::all_of(done_.begin(), done_.end(), [](bool d) { return d; });
  if (!all && searching_ >= kSearchSeconds)
    for (size_t k = 0; k < targets.size(); ++k)
      if (!done_[k])
        log::warning("effect attacher '" + gameObject().name + "': no object named '" + targets[k] +
                     "' to put '" + effect->name + "' under");
  if (all || searching_ >= kSearchSeconds) setEnabled(false);
}

}  // namespace gb
