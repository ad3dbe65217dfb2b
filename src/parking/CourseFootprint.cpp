#include "parking/CourseFootprint.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace gb {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// Points on the showcase circle: enough that the polygon round them stays close to the circle.
constexpr int kCircleSides = 16;

Vector3 Flat(Vector3 p) { return {p.x, 0, p.z}; }

// Positive when a, b, c turn counter-clockwise seen from above (x right, z up the page).
float Turn(Vector3 a, Vector3 b, Vector3 c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<Vector3> ConvexHull(std::vector<Vector3> points) {
  for (Vector3& p : points) p = Flat(p);
  std::sort(points.begin(), points.end(),
            [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vector3> hull(points.size() * 2);
  size_t k = 0;
  for (const Vector3& p : points) {
    while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float length2 = Vector3::Dot(ab, ab);
  float t = length2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return Vector3::Distance(p, a + ab * t);
}

// The corners of a w × l rectangle centred on `centre`, its length along `yaw`.
void AddRectangle(std::vector<Vector3>& points, Vector3 centre, float yaw, float w, float l) {
  Quaternion turn = Quaternion::Euler(0, yaw, 0);
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) points.push_back(centre + turn * Vector3{sx * w, 0, sz * l});
}

}  // namespace

CourseFootprint::CourseFootprint(const std::vector<Vector3>& points, float margin)
    : hull_(ConvexHull(points)), margin_(margin) {
  assert(!hull_.empty() && "a footprint is made round at least one point");
  size_t n = hull_.size();
  for (size_t i = 0; i < n; ++i) {
    Vector3 d = hull_[(i + 1) % n] - hull_[i];
    float length = d.magnitude();
    edges_.push_back(length);
    normals_.push_back(length > 0 ? Vector3{d.z / length, 0, -d.x / length} : Vector3{1, 0, 0});
  }
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = normals_[i], b = normals_[(i + 1) % n];
    float turn = std::atan2(a.x * b.z - a.z * b.x, Vector3::Dot(a, b));
    // A lone point turns all the way round; a segment turns half way at each end.
    turns_.push_back(n == 1 ? kTau : turn <= 0 ? turn + kTau : turn);
  }
}

CourseFootprint CourseFootprint::Of(const ParkingCourse& course, float margin, float showcaseReach,
                                    float chaseReach) {
  std::vector<Vector3> points{course.startPosition};
  // The chase camera starts a few metres behind the vehicle and swings round it as it turns
  // away: a lamp post there stood between the eye and the car, a black bar across the screen.
  for (int k = 0; k < kCircleSides; ++k) {
    float a = kTau * static_cast<float>(k) / kCircleSides;
    points.push_back(course.startPosition +
                     Vector3{std::cos(a) * chaseReach, 0, std::sin(a) * chaseReach});
  }
  AddRectangle(points, course.bayPosition, course.bayYaw, course.baySize.x, course.baySize.z);
  for (const CoursePiece& piece : course.pieces)
    AddRectangle(points, piece.position, piece.yaw, piece.size.x, piece.size.z);
  for (const SolutionPoint& point : course.solution) points.push_back(point.position);
  // The polygon's sides touch the circle, so the whole circle is inside it.
  float corner = showcaseReach / std::cos(kTau / (2 * kCircleSides));
  for (int k = 0; k < kCircleSides; ++k) {
    float a = kTau * static_cast<float>(k) / kCircleSides;
    points.push_back(course.bayPosition + Vector3{std::cos(a) * corner, 0, std::sin(a) * corner});
  }
  return CourseFootprint(points, margin);
}

float CourseFootprint::Distance(Vector3 p) const {
  p = Flat(p);
  size_t n = hull_.size();
  float nearest = Vector3::Distance(p, hull_[0]);
  bool inside = n >= 3;
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = hull_[i], b = hull_[(i + 1) % n];
    nearest = std::min(nearest, SegmentDistance(p, a, b));
    inside = inside && Turn(a, b, p) >= 0;
  }
  return (inside ? -nearest : nearest) - margin_;
}

float CourseFootprint::Perimeter(float beyond) const {
  float total = 0, turned = 0;
  for (size_t i = 0; i < hull_.size(); ++i) {
    total += edges_[i];
    turned += turns_[i];
  }
  return total + turned * (margin_ + beyond);
}

CourseFootprint::OutlinePoint CourseFootprint::At(float s, float beyond) const {
  float r = margin_ + beyond, perimeter = Perimeter(beyond);
  if (perimeter <= 0) return {hull_[0], normals_[0]};
  s = std::fmod(s, perimeter);
  if (s < 0) s += perimeter;
  size_t n = hull_.size();
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = hull_[i], b = hull_[(i + 1) % n], normal = normals_[i];
    if (s < edges_[i]) return {a + (b - a) * (s / edges_[i]) + normal * r, normal};
    s -= edges_[i];
    float arc = turns_[i] * r;
    if (s < arc || i + 1 == n) {
      float angle = std::atan2(normal.z, normal.x) + (arc > 0 ? std::min(s, arc) / r : 0.0f);
      Vector3 out{std::cos(angle), 0, std::sin(angle)};
      return {b + out * r, out};
    }
    s -= arc;
  }
  return {hull_[0] + normals_[0] * r, normals_[0]};
}

float CourseFootprint::North() const {
  float north = hull_[0].z;
  for (const Vector3& p : hull_) north = std::max(north, p.z);
  return north + margin_;
}

}  // namespace gb
