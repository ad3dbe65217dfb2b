// Where sound goes: the mixer in the window, a silent recorder headless or without a sound
// device. Sources speak to it through the service locator; every play is also written in a log,
// so scenario scripts can check which voice cue or effect was heard.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gb {

/// One play of a clip, as the log keeps it.
struct PlayRecord {
  std::string_view clip;  ///< the backend's own copy of the name, kept for its lifetime
  float volume = 1;       ///< the source's volume times the one-shot scale, before the listener's
  bool loop = false;
  bool muted = false;
  double time = 0;  ///< the backend's clock (unscaled seconds) when it started
};

class AudioBackend {
 public:
  /// Clips are looked up by name as `<audioDir>/<name>.wav` (then `.ogg`).
  explicit AudioBackend(std::filesystem::path audioDir) : audioDir_(std::move(audioDir)) {}
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  /// Starts a voice of `clip`; returns its id, or 0 when the clip cannot be found or its file
  /// cannot be read (reported once per name or file, then silence, and not logged as played).
  /// A muted voice plays on silently, as a muted source does.
  int64_t Play(std::string_view clip, float volume, bool loop, bool muted);
  virtual void Stop(int64_t voice) = 0;
  virtual void SetVolume(int64_t voice, float volume) = 0;
  /// Plays the voice faster and higher (2: an octave up) or slower and lower; 1 is the clip as
  /// recorded. The engine loop follows the engine's revolutions through it.
  virtual void SetPitch(int64_t voice, float pitch) = 0;
  virtual bool IsPlaying(int64_t voice) const = 0;
  /// The listener's pause: every voice holds where it is, and new ones start held.
  virtual void SetPaused(bool paused) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  /// Real seconds since the last call; the recorder ends its voices by it.
  virtual void Advance(double /*seconds*/) {}
  /// A name for logs: "mixer" or "silent".
  virtual std::string_view kind() const = 0;

  /// How many recent plays the log keeps: a long session plays clips without end.
  static constexpr size_t kPlayLogSize = 256;
  /// The latest plays, oldest first (at most kPlayLogSize).
  const std::vector<PlayRecord>& played() const { return played_; }
  /// How many plays of `clip` were audible (not muted, volume above 0) since the log was
  /// cleared, however long ago.
  int PlayCount(std::string_view clip) const;
  void ClearLog() {
    played_.clear();
    for (auto& [name, clip] : clips_) clip.audible = 0;
  }
  /// The file a clip name stands for, empty when there is none (and an error was logged). The
  /// first time a name is asked for, the backend also reads the file (see Prepare): a source
  /// that asks when it loads plays it later without reading or allocating anything.
  const std::filesystem::path& Resolve(std::string_view clip);
  const std::filesystem::path& audioDir() const { return audioDir_; }

 protected:
  /// Starts the voice of a found clip file; returns its id, or 0 when the file does not decode
  /// (the backend reports that once per file).
  virtual int64_t Start(const std::filesystem::path& file, float volume, bool loop) = 0;
  /// Reads a found clip file ahead of its first Start (its length, its decoded samples).
  virtual void Prepare(const std::filesystem::path& /*file*/) {}
  virtual double Clock() const = 0;

 private:
  struct Clip {
    std::filesystem::path file;  ///< empty: no such file
    int audible = 0;             ///< audible plays since the log was cleared
  };
  /// The clip's entry with its name, made (and its file looked for) the first time.
  std::pair<const std::string, Clip>& Find(std::string_view clip);

  std::filesystem::path audioDir_;
  // One entry per clip name, and clip names come from the game's data: bounded. Looked up by
  // the name as it is, so a play builds no string.
  std::map<std::string, Clip, std::less<>> clips_;
  std::vector<PlayRecord> played_;
};

/// Length in seconds of a PCM WAV file from its header; 0 when it is not one.
double WavSeconds(const std::filesystem::path& file);
double WavSeconds(std::istream& in);

}  // namespace gb
