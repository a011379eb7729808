/*
 * Exercises the model from dictionary to chosen reward without real HTTP. FakeDownloads stands in
 * for the fetch and holds the callbacks until AnswerAll, so a test can act between request and
 * answer. Small model files built in memory go through the inference service, which brings loading
 * and input counts under test along with the ranking. The cases build their own model, whose
 * destructor unloads what it loaded, so the shared service does not carry a network into the next
 * case.
 */
#include "fairies/NeuralNetModel.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/net/Json.h"
#include "testing/LogCapture.h"
#include "testing/OnnxFileWriter.h"

namespace {

using Json = platform::Json;
using R = FairyReward;
using A = NeuralNetActionType;

// A network that answers `scores` whatever its n inputs hold.
testing_support::Bytes FixedScores(int n, const std::vector<float>& scores) {
  // The input of shape 1x1x1xn times an n by m matrix of zeros gives m zeros, and adding the
  // scores leaves exactly the scores.
  testing_support::Net net;
  const auto m = static_cast<std::int64_t>(scores.size());
  net.inputDims = {1, 1, 1, n};
  net.outputDims = {1, 1, 1, m};
  net.Tensor("zero", {n, m}, std::vector<float>(n * m, 0.0f))
      .Tensor("scores", {m}, scores)
      .Node("MatMul", {"x", "zero"}, "z")
      .Node("Add", {"z", "scores"}, "y");
  return net.File();
}

Json Dict(const std::string& url, std::vector<std::string> keys, const std::string& group = "") {
  return {{"barracuda_test_group", group},
          {"barracuda_model_url", url},
          {"barracuda_input_keys", keys}};
}

// Serves one file for every download and counts them; answers when told.
struct FakeDownloads {
  // An empty optional plays the failed download.
  std::optional<testing_support::Bytes> file;
  std::vector<std::string> urls;
  std::vector<std::function<void(std::optional<std::vector<unsigned char>>)>> pending;

