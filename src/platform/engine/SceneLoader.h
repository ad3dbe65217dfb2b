// Builds a scene from its data file in steps, so a background load can show real progress:
// read and parse the file (and the part files it includes), make the objects a few at a time,
// then resolve references by name.
// Scene file format: docs/scene-data.md.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"

namespace gb {

class Engine;

class SceneLoader {
 public:
  /// Top-level objects made per step: small enough that a large scene spreads over frames.
  static constexpr size_t kObjectsPerStep = 8;
  /// Deepest chain of children a scene may nest (the deepest scene uses 5).
  static constexpr int kMaxObjectDepth = 24;

  SceneLoader(Engine& engine, int buildIndex, std::filesystem::path file);

  /// Does the next step; throws DataError for a fault in the file. True once complete.
  bool Step();
  bool complete() const { return stage_ == Stage::Complete; }
  /// Builds the whole scene at once (the blocking load).
  std::unique_ptr<Scene> BuildAll();
  std::unique_ptr<Scene> TakeScene();
  const std::shared_ptr<AsyncOperation>& operation() const { return operation_; }

 private:
  enum class Stage { Parse, Objects, Resolve, Complete };

  /// A top-level object to build, with where it came from for messages ("" for the scene file).
  struct PendingObject {
    nlohmann::json data;
    std::string origin;
  };

  /// The current stage's work.
  void Advance();
  void Parse();
  /// Splices the objects of a part file ({"include": "menu/garage.json"}) in place.
  void Include(const nlohmann::json& entry);
  /// `depth` counts from 0 at a top-level object.
  void BuildObject(const nlohmann::json& data, Transform* parent, const std::string& origin,
                   const std::string& parentPath = "", int depth = 0);
  void BuildComponent(GameObject& object, const nlohmann::json& data, const std::string& where);
  void UpdateProgress();

  Engine& engine_;
  int buildIndex_;
  std::filesystem::path file_;
  Stage stage_ = Stage::Parse;
  nlohmann::json data_;
  std::vector<PendingObject> objects_;
  size_t nextObject_ = 0;
  size_t totalSteps_ = 1;
  size_t doneSteps_ = 0;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<LoadContext> context_;
  std::shared_ptr<AsyncOperation> operation_ = std::make_shared<AsyncOperation>();
};

}  // namespace gb
