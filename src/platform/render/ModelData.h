// A model made outside the code: a glTF 2.0 file (data/models/NAME.gltf or .glb) read into one
// mesh per material. Positions and normals are in the game's own frame (left-handed, y up,
// z forward, metres) and triangles wound as MeshData's are; tools/make-models writes them so.
// Each part keeps its material's name, colour, glow and shine; the renderer binds some names
// to the object ("paint" takes the MeshRenderer's colour, "taillight" glows brighter while
// braking).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/ui/UiTypes.h"

namespace gb {

struct ModelPart {
  std::string material;
  MeshData mesh;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};
  float shine = 0;  ///< 0 matte to 1 glossy: highlight and sky reflection
};

struct ModelData {
  std::vector<ModelPart> parts;
  /// True for the stand-in of a model that could not be read.
  bool placeholder = false;

  /// Reads `file`; on any problem the placeholder, with `error` naming the file and what is
  /// wrong with it (left empty on success).
  static ModelData Load(const std::filesystem::path& file, std::string& error);
  /// What a missing or broken model shows: a loud magenta box, so the fault is seen.
  static ModelData Placeholder();
};

}  // namespace gb
