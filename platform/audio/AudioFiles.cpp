/*
 * Finds WAV clips under one changeable folder and turns them into mono float samples. ReadLayout
 * is the shared gate: it walks the chunks and settles format, channel count, rate and data extent
 * before a sample is read or a division made. Decode runs it over a whole file's bytes and Load
 * reads a file for Decode. Seconds runs it over the first 4096 bytes only and turns to Load when
 * these do not settle the answer.
 */
#include "platform/audio/AudioFiles.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/BuildPaths.h"

namespace platform {
namespace {

// BuildPaths is asked once, at the first use; SetFolder then writes through the same reference
// that Folder copies from.
std::filesystem::path& FolderStorage() {
  static std::filesystem::path folder = BuildPaths::AudioDir();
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

// Where a file's sound lies and how it reads, from its chunks.
struct WavLayout {
  int channels = 0, rate = 0;
  size_t dataAt = 0, dataBytes = 0;
  bool hasData = false;
};

// Walks the chunks found in `head`, the first `headSize` bytes of a file of `fileSize`; a short
// last chunk holds what the file has. None for what this game cannot play (16-bit PCM only).
// `hasData` is false when the sound's chunk lies beyond the head.
std::optional<WavLayout> ReadLayout(const unsigned char* head, size_t headSize, size_t fileSize) {
  if (headSize < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavLayout layout;
  int format = 0, bits = 0;
  bool hasFormat = false;
  size_t at = 12;
  while (at + 8 <= headSize) {
    const unsigned char* chunk = head + at;
    size_t length = U32(chunk + 4);
    // A length past the file's end is cut to what is there: 200 claimed with 50 bytes left gives
    // 50. The loop condition keeps at + 8 within the file, so the subtraction cannot wrap.
    if (length > fileSize - at - 8) length = fileSize - at - 8;
    // The fields read here end at byte 24 of the chunk; a format chunk cut off by the head is left
    // unread and hasFormat stays false.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && at + 24 <= headSize) {
      format = U16(chunk + 8);
      layout.channels = U16(chunk + 10);
      layout.rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      hasFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      layout.dataAt = at + 8;
      layout.dataBytes = length;
      layout.hasData = true;
    }
    // Chunks are padded to an even size: a length of 5 moves on by 14.
    at += 8 + length + (length & 1);
  }
  if (!hasFormat && headSize == fileSize) return std::nullopt;
  // At least one channel and a nonzero rate are what let the callers divide by them. A rate too
  // large for int has turned negative and is refused here too.
  if (hasFormat && (format != 1 || bits != 16 || layout.channels < 1 || layout.channels > 8 ||
                    layout.rate < 1000 || layout.rate > 384000)) {
    return std::nullopt;
  }
  if (headSize == fileSize && !layout.hasData) return std::nullopt;
  // Chunks beyond the head could hold the format or a later sound: only the whole file tells.
  if (!hasFormat || at + 8 <= fileSize) layout.hasData = false;
  return layout;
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
  const std::optional<WavLayout> layout = ReadLayout(bytes.data(), bytes.size(), bytes.size());
  if (!layout || !layout->hasData) return std::nullopt;
  const int channels = layout->channels, fileRate = layout->rate;
  const unsigned char* data = bytes.data() + layout->dataAt;
  const size_t dataBytes = layout->dataBytes;
  // The division drops a partial last frame: 7 bytes of stereo make one frame of 4.
  const size_t frames = dataBytes / (2u * static_cast<size_t>(channels));
  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      // The cast brings the sign back before scaling: 16384 becomes 0.5, and with 0 on the other
      // channel the frame averages 0.25.
      sum += static_cast<int16_t>(U16(data + (f * channels + c) * 2)) / 32768.0f;
    }
    mono[f] = sum / static_cast<float>(channels);
  }
  PcmClip clip;
  clip.rate = rate > 0 ? rate : fileRate;
  // Fewer than two frames leave nothing to interpolate between, so they are kept as they are under
  // the requested rate.
  if (clip.rate == fileRate || frames < 2) {
    clip.samples = std::move(mono);
    return clip;
  }
  const double step = static_cast<double>(fileRate) / clip.rate;
  // Going from 8000 to 16000 gives a step of 0.5, so 800 frames become 1600.
  const size_t out = static_cast<size_t>(static_cast<double>(frames) / step);
  clip.samples.resize(out);
  for (size_t i = 0; i < out; ++i) {
    double pos = static_cast<double>(i) * step;
    size_t k = static_cast<size_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(k));
    // The last sample is held at the end: for i = 1599 in that example pos is 799.5, and k + 1 =
    // 800 falls back to 799.
    float a = mono[std::min(k, frames - 1)];
    float b = mono[std::min(k + 1, frames - 1)];
    clip.samples[i] = a + (b - a) * frac;
  }
  return clip;
}

std::optional<float> AudioFiles::Seconds(const std::filesystem::path& file) {
  // The length is in the chunks' heads: reading and decoding a long track for it cost more
  // than the rest of a start.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  unsigned char head[4096];
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const size_t got = static_cast<size_t>(in.gcount());
  const std::optional<WavLayout> layout = ReadLayout(head, got, static_cast<size_t>(fileSize));
  if (layout && layout->hasData) {
    const size_t frames = layout->dataBytes / (2u * static_cast<size_t>(layout->channels));
    return static_cast<float>(frames) / static_cast<float>(layout->rate);
  }
  // Only a head that is the whole file settles a refusal here; otherwise Load decides and does the
  // logging.
  if (!layout && got == fileSize) {
    LogError("audio", "not a sound this game plays: " + file.string());
    return std::nullopt;
  }
  // Chunks beyond the head: the whole file is read.
  std::optional<PcmClip> clip = Load(file);
  if (!clip) return std::nullopt;
  return clip->seconds();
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
