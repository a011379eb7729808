#pragma once
// Small device services: clipboard, browser, advertising id, on-device inference.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

class IBrowser {
 public:
  virtual ~IBrowser() = default;
  // Only http and https addresses are opened; false for anything else or on failure.
  virtual bool OpenUrl(const std::string& url) = 0;
};

class IAdvertisingId {
 public:
  virtual ~IAdvertisingId() = default;
  // Answers once on the main thread; an empty id when none is available.
  virtual void Request(std::function<void(const std::string& id)> done) = 0;
};

class INeuralNetwork {
 public:
  virtual ~INeuralNetwork() = default;
  virtual bool IsAvailable() const = 0;
  virtual bool LoadModel(const std::vector<unsigned char>& modelBytes) = 0;
  // The output tensor, or none when no model runs.
  virtual std::optional<std::vector<float>> Run(const std::vector<float>& input) = 0;
};

}  // namespace platform
