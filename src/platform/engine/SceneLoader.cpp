/*
 * Turns a JSON scene file into a Scene in stages: parse, make objects, resolve references. Each
 * Step does one slice of work and updates the operation's progress; BuildAll simply loops over it.
 * Parse flattens included parts into one list, from which BuildObject recursively makes objects
 * and BuildComponent fills in their fields. References by name wait until the whole scene exists.
 * context_ carries the current place in the data for error messages, and the code relies on its
 * fail not returning.
 */
#include "platform/engine/SceneLoader.h"

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"

namespace gb {
namespace {

// The share of the bar that building takes: the last tenth is the scene taking over.
constexpr float kBuiltProgress = 0.9f;

// Searches the scene under construction, inactive objects included, since a field may refer to
// something that starts switched off.
class SceneResolver : public ObjectResolver {
 public:
  explicit SceneResolver(const Scene& scene) : scene_(scene) {}
  GameObject* FindObject(std::string_view nameOrPath) const override {
    return scene_.Find(nameOrPath, /*includeInactive=*/true);
  }
  // Matches the exact registered class, so a derived class is not found through its base. The
  // first match in creation order wins.
  Component* FindComponent(std::type_index type) const override {
    for (auto& object : scene_.objects())
      for (auto& component : object->components())
        if (component->classInfo() && component->classInfo()->type == type) return component.get();
    return nullptr;
  }

