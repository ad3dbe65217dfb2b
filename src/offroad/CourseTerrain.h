// The ground of an offroad course worked out from its level file: the height and the surface of
// every sample, the grip each surface gives the tyres, and the picture laid over the ground
// (grass, dirt, mud and rock blended by surface, slope and height).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "offroad/OffroadCourse.h"
#include "platform/render/TextureData.h"

namespace gb {

class CourseTerrain {
 public:
  enum class Surface : uint8_t { Grass, Dirt, Mud, Rock, Asphalt };
  /// Tyre grip μ of each surface: asphalt holds best, mud least.
  static float Grip(Surface s);
  static Surface SurfaceNamed(std::string_view name);

  explicit CourseTerrain(const OffroadCourse& course);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// Heights in metres, row by row along z (the TerrainCollider's layout).
  const std::vector<float>& heights() const { return heights_; }
  /// Grip per sample, the same layout.
  std::vector<float> grips() const;
  Surface SurfaceAt(float x, float z) const;
  /// The ground's height under (x, z) in course coordinates, between the samples as the
  /// collider's triangles give it.
  float HeightAt(float x, float z) const;
  /// The shape's height before sampling (what the samples are taken of).
  float ShapeHeight(float x, float z) const;
  /// The ground picture, `pixels` square, spread over the whole ground.
  TextureData Paint(int pixels) const;

 private:
  float Sample(int i, int j) const {
    return heights_[static_cast<size_t>(j) * static_cast<size_t>(columns_) +
                    static_cast<size_t>(i)];
  }
  Surface PatchSurface(float x, float z) const;

  OffroadCourse course_;
  int columns_ = 2, rows_ = 2;
  std::vector<float> heights_;
  std::vector<Surface> surfaces_;
};

}  // namespace gb
