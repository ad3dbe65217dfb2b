// How the parking lot is dressed round each course (data/parking_dressing.json): the clear
// margin round the course, the kerb and the lamp posts along its outline, a band of trees and a
// band of buildings beyond, and where the street behind the lot may run. Distances of the rows
// are metres out from the footprint's outline (see CourseFootprint).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gb {

struct DressingBand {
  std::vector<std::string> models;  ///< drawn in turn at random
  float near = 0, far = 0;          ///< metres beyond the outline
  float spacing = 1;                ///< metres along the outline between neighbours
  float minScale = 1, maxScale = 1;
};

struct DressingTuning {
  float margin = 4;             ///< clear ground round everything the course needs, m
  float showcaseClearance = 2;  ///< kept clear beyond the showcase camera's circle, m
  /// Metres round the start kept clear for the chase camera's eye (it sits some 6 m behind and
  /// 2.2 m above the vehicle, and swings round it as it turns away).
  float chaseCameraReach = 8;
  std::string kerbModel;
  float kerbOffset = 0.3f;  ///< the kerb's line beyond the outline, m
  float kerbSegment = 3;    ///< length of one straight piece of kerb, m
  std::string lampModel;
  float lampOffset = 2;  ///< the posts' line beyond the outline, m
  float lampSpacing = 16;
  DressingBand trees, buildings;
  /// The street north of the lot: its authored centre line and size; it moves north when a
  /// course would come within `gap` metres of it.
  float roadZ = 94, roadHalfWidth = 5.6f, roadHalfLength = 65, roadGap = 16;
};

/// Reads and checks the tuning; a fault throws DataError naming the file and the field.
DressingTuning ParseDressingTuning(const std::string& text, const std::string& file);
DressingTuning LoadDressingTuning(const std::filesystem::path& file);

}  // namespace gb
