/*
 * Reads a clip at a fractional position that persists between Fill calls, so consecutive buffers
 * join without a jump. The samples are viewed, not copied, and must outlive the resampler.
 */
#include "platform/audio/PitchResampler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace gb {

PitchResampler::PitchResampler(std::span<const int16_t> source, int channels, bool loop)
    : source_(source),
      channels_(channels),
      loop_(loop),
      frames_(channels > 0 ? source.size() / static_cast<size_t>(channels) : 0) {
  assert(channels > 0 && "A clip has at least one channel.");
}

void PitchResampler::Fill(std::span<int16_t> out, float pitch) {
  const size_t c = static_cast<size_t>(channels_);
  // The lower limit is above zero, so the position always moves forward.
  const double step = std::clamp(pitch, kMinPitch, kMaxPitch);
  const double length = static_cast<double>(frames_);
  for (size_t o = 0; o + c <= out.size(); o += c) {
    if (frames_ == 0 || (!loop_ && position_ >= length)) {
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(o), out.end(), int16_t{0});
      return;
    }
    size_t a = static_cast<size_t>(position_);
    // The frame after the last is the first again when the clip loops, so the seam is smooth.
    size_t b = a + 1 < frames_ ? a + 1 : (loop_ ? 0 : a);
    // Position 2.25 mixes 0.75 of frame 2 with 0.25 of frame 3.
    float t = static_cast<float>(position_ - static_cast<double>(a));
    for (size_t ch = 0; ch < c; ++ch) {
      float s = source_[a * c + ch] * (1 - t) + source_[b * c + ch] * t;
      out[o + ch] = static_cast<int16_t>(std::lround(s));
    }
    position_ += step;
    // One step can pass a very short loop more than once: with length 3, 6.5 wraps to 0.5.
    if (loop_ && position_ >= length) position_ = std::fmod(position_, length);
  }
}

}  // namespace gb
