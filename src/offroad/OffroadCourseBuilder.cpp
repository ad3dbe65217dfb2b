/*
 * Turns a parsed course and its sampled terrain into scene objects under one root. The small
 * helpers at the top build on one another, from a bare child to one with a mesh and then one with
 * a collider, and the build functions are made from them. Positions are local to the root and use
 * the course's own coordinates; object heights left out of the course come from the terrain. The
 * props are built last because the closing step merges what was added to the root after a
 * remembered index.
 */
#include "offroad/OffroadCourseBuilder.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ambience/LightBlink.h"
#include "ambience/WaterEffect.h"
#include "offroad/CompleteOffroad.h"
#include "offroad/CourseTerrain.h"
#include "offroad/FailedWater.h"
#include "offroad/GroundChunks.h"
#include "offroad/TriggerToFail.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PropLooks.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TextureLibrary.h"

namespace gb {
namespace {

constexpr float kRadToDeg = 57.29578f;
/// Pixels of the ground picture along each side: about 0.4 m each on a 200 m course.
constexpr int kGroundPixels = 512;
/// Shown ground cells per side of a chunk: 32 m, so a view skips most of a course's ground.
constexpr int kChunkCells = 8;
/// The plain ground round a course reaches this far from the scene's origin, this low.
constexpr float kFarGroundReach = 500;
constexpr float kFarGroundHeight = -7;
/// How far under the water's surface the fail volume begins: a ford shallower than this is
/// driven through.
constexpr float kWaterFailDepth = 0.6f;

const Color kWood{0.50f, 0.34f, 0.20f, 1};
const Color kDarkWood{0.36f, 0.24f, 0.14f, 1};
const Color kRockColor{0.47f, 0.46f, 0.44f, 1};
const Color kLeaves{0.20f, 0.42f, 0.16f, 1};
const Color kWater{0.14f, 0.34f, 0.58f, 0.92f};
const Color kFarGround{0.36f, 0.50f, 0.20f, 1};
const Color kBeacon{1.0f, 0.55f, 0.1f, 1};
/// Props standing in one square this wide (metres) are drawn together.
constexpr float kPropSquare = 64;

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name, Vector3 at,
                  Quaternion rotation = {}) {
  GameObject& o = scene.CreateObject(name, &parent.transform());
  o.transform().localPosition = at;
  o.transform().localRotation = rotation;
  return o;
}

// The size goes into the transform's scale, which anything hung below would inherit. Parts that
// belong together therefore hang from an unscaled parent, as the deck and kerbs of a bridge do.
GameObject& Shown(Scene& scene, GameObject& parent, const std::string& name, Vector3 at,
                  Vector3 size, Color color, const char* mesh = "box", Quaternion rotation = {}) {
  GameObject& o = Child(scene, parent, name, at, rotation);
  o.transform().localScale = size;
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
  return o;
}

GameObject& Solid(Scene& scene, GameObject& parent, const std::string& name, Vector3 at,
                  Vector3 size, Color color, const char* mesh = "box", Quaternion rotation = {}) {
  GameObject& o = Shown(scene, parent, name, at, size, color, mesh, rotation);
  o.AddComponent<BoxCollider>();
  return o;
}

// `Volume` is the component that reacts to an entry. The size is set on the collider and the
// object stays unscaled; `yaw` is relative to the parent, so a trigger under an already turned
// object passes 0.
template <class Volume>
GameObject& Trigger(Scene& scene, GameObject& parent, const std::string& name, Vector3 centre,
                    Vector3 size, float yaw) {
  GameObject& o = Child(scene, parent, name, centre, Quaternion::Euler(0, yaw, 0));
  auto& box = o.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  o.AddComponent<Volume>();
  return o;
}

/// A blinking lamp: an emissive head, its light and flare, and the LightBlink that drives them.
void Beacon(Scene& scene, GameObject& parent, const std::string& name, Vector3 at) {
  GameObject& lamp = Shown(scene, parent, name, at, {0.35f, 0.35f, 0.35f}, kBeacon, "cylinder");
  lamp.GetComponent<MeshRenderer>()->emission = Color{0.9f, 0.45f, 0.05f, 1};
  auto& light = lamp.AddComponent<Light>();
  light.type = LightType::Point;
  light.color = kBeacon;
  light.intensity = 1.5f;
  light.range = 10;
  auto& flare = lamp.AddComponent<LensFlare>();
  flare.color = Color{1, 0.6f, 0.15f, 0.9f};
  flare.size = 6;
  auto& blink = lamp.AddComponent<LightBlink>();
  blink.light = &light;
  blink.flare = &flare;
}

// Level 3 with "Ground" gives offroad03Ground. The level number keeps the names of two courses
// apart where meshes and textures are registered by name. Text beyond 47 characters is cut off, so
// `what` has to stay short.
std::string Numbered(const char* what, int level) {
  char name[48];
  std::snprintf(name, sizeof name, "offroad%02d%s", level, what);
  return name;
}

/// The shown ground: every other sample of the driven one. A software rasteriser pays per
/// triangle, and the shapes of the courses are wider than two cells; the picture still carries
/// every sample's surface.
MeshData ShownGround(const CourseTerrain& terrain, const OffroadCourse& course) {
  // With 101 samples along a side, 51 are kept: 0, 2 and so on up to 100, so the last one lies on
  // the ground's edge. BuildGround repeats this sum for CutGround, and the two must agree.
  int columns = (terrain.columns() + 1) / 2, rows = (terrain.rows() + 1) / 2;
  std::vector<float> heights;
  heights.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      int si = std::min(2 * i, terrain.columns() - 1), sj = std::min(2 * j, terrain.rows() - 1);
      heights.push_back(
          terrain.heights()[static_cast<size_t>(sj) * static_cast<size_t>(terrain.columns()) +
                            static_cast<size_t>(si)]);
    }
  float sizeX = course.cell * 2 * static_cast<float>(columns - 1),
        sizeZ = course.cell * 2 * static_cast<float>(rows - 1);
  return MeshData::Ground(heights, columns, rows, sizeX, sizeZ);
}

