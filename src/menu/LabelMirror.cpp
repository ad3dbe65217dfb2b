/*
 * Each LateUpdate compares the two labels' texts and copies only when they differ.
 */
#include "menu/LabelMirror.h"

#include "platform/engine/GameObject.h"

namespace gb {

void LabelMirror::LateUpdate() {
  Text* label = gameObject().GetComponent<Text>();
  if (label && source && label->text != source->text) label->text = source->text;
}

}  // namespace gb
