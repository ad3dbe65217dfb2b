#include "platform/engine/FloatText.h"

#include <cmath>
#include <cstdio>

namespace gb {

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";  // also for negative zero, which shows as plain 0
  // %G with precision 7 matches the form exactly: fixed notation while the decimal exponent lies
  // in [-5, 7), shortest digits without trailing zeros, and a signed two-digit exponent otherwise.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return buffer;
}

}  // namespace gb
