#include "racing/RaceRules.h"

#include <cmath>
#include <cstdio>

namespace gb {

std::string RaceClockText(double seconds) {
  // Whole hundredths first, so 59.996 s reads 1:00.00 rather than 0:60.00.
  long long hundredths = seconds > 0 ? std::llround(std::floor(seconds * 100)) : 0;
  long long minutes = hundredths / 6000;
  long long rest = hundredths % 6000;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", minutes, rest / 100, rest % 100);
  return text;
}

}  // namespace gb
