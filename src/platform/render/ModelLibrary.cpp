/*
 * Finds a model by name, loading its file on first use and answering from memory after that.
 * Libraries live in a static map until the program ends, so references from Of stay valid.
 */
#include "platform/render/ModelLibrary.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace gb {

ModelLibrary& ModelLibrary::Of(const Engine& engine) {
  // One per data folder, shared by the engines of the same game like the textures.
  static std::map<std::filesystem::path, std::unique_ptr<ModelLibrary>> libraries;
  auto& library = libraries[engine.dataDir()];
  if (!library) library = std::make_unique<ModelLibrary>(engine.dataDir() / "models");
  return *library;
}

std::filesystem::path ModelLibrary::FileFor(const std::string& name) const {
  std::filesystem::path file = dir_ / name;
  // "car" becomes car.gltf, while "car.glb" keeps its extension.
  if (!file.has_extension()) file += ".gltf";
  return file;
}

const ModelData& ModelLibrary::Get(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  std::string error;
  ModelData model = ModelData::Load(FileFor(name), error);
  if (!error.empty()) log::error(error);
  // A placeholder is stored too, so a bad file is read and reported once.
  return loaded_[name] = std::move(model);
}

}  // namespace gb