void BuildGround(Scene& scene, GameObject& root, const OffroadCourse& course,
                 const std::shared_ptr<const CourseTerrain>& terrainShared, int level) {
  const CourseTerrain& terrain = *terrainShared;
  // terrainOrigin is a Vector2, so its y holds the z coordinate. The ground object stands at that
  // corner, not at the middle of the course.
  GameObject& ground =
      Child(scene, root, "Terrain", {course.terrainOrigin.x, 0, course.terrainOrigin.y});
  auto& collider = ground.AddComponent<TerrainCollider>();
  collider.samplesX = terrain.columns();
  collider.samplesZ = terrain.rows();
  collider.size = {course.terrainSize.x, 1, course.terrainSize.y};
  // The collider takes the full set of samples while the shown mesh has about half as many a side,
  // so wheels may feel a small shape that the mesh smooths over.
  collider.heights = terrain.heights();
  collider.grip = terrain.grips();
  collider.friction = CourseTerrain::Grip(CourseTerrain::Surface::Grass);
  // One name serves as the texture's key and as the prefix of the chunk meshes. The painter holds
  // its own shared pointer, which keeps the terrain alive after the build for when the picture is
  // wanted.
  std::string name = Numbered("Ground", level);
  // Painted when first drawn: a headless run never shows the ground.
  TextureLibrary::Of(scene.engine())
      .Provide(name, std::function<TextureData()>(
                         [painted = terrainShared] { return painted->Paint(kGroundPixels); }));
  int columns = (terrain.columns() + 1) / 2, rows = (terrain.rows() + 1) / 2;
  std::vector<GroundChunk> chunks =
      CutGround(ShownGround(terrain, course), columns, rows, kChunkCells);
  for (size_t k = 0; k < chunks.size(); ++k) {
    std::string mesh = name + "/" + std::to_string(k);
    GameObject& look = Child(scene, ground, "TerrainLook" + std::to_string(k), chunks[k].centre);
    MeshCatalogue::Provide(mesh, std::move(chunks[k].mesh));
    auto& r = look.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.texture = name;
    r.color = Color{1, 1, 1, 1};
    r.castShadows = false;
  }
}

