// The mirror and steering-scheme hints of the first parking levels: hint panels over the
// controls, each bringing its control to the front, until level 2 has been completed once.
#pragma once

#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class Tutorial : public Component {
 public:
  std::vector<Ref<GameObject>> tutorials1;
  Ref<GameObject> mirrorBtn;
  Ref<GameObject> mirror;
  Ref<GameObject> control;
  Ref<GameObject> rightMirrorBtn, leftMirrorBtn, topMirrorBtn;
  Ref<GameObject> rightMirror, leftMirror, topMirror;
  int CurrentLevel = 0;

  void Start() override;
  void RightMirrorSetActive(bool active) { Hint(1, active, rightMirrorBtn, mirrorBtn); }
  void LeftMirrorSetActive(bool active) { Hint(2, active, leftMirrorBtn, mirrorBtn); }
  void TopMirrorSetActive(bool active) { Hint(3, active, topMirrorBtn, mirrorBtn); }
  void R_MirrorSetActive(bool active) { Hint(4, active, rightMirror, mirror); }
  void L_MirrorSetActive(bool active) { Hint(5, active, leftMirror, mirror); }
  void T_MirrorSetActive(bool active) { Hint(6, active, topMirror, mirror); }
  void ChangeControlSetActive(bool active);
  void CameraReset();

  static void Bind(ClassBinder<Tutorial>& b);

 private:
  /// Shows or hides hint `slot`, then brings `first` and then `second` to the front.
  void Hint(size_t slot, bool active, const Ref<GameObject>& first, const Ref<GameObject>& second);
  bool HintsOver() const;
};

}  // namespace gb
