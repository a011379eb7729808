#pragma once
// Every visible text is a string id looked up in the current language. The tables and the
// current language are static, so look-ups work without the component; the fonts and the
// language-changed event belong to the component, whose first copy survives scene loads.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/InfoDoc.h"
#include "data/Language.h"
#include "data/TextLabels.h"
#include "data/ZVBitmapFont.h"
#include "foundation/FormatArg.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

class LocalizationModel : public Singleton<LocalizationModel>,
                          public ISavableGlobal,
                          public IServerSave {
 public:
  using Table = std::unordered_map<std::string, std::string, InfoDocKeyHash, std::equal_to<>>;

  static constexpr std::string_view LOCALIZATION_CSV_EDITOR_PATH = "Assets/Localization/{0}.csv";
  static constexpr std::string_view LOCALIZATION_INFO_DOC = "LocalizationInfo";
  static constexpr std::string_view LOCALIZATION_UPDATE_INFO_DOC = "LocalizationUpdateInfo";
  static constexpr std::string_view LOCALIZATION_INFO_JSON = "LocalizationInfo_{0}";
  // The master tables the per-language documents are produced from (by the authoring tools).
  static inline const std::vector<std::string> INFO_DOCS_TO_GENERATE_JSON = {"LocalizationInfo"};
  static constexpr std::string_view PREF_CURRENT_LANGUAGE = "current_language";
  static constexpr int NUM_OF_LANGUAGES = LanguageNames::kCount;
  static const std::vector<Language> priorityLanguageList;
  // The languages a player can pick or get from the device: those whose texts are their own.
  // The other documents are copies of English until they are translated, so offering them
  // would only rename English.
  static inline std::vector<Language> offeredLanguages = {Language::English};
  static const std::set<Language> yuantiLanguages;
  static const std::set<Language> shipporiMinchoLanguages;
  static const std::set<Language> koreanAdobeGothicLanguages;
  static const std::set<Language> rowArialBlackLanguages;

  static inline Language currentLanguage = Language::English;
  static inline bool ForceKeyDisplay = false;
  static inline std::array<std::optional<Table>, LanguageNames::kCount> allLocalizations;
  static inline std::set<Language> fullyParsedLanguages;
  // Raised whenever a table may read differently (a parse, a reset), so a drawn text can tell
  // whether its look-ups still hold without repeating them.
  static inline std::uint64_t tablesGeneration = 0;
  static inline LocalizationModel* instance = nullptr;
  // The system font added for glyphs the game's fonts lack; empty when none matched or no text
  // renderer takes fallback fonts.
  static inline std::string fallbackFontPath;

  void Awake() override;
  void OnDestroy() override;

  static Language GetDefaultLanguage();
  static bool IsOffered(Language language);
  // The priority list's languages that are offered, in its order.
  static std::vector<Language> OfferedPriorityList();
  static std::optional<Language> LanguageFromLocale(std::string_view locale);
  static void SetLanguage(Language iLanguage);
  static void Init();
  static void ParseLocalizationInfoDocFromJSON(Language language);
  static void ParseLocalizationInfoDocFromCSV(std::string_view docName, bool isFullDoc);
  static void ParseLocalizationInfoDocFromCSV(const InfoDoc* infoDoc, std::string_view docName,
                                              bool isFullDoc);
  static std::string GetLocalizationJSON(Language language);
  static std::string GetLocalizedString(std::string_view iStringID);
  static std::string GetLocalizedString(std::string_view iStringID, Language iLanguage);
  // Fills {0}, {1}, ... of the id's text; a text that does not fit is returned unfilled.
  static std::string GetLocalizedStringFormat(std::string_view iStringID,
                                              const std::vector<FormatArg>& args);
  template <typename... Args>
  static std::string GetLocalizedStringFormat(std::string_view iStringID, const Args&... args) {
    return GetLocalizedStringFormat(iStringID, std::vector<FormatArg>{FormatArg(args)...});
  }
  static bool HasLocalizationStringID(std::string_view iStringID);
  static bool HasLocalizationStringID(std::string_view iStringID, Language iLanguage);
  static bool HasFullyParsedLanguage(Language language);
  static void SetForceKeyDisplay(bool forceKeyDisplay);
  static void ToggleForceKeyDisplay();
  static void CycleLanguage();
  static void CyclePriorityLanguageList(bool isReverseOrder);
  static std::string MapLanguageToCultureCode(Language language);
  static std::string GetShortLanguageCode();
  static std::string GetShortLanguageCode(Language language);
  static std::string LocalizedLink(Language language, const std::string& url);
  static void OpenLocalizedLink(Language language, const std::string& url);

  void SetFont(TextMeshLabel* textLabel, bool useOutline = false, bool useLineSpacing = true);
  void SetFont(TextMeshLabel* textLabel, Language iLanguage, bool useOutline = false,
               bool useLineSpacing = true);
  void SetFontAndText(TextMeshLabel* textLabel, const std::string& text,
                      bool localizationString = true);
  void SetFontAndText(TextMeshLabel* textLabel, Language iLanguage, const std::string& text,
                      bool localizationString = true);
  // The bitmap font's resource path; fonts set on the component come first.
  const std::string& GetBitmapFontData(ZVBitmapFont font);

  // The language lives in the preferences, not in the save file.
  void SaveToSaveDict(SaveDict<ISavableGlobal>&) override {}
  void LoadFromSaveDict(SaveDict<ISavableGlobal>&) override {}
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

  // The resource path of a bitmap font ("Fonts/Bitmap/<name>data").
  static std::string BitmapFontPath(ZVBitmapFont font);

  // Font assets set with the scene data; empty ones load "Font/<name>" on first use. The
  // scene's bitmap fonts are the built-in ones, one per member.
  std::string fontDefault;
  std::string fontDefaultOutline;
  std::array<std::string, 21> bitmapFonts = DefaultBitmapFonts();

  platform::Event<Language> LanguageChangedDelegate;

 private:
  static void RaiseLanguageChanged();
  static void AddFallbackFont();
  static std::array<std::string, 21> DefaultBitmapFonts();
  void SetUpFonts();

  std::unordered_map<ZVFont, std::string> fontDict;
  std::unordered_map<ZVBitmapFont, std::string> bitmapFontDict;
};
