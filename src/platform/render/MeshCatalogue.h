// Meshes the game makes from its own data at run time (an offroad course's terrain), offered to
// every MeshRenderer by name beside the built-in ones of MeshData::Named. A name stays bound to
// the mesh it was first given until the scenes stop showing it (KeepOnly): the renderer keeps
// its GPU copy by name.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

namespace gb {

class MeshCatalogue {
 public:
  /// Offers `mesh` under `name`; a name already offered keeps its first mesh (same data gives
  /// the same name, so nothing is lost).
  static void Provide(const std::string& name, MeshData mesh);
  /// The mesh offered under `name`, or null.
  static const MeshData* Find(std::string_view name);
  /// Forgets every mesh whose name `shown` does not hold (what a finished course made for
  /// itself: its ground, its merged props), so a session of courses does not pile them up;
  /// returns the names forgotten.
  static std::vector<std::string> KeepOnly(const std::set<std::string, std::less<>>& shown);

 private:
  static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>>& meshes();
};

}  // namespace gb
