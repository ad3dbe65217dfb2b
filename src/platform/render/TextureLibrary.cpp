/*
 * Resolves a texture name to pixels and caches the answer in `loaded_`, which Get consults before
 * anything else. After it come declared render textures, makers waiting to run, textures made in
 * code and last the files, so a name made in code hides a file of the same name. Since the cache
 * wins, giving a name a new maker or making it a render texture has to erase its cached entry.
 * Failed files are cached too, as placeholders, with the reason kept in `unreadable_` for
 * Readable.
 */
#include "platform/render/TextureLibrary.h"

#include <stb_image.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ProceduralTextures.h"

namespace gb {
namespace {

// For some damaged files the decoder's reason is null or empty.
std::string DecoderReason() {
  // Never empty, since Get takes an empty reason to mean that the file does not exist.
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : "damaged image data, no reason given";
}

}  // namespace

TextureLibrary& TextureLibrary::Of(const Engine& engine) {
  // One per data folder: textures depend on nothing else, and engines of the same game share
  // what was decoded.
  static std::map<std::filesystem::path, std::unique_ptr<TextureLibrary>> libraries;
  // The path is compared as written, so `data` and `./data` would get a library each.
  auto& library = libraries[engine.dataDir()];
  if (!library) library = std::make_unique<TextureLibrary>(engine.dataDir() / "textures");
  return *library;
}

std::filesystem::path TextureLibrary::FileFor(const std::string& name) const {
  std::filesystem::path file = dir_ / name;
  // `ground` becomes `ground.png`, but `wall.v2` counts as having an extension and stays as it is.
  if (!file.has_extension()) file += ".png";
  return file;
}

// Keyed by name alone: once Check has reported a name, Get's later message about it is not logged.
void TextureLibrary::ReportOnce(const std::string& name, const std::string& message) {
  if (reported_.insert(name).second) log::error(message);
}

// The reference stays valid while other names are added, as map entries do not move; it dies when
// this name's entry is erased.
const TextureData& TextureLibrary::Get(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  if (renderTextures_.contains(name)) return loaded_[name];  // empty: the GPU fills it
  if (auto maker = makers_.find(name); maker != makers_.end()) {
    // Taken out of the map before it runs, so it runs at most once and may itself call Provide
    // without upsetting this lookup.
    std::function<TextureData()> make = std::move(maker->second);
    makers_.erase(maker);
    return loaded_[name] = make();
  }
  TextureData texture = ProceduralTextures::Make(name);
  if (texture.empty()) {
    std::filesystem::path file = FileFor(name);
    std::string reason;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
      std::ifstream in(file, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
      texture = Decode(bytes, reason);
    }
    if (texture.empty()) {
      std::string why =
          "texture '" + name + "': " + file.string() +
          (reason.empty() ? " does not exist" : " cannot be decoded as a PNG (" + reason + ")");
      ReportOnce(name, why + "; showing a magenta and black placeholder");
      unreadable_[name] = why;
      texture = ProceduralTextures::Placeholder();
    }
  }
  return loaded_[name] = std::move(texture);
}

TextureData TextureLibrary::Decode(const std::vector<uint8_t>& bytes, std::string& reason) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    reason = bytes.empty() ? "the file is empty" : "the file is too large";
    return {};
  }
  auto size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Read the header first: a damaged one may claim a size that would take gigabytes to decode.
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
    reason = DecoderReason();
    return {};
  }
  // At the limit the decoded pixels take 8192 x 8192 x 4 bytes, 256 MiB.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    reason = "it claims " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels; a texture is at most " + std::to_string(kMaxSide) + " on a side";
    return {};
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
  if (!pixels) {
    reason = DecoderReason();
    return {};
  }
  TextureData texture(width, height);
  texture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return texture;
}

const TextureData* TextureLibrary::Readable(const std::string& name, std::string& failure) {
  if (renderTextures_.contains(name)) {
    failure = "texture '" + name +
              "' is a render texture: its pixels are drawn on the GPU and cannot be read";
    return nullptr;
  }
  // Get has to come first, because it is what fills `unreadable_`.
  const TextureData& pixels = Get(name);
  if (auto it = unreadable_.find(name); it != unreadable_.end()) {
    failure = it->second;
    return nullptr;
  }
  return &pixels;
}

// Only looks for the file, so a damaged one passes here and is reported when Get decodes it. An
// empty name passes as well, and a waiting maker is not run.
bool TextureLibrary::Check(const std::string& name, const std::string& user) {
  if (name.empty() || ProceduralTextures::IsKnownName(name) || renderTextures_.contains(name) ||
      loaded_.contains(name) || makers_.contains(name))
    return true;
  std::filesystem::path file = FileFor(name);
  if (std::filesystem::is_regular_file(file)) return true;
  ReportOnce(name, user + ": texture '" + name + "' is neither made in code nor a file (" +
                       file.string() +
                       " does not exist); it shows as a magenta and black placeholder");
  return false;
}

void TextureLibrary::Provide(const std::string& name, TextureData texture) {
  makers_.erase(name);
  loaded_[name] = std::move(texture);
  provided_.insert(name);
}

std::vector<std::string> TextureLibrary::KeepProvided(
    const std::set<std::string, std::less<>>& shown) {
  std::vector<std::string> forgotten;
  for (auto it = provided_.begin(); it != provided_.end();) {
    if (shown.contains(*it)) {
      ++it;
      continue;
    }
    loaded_.erase(*it);
    makers_.erase(*it);
    forgotten.push_back(*it);
    // The name is copied out above first, since erasing destroys it; the returned iterator is the
    // next name to look at.
    it = provided_.erase(it);
  }
  return forgotten;
}

void TextureLibrary::Provide(const std::string& name, std::function<TextureData()> make) {
  loaded_.erase(name);
  makers_[name] = std::move(make);
  provided_.insert(name);
}

void TextureLibrary::DeclareRenderTexture(const std::string& name, int width, int height) {
  renderTextures_[name] = {width, height};
  loaded_.erase(name);
  makers_.erase(name);
}

}  // namespace gb
