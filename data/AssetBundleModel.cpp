/*
 * Fills a map from bundle id to folder, version and checksum, and answers static lookups from it.
 * The lookups go through the singleton instance and give null or an empty result when there is
 * none, so callers can ask before the component exists. URLs are put together on request from the
 * current resource root and the stored folder.
 */
#include "data/AssetBundleModel.h"

#include "data/InfoDocCell.h"
#include "data/InfoDocs.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

// Reads its document in its Awake: bundle ids are known before the controller uses them. The
// document enforcer comes before it (declared there).
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Place{}, AssetBundleModel);

namespace {
constexpr std::string_view kLog = "AssetBundleModel";
}

std::string AssetBundleModel::StreamingAssetsPath() {
  return (platform::Resources::Root() / "StreamingAssets").string();
}

void AssetBundleModel::InitializeModel() {
  AssetBundleModel* model = instance();
  if (model == nullptr) return;
  InfoDoc doc = InfoDocs::GetInfoDoc("AssetBundleInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    AssetBundleInfo info;
    // An empty id fails here. Without an id to name the row, the message shows the raw cell
    // instead.
    if (!doc.TryGetCell(row, "BundleID", info.bundleID, false)) {
      platform::LogError(kLog, "Parsing failed at " + doc.GetCellString(row, "BundleID", false));
      continue;
    }
    if (!doc.TryGetCell(row, "BundleURL", info.bundleURL, false)) {
      platform::LogError(kLog, "bundleURL parsing failed at " + info.bundleID);
      continue;
    }
    if (!doc.TryGetCell(row, "BundleVersion", info.bundleVersion, false)) {
      platform::LogError(kLog, "bundleVersion parsing failed at " + info.bundleID);
      continue;
    }
    std::string crcText;
    std::string failure;
    // The cell is read as text and then converted to the unsigned field, so -5 is refused and
    // costs the whole row.
    if (!doc.TryGetCell(row, "BundleCRC", crcText, false) ||
        !InfoDocCell::Convert(crcText, info.bundleCRC, failure)) {
      platform::LogError(kLog, "bundleCRC parsing failed at " + info.bundleID);
      continue;
    }
    // Reached after the four cells have converted, so the map holds no half-read rows. A later row
    // with the same id replaces the earlier one.
    model->allBundleInfos[info.bundleID] = info;
  }
}

// The pointer leads into the map itself, so it must not be used after its entry or the model is
// gone. Null means an unknown id or no model.
const AssetBundleInfo* AssetBundleModel::GetAssetBundleInfo(const std::string& bundleID) {
  AssetBundleModel* model = instance();
  if (model == nullptr) return nullptr;
  auto found = model->allBundleInfos.find(bundleID);
  return found == model->allBundleInfos.end() ? nullptr : &found->second;
}

std::string AssetBundleModel::GetBundleURL(const std::string& bundleID) {
  const AssetBundleInfo* info = GetAssetBundleInfo(bundleID);
  if (info == nullptr) return "";
  std::string root = StreamingAssetsPath();
  std::string prefix = root.find("file://") == std::string::npos ? "file://" : "";
  return prefix + root + "/" + info->bundleURL;
}

std::vector<std::string> AssetBundleModel::GetAllAssetBundleIDs() {
  std::vector<std::string> ids;
  if (AssetBundleModel* model = instance()) {
    for (const auto& [id, info] : model->allBundleInfos) ids.push_back(id);
  }
  return ids;
}

std::string AssetBundleModel::GetPlatformPath(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXPlayer: return "OSX";
    case RuntimePlatform::WindowsPlayer: return "Windows";
    case RuntimePlatform::IPhonePlayer: return "iOS";
    case RuntimePlatform::Android: return "Android";
    default: return "";
  }
}

std::string AssetBundleModel::GetPlatformPath() {
  return "Android";
}
