// Builds an offroad course under its level's course object: the ground (collider with its grip
// map, and the shown mesh with its painted picture), the finish gate with its beacons, water with
// the fail volume under it, fall-off and out-of-bounds volumes, props and bridges.
#pragma once

#include <memory>

#include "offroad/OffroadCourse.h"

namespace gb {

class CourseTerrain;
class GameObject;
class Scene;

/// The names of the built parts: the ground "Terrain", the gate "FinishGate" with its volume
/// "Finish", each pond "Water<k>" over "WaterVolume<k>", each fall-off volume "Drop<k>", the
/// bridges "Bridge<k>". `terrain` is the course's ground, kept for painting its picture when
/// something first draws it. Returns the ground's height under the start.
float BuildOffroadCourse(Scene& scene, GameObject& root, const OffroadCourse& course,
                         std::shared_ptr<const CourseTerrain> terrain, int level);

}  // namespace gb