 private:
  const Scene& scene_;
};

// Stops the load on an unknown key, so a misspelt "postion" is reported with the allowed keys
// rather than silently leaving the default in place.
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

Vector3 ReadVector(const nlohmann::json& data, const char* key, Vector3 fallback,
                   LoadContext& ctx) {
  // A key left out yields the fallback. The test must come first, as operator[] on a const json
  // may not be given a missing key.
  if (!data.contains(key)) return fallback;
  Vector3 v;
  FieldTraits<Vector3>::Load(v, data[key], ctx);
  return v;
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, int buildIndex, std::filesystem::path file)
    : engine_(engine), buildIndex_(buildIndex), file_(std::move(file)) {}

// Other exceptions, such as the DataError for a faulty file, pass through to the caller. The
// handler can use context_ because Advance creates it before any stage runs.
bool SceneLoader::Step() {
  try {
    Advance();
  } catch (const nlohmann::json::exception& e) {
    // Every value is checked before it is read; this only keeps a missed check from ending the
    // game, and still names the item.
    context_->fail(std::string("unexpected value (") + e.what() + ")");
  }
  ++doneSteps_;
  UpdateProgress();
  return complete();
}

void SceneLoader::Advance() {
  if (!context_) context_ = std::make_unique<LoadContext>(file_.string(), engine_.registry());
  switch (stage_) {
    case Stage::Parse:
      Parse();
      break;
    // A step counts top-level objects; their children are built with them. With 20 objects the
    // steps make 8, 8 and 4, and the last one moves on to Resolve.
    case Stage::Objects: {
      for (size_t n = 0; n < kObjectsPerStep && nextObject_ < objects_.size(); ++n, ++nextObject_)
        BuildObject(objects_[nextObject_].data, nullptr, objects_[nextObject_].origin);
      if (nextObject_ >= objects_.size()) stage_ = Stage::Resolve;
      break;
    }
    case Stage::Resolve:
      context_->resolveDeferred(SceneResolver(*scene_));
      stage_ = Stage::Complete;
      break;
    case Stage::Complete:
      break;
  }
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

// Hands over ownership, so it works once: a later call returns null.
std::unique_ptr<Scene> SceneLoader::TakeScene() {
  assert(complete() && "The scene is not built yet.");
  return std::move(scene_);
}

void SceneLoader::Parse() {
  data_ = ReadJsonFile(file_, "the scene file");
  if (!data_.is_object())
    context_->fail("a scene file holds one object with \"name\" and \"objects\"");
  RequireKeys(data_, {"name", "objects"}, *context_, "the scene");
  if (!data_.contains("objects") || !data_["objects"].is_array())
    context_->fail("the scene needs a list \"objects\"");
  // Checked first because value() throws a type error on a name that is not a string. Without a
  // name the file's stem is used, "garage" for garage.json.
  if (data_.contains("name") && !data_["name"].is_string())
    context_->fail("the scene's \"name\" must be a text, got " + JsonExcerpt(data_["name"]));
  std::string name = data_.value("name", file_.stem().string());
  scene_ = std::make_unique<Scene>(engine_, buildIndex_, name);
  // Included objects land where the include stood, so creation order follows the written order.
  for (auto& entry : data_["objects"]) {
    if (entry.is_object() && entry.contains("include"))
      Include(entry);
    else
      objects_.push_back({entry, ""});
  }
  // One step for Parse, the objects in groups of kObjectsPerStep rounded up, and one for Resolve.
  // 20 objects give 1 + 3 + 1 = 5, so progress goes 0.18, 0.36, 0.54, 0.72 and then 0.9.
  totalSteps_ = 1 + (objects_.size() + kObjectsPerStep - 1) / kObjectsPerStep + 1;
  stage_ = Stage::Objects;
}

void SceneLoader::Include(const nlohmann::json& entry) {
  LoadContext& ctx = *context_;
  ctx.setWhere("objects");
  if (entry.size() != 1 || !entry["include"].is_string())
    ctx.fail("an include is {\"include\": \"part.json\"} and nothing else, got " +
             JsonExcerpt(entry));
  std::filesystem::path part = entry["include"].get<std::string>();
  // Parts live beside the scene files; a path that climbs out of that folder is refused.
  bool climbs = false;
  // Compares whole path components, so "menu/a..b.json" passes while "menu/../x.json" is refused,
  // even though it would stay inside the folder.
  for (auto& step : part) climbs = climbs || step == "..";
  if (part.empty() || part.is_absolute() || climbs)
    ctx.fail("include '" + part.string() + "' must be a path inside the scenes folder");
  nlohmann::json included;
  std::filesystem::path partFile = file_.parent_path() / part;
  try {
    included = ReadJsonFile(partFile, "it");
  } catch (const DataError& e) {
    // The scene file comes first in the message; the part is named as the scene names it.
    std::string what = e.what();
    std::string prefix = partFile.string() + ": ";
    if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
    ctx.fail("included file '" + part.string() + "': " + what);
  }
  if (!included.is_object() || included.size() != 1 || !included.contains("objects") ||
      !included["objects"].is_array())
    ctx.fail("included file '" + part.string() + "' must hold {\"objects\": [...]}");
  for (auto& object : included["objects"]) {
    if (object.is_object() && object.contains("include"))
      ctx.fail("included file '" + part.string() + "' includes again; parts do not nest");
    objects_.push_back({object, "included file '" + part.string() + "': "});
  }
}

// The path grows with each level, as in "Panel/Bar", and serves the messages. An entry without a
// usable name is reported by its parent's path, as it has none of its own.
void SceneLoader::BuildObject(const nlohmann::json& data, Transform* parent,
                              const std::string& origin, const std::string& parentPath, int depth) {
  LoadContext& ctx = *context_;
  if (!data.is_object() || !data.contains("name") || !data["name"].is_string()) {
    ctx.setWhere(origin + (parentPath.empty() ? "objects" : "object '" + parentPath + "'"));
    ctx.fail("every object needs a \"name\" text, got " + JsonExcerpt(data));
  }
  std::string name = data["name"].get<std::string>();
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.setWhere(origin + "object '" + path + "'");
  RequireKeys(data,
              {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              ctx, "an object");
  GameObject& object = scene_->CreateObject(name, parent);
  if (data.contains("tag")) FieldTraits<std::string>::Load(object.tag, data["tag"], ctx);
  if (data.contains("active")) {
    bool active = true;
    FieldTraits<bool>::Load(active, data["active"], ctx);
    object.SetActive(active);
  }
  object.transform().localPosition = ReadVector(data, "position", Vector3::zero(), ctx);
  object.transform().localRotation =
      Quaternion::Euler(ReadVector(data, "rotation", Vector3::zero(), ctx));
  object.transform().localScale = ReadVector(data, "scale", Vector3::one(), ctx);
  if (data.contains("components")) {
    if (!data["components"].is_array()) ctx.fail("\"components\" must be a list");
    for (auto& component : data["components"])
      BuildComponent(object, component, origin + "object '" + path + "'");
  }
  if (data.contains("children")) {
    if (!data["children"].is_array()) ctx.fail("\"children\" must be a list");
    // Depth starts at 0, so with a limit of 24 the deepest object has depth 23. An empty list is
    // still accepted there.
    if (depth + 1 >= kMaxObjectDepth && !data["children"].empty())
      ctx.fail("children nest deeper than " + std::to_string(kMaxObjectDepth) +
               " objects; every frame walks each chain from its root");
    for (auto& child : data["children"])
      BuildObject(child, &object.transform(), origin, path, depth + 1);
  }
}

void SceneLoader::BuildComponent(GameObject& object, const nlohmann::json& data,
                                 const std::string& where) {
  LoadContext& ctx = *context_;
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
    ctx.fail("every component needs a \"type\" text, got " + JsonExcerpt(data));
  std::string type = data["type"].get<std::string>();
  const ClassInfo* info = engine_.registry().Find(type);
  if (!info) ctx.fail("component type '" + type + "' is not a known component class");
  auto component = info->create();
  // Set before the component is attached, so that it already knows its class when AddComponent
  // receives it.
  component->classInfo_ = info;
  Component& added = object.AddComponent(std::move(component));
  // nlohmann::json keeps object keys sorted by default, so fields load in alphabetical order, not
  // in the order written. "type" and "enabled" are reserved here and never reach the field lookup.
  for (auto& [key, value] : data.items()) {
    if (key == "type") continue;
    ctx.setWhere(where + ", component '" + type + "', field '" + key + "'");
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
  // Back to the object, so that a later error in it does not name this component's last field.
  ctx.setWhere(where);
}

}  // namespace gb
