// What each kind of course piece is drawn as: a model (or a few, one picked per piece), an
// optional set of paints for the model's "paint", and a length at which the model repeats.
// A mode's table is one group of data/props.json; the mode names the kinds it draws,
// and the file must bind each of them and nothing else, so a misspelt kind fails at load. A
// model file that is missing draws the placeholder (see ModelLibrary), naming the file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace gb {

class GameObject;
class MeshRenderer;

struct PropLook {
  std::vector<std::string> models;  ///< never empty; piece n draws models[n % size]
  std::vector<Color> paints;        ///< empty keeps the piece's own colour
  float repeat = 0;                 ///< metres along z per copy of the model; 0 stretches one

  /// Draws `object`, whose transform spans the piece's unit box (scaled to its size), as this
  /// look: one renderer on it, or copies end to end on children when the piece is longer than
  /// `repeat`. `length` is the piece's size along z in metres; `n` picks model and paint.
  /// Returns the first renderer (the one to recolour).
  MeshRenderer& Dress(GameObject& object, int n, float length, Color colour) const;
};

class PropLooks {
 public:
  /// The `group` table of `file`; throws DataError naming the file and the entry when the
  /// group is missing, binds a kind not in `kinds` or leaves one out, or an entry is malformed.
  static PropLooks Load(const std::filesystem::path& file, const std::string& group,
                        const std::vector<std::string>& kinds);
  /// props.json of a data folder.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

  const PropLook& operator[](const std::string& kind) const;

 private:
  std::map<std::string, PropLook> looks_;
};

}  // namespace gb
