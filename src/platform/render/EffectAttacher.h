// Puts a copy of an effect (a hidden template object of the scene data) under objects that
// the game builds in code once the scene runs, such as the finish bay's confetti holders: the
// copy is shown, so it plays whenever its holder is shown. It looks for the holders after each
// frame's updates until it has found them all, then switches itself off.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace gb {

class EffectAttacher : public Component {
 public:
  /// A holder not found by then is reported once and left alone.
  static constexpr double kSearchSeconds = 2;

  Ref<GameObject> effect;            ///< the template; kept hidden itself
  std::vector<std::string> targets;  ///< names (or paths) of the holders
  bool hideTargetMesh = true;        ///< the holder's own mesh (a placeholder) goes

  void LateUpdate() override;

  static void Bind(ClassBinder<EffectAttacher>& b) {
    b.field("effect", &EffectAttacher::effect);
    b.field("targets", &EffectAttacher::targets);
    b.field("hideTargetMesh", &EffectAttacher::hideTargetMesh);
  }

 private:
  std::vector<bool> done_;
  double searching_ = 0;
};

}  // namespace gb
