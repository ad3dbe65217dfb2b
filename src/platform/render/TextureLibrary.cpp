#include "platform/render/TextureLibrary.h"

#include <stb_image.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ProceduralTextures.h"

namespace gb {

TextureLibrary& TextureLibrary::Of(const Engine& engine) {
  // One per data folder: textures depend on nothing else, and engines of the same game share
  // what was decoded.
  static std::map<std::filesystem::path, std::unique_ptr<TextureLibrary>> libraries;
  auto& library = libraries[engine.dataDir()];
  if (!library) library = std::make_unique<TextureLibrary>(engine.dataDir() / "textures");
  return *library;
}

std::filesystem::path TextureLibrary::FileFor(const std::string& name) const {
  std::filesystem::path file = dir_ / name;
  if (!file.has_extension()) file += ".png";
  return file;
}

void TextureLibrary::ReportOnce(const std::string& name, const std::string& message) {
  if (reported_.insert(name).second) log::error(message);
}

const TextureData& TextureLibrary::Get(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  if (renderTextures_.contains(name)) return loaded_[name];  // empty: the GPU fills it
  TextureData texture = ProceduralTextures::Make(name);
  if (texture.empty()) {
    std::filesystem::path file = FileFor(name);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels) {
      texture = TextureData(width, height);
      texture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
      stbi_image_free(pixels);
    } else {
      ReportOnce(name, "texture '" + name + "': " + file.string() +
                           (std::filesystem::exists(file)
                                ? " cannot be decoded (" + std::string(stbi_failure_reason()) + ")"
                                : " does not exist") +
                           "; showing a magenta and black placeholder");
      texture = ProceduralTextures::Placeholder();
    }
  }
  return loaded_[name] = std::move(texture);
}

bool TextureLibrary::Check(const std::string& name, const std::string& user) {
  if (name.empty() || ProceduralTextures::IsKnownName(name) || renderTextures_.contains(name))
    return true;
  std::filesystem::path file = FileFor(name);
  if (std::filesystem::is_regular_file(file)) return true;
  ReportOnce(name, user + ": texture '" + name + "' is neither made in code nor a file (" +
                       file.string() +
                       " does not exist); it shows as a magenta and black placeholder");
  return false;
}

void TextureLibrary::DeclareRenderTexture(const std::string& name, int width, int height) {
  renderTextures_[name] = {width, height};
  loaded_.erase(name);
}

}  // namespace gb
