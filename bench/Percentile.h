// The frame-time percentiles the course and race benchmarks report.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gbbench {

/// The value below which `fraction` (0..1) of `values` lie, nearest rank; 0 for no values.
inline double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

}  // namespace gbbench