  NeuralNetModel::Download Download() {
    // The function captures this object, so it has to outlive the model's requests; the tests
    // declare it before the model.
    return [this](const std::string& url, auto done) {
      urls.push_back(url);
      pending.push_back(std::move(done));
    };
  }
  void AnswerAll() {
    // Moved out before the calls, because a callback that asked for another download would append
    // to pending while it was being walked.
    auto answers = std::move(pending);
    pending.clear();
    for (auto& done : answers) done(file);
  }
};

constexpr const char* kUrl = "https://models.example/net.onnx";

TEST(NeuralNetModelTest, TheBestAllowedScoreIsTakenAndAPassedOverOneMakesItAFallback) {
  struct Case {
    const char* name;
    std::vector<float> scores;
    std::set<R> allowed;
    R reward;
    A action;
  };
  // In the first case diamonds and all gold tie at 0.3. Diamonds has the lower index and is tried
  // first, is refused, and so all gold is a Fallback. In the last case index 8 overwrites the 0.9
  // of index 7 with 0.3, which still ranks above the 0.2 of the active skills, making them a
  // Fallback too.
  const std::vector<Case> cases = {
      {"diamonds not allowed, all gold is",
       {0.3f, 0.3f, 0.1f, 0, 0, 0, 0},
       {R::VideoAdsAllGold},
       R::VideoAdsAllGold,
       A::Fallback},
      {"the top one allowed",
       {0.1f, 0.2f, 0.9f, 0, 0, 0, 0},
       {R::VideoAdsManaRefill, R::VideoAdsCoins},
       R::VideoAdsManaRefill,
       A::Best},
      {"equal scores keep index order",
       {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
       {R::VideoAdsCoins, R::VideoAdsAllDamage},
       R::VideoAdsAllDamage,
       A::Fallback},
      {"nothing allowed", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, {}, R::None, A::None},
      {"an eighth score is no reward",
       {0.1f, 0, 0, 0, 0, 0, 0.2f, 0.9f, 0.3f},
       {R::VideoAdsActivateAllSkills, R::VideoAdsDiamonds},
       R::VideoAdsActivateAllSkills,
       A::Fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDownloads downloads;
    downloads.file = FixedScores(2, c.scores);
    NeuralNetModel model;
    model.SetDownload(downloads.Download());
    // The second key is neither a known feature nor in the player's state, so it is fed as 0 and
    // must not prevent an answer.
    model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "unknown_feature"}));
    downloads.AnswerAll();
    ASSERT_TRUE(model.IsNNAvailable());
    const std::optional<ChooserAnswer> answer =
        model.GetFairyOutput({}, Json::object(), [&](R r) { return c.allowed.count(r) != 0; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->reward, c.reward);
    EXPECT_EQ(answer->action, c.action);
  }
}

TEST(NeuralNetModelTest, KnownFeaturesAndThePlayersStateFillTheInputInKeyOrder) {
  // The network's output is its input padded with zeros, so the input can be read back.
  testing_support::Net net;
  net.inputDims = {1, 1, 1, 4};
  net.outputDims = {1, 1, 1, 7};
  std::vector<float> eye(28, 0.0f);
  // The 4 by 7 matrix is stored row by row, so i * 7 + i is row i, column i. Input slot i comes
  // out as score i, and the last three scores are 0.
  for (int i = 0; i < 4; ++i) eye[i * 7 + i] = 1;
  net.Tensor("eye", {4, 7}, eye).Node("MatMul", {"x", "eye"}, "y");
  FakeDownloads downloads;
  downloads.file = net.File();
  NeuralNetModel model;
  model.SetDownload(downloads.Download());
  model.UpdateDataFromDict(
      Dict(kUrl, {"MAX_STAGE", "diamonds_acceptance_rate", "mana_acceptance_rate", "nothing"}));
  downloads.AnswerAll();
  NeuralNetFacts facts;
  facts.shown[R::VideoAdsManaRefill] = 4;
  facts.accepted[R::VideoAdsManaRefill] = 1;
  // The scores are the input: 120 > 0.5 > 0.25 > 0; only the last three rewards are allowed.
  std::vector<R> asked;
  const auto answer = model.GetFairyOutput(facts, Json{{"max_stage", 120}}, [&](R r) {
    // Refusing each reward makes the model go down its whole ranking, so the order of the
    // questions shows the order of the scores.
    asked.push_back(r);
    return false;
  });
  ASSERT_TRUE(answer.has_value());
  // An ASSERT, because the lines below index the vector and must not run if it is shorter.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[0], R::VideoAdsDiamonds);    // 120 from the player's state, in lower case
  EXPECT_EQ(asked[1], R::VideoAdsAllGold);     // 0.5: diamonds never shown
  EXPECT_EQ(asked[2], R::VideoAdsManaRefill);  // 0.25: one of four accepted
}

TEST(NeuralNetModelTest, TheSnapshotHoldsTheThirtyOneFeaturesInTheirOrder) {
  NeuralNetFacts facts;
  facts.maxStageReached = 800;
  facts.currentStage = 200;
  facts.trainedMaxStage = 1600;
  facts.mana = 30;
  // A cap of 0 with 30 mana checks that the percentage becomes 0 and is not a division by zero.
  facts.manaCap = 0;
  facts.diamondFairiesToday = 2;
  const auto snapshot = NeuralNetModel::GetProcessedInputSnapShot(facts);
  ASSERT_EQ(snapshot.size(), 31u);
  EXPECT_EQ(snapshot[0], std::make_pair(std::string("overall_stage_pct"), 0.5f));
  EXPECT_EQ(snapshot[1], std::make_pair(std::string("current_stage_pct"), 0.25f));
  EXPECT_EQ(snapshot[3], std::make_pair(std::string("mana_pct"), 0.0f));
  EXPECT_EQ(snapshot[7].first, "diamonds_acceptance_rate");
  EXPECT_EQ(snapshot[7].second, 0.5f);
  // Index 27 is 7 leading names, plus 14 rates and accepted counts, plus 6 for the last prefix.
  EXPECT_EQ(snapshot[27].first, "active_skill_shown_count");
  EXPECT_EQ(snapshot[30], std::make_pair(std::string("fairy_diamond_collected_amount"), 2.0f));
  // Starts at 1 so that the 0 expected below proves the call reset it. The name begins with
  // "gold_", but its ending is unknown.
  float value = 1;
  EXPECT_FALSE(NeuralNetModel::GetProcessedInput("gold_acceptance", facts, value));
  EXPECT_EQ(value, 0.0f);
}

TEST(NeuralNetModelTest, TheServersDictionaryDecidesWhetherANetworkIsFetchedAndKept) {
  struct Case {
    const char* name;
    Json dict;
    bool fetched;
  };
  const std::vector<Case> cases = {
      {"https", Dict(kUrl, {"mana_pct", "vip_status"}), true},
      {"http to this machine", Dict("http://127.0.0.1:8080/n.onnx", {"mana_pct", "vip_status"}),
       true},
      {"http to localhost", Dict("http://localhost/n.onnx", {"mana_pct", "vip_status"}), true},
      {"http elsewhere", Dict("http://models.example/n.onnx", {"mana_pct", "vip_status"}), false},
      {"a host hidden behind a user",
       Dict("http://127.0.0.1@models.example/n", {"mana_pct", "vip_status"}), false},
      {"a file address", Dict("file:///etc/passwd", {"mana_pct", "vip_status"}), false},
      {"no address", Dict("", {"mana_pct", "vip_status"}), false},
      {"no input keys", Dict(kUrl, {}), false},
      {"keys that are not texts",
       Json{{"barracuda_model_url", kUrl}, {"barracuda_input_keys", {1, 2}}}, false},
      {"no keys at all", Json::object(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDownloads downloads;
    downloads.file = FixedScores(2, {1, 0, 0, 0, 0, 0, 0});
    NeuralNetModel model;
    model.SetDownload(downloads.Download());
    testing_support::LogCapture logs;
    model.UpdateDataFromDict(c.dict);
    // Checked before any answer is given, so a refused dictionary is shown to be stopped ahead of
    // the fetch. AnswerAll then has nothing to call in those cases.
    EXPECT_EQ(downloads.urls.size(), c.fetched ? 1u : 0u);
    downloads.AnswerAll();
    EXPECT_EQ(model.IsNNAvailable(), c.fetched);
  }
}

TEST(NeuralNetModelTest, ABadFileOrAFailedDownloadLeavesTheWeightedRoll) {
  struct Case {
    const char* name;
    std::optional<testing_support::Bytes> file;
  };
  // The file with three inputs loads and is unloaded again on the count. The one with six scores
  // has the right two inputs, so LoadModel itself has to refuse it.
  const std::vector<Case> cases = {
      {"the download failed", std::nullopt},
      {"not a model", testing_support::Bytes{1, 2, 3}},
      {"a model of three inputs for two keys", FixedScores(3, {1, 0, 0, 0, 0, 0, 0})},
      {"six scores", FixedScores(2, {1, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDownloads downloads;
    downloads.file = c.file;
    NeuralNetModel model;
    model.SetDownload(downloads.Download());
    testing_support::LogCapture logs;
    model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "vip_status"}));
    downloads.AnswerAll();
    EXPECT_FALSE(model.IsNNAvailable());
    // Although all rewards are allowed here, the result is no value at all, which is different
    // from an answer of None.
    EXPECT_FALSE(model.GetFairyOutput({}, Json::object(), [](R) { return true; }).has_value());
    if (c.file) {
      EXPECT_FALSE(logs.Entries().empty());  // the HTTP fetch logs its own failures
    }
    // The next dictionary naming a file tries again.
    downloads.file = FixedScores(2, {1, 0, 0, 0, 0, 0, 0});
    // Works on the same model because Cleanup lowered both flags and RefreshNeuralNetFile is free
    // to ask again.
    model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "vip_status"}));
    downloads.AnswerAll();
    EXPECT_TRUE(model.IsNNAvailable());
  }
}

