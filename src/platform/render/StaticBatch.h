// Joins the plain pieces under its object (lane dashes, barrier segments, the tiers of a
// stand) into one mesh per look when the scene loads: one draw instead of one per piece, which
// is what a software rasteriser pays for most with many small props. The pieces keep their
// objects and colliders; only their renderers hand over to the merged ones, made as children
// of this object. A piece joins when it is opaque, untextured and not a ground-sized plane (a
// ground is drawn as a grid of its own), and keeps its colour, glow, shine and shadow flags.
// For scenery that never moves or changes look: what toggles a piece's renderer belongs
// outside the batch. Headless, where nothing draws, the pieces are left as they are.
//
// Show() is the merge itself, for scenery built in code (the lot's dressing, a finish banner);
// Merge() hands over pieces that have objects of their own elsewhere (a course's props).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshData.h"
#include "platform/ui/UiTypes.h"

namespace gb {

class GameObject;
class MeshRenderer;
class Scene;
class Transform;

/// How a merged mesh is drawn: parts of equal looks share one mesh.
struct BatchLook {
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};
  float shine = 0;
  bool castShadows = true, receiveShadows = true;
};

/// A mesh placed in the space of the batch's parent: each vertex goes to
/// position + rotation * (scale * vertex).
struct BatchPart {
  const MeshData* mesh = nullptr;
  BatchLook look;
  Vector3 position;
  Quaternion rotation{};
  Vector3 scale{1, 1, 1};
};

class StaticBatch : public Component {
 public:
  void Awake() override;

  /// Joins `parts` into one mesh per look, in a fixed order of looks, offers each to
  /// the mesh catalogue as `tag` + its number + a hash of its corners (the catalogue keeps the
  /// first mesh offered under a name, so the name must stand for the content), and draws each
  /// from a new child of `parent` named `childName` + its number.
  static void Show(Scene& scene, Transform& parent, const std::string& tag,
                   const std::string& childName, const std::vector<BatchPart>& parts);
  /// Hands `renderers` over to merged meshes drawn from new children of `parent` (see Show), as
  /// the component does with the pieces under its object: for scenery built in code whose
  /// pieces have objects of their own elsewhere (a course's props, grouped by where they
  /// stand). Pieces that cannot join (see above) are left as they are.
  static void Merge(Scene& scene, Transform& parent, const std::string& tag,
                    const std::string& childName, const std::vector<MeshRenderer*>& renderers);
  /// Merges what `pieces` and everything under them draw, by the square `side` metres wide
  /// each piece stands in (a view still skips the squares it does not see), from a holder per
  /// square made under `parent` and centred on it. A lamp (an object with a Light) keeps its
  /// own draw. Headless, where nothing draws, it does nothing.
  static void MergeBySquare(Scene& scene, GameObject& parent,
                            const std::vector<GameObject*>& pieces, float side,
                            const std::string& tag);

  static void Bind(ClassBinder<StaticBatch>&) {}
};

}  // namespace gb
