// Finds a texture by the name scene data gives it: one made in code (ProceduralTextures), a
// render texture a camera draws into, or an image file in data/textures/ (".png" is added to a
// name without an extension). A file that is missing or cannot be decoded is reported once,
// naming the file, and shows as the magenta and black placeholder: the game keeps running.
// Works without a GPU, so a bad name in scene data is reported headless too.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/render/TextureData.h"

namespace gb {

class Engine;

class TextureLibrary {
 public:
  explicit TextureLibrary(std::filesystem::path textureDir) : dir_(std::move(textureDir)) {}

  /// The library of the engine's data folder (textures/ inside it), made on first use.
  static TextureLibrary& Of(const Engine& engine);

  /// The pixels of `name`, decoded once and kept; the placeholder when it cannot be had. A
  /// render texture has no pixels here (the GPU draws them): it gives an empty texture.
  const TextureData& Get(const std::string& name);
  /// The pixels of `name` for reading on the CPU, or null with the reason in `failure` when the
  /// texture cannot be read: a file missing or undecodable, or a render texture.
  const TextureData* Readable(const std::string& name, std::string& failure);
  /// Whether `name` can be had, without decoding a file; reports a bad name once, saying who
  /// asked for it (`user`, such as "MeshRenderer on Ground").
  bool Check(const std::string& name, const std::string& user);

  /// Keeps `texture` under `name`: pixels the game made from its data (a terrain's ground map).
  void Provide(const std::string& name, TextureData texture);
  /// The same, with the pixels made by `make` the first time something asks for them: a headless
  /// run that draws nothing never pays for painting them.
  void Provide(const std::string& name, std::function<TextureData()> make);
  /// Forgets the pixels given by Provide whose names `shown` does not hold (a finished course's
  /// ground map); returns the names forgotten. Files and textures made in code stay.
  std::vector<std::string> KeepProvided(const std::set<std::string, std::less<>>& shown);
  /// Makes `name` a render texture of the given size (a camera's target).
  void DeclareRenderTexture(const std::string& name, int width, int height);
  bool IsRenderTexture(const std::string& name) const { return renderTextures_.contains(name); }
  /// Widest or tallest image a texture file may hold, in pixels.
  static constexpr int kMaxSide = 8192;
  /// Decodes image file bytes (PNG) into RGBA; empty on failure, with the reason in `reason`.
  static TextureData Decode(const std::vector<uint8_t>& bytes, std::string& reason);

  /// The file a name stands for (whether or not it exists).
  std::filesystem::path FileFor(const std::string& name) const;

 private:
  void ReportOnce(const std::string& name, const std::string& message);

  std::filesystem::path dir_;
  std::map<std::string, TextureData> loaded_;
  std::map<std::string, std::function<TextureData()>> makers_;  // provided, not yet made
  std::map<std::string, std::pair<int, int>> renderTextures_;
  std::set<std::string> reported_;
  std::set<std::string> provided_;
  std::map<std::string, std::string> unreadable_;  // name -> why its placeholder stands in
};

}  // namespace gb
