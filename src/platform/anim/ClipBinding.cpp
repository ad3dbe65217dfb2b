/*
 * Resolves a clip's textual paths, properties and calls into setters and bound calls, then plays
 * them by time. The constructor does all the lookups and logs and skips each entry it can't
 * resolve, so one bad track or event leaves the others working. Apply and FireEvents then walk
 * only the resolved lists. Setters test a Ref to their object or component before each write.
 */
#include "platform/anim/ClipBinding.h"

#include <cmath>

#include "platform/engine/Bindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace gb {
namespace {

// With a root, an empty path means the root itself and any other path is searched from its
// transform, with no fallback to the scenes.
GameObject* FindObject(GameObject* root, Engine& engine, const std::string& path) {
  if (root) {
    if (path.empty()) return root;
    Transform* child = root->transform().Find(path);
    return child ? &child->gameObject() : nullptr;
  }
  // Inactive objects count too, so a track can switch on an object that starts switched off.
  return engine.Find(path, /*includeInactive=*/true);
}

// Compares class descriptors by address and returns the first match in component order.
Component* ComponentOf(GameObject& object, const ClassInfo* info) {
  for (auto& c : object.components())
    if (c->classInfo() == info) return c.get();
  return nullptr;
}

// The active scene is searched before the survivors, so its component wins when both have one.
Component* FirstInScenes(Engine& engine, const ClassInfo* info) {
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (auto& object : scene->objects())
      if (Component* c = ComponentOf(*object, info)) return c;
  return nullptr;
}

/// Index of the axis named after the dot ("x", "y", "z"), or -1.
int Axis(const std::string& property, const std::string& prefix) {
  // The exact length keeps the index of the dot in range: "localScale.x" is 10 + 2 characters, and
  // anything longer or shorter is refused.
  if (property.size() != prefix.size() + 2 || property.compare(0, prefix.size(), prefix) != 0 ||
      property[prefix.size()] != '.')
    return -1;
  char a = property.back();
  return a == 'x' ? 0 : a == 'y' ? 1 : a == 'z' ? 2 : -1;
}

// Returns a reference so that the setters can assign through it. Any axis but 0 and 1 gives z, so
// callers rule out -1 first.
float& Component3(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

/// The setter of `property` on `object`, or an empty function with `error` set.
std::function<void(float)> Setter(GameObject& object, const std::string& property, Engine& engine,
                                  std::string& error) {
  Ref<GameObject> target(&object);
  if (int axis = Axis(property, "localPosition"); axis >= 0)
    return [target, axis](float v) {
      if (target) Component3(target->transform().localPosition, axis) = v;
    };
  if (int axis = Axis(property, "localScale"); axis >= 0)
    return [target, axis](float v) {
      if (target) Component3(target->transform().localScale, axis) = v;
    };
  if (int axis = Axis(property, "localEulerAngles"); axis >= 0)
    return [target, axis](float v) {
      if (!target) return;
      // The rotation is a quaternion, so a single angle can't be written in place: all three are
      // read, one is replaced, and the rotation is built anew.
      Vector3 angles = target->transform().localRotation.eulerAngles();
      Component3(angles, axis) = v;
      target->transform().localRotation = Quaternion::Euler(angles.x, angles.y, angles.z);
    };
  if (property == "active")
    return [target](float v) {
      // Apply may run every frame, so SetActive is called only when the state really changes.
      if (target && target->activeSelf() != (v >= 0.5f)) target->SetActive(v >= 0.5f);
    };
  size_t dot = property.find('.');
  // The text before the first dot is the class and the rest the field: "Car.speed" looks up class
  // "Car", then its field "speed". Without a dot there is no class to look up.
  const ClassInfo* info =
      dot == std::string::npos ? nullptr : engine.registry().Find(property.substr(0, dot));
  if (!info) {
    error = "property '" + property +
            "' is none of localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, active, "
            "Class.field";
    return {};
  }
  Component* component = ComponentOf(object, info);
  const FieldBinding* field = info->FindField(property.substr(dot + 1));
  if (!component || !field) {
    error = "'" + object.name + "' has no " + (component ? "field " + property : info->name);
    return {};
  }
  Ref<Component> owner(component);
  // A number field takes the value; a whole-number field the nearest whole; a switch on from 0.5.
  return [owner, field](float v) {
    if (!owner) return;
    // An empty result means the field took the value; otherwise the next type is tried. A curve
    // value of 2.6 is offered as 2.6, then as 3, then as true.
    if (field->set(owner.get(), v, std::nullopt).empty()) return;
    if (field->set(owner.get(), static_cast<int>(std::lround(v)), std::nullopt).empty()) return;
    field->set(owner.get(), v >= 0.5f, std::nullopt);
  };
}

}  // namespace

// Keeps pointers to the clip and its curves, so the clip must outlive the binding and its tracks
// must not be moved.
ClipBinding::ClipBinding(const AnimationClip& clip, GameObject* root, Engine& engine,
                         const std::string& where)
    : clip_(&clip) {
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    std::string at =
        where + ", track " + std::to_string(i) + " (" + track.path + " " + track.property + ")";
    GameObject* object = FindObject(root, engine, track.path);
    if (!object) {
      log::error(at + ": no object '" + track.path + "'");
      continue;
    }
    std::string error;
    auto set = Setter(*object, track.property, engine, error);
    // An empty function stands for failure, and error then holds the reason.
    if (!set) {
      log::error(at + ": " + error);
      continue;
    }
    tracks_.push_back({&track.curve, std::move(set)});
  }
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const AnimationEvent& e = clip.events[i];
    std::string at = where + ", event " + std::to_string(i) + " (" + e.call + ")";
    size_t dot = e.call.find('.');
    const ClassInfo* info =
        dot == std::string::npos ? nullptr : engine.registry().Find(e.call.substr(0, dot));
    const OperationBinding* op = info ? info->FindOperation(e.call.substr(dot + 1)) : nullptr;
    if (!op) {
      log::error(at + ": names no bound operation (expected Class.Operation)");
      continue;
    }
    // Arguments are checked once here, so a mismatch is logged while binding and the event is left
    // out.
    if (std::string error = op->CheckArguments(e.args); !error.empty()) {
      log::error(at + ": " + error);
      continue;
    }
    Component* target = nullptr;
    // A named target must itself carry the component. Without a name, the root is tried first and
    // then the loaded scenes, so an animated object's own component is preferred.
    if (!e.target.empty()) {
      GameObject* object = FindObject(root, engine, e.target);
      target = object ? ComponentOf(*object, info) : nullptr;
    } else {
      target = root ? ComponentOf(*root, info) : nullptr;
      if (!target) target = FirstInScenes(engine, info);
    }
    if (!target) {
      log::error(at + ": no " + info->name + " to call" +
                 (e.target.empty() ? "" : " on '" + e.target + "'"));
      continue;
    }
    BoundCall call;
    call.target = target;
    call.operation = op;
    call.arguments = e.args;
    call.label = e.call;
    events_.push_back({e.time, std::move(call)});
  }
}

// Tracks are written in clip order, so when two drive the same property the later one wins.
void ClipBinding::Apply(float time) const {
  for (const Bound& b : tracks_) b.set(b.curve->Evaluate(time));
}

// The open start lets successive calls share a boundary: an event at 0.5 fires for (0, 0.5] and
// not again for (0.5, 1]. Events in one range fire in stored order.
void ClipBinding::FireEvents(float from, float to) const {
  for (const Event& e : events_)
    if (e.time > from && e.time <= to) e.call.Invoke();
}

}  // namespace gb
