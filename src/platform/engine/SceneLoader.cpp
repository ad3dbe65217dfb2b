#include "platform/engine/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"

namespace gb {
namespace {

// The share of the bar that building takes: the last tenth is the scene taking over.
constexpr float kBuiltProgress = 0.9f;

class SceneResolver : public ObjectResolver {
 public:
  explicit SceneResolver(const Scene& scene) : scene_(scene) {}
  GameObject* FindObject(std::string_view nameOrPath) const override {
    return scene_.Find(nameOrPath, /*includeInactive=*/true);
  }
  Component* FindComponent(std::type_index type) const override {
    for (auto& object : scene_.objects())
      for (auto& component : object->components())
        if (component->classInfo() && component->classInfo()->type == type) return component.get();
    return nullptr;
  }

 private:
  const Scene& scene_;
};

void RequireKeys(const nlohmann::json& data, std::initializer_list<const char*> allowed,
                 const LoadContext& ctx, const char* what) {
  for (auto& [key, value] : data.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) {
      std::string list;
      for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      ctx.fail("unknown key '" + key + "' in " + what + " (expected one of: " + list + ")");
    }
  }
}

Vector3 ReadVector(const nlohmann::json& data, const char* key, Vector3 fallback, LoadContext& ctx) {
  if (!data.contains(key)) return fallback;
  Vector3 v;
  FieldTraits<Vector3>::Load(v, data[key], ctx);
  return v;
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, int buildIndex, std::filesystem::path file)
    : engine_(engine), buildIndex_(buildIndex), file_(std::move(file)) {}

bool SceneLoader::Step() {
  switch (stage_) {
    case Stage::Parse: Parse(); break;
    case Stage::Objects: {
      auto& objects = data_["objects"];
      for (size_t n = 0; n < kObjectsPerStep && nextObject_ < objects.size(); ++n, ++nextObject_)
        BuildObject(objects[nextObject_], nullptr, "");
      if (nextObject_ >= objects.size()) stage_ = Stage::Resolve;
      break;
    }
    case Stage::Resolve:
      context_->resolveDeferred(SceneResolver(*scene_));
      stage_ = Stage::Complete;
      break;
    case Stage::Complete: break;
  }
  ++doneSteps_;
  UpdateProgress();
  return complete();
}

void SceneLoader::UpdateProgress() {
  operation_->progress_ = complete() ? kBuiltProgress
                                     : kBuiltProgress * static_cast<float>(doneSteps_) /
                                           static_cast<float>(totalSteps_);
}

std::unique_ptr<Scene> SceneLoader::BuildAll() {
  while (!Step()) {
  }
  return TakeScene();
}

std::unique_ptr<Scene> SceneLoader::TakeScene() {
  assert(complete() && "The scene is not built yet.");
  return std::move(scene_);
}

void SceneLoader::Parse() {
  std::string file = file_.string();
  context_ = std::make_unique<LoadContext>(file, engine_.registry());
  std::ifstream in(file_);
  if (!in) context_->fail("cannot read the scene file");
  try {
    data_ = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    context_->fail(std::string("not valid JSON: ") + e.what());
  }
  if (!data_.is_object()) context_->fail("a scene file holds one object with \"name\" and \"objects\"");
  RequireKeys(data_, {"name", "objects"}, *context_, "the scene");
  if (!data_.contains("objects") || !data_["objects"].is_array())
    context_->fail("the scene needs a list \"objects\"");
  std::string name = data_.value("name", file_.stem().string());
  scene_ = std::make_unique<Scene>(engine_, buildIndex_, name);
  size_t objects = data_["objects"].size();
  totalSteps_ = 1 + (objects + kObjectsPerStep - 1) / kObjectsPerStep + 1;
  stage_ = Stage::Objects;
}

void SceneLoader::BuildObject(const nlohmann::json& data, Transform* parent, const std::string& parentPath) {
  LoadContext& ctx = *context_;
  if (!data.is_object() || !data.contains("name") || !data["name"].is_string()) {
    ctx.setWhere(parentPath.empty() ? "objects" : "object '" + parentPath + "'");
    ctx.fail("every object needs a \"name\" text, got " + data.dump().substr(0, 80));
  }
  std::string name = data["name"].get<std::string>();
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.setWhere("object '" + path + "'");
  RequireKeys(data, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              ctx, "an object");
  GameObject& object = scene_->CreateObject(name, parent);
  if (data.contains("tag")) FieldTraits<std::string>::Load(object.tag, data["tag"], ctx);
  if (data.contains("active")) {
    bool active = true;
    FieldTraits<bool>::Load(active, data["active"], ctx);
    object.SetActive(active);
  }
  object.transform().localPosition = ReadVector(data, "position", Vector3::zero(), ctx);
  object.transform().localRotation = Quaternion::Euler(ReadVector(data, "rotation", Vector3::zero(), ctx));
  object.transform().localScale = ReadVector(data, "scale", Vector3::one(), ctx);
  if (data.contains("components")) {
    if (!data["components"].is_array()) ctx.fail("\"components\" must be a list");
    for (auto& component : data["components"]) BuildComponent(object, component, path);
  }
  if (data.contains("children")) {
    if (!data["children"].is_array()) ctx.fail("\"children\" must be a list");
    for (auto& child : data["children"]) BuildObject(child, &object.transform(), path);
  }
}

void SceneLoader::BuildComponent(GameObject& object, const nlohmann::json& data, const std::string& path) {
  LoadContext& ctx = *context_;
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
    ctx.fail("every component needs a \"type\" text, got " + data.dump().substr(0, 80));
  std::string type = data["type"].get<std::string>();
  const ClassInfo* info = engine_.registry().Find(type);
  if (!info) ctx.fail("component type '" + type + "' is not a known component class");
  auto component = info->create();
  component->classInfo_ = info;
  Component& added = object.AddComponent(std::move(component));
  for (auto& [key, value] : data.items()) {
    if (key == "type") continue;
    ctx.setWhere("object '" + path + "', component '" + type + "', field '" + key + "'");
    if (key == "enabled") {
      bool enabled = true;
      FieldTraits<bool>::Load(enabled, value, ctx);
      added.setEnabled(enabled);
      continue;
    }
    const FieldBinding* field = info->FindField(key);
    if (!field) ctx.fail(type + " has no bindable field '" + key + "'");
    field->load(&added, value, ctx);
  }
  ctx.setWhere("object '" + path + "'");
}

}  // namespace gb
