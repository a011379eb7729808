#pragma once
// The sound and music clips the build synthesises (BuildPaths::AudioDir): "sounds/<name>.wav" and
// "music/<name>.wav", 16-bit PCM. Decoding checks every size it reads; a file that is not a
// sound it can play gives none.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct PcmClip {
  int rate = 0;
  std::vector<float> samples;  // mono, -1..1
  float seconds() const { return rate > 0 ? static_cast<float>(samples.size()) / rate : 0; }
};

class AudioFiles {
 public:
  static std::filesystem::path Folder();
  static void SetFolder(const std::filesystem::path& folder);  // tests
  // The file of a clip by kind ("sounds" or "music") and a plain name; none for a name that
  // could leave the folder or a file that is missing.
  static std::optional<std::filesystem::path> Find(std::string_view kind, std::string_view name);
  // Mono at the given rate (0: the file's own), resampled linearly.
  static std::optional<PcmClip> Decode(const std::vector<unsigned char>& bytes, int rate = 0);
  static std::optional<PcmClip> Load(const std::filesystem::path& file, int rate = 0);
  // A file's length in seconds, as its decoded clip would have, read from its chunks' heads.
  static std::optional<float> Seconds(const std::filesystem::path& file);
};

}  // namespace platform
