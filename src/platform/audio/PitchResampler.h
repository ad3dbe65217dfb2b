// Plays interleaved 16-bit samples faster or slower: the engine loop rises in pitch with the
// engine's revolutions. The mixer has no pitch of its own, so a channel effect reads the clip
// through this at its own position instead of the mixer's.
#pragma once

#include <cstdint>
#include <span>

namespace gb {

class PitchResampler {
 public:
  /// `source` is the whole clip: frames of `channels` samples each.
  PitchResampler(std::span<const int16_t> source, int channels, bool loop);

  /// Fills `out` (whole frames) from the current position, moving on `pitch` source frames per
  /// frame written (2 an octave up), with linear interpolation between neighbouring frames. A
  /// clip that does not loop gives silence past its end.
  void Fill(std::span<int16_t> out, float pitch);
  /// Where the next frame is read, in source frames.
  double position() const { return position_; }

  static constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

 private:
  std::span<const int16_t> source_;
  int channels_;
  bool loop_;
  size_t frames_;
  double position_ = 0;
};

}  // namespace gb
