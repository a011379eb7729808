#pragma once
// The server-named network that may choose a video fairy's reward. The server's dictionary names
// the player's test group, the file's address and the network's input keys; the file is fetched
// once a run (https, or http to this machine only), checked by the inference service and kept in
// memory. Asked for a reward, the model builds the input in the keys' order from the player's
// state, runs the network and takes the best-scoring reward the fairy rules allow now; without
// a usable network the caller rolls. It also counts the player's sessions. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fairies/FairyDraw.h"
#include "fairies/FairyReward.h"
#include "platform/net/JsonFwd.h"

// What the known input features are read from, gathered at the moment of a choice.
struct NeuralNetFacts {
  int maxStageReached = 0;
  int currentStage = 0;
  int trainedMaxStage = 160000;
  double mana = 0;
  double manaCap = 0;
  bool inTournament = false;
  bool vipSkip = false;
  int goldExponent = 0;
  std::map<FairyReward, int> shown;
  std::map<FairyReward, int> accepted;
  float totalAdsRevenue = 0;
  int totalAdsWatched = 0;
  int diamondFairiesToday = 0;
};

class NeuralNetModel {
 public:
  // Fetches a model file and answers once with its bytes, or none on any failure (logged).
  using Download = std::function<void(
      const std::string& url, std::function<void(std::optional<std::vector<unsigned char>>)>)>;

  NeuralNetModel();
  ~NeuralNetModel();
  NeuralNetModel(const NeuralNetModel&) = delete;
  NeuralNetModel& operator=(const NeuralNetModel&) = delete;

  // Replaces the HTTP fetch (tests).
  void SetDownload(Download download) { download_ = std::move(download); }

  void UpdateDataFromDict(const platform::Json& dict);
  bool IsNNAvailable() const;
  bool IsNoLimitRewardGroup() const { return NNGroup.find("UNRESTRICTED") != std::string::npos; }
  const std::vector<std::string>& InputKeys() const { return inputKeys_; }
  const std::string& DownloadURL() const { return downloadURL_; }
  bool Refreshing() const { return refreshingNNFile_; }

  // None without a network; otherwise the best allowed reward (None when none is allowed) and
  // whether a better-scoring one was passed over.
  std::optional<ChooserAnswer> GetFairyOutput(const NeuralNetFacts& facts,
                                              const platform::Json& playerState,
                                              const std::function<bool(FairyReward)>& allowed);
  // The reward of an output index: the seven video rewards, then None.
  static FairyReward MapOutputToReward(int index);
  // False, and 0, for a name that is not a known feature.
  static bool GetProcessedInput(const std::string& name, const NeuralNetFacts& facts, float& value);
  // The 31 known features in their fixed order.
  static std::vector<std::pair<std::string, float>> GetProcessedInputSnapShot(
      const NeuralNetFacts& facts);
  static float GetAcceptanceReward(FairyReward reward, const NeuralNetFacts& facts);

  // The address may only be https, or plain http to this machine.
  static bool IsAllowedModelUrl(const std::string& url);

  // Counts a session id not seen last.
  void CheckIfSessionChanged(const std::string& sessionId);
  void Save(platform::Json& dict) const;
  void Load(const platform::Json& dict);

  std::string NNGroup;
  int SessionCount = 0;
  std::string LastSessionID;

 private:
  void RefreshNeuralNetFile();
  void OnDownloaded(std::optional<std::vector<unsigned char>> bytes);
  void Cleanup();

  std::string downloadURL_;
  std::vector<std::string> inputKeys_;
  bool refreshingNNFile_ = false;
  bool engine_ = false;
  Download download_;
  // Replies for a model that was destroyed, or for an address given up, are dropped.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  int generation_ = 0;
  std::vector<float> input_;
};
