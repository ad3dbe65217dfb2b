/*
 * Pairs source children with replacement objects by their order in the two lists; the source
 * children are only read, while the replacements change parent as the loop runs.
 */
#include "ambience/Replacer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace gb {

int Replacer::ReplaceAll() {
  if (!Source || !Replacements || !Target) {
    log::error("Replacer on " + gameObject().name +
               ": needs Source, Replacements and Target; nothing replaced");
    return 0;
  }
  const Transform& from = Source->transform();
  log::info(std::to_string(from.childCount()));
  int done = 0;
  for (int i = 0; i < from.childCount(); ++i) {
    log::info("Loop");
    // Running out of replacements stops the pass with a word, not a read past the list.
    if (Replacements->transform().childCount() == 0) {
      log::error("Replacer on " + gameObject().name + ": " + Replacements->name +
                 " has no object left for child " + std::to_string(i) + " of " + Source->name +
                 "; " + std::to_string(done) + " of " + std::to_string(from.childCount()) +
                 " replaced");
      break;
    }
    const Transform* original = from.GetChild(i);
    // SetParent below takes this object out of Replacements, so the next one becomes child 0. With
    // 3 source children and 2 replacements, i = 0 and 1 succeed, i = 2 finds the list empty, and
    // the result is 2.
    Transform* replacement = Replacements->transform().GetChild(0);
    replacement->SetParent(&Target->transform(), false);
    // Local values are copied unconverted, so world places match only while Source and Target
    // share the same world transform.
    replacement->localRotation = original->localRotation;
    replacement->localPosition = original->localPosition;
    replacement->localScale = original->localScale;
    replacement->gameObject().name = Name + "_" + std::to_string(i);
    ++done;
  }
  return done;
}

}  // namespace gb