TEST(NeuralNetModelTest, ALoadedNetworkIsFetchedOnceAndReleasedByADictionaryWithoutOne) {
  FakeDownloads downloads;
  downloads.file = FixedScores(2, {1, 0, 0, 0, 0, 0, 0});
  NeuralNetModel model;
  model.SetDownload(downloads.Download());
  model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "vip_status"}));
  // A second dictionary while the first download is out asks for nothing more.
  model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "vip_status"}));
  downloads.AnswerAll();
  // The other address starts no download, since a network is already loaded; the request count
  // below stays at 1.
  model.UpdateDataFromDict(Dict("https://models.example/other.onnx", {"mana_pct", "vip_status"}));
  EXPECT_EQ(downloads.urls.size(), 1u);
  EXPECT_TRUE(model.IsNNAvailable());
  model.UpdateDataFromDict(Dict("", {}));
  EXPECT_FALSE(model.IsNNAvailable());
  // An answer for an address given up is dropped.
  model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "vip_status"}));
  // Cleanup runs with the download still out and advances the generation, so the answer that
  // follows carries an old number.
  model.UpdateDataFromDict(Dict("", {}));
  downloads.AnswerAll();
  // The file served is a good one, so the network can be absent only because the answer was
  // dropped.
  EXPECT_FALSE(model.IsNNAvailable());
}

