#include "platform/audio/AudioBackend.h"

#include <cstring>
#include <fstream>

#include "platform/engine/Log.h"

namespace gb {

int64_t AudioBackend::Play(std::string_view clip, float volume, bool loop, bool muted) {
  auto& [name, found] = Find(clip);
  if (found.file.empty()) return 0;
  double startedAt = Clock();
  int64_t voice = Start(found.file, muted ? 0.0f : volume, loop);
  // A file that would not decode plays nothing, and the log says nothing was heard.
  if (!voice) return voice;
  // The log is made at its full length once; dropping the oldest moves the rest down, which
  // costs less than any allocation.
  if (played_.capacity() < kPlayLogSize) played_.reserve(kPlayLogSize);
  if (played_.size() == kPlayLogSize) played_.erase(played_.begin());
  played_.push_back({name, volume, loop, muted, startedAt});
  if (!muted && volume > 0) ++found.audible;
  return voice;
}

int AudioBackend::PlayCount(std::string_view clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? 0 : it->second.audible;
}

const std::filesystem::path& AudioBackend::Resolve(std::string_view clip) {
  return Find(clip).second.file;
}

std::pair<const std::string, AudioBackend::Clip>& AudioBackend::Find(std::string_view clip) {
  if (auto it = clips_.find(clip); it != clips_.end()) return *it;
  std::string name(clip);
  auto& named = *clips_.try_emplace(name).first;
  Clip& entry = named.second;
  for (const char* extension : {".wav", ".ogg"}) {
    std::filesystem::path candidate = audioDir_ / (name + extension);
    if (std::filesystem::is_regular_file(candidate)) {
      entry.file = candidate;
      break;
    }
  }
  // Asked once per name: a source that plays every frame must not flood the log.
  if (entry.file.empty())
    log::error("sound clip '" + name + "': no file " + (audioDir_ / (name + ".wav")).string() +
               " (or .ogg); it stays silent");
  else
    Prepare(entry.file);
  return named;
}

double WavSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return WavSeconds(in);
}

double WavSeconds(std::istream& in) {
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the size of the samples.
  for (;;) {
    char id[4];
    uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return 0;
      std::memcpy(&byteRate, fmt + 8, 4);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(id, "data", 4) == 0) {
      return byteRate ? static_cast<double>(size) / byteRate : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
}

}  // namespace gb
