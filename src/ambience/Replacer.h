// A scene-editing aid for building levels: ReplaceAll puts a replacement object where each child
// of `Source` stands. For child i it takes the first child still under `Replacements`, moves it
// under `Target`, gives it child i's local position, rotation and scale, and names it
// Name + "_" + i. The level tool uses it to swap one kind of prop for another in a level file.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace gb {

class Replacer : public Component {
 public:
  Ref<GameObject> Source;
  Ref<GameObject> Replacements;
  Ref<GameObject> Target;
  std::string Name;

  /// Returns how many children were replaced: fewer than Source has when Replacements runs out.
  int ReplaceAll();

  static void Bind(ClassBinder<Replacer>& b) {
    b.field("Source", &Replacer::Source);
    b.field("Replacements", &Replacer::Replacements);
    b.field("Target", &Replacer::Target);
    b.field("Name", &Replacer::Name);
    b.op("ReplaceAll", &Replacer::ReplaceAll);
  }
};

}  // namespace gb