/// The plain ground out to the horizon round the course: four strips that leave the course's
/// own ground uncovered, so no pixel of it is drawn twice.
void BuildFarGround(Scene& scene, GameObject& root, const OffroadCourse& course) {
  float x0 = course.terrainOrigin.x, z0 = course.terrainOrigin.y;
  float x1 = x0 + course.terrainSize.x, z1 = z0 + course.terrainSize.y;
  float r = kFarGroundReach;
  struct Strip {
    float left, right, near, far;
  };
  // For a course from x -100 to 100 and z -20 to 180, the first two strips cover x -500 to -100
  // and 100 to 500 over the full depth. The last two fill the x range between them, z -500 to -20
  // and 180 to 500, so the corners are not covered twice.
  const Strip strips[] = {{-r, x0, -r, r}, {x1, r, -r, r}, {x0, x1, -r, z0}, {x0, x1, z1, r}};
  int k = 0;
  for (const Strip& s : strips) {
    if (s.right <= s.left || s.far <= s.near) continue;
    GameObject& o = Shown(scene, root, "FarGround" + std::to_string(k++),
                          {(s.left + s.right) / 2, kFarGroundHeight, (s.near + s.far) / 2},
                          {s.right - s.left, 1, s.far - s.near}, kFarGround, "plane");
    o.GetComponent<MeshRenderer>()->castShadows = false;
  }
}

void BuildFinish(Scene& scene, GameObject& root, const OffroadCourse& course,
                 const CourseTerrain& terrain, int level) {
  Vector3 at = course.finishPosition;
  at.y = terrain.HeightAt(at.x, at.z);
  GameObject& gate =
      Child(scene, root, "FinishGate", at, Quaternion::Euler(0, course.finishYaw, 0));
  float half = course.finishWidth * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    Solid(scene, gate, side < 0 ? "PostLeft" : "PostRight", {side * half, 2.5f, 0}, {0.5f, 5, 0.5f},
          Color{0.9f, 0.9f, 0.92f, 1});
    Beacon(scene, gate, side < 0 ? "BeaconLeft" : "BeaconRight", {side * half, 5.25f, 0});
  }
  // The banner: red and white blocks across the top, one mesh per colour.
  int blocks = std::max(4, static_cast<int>(course.finishWidth / 1.2f));
  // A 10 m gate gets int(8.33) = 8 blocks of 1.25 m, the first centred at -4.375. Dividing the
  // width afresh makes the row end exactly above the posts' centres; the minimum of 4 covers
  // narrow gates.
  float step = course.finishWidth / static_cast<float>(blocks);
  // The parts point at this mesh, so it has to outlive the call to StaticBatch::Show.
  const MeshData box = MeshData::Box();
  std::vector<BatchPart> banner;
  for (int k = 0; k < blocks; ++k) {
    BatchPart& block = banner.emplace_back();
    block.mesh = &box;
    block.look.color = k % 2 ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.85f, 0.12f, 0.1f, 1};
    block.position = {-half + step * (static_cast<float>(k) + 0.5f), 4.4f, 0};
    block.scale = {step, 0.8f, 0.15f};
  }
  StaticBatch::Show(scene, gate.transform(), Numbered("Banner", level) + "/", "Banner", banner);
  // The posts are 0.5 m thick and centred on the gate's ends, leaving the width less 0.5 m between
  // them; the volume is 0.1 m narrower still, so it stays off the posts. It reaches from the
  // gate's foot to 4 m, the banner's lower edge, and inherits the gate's turn.
  Trigger<CompleteOffroad>(scene, gate, "Finish", {0, 2, 0}, {course.finishWidth - 0.6f, 4, 3}, 0);
}

void BuildWater(Scene& scene, GameObject& root, const CourseWater& w, int k) {
  GameObject& surface =
      Shown(scene, root, "Water" + std::to_string(k), {w.position.x, w.level, w.position.z},
            {w.size.x, 1, w.size.y}, kWater, "plane", Quaternion::Euler(0, w.yaw, 0));
  auto& r = *surface.GetComponent<MeshRenderer>();
  r.texture = "water";
  r.textureScale = {w.size.x / 6, w.size.y / 6};
  r.castShadows = false;
  r.receiveShadows = false;
  surface.AddComponent<WaterEffect>();
  // With the level at 0 the volume is centred at -3.6 and is 6 m tall, so it spans -6.6 to -0.6.
  // The height comes from `level`, not from the position's y, and the volume takes the same yaw as
  // the surface so that the two outlines match.
  Trigger<FailedWater>(scene, root, "WaterVolume" + std::to_string(k),
                       {w.position.x, w.level - kWaterFailDepth - 3, w.position.z},
                       {w.size.x, 6, w.size.y}, w.yaw);
}

