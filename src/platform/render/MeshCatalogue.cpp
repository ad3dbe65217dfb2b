/*
 * Keeps one process-wide map from name to immutable mesh, filled by Provide, read by Find and
 * thinned by KeepOnly. A pointer from Find holds only until KeepOnly drops that name.
 */
#include "platform/render/MeshCatalogue.h"

namespace gb {

std::map<std::string, std::shared_ptr<const MeshData>, std::less<>>& MeshCatalogue::meshes() {
  static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> all;
  return all;
}

void MeshCatalogue::Provide(const std::string& name, MeshData mesh) {
  meshes().try_emplace(name, std::make_shared<const MeshData>(std::move(mesh)));
}

const MeshData* MeshCatalogue::Find(std::string_view name) {
  auto it = meshes().find(name);
  return it == meshes().end() ? nullptr : it->second.get();
}

std::vector<std::string> MeshCatalogue::KeepOnly(const std::set<std::string, std::less<>>& shown) {
  std::vector<std::string> forgotten;
  for (auto it = meshes().begin(); it != meshes().end();) {
    if (shown.contains(it->first)) {
      ++it;
      continue;
    }
    // The name is copied before erase destroys it, and erase hands back the next valid iterator.
    forgotten.push_back(it->first);
    it = meshes().erase(it);
  }
  return forgotten;
}

}  // namespace gb
