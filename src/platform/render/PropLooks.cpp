/*
 * Reads one group of a JSON table into looks keyed by kind, and later hangs renderers on scene
 * objects according to them. Loading checks the group in both directions, so a lookup by a loaded
 * kind must succeed and only asserts it. The checks on each entry also guarantee at least one
 * model name, which Dress needs because it takes the piece number modulo the list's size. Bad data
 * ends in a DataError that carries the path of the entry at fault.
 */
#include "platform/render/PropLooks.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace gb {
namespace {

// Past this many copies a piece is drawn stretched instead: each copy is a draw.
constexpr int kMaxCopies = 16;

std::vector<std::string> Names(const nlohmann::json& v, const std::string& where) {
  std::vector<std::string> out;
  if (v.is_string()) out.push_back(v.get<std::string>());
  if (v.is_array())
    for (const auto& n : v)
      if (n.is_string()) out.push_back(n.get<std::string>());
  // The size comparison catches items the loop skipped: ["a", 3] gives one name for two items. An
  // empty array would pass it, 0 against 0, so emptiness is tested as well.
  bool valid = (v.is_string() || (v.is_array() && out.size() == v.size())) && !out.empty();
  for (const std::string& n : out) valid = valid && !n.empty();
  if (!valid)
    throw DataError(where + ": expected a model name or a list of them, got " + JsonExcerpt(v));
  return out;
}

PropLook ReadLook(const nlohmann::json& j, const std::string& where) {
  // "model" is the one required key; without it the loop below would leave the list of models
  // empty.
  if (!j.is_object() || !j.contains("model"))
    throw DataError(where +
                    ": expected {\"model\": name or [names], \"paints\": [\"#rrggbb\", "
                    "...], \"repeat\": metres}, got " +
                    JsonExcerpt(j));
  PropLook look;
  for (auto& [key, value] : j.items()) {
    if (key == "model") {
      look.models = Names(value, where + ".model");
    } else if (key == "paints") {
      if (!value.is_array() || value.empty())
        throw DataError(where + ".paints: expected a list of \"#rrggbb\" colours, got " +
                        JsonExcerpt(value));
      for (const auto& p : value) {
        auto c = p.is_string() ? Color::FromHex(p.get<std::string>()) : std::nullopt;
        if (!c)
          throw DataError(where + ".paints: expected \"#rrggbb\" colours, got " + JsonExcerpt(p));
        look.paints.push_back(*c);
      }
    } else if (key == "repeat") {
      // Stretching a single model is asked for by leaving the key out: the range starts at 0.1, so
      // an entry does not write 0.
      double metres = 0;
      if (!JsonToNumber(value, 0.1, 100, metres))
        throw DataError(where + ".repeat: expected metres from 0.1 to 100, got " +
                        JsonExcerpt(value));
      look.repeat = static_cast<float>(metres);
    } else {
      throw DataError(where + ": unknown key '" + key + "', expected model, paints or repeat");
    }
  }
  return look;
}

}  // namespace

std::filesystem::path PropLooks::FileIn(const std::filesystem::path& dataDir) {
  return dataDir / "props.json";
}

PropLooks PropLooks::Load(const std::filesystem::path& file, const std::string& group,
                          const std::vector<std::string>& kinds) {
  nlohmann::json j = ReadJsonFile(file, "the table of prop models");
  std::string name = file.string();
  if (!j.is_object() || !j.contains(group) || !j[group].is_object())
    throw DataError(name + ": expected a \"" + group + "\" table of its props' models");
  PropLooks out;
  for (auto& [kind, entry] : j[group].items()) {
    std::string where = name + ": " + group + "." + kind;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
      std::string list;
      for (const std::string& k : kinds) list += (list.empty() ? "" : ", ") + k;
      throw DataError(where + ": no such " + group + " piece; expected one of " + list);
    }
    out.looks_[kind] = ReadLook(entry, where);
  }
  // The loop above rejects kinds that are not wanted; this one finds wanted kinds that have no
  // entry.
  for (const std::string& kind : kinds)
    if (!out.looks_.count(kind))
      throw DataError(name + ": " + group + "." + kind + ": missing; every " + group +
                      " piece needs a model");
  return out;
}

const PropLook& PropLooks::operator[](const std::string& kind) const {
  auto it = looks_.find(kind);
  assert(it != looks_.end() && "a mode asks only for the kinds it loaded the table with");
  return it->second;
}

MeshRenderer& PropLook::Dress(GameObject& object, int n, float length, Color colour) const {
  // A negative n counts as 0. Model and paint each wrap at their own list's size: with 2 models
  // and 3 paints, n = 4 picks model 0 and paint 1.
  auto pick = static_cast<size_t>(std::max(n, 0));
  const std::string& model = models[pick % models.size()];
  if (!paints.empty()) colour = paints[pick % paints.size()];
  // Rounds to the nearest whole number of copies, which then share the length evenly: 10 m at a
  // repeat of 4 gives 3 copies of about 3.33 m. A piece much shorter than the repeat still gets
  // one, and 100 m at 2 stops at 16 copies of 6.25 m.
  int copies =
      repeat > 0 ? std::clamp(static_cast<int>(std::lround(length / repeat)), 1, kMaxCopies) : 1;
  auto shown = [&](GameObject& on) -> MeshRenderer& {
    auto& r = on.AddComponent<MeshRenderer>();
    r.model = model;
    r.color = colour;
    return r;
  };
  if (copies == 1) return shown(object);
  MeshRenderer* first = nullptr;
  for (int k = 0; k < copies; ++k) {
    GameObject& part =
        object.scene().CreateObject(object.name + "Part" + std::to_string(k), &object.transform());
    float share = 1.0f / static_cast<float>(copies);
    // Centres each copy in its slice of the parent's box, which runs from -0.5 to 0.5 along z: 4
    // copies sit at -0.375, -0.125, 0.125 and 0.375. The parent's scale turns these shares into
    // metres.
    part.transform().localPosition = {0, 0, -0.5f + (static_cast<float>(k) + 0.5f) * share};
    part.transform().localScale = {1, 1, share};
    MeshRenderer& r = shown(part);
    if (!first) first = &r;
  }
  return *first;
}

}  // namespace gb
