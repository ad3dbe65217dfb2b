// Joins the plain pieces under its object (lane dashes, barrier segments, the tiers of a
// stand) into one mesh per look when the scene loads: one draw instead of one per piece, which
// is what a software rasteriser pays for most with many small props. The pieces keep their
// objects and colliders; only their renderers hand over to the merged ones, made as children
// of this object. A piece joins when it is opaque, untextured and not a ground-sized plane (a
// ground is drawn as a grid of its own), and keeps its colour, glow, shine and shadow flags.
// For scenery that never moves or changes look: what toggles a piece's renderer belongs
// outside the batch.
#pragma once

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class StaticBatch : public Component {
 public:
  void Awake() override;

  static void Bind(ClassBinder<StaticBatch>&) {}
};

}  // namespace gb
