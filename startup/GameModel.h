#pragma once
// The app's identity and build flags, and per player the dismissed start-up messages and the
// save file's version markers.
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"

enum class DeviceType { iOS = 0, android = 1, editor = 2 };

class GameModel : public Singleton<GameModel>, public ISavableGlobal {
 public:
  // Fills the server variables' dismissed-message slot while it lives.
  GameModel();

  static inline std::string appVersion = "7.10.2";
  static inline std::string gameNameProd = "Skyrend";
  static inline std::string gameNameBeta = "SKR (Beta)";
  static inline std::string gameName = gameNameProd;
  static inline std::string bundleIdentifierProd = "com.zorvikcorp.skyrend";
  static inline std::string bundleIdentifierBeta = "com.zorvikcorp.skyrend.beta";
  static inline std::string bundleIdentifierHuawei = "com.zorvikcorp.skyrend.huawei";
  static inline std::string bundleIdentifier = bundleIdentifierProd;
  static inline std::string savedAppVersion;
  static inline std::string installedVersion;
  static inline bool saveFileIsProduction = false;
  static inline bool loadFromTestSave = false;
  static inline bool isTestMode = false;
  static inline DeviceType deviceType = DeviceType::android;
  static inline bool isAmazonAppStore = false;
  static inline bool isHuaweiBuild = false;
  // Built for Google Play Games for PC, where the support chat has no in-game help screen.
  static inline bool isGooglePlayGamesPC = false;
  // Shown in the damaged-save message.
  static inline std::string supportEmail = "support@zorvikcorp.com";

  static bool IsGooglePlayStore() {
    return deviceType == DeviceType::android && !isAmazonAppStore && !isHuaweiBuild;
  }
  static int bundleVersion() { return BundleVersionOf(appVersion); }
  static int BundleVersionOf(const std::string& version);
  static double majorAppVersion();
  // Each part of "a.b.c" compared as a number; nullopt-like -2 when either does not parse.
  static int CompareVersions(const std::string& a, const std::string& b);

  std::vector<std::string> ignoredStartUpMessageIds;
  std::string lastConnectedVersion = "1.0.0";

  void AddIgnoredStartupMessage(const std::string& id);
  bool StartupMessageIgnored(const std::string& id) const;
  static void RestartAcceptedAction(class PanelScript* panel);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& saveDict) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& saveDict) override;

  void CheckBetaWipeSoon();
  // True when the saved version is older than the server's and the files were wiped.
  static bool CheckIfNeedToWipeSaveFiles(const std::string& savedVersion,
                                         const std::string& serverVersion);
  static std::string CorruptedSaveText(const std::string& supportCode);

 private:
  std::vector<SlotFill> hookFills_;
};
