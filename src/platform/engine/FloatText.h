// The default text form of a single-precision number: up to seven significant digits, trailing
// zeros dropped, exponent form only for very large or very small values ("55.55556", "100",
// "1E+07", "1E-05"). Labels such as the loading percentage show numbers this way.
#pragma once

#include <string>

namespace gb {

std::string FloatText(float value);

}  // namespace gb
