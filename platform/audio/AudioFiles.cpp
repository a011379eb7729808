#include "platform/audio/AudioFiles.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"

#ifndef SKYREND_AUDIO_DIR
#define SKYREND_AUDIO_DIR "audio"
#endif

namespace platform {
namespace {

std::filesystem::path& FolderStorage() {
  static std::filesystem::path folder = SKYREND_AUDIO_DIR;
  return folder;
}

uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path AudioFiles::Folder() { return FolderStorage(); }
void AudioFiles::SetFolder(const std::filesystem::path& folder) { FolderStorage() = folder; }

std::optional<std::filesystem::path> AudioFiles::Find(std::string_view kind,
                                                      std::string_view name) {
  if ((kind != "sounds" && kind != "music") || !PlainName(name)) return std::nullopt;
  std::filesystem::path file = Folder() / std::string(kind) / (std::string(name) + ".wav");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::optional<PcmClip> AudioFiles::Decode(const std::vector<unsigned char>& bytes, int rate) {
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  int channels = 0, fileRate = 0, bits = 0, format = 0;
  const unsigned char* data = nullptr;
  size_t dataBytes = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    const unsigned char* chunk = bytes.data() + at;
    size_t length = U32(chunk + 4);
    if (length > size - at - 8) length = size - at - 8;  // a short last chunk: what is there
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      fileRate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataBytes = length;
    }
    at += 8 + length + (length & 1);
  }
  if (format != 1 || bits != 16 || channels < 1 || channels > 8 || fileRate < 1000 ||
      fileRate > 384000 || data == nullptr) {
    return std::nullopt;
  }
  const size_t frames = dataBytes / (2u * static_cast<size_t>(channels));
  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      sum += static_cast<int16_t>(U16(data + (f * channels + c) * 2)) / 32768.0f;
    }
    mono[f] = sum / static_cast<float>(channels);
  }
  PcmClip clip;
  clip.rate = rate > 0 ? rate : fileRate;
  if (clip.rate == fileRate || frames < 2) {
    clip.samples = std::move(mono);
    return clip;
  }
  const double step = static_cast<double>(fileRate) / clip.rate;
  const size_t out = static_cast<size_t>(static_cast<double>(frames) / step);
  clip.samples.resize(out);
  for (size_t i = 0; i < out; ++i) {
    double pos = static_cast<double>(i) * step;
    size_t k = static_cast<size_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(k));
    float a = mono[std::min(k, frames - 1)];
    float b = mono[std::min(k + 1, frames - 1)];
    clip.samples[i] = a + (b - a) * frac;
  }
  return clip;
}

std::optional<PcmClip> AudioFiles::Load(const std::filesystem::path& file, int rate) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  auto clip = Decode(bytes, rate);
  if (!clip) LogError("audio", "not a sound this game plays: " + file.string());
  return clip;
}

}  // namespace platform
