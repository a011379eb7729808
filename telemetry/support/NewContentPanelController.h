#pragma once
// Whether the panel that presents the current version's new content is due: once per content
// version the server announces, never in a new game or the challenge mode.
#include <string>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class NewContentPanelController final : public Singleton<NewContentPanelController>,
                                        public ISavableGlobal,
                                        public IServerSave {
 public:
  std::string LastSeenNewContentPanelVersion;

  void Awake() override;
  void OnDestroy() override;

  bool ShouldShowNewContentPanel() const;
  void NotifyNewContentPanelDisplayed();
  // The rule on its own: content and app version texts, the last version seen.
  static bool ShouldShow(const std::string& contentVersion, const std::string& appVersion,
                         const std::string& lastSeen);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

 private:
  platform::Connection gameLoaded_;
};
