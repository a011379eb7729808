/*
 * Carries a server dictionary through the address and key checks, a download and the load into the
 * inference service, after which GetFairyOutput can rank rewards. A failure on that path ends in
 * Cleanup, which forgets the address and leaves the object ready for another dictionary. The
 * network itself lives in a shared platform service, and engine_ records that this object loaded
 * it and has to unload it. GetProcessedInput turns feature names into numbers for both the
 * network's input and the snapshot.
 */
#include "fairies/NeuralNetModel.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/services/OnnxNetwork.h"
#include "platform/services/Services.h"

namespace {

constexpr const char* kLog = "NeuralNetModel";

// The position here is the network's output index, so reordering the list would credit scores to
// the wrong rewards.
constexpr FairyReward kOutputs[] = {FairyReward::VideoAdsDiamonds,
                                    FairyReward::VideoAdsAllGold,
                                    FairyReward::VideoAdsManaRefill,
                                    FairyReward::VideoAdsAllDamage,
                                    FairyReward::VideoAdsCoins,
                                    FairyReward::VideoAdsEquipment,
                                    FairyReward::VideoAdsActivateAllSkills};
// Parallel to kOutputs: entry i names the features of reward i. Note that "gold" belongs to
// VideoAdsCoins and "all_gold" to VideoAdsAllGold.
constexpr const char* kPrefixes[] = {"diamonds", "all_gold",  "mana",        "all_damage",
                                     "gold",     "equipment", "active_skill"};

std::string Lower(std::string s) {
  // The cast to unsigned char matters because std::tolower is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int Count(const std::map<FairyReward, int>& counts, FairyReward reward) {
  auto it = counts.find(reward);
  return it == counts.end() ? 0 : it->second;
}

void HttpDownload(const std::string& url,
                  std::function<void(std::optional<std::vector<unsigned char>>)> done) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = url;
  // One byte over the evaluator's limit is enough to refuse the file.
  request.maxResponseBytes = platform::OnnxLimits::kMaxFileBytes + 1;
  platform::HttpClient::Main().Send(
      std::move(request), [done = std::move(done)](platform::HttpResponse& response) {
        if (response.IsTransportError() || !response.IsSuccessStatus()) {
          const std::string error = response.IsTransportError()
                                        ? std::string(platform::HttpErrorName(response.error))
                                        : "HTTP " + std::to_string(response.status);
          platform::LogError(kLog, "Failed to download Neural Net file\n" + error + ": " +
                                       response.body.substr(0, 200));
          done(std::nullopt);
          return;
        }
        done(std::vector<unsigned char>(response.body.begin(), response.body.end()));
      });
}

}  // namespace

NeuralNetModel::NeuralNetModel() : download_(HttpDownload) {}

NeuralNetModel::~NeuralNetModel() {
  if (engine_) platform::Services::NeuralNetwork().Unload();
}

// Works on the text alone and resolves no names. The scheme has to be in lower case, while the
// host of an http address is compared without regard to case.
bool NeuralNetModel::IsAllowedModelUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // The authority ends at the first slash, question mark or hash, so "localhost:8080/n.onnx" gives
  // "localhost:8080". With none of them, the whole rest is taken.
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // A user part would let the host read differently to different readers.
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  // Index 4 is the 's' of "https" or the ':' of "http:". An https address may name any host, so
  // the checks below concern plain http only.
  if (url[4] == 's') return true;
  std::string host;
  // An IPv6 host contains colons itself, so it is cut at the bracket and not at the port's colon:
  // "[::1]:8080" gives "::1".
  if (authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  host = Lower(host);
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8, written as four decimal parts.
  int parts = 0, value = -1;
  bool first127 = false;
  for (std::size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      // A value of -1 means no digit was seen since the last dot, which refuses "127..0.1" and a
      // trailing dot.
      if (value < 0 || value > 255) return false;
      if (parts == 0) first127 = value == 127;
      ++parts;
      value = -1;
    } else if (std::isdigit(static_cast<unsigned char>(host[i]))) {
      value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
      // Checked after each digit, so a long run of digits is refused before the int can overflow.
      if (value > 255) return false;
    } else {
      return false;
    }
  }
  return parts == 4 && first127;
}