void BuildBoundary(Scene& scene, GameObject& root, const OffroadCourse& course, float low) {
  // Out of bounds: a wall of fail volumes just outside the ground on every side.
  Vector2 o = course.terrainOrigin, s = course.terrainSize;
  // The walls run from 20 m below the lowest ground to 40 m above it. With the ground's left edge
  // at x -100, the left wall is centred at -102 and spans -104 to -100, touching the ground
  // without covering it.
  float y = low + 10, h = 60, t = 4;
  Vector3 centres[4] = {{o.x - t / 2, y, o.y + s.y / 2},
                        {o.x + s.x + t / 2, y, o.y + s.y / 2},
                        {o.x + s.x / 2, y, o.y - t / 2},
                        {o.x + s.x / 2, y, o.y + s.y + t / 2}};
  // The two side walls are longer by t at both ends, which closes the corners that the other two
  // leave open.
  Vector3 sizes[4] = {{t, h, s.y + 2 * t}, {t, h, s.y + 2 * t}, {s.x, h, t}, {s.x, h, t}};
  for (int k = 0; k < 4; ++k)
    Trigger<TriggerToFail>(scene, root, "OutOfBounds" + std::to_string(k), centres[k], sizes[k], 0);
}

void BuildBridge(Scene& scene, GameObject& root, const CourseObject& o,
                 const CourseTerrain& terrain, int k, const PropLooks& looks) {
  Vector3 a = o.position, b = o.to;
  if (!o.hasHeight) a.y = terrain.HeightAt(a.x, a.z);
  if (!o.toHasHeight) b.y = terrain.HeightAt(b.x, b.z);
  float dx = b.x - a.x, dz = b.z - a.z, run = std::hypot(dx, dz);
  float length = std::hypot(run, b.y - a.y);
  // Yaw is measured from +z towards +x: dx 6 and dz 8 give a run of 10 and a yaw of about 36.9
  // degrees. The pitch is negated because a positive turn about x tips +z downward, while a rising
  // bridge needs it to go up.
  float yaw = std::atan2(dx, dz) * kRadToDeg, pitch = -std::atan2(b.y - a.y, run) * kRadToDeg;
  float thickness = o.size.y, width = o.size.x;
  Quaternion along = Quaternion::Euler(pitch, yaw, 0);
  // The deck's top meets the ground at both ends; half a metre more at each end rests on it.
  Vector3 mid = (a + b) * 0.5f + along * Vector3{0, -thickness * 0.5f, 0};
  GameObject& bridge = Child(scene, root, "Bridge" + std::to_string(k), mid, along);
  bool logs = o.style == "log";
  // Logs laid along the crossing, or planks across it (so its slope shows), as the deck's model.
  GameObject& deck = Child(scene, bridge, "Deck", {});
  deck.transform().localScale = {width, thickness, length + 1};
  looks[logs ? "logDeck" : "plankDeck"].Dress(deck, k, length + 1, logs ? kDarkWood : kWood);
  deck.AddComponent<BoxCollider>().friction = 0.8f;
  // Wide bridges get low kerbs; the narrow ones are the test.
  if (width >= 4)
    for (float side : {-1.0f, 1.0f})
      Solid(scene, bridge, side < 0 ? "KerbLeft" : "KerbRight",
            {side * (width / 2 - 0.12f), thickness / 2 + 0.15f, 0}, {0.24f, 0.3f, length + 1},
            kDarkWood);
  // The x sign flips with the end, so the two lamps stand at diagonally opposite corners, 0.4 m
  // outside the deck: for a width of 4, x is 2.4 at the start and -2.4 at the far end.
  for (float end : {-1.0f, 1.0f})
    Beacon(scene, bridge, end < 0 ? "BeaconStart" : "BeaconEnd",
           {-(width / 2 + 0.4f) * end, 1.4f, end * length / 2});
}

