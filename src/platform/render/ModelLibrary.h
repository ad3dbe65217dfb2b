// Finds a model by the name scene data gives it: data/models/NAME.gltf (".gltf" is added to a
// name without an extension). Each file is read once and kept; one that is missing or broken
// is reported once, naming the file, and draws as the placeholder. Works without a GPU, so a
// bad model name is reported headless too.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/render/ModelData.h"

namespace gb {

class Engine;

class ModelLibrary {
 public:
  explicit ModelLibrary(std::filesystem::path modelDir) : dir_(std::move(modelDir)) {}

  /// The library of the engine's data folder (models/ inside it), made on first use.
  static ModelLibrary& Of(const Engine& engine);

  /// The model called `name`, read on first use; the placeholder when it cannot be had.
  const ModelData& Get(const std::string& name);
  /// The file a name stands for (whether or not it exists).
  std::filesystem::path FileFor(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  std::map<std::string, ModelData> loaded_;
};

}  // namespace gb