TEST(NeuralNetModelTest, AnAnswerAfterTheModelWentIsDropped) {
  FakeDownloads downloads;
  downloads.file = FixedScores(2, {1, 0, 0, 0, 0, 0, 0});
  {
    // The inner scope destroys the model while its callback still waits in pending.
    NeuralNetModel model;
    model.SetDownload(downloads.Download());
    model.UpdateDataFromDict(Dict(kUrl, {"mana_pct", "vip_status"}));
  }
  // The callback finds its weak pointer expired and returns before it uses the destroyed model.
  // There is no value to compare: the test passes by getting through this call.
  downloads.AnswerAll();
  SUCCEED();
}

TEST(NeuralNetModelTest, GroupsAndSessions) {
  NeuralNetModel model;
  // The group is stored before the address is looked at, so it takes effect even when no network
  // is named.
  model.UpdateDataFromDict(Dict("", {}, "NN_UNRESTRICTED_B"));
  EXPECT_TRUE(model.IsNoLimitRewardGroup());
  model.UpdateDataFromDict(Dict("", {}, "nn_unrestricted"));
  // The search for the marker is case-sensitive, so the lower-case group does not count.
  EXPECT_FALSE(model.IsNoLimitRewardGroup());

  model.CheckIfSessionChanged("s1");
  model.CheckIfSessionChanged("s1");
  // A repeated id and an empty one both leave the count at 1.
  model.CheckIfSessionChanged("");
  EXPECT_EQ(model.SessionCount, 1);
  model.CheckIfSessionChanged("s2");
  EXPECT_EQ(model.SessionCount, 2);
  Json saved = Json::object();
  model.Save(saved);
  NeuralNetModel loaded;
  loaded.Load(saved);
  EXPECT_EQ(loaded.SessionCount, 2);
  EXPECT_EQ(loaded.LastSessionID, "s2");
  // Both fields have the wrong type, so the values loaded before must survive.
  loaded.Load(Json{{"SessionCount", "many"}, {"LastSessionID", 5}});
  EXPECT_EQ(loaded.SessionCount, 2);
  EXPECT_EQ(loaded.LastSessionID, "s2");
}

}  // namespace