// A value that is not an object changes nothing. An object replaces the group, address and keys
// together, and a missing or non-text address reads as empty, which releases the network.
void NeuralNetModel::UpdateDataFromDict(const platform::Json& dict) {
  if (!dict.is_object()) return;
  auto text = [&dict](const char* key) {
    auto it = dict.find(key);
    return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  NNGroup = text("barracuda_test_group");
  downloadURL_ = text("barracuda_model_url");
  inputKeys_.clear();
  auto keys = dict.find("barracuda_input_keys");
  if (keys != dict.end() && keys->is_array()) {
    for (const platform::Json& key : *keys) {
      if (key.is_string()) inputKeys_.push_back(key.get<std::string>());
    }
  }
  if (downloadURL_.empty()) {
    Cleanup();
    return;
  }
  if (!IsAllowedModelUrl(downloadURL_)) {
    platform::LogError(kLog, "a model address that is neither https nor this machine: no model");
    Cleanup();
    return;
  }
  // Entries that are not texts were dropped above, so a list of numbers only arrives here empty
  // and is refused.
  if (inputKeys_.empty() ||
      inputKeys_.size() > static_cast<std::size_t>(platform::OnnxLimits::kMaxInputs)) {
    platform::LogError(
        kLog, "a model named with " + std::to_string(inputKeys_.size()) + " input keys: no model");
    Cleanup();
    return;
  }
  RefreshNeuralNetFile();
}

bool NeuralNetModel::IsNNAvailable() const {
  return !downloadURL_.empty() && engine_;
}

void NeuralNetModel::RefreshNeuralNetFile() {
  // One download at a time, and none once a network is loaded, even if the dictionary now names
  // another address.
  if (refreshingNNFile_ || engine_) return;
  // Set before the call because a Download may answer at once; set afterwards, it would stay true
  // when the answer had already cleared it.
  refreshingNNFile_ = true;
  std::weak_ptr<int> life = life_;
  const int generation = generation_;
  download_(downloadURL_,
            [this, life, generation](std::optional<std::vector<unsigned char>> bytes) {
              // The lifetime test has to come first: generation_ is a member, and reading it after
              // the model was destroyed would touch freed memory. The generation differs when
              // Cleanup ran while this download was out.
              if (life.expired() || generation != generation_) return;
              OnDownloaded(std::move(bytes));
            });
}

void NeuralNetModel::OnDownloaded(std::optional<std::vector<unsigned char>> bytes) {
  // Cleared before anything can fail, so that Cleanup does not treat this finished download as one
  // still out.
  refreshingNNFile_ = false;
  if (!bytes) {
    Cleanup();
    return;
  }
  platform::INeuralNetwork& network = platform::Services::NeuralNetwork();
  if (!network.LoadModel(*bytes)) {
    Cleanup();
    return;
  }
  // GetFairyOutput builds one number per key, so the two counts have to agree before the network
  // may be used.
  if (network.InputCount() != static_cast<int>(inputKeys_.size())) {
    platform::LogError(kLog, "the model takes " + std::to_string(network.InputCount()) +
                                 " inputs but " + std::to_string(inputKeys_.size()) +
                                 " keys were named: no model");
    // Unloaded here because engine_ is still false, and Cleanup unloads only when it is true.
    network.Unload();
    Cleanup();
    return;
  }
  engine_ = true;
  platform::LogInfo(kLog, "the reward network is ready");
}

// Drops the network and the address but keeps the group, the input keys and the session count.
// Called again, it does no further harm, since the flags are already down.
void NeuralNetModel::Cleanup() {
  if (engine_) platform::Services::NeuralNetwork().Unload();
  engine_ = false;
  downloadURL_.clear();
  // A download still out belongs to an address given up.
  if (refreshingNNFile_) ++generation_;
  refreshingNNFile_ = false;
}

FairyReward NeuralNetModel::MapOutputToReward(int index) {
  return index >= 0 && index < 7 ? kOutputs[index] : FairyReward::None;
}

// With four shown and one accepted the rate is 0.25. A reward never shown, or one with no accepted
// entry, gets the neutral 0.5, whereas an accepted entry holding 0 gives 0.
float NeuralNetModel::GetAcceptanceReward(FairyReward reward, const NeuralNetFacts& facts) {
  const int shown = Count(facts.shown, reward);
  if (shown == 0 || facts.accepted.find(reward) == facts.accepted.end()) return 0.5f;
  return static_cast<float>(Count(facts.accepted, reward)) / static_cast<float>(shown);
}

bool NeuralNetModel::GetProcessedInput(const std::string& name, const NeuralNetFacts& f,
                                       float& value) {
  // Set first, so an unknown name leaves 0 and not the caller's old number. The ratios below also
  // give 0 when their divisor is 0.
  value = 0;
  if (name == "overall_stage_pct") {
    value = f.trainedMaxStage == 0
                ? 0.0f
                : static_cast<float>(f.maxStageReached) / static_cast<float>(f.trainedMaxStage);
  } else if (name == "current_stage_pct") {
    value = f.maxStageReached == 0
                ? 0.0f
                : static_cast<float>(f.currentStage) / static_cast<float>(f.maxStageReached);
  } else if (name == "current_mana") {
    value = static_cast<float>(f.mana);
  } else if (name == "mana_pct") {
    value = f.manaCap == 0 ? 0.0f : static_cast<float>(f.mana / f.manaCap);
  } else if (name == "in_tournament") {
    value = f.inTournament ? 1.0f : 0.0f;
  } else if (name == "vip_status") {
    value = f.vipSkip ? 1.0f : 0.0f;
  } else if (name == "current_gold_exponent") {
    value = static_cast<float>(f.goldExponent);
  } else if (name == "current_total_iaa_revenue") {
    value = f.totalAdsRevenue;
  } else if (name == "current_total_iaa_watched") {
    value = static_cast<float>(f.totalAdsWatched);
  } else if (name == "fairy_diamond_collected_amount") {
    value = static_cast<float>(f.diamondFairiesToday);
  } else {
    for (int i = 0; i < 7; ++i) {
      const std::string prefix = kPrefixes[i];
      // The underscore is part of the match. "all_gold_shown_count" does not begin with "gold_",
      // so it can only match its own prefix.
      if (name.rfind(prefix + "_", 0) != 0) continue;
      // The rest keeps its leading underscore: "mana_accepted_count" leaves "_accepted_count". An
      // unknown ending falls through the remaining prefixes to the false return.
      const std::string rest = name.substr(prefix.size());
      if (rest == "_acceptance_rate") {
        value = GetAcceptanceReward(kOutputs[i], f);
      } else if (rest == "_accepted_count") {
        value = static_cast<float>(Count(f.accepted, kOutputs[i]));
      } else if (rest == "_shown_count") {
        value = static_cast<float>(Count(f.shown, kOutputs[i]));
      } else {
        continue;
      }
      return true;
    }
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, float>> NeuralNetModel::GetProcessedInputSnapShot(
    const NeuralNetFacts& facts) {
  std::vector<std::string> names = {
      "overall_stage_pct", "current_stage_pct", "current_mana",         "mana_pct",
      "in_tournament",     "vip_status",        "current_gold_exponent"};
  // The suffix is the outer loop, so the seven acceptance rates come first, then the seven
  // accepted counts, then the seven shown counts. With seven names before and three after, that
  // makes 31.
  for (const char* suffix : {"_acceptance_rate", "_accepted_count", "_shown_count"}) {
    for (const char* prefix : kPrefixes) names.push_back(std::string(prefix) + suffix);
  }
  for (const char* name : {"current_total_iaa_revenue", "current_total_iaa_watched",
                           "fairy_diamond_collected_amount"}) {
    names.emplace_back(name);
  }
  std::vector<std::pair<std::string, float>> snapshot;
  snapshot.reserve(names.size());
  for (const std::string& name : names) {
    float value = 0;
    GetProcessedInput(name, facts, value);
    snapshot.emplace_back(name, value);
  }
  return snapshot;
}

// Returns no value when there is no network or it failed to run, so the caller can tell that from
// an answer whose reward is None, which means the network ran but nothing was allowed.
std::optional<ChooserAnswer> NeuralNetModel::GetFairyOutput(
    const NeuralNetFacts& facts, const platform::Json& playerState,
    const std::function<bool(FairyReward)>& allowed) {
  if (!engine_) return std::nullopt;
  // Refilled with zeros on each call, so a key found nowhere is fed as 0 and not as the previous
  // call's number.
  input_.assign(inputKeys_.size(), 0.0f);
  for (std::size_t i = 0; i < inputKeys_.size(); ++i) {
    if (GetProcessedInput(inputKeys_[i], facts, input_[i])) continue;
    if (!playerState.is_object()) continue;
    // Known features are matched as written, but the player's state is searched in lower case:
    // "MAX_STAGE" finds "max_stage". Values that are neither numbers nor booleans leave the 0.
    auto it = playerState.find(Lower(inputKeys_[i]));
    if (it != playerState.end() && it->is_number()) input_[i] = it->get<float>();
    if (it != playerState.end() && it->is_boolean()) input_[i] = it->get<bool>() ? 1.0f : 0.0f;
  }
  const std::optional<std::vector<float>> scores = platform::Services::NeuralNetwork().Run(input_);
  if (!scores) {
    platform::LogError(kLog, "the reward network did not run: no model");
    // Once a run fails the network is unloaded, and later calls return no value until a dictionary
    // leads to a new load.
    Cleanup();
    return std::nullopt;
  }
  // The first None index stands for all of them; later ones replace its score.
  std::vector<std::pair<FairyReward, float>> pairs;
  // A position in pairs, usable because sorting starts only after this loop. Nine scores ending in
  // 0.9 and 0.3 leave a single None entry holding 0.3.
  int noneAt = -1;
  for (std::size_t i = 0; i < scores->size(); ++i) {
    const FairyReward reward = MapOutputToReward(static_cast<int>(i));
    if (reward == FairyReward::None && noneAt >= 0) {
      pairs[noneAt].second = (*scores)[i];
      continue;
    }
    if (reward == FairyReward::None) noneAt = static_cast<int>(pairs.size());
    pairs.emplace_back(reward, (*scores)[i]);
  }
  // Stable, so equal scores keep the order of the output indices.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  ChooserAnswer answer;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // None is skipped but keeps its rank. If it scores highest, the reward taken after it has i
    // above 0 and is marked Fallback.
    if (pairs[i].first == FairyReward::None || !allowed(pairs[i].first)) continue;
    answer.reward = pairs[i].first;
    answer.action = i == 0 ? NeuralNetActionType::Best : NeuralNetActionType::Fallback;
    break;
  }
  return answer;
}

// Compares with the last id only, so the sequence s1, s2, s1 counts three sessions.
void NeuralNetModel::CheckIfSessionChanged(const std::string& sessionId) {
  if (sessionId.empty() || sessionId == LastSessionID) return;
  ++SessionCount;
  LastSessionID = sessionId;
}

void NeuralNetModel::Save(platform::Json& dict) const {
  dict["SessionCount"] = SessionCount;
  dict["LastSessionID"] = LastSessionID;
}

// Each field is checked by itself, and one that is missing or of the wrong type leaves the current
// value in place.
void NeuralNetModel::Load(const platform::Json& dict) {
  if (!dict.is_object()) return;
  auto count = dict.find("SessionCount");
  if (count != dict.end() && count->is_number_integer()) SessionCount = count->get<int>();
  auto last = dict.find("LastSessionID");
  if (last != dict.end() && last->is_string()) LastSessionID = last->get<std::string>();
}