void BuildObject(Scene& scene, GameObject& root, const CourseObject& o,
                 const CourseTerrain& terrain, int k, const PropLooks& looks) {
  if (o.kind == "bridge") {
    BuildBridge(scene, root, o, terrain, k, looks);
    return;
  }
  Vector3 at = o.position;
  if (!o.hasHeight) at.y = terrain.HeightAt(at.x, at.z);
  Quaternion yaw = Quaternion::Euler(0, o.yaw, 0);
  std::string name = o.kind + std::to_string(k);
  Vector3 s = o.size;
  // The tilt comes from the list index: 0, 7 or 14 degrees one way and 0 or 5 the other, a pattern
  // that repeats after six. The collider tilts too, so moving an object within the list can change
  // how a rock is driven over.
  if (o.kind == "rock") {
    // Half sunk, so it sits in the ground rather than on it.
    GameObject& stone = Child(scene, root, name, at + Vector3{0, s.y * 0.3f, 0},
                              Quaternion::Euler(7.0f * static_cast<float>(k % 3), o.yaw,
                                                5.0f * static_cast<float>(k % 2)));
    stone.transform().localScale = s;
    looks["rock"].Dress(stone, k, s.z, kRockColor);
    stone.AddComponent<BoxCollider>();
  } else if (o.kind == "tree") {
    // The trunk's collider is 0.45 m thick and reaches from the foot to half the tree's height. No
    // collider is added here for the crown.
    GameObject& tree = Child(scene, root, name, at, yaw);
    GameObject& trunk = Child(scene, tree, "Trunk", {0, s.y * 0.25f, 0});
    trunk.transform().localScale = {0.45f, s.y * 0.5f, 0.45f};
    trunk.AddComponent<BoxCollider>();
    GameObject& look = Child(scene, tree, "Look", {0, s.y * 0.5f, 0});
    look.transform().localScale = s;
    looks["tree"].Dress(look, k, s.z, kLeaves);
  } else if (o.kind == "fence") {
    // The collider sits on the unscaled fence object with its size in metres, raised by half the
    // height so that its foot is at `at`. The scale is confined to the look.
    GameObject& fence = Child(scene, root, name, at, yaw);
    auto& wall = fence.AddComponent<BoxCollider>();
    wall.size = {s.x, s.y, s.z};
    wall.center = {0, s.y / 2, 0};
    GameObject& look = Child(scene, fence, "Look", {0, s.y / 2, 0});
    look.transform().localScale = s;
    looks["fence"].Dress(look, k, s.z, kWood);
  } else if (o.kind == "beacon") {
    GameObject& pole = Child(scene, root, name, at, yaw);
    Shown(scene, pole, "Pole", {0, s.y / 2, 0}, {s.x, s.y, s.z}, Color{0.9f, 0.9f, 0.9f, 1},
          "cylinder");
    Beacon(scene, pole, "Lamp", {0, s.y + 0.2f, 0});
  } else {  // sign
    // This branch takes whatever kind was not matched above, so a new kind needs its own branch
    // before it.
    GameObject& sign = Child(scene, root, name, at, yaw);
    Shown(scene, sign, "Post", {0, s.y * 0.4f, 0}, {0.1f, s.y * 0.8f, 0.1f}, kDarkWood);
    Shown(scene, sign, "Board", {0, s.y * 0.8f, 0}, {s.x, s.x * 0.6f, s.z},
          Color{0.95f, 0.75f, 0.1f, 1});
  }
}

}  // namespace

float BuildOffroadCourse(Scene& scene, GameObject& root, const OffroadCourse& course,
                         std::shared_ptr<const CourseTerrain> shared, int level) {
  const CourseTerrain& terrain = *shared;
  BuildGround(scene, root, course, shared, level);
  BuildFarGround(scene, root, course);
  BuildFinish(scene, root, course, terrain, level);
  for (size_t k = 0; k < course.water.size(); ++k)
    BuildWater(scene, root, course.water[k], static_cast<int>(k));
  for (size_t k = 0; k < course.fail.size(); ++k) {
    const CourseVolume& v = course.fail[k];
    Trigger<TriggerToFail>(scene, root, "Drop" + std::to_string(k), v.position, v.size, v.yaw);
  }
  // The terrain must have at least one sample, since the result of min_element is read straight
  // away.
  float low = *std::min_element(terrain.heights().begin(), terrain.heights().end());
  BuildBoundary(scene, root, course, low);
  PropLooks looks = PropLooks::Load(PropLooks::FileIn(scene.engine().dataDir()), "offroad",
                                    {"rock", "tree", "fence", "logDeck", "plankDeck"});
  // What is added directly under the root from here to the merge counts as a prop. Ground, gate,
  // water and fail volumes come before this index and so stay out of the merge; an object that
  // moves would have to be created earlier as well.
  size_t firstProp = root.transform().children().size();
  for (size_t k = 0; k < course.objects.size(); ++k)
    BuildObject(scene, root, course.objects[k], terrain, static_cast<int>(k), looks);
  // The props never move or change: a draw per look for each square of them, instead of one
  // per piece of every tree, rock and fence.
  std::vector<GameObject*> props;
  for (size_t k = firstProp; k < root.transform().children().size(); ++k)
    props.push_back(&root.transform().children()[k]->gameObject());
  StaticBatch::MergeBySquare(scene, root, props, kPropSquare, Numbered("Props", level) + "/");
  return terrain.HeightAt(course.startPosition.x, course.startPosition.z);
}

}  // namespace gb
