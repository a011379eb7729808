/*
 * Loads the string tables, answers text look-ups from them and picks fonts to suit the language.
 * Awake sets up the fonts, publishes the instance and chooses a language from the preferences or
 * the device. That choice, like every later change of language, goes through SetLanguage, which
 * rebuilds the tables, stores the language and tells the listeners. Init reads the language's JSON
 * document first and then lays the update document over it, so the later one wins. Tables, current
 * language and key display are shared state, and tablesGeneration lets KeptLocalizedString notice
 * that its copy is out of date.
 */
#include "data/LocalizationModel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "data/InfoDocs.h"
#include "data/KeptLocalizedString.h"
#include "data/LocalizationHooks.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/TextFonts.h"
#include "platform/io/Preferences.h"
#include "platform/net/JsonRead.h"

// The loading texts are shown from the first frame.
SKYREND_SCENE_COMPONENT(LoadingScene, SceneOrder::First(), LocalizationModel);
// Texts are needed from the first frame. A copy kept from the loading scene wins and this one
// removes itself.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::First(), LocalizationModel);

namespace {

constexpr std::string_view kLog = "LocalizationModel";

std::string DocumentName(Language language) {
  return "LocalizationInfo_" + std::string(LanguageNames::Name(language));
}

// A string comes out without its quotes, null as empty text, and anything else as JSON: the number
// 5 gives "5".
std::string JsonText(const platform::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

std::vector<std::string> ListSystemFonts() {
  std::vector<std::string> paths;
  std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"))
    roots.push_back(std::filesystem::path(home) / ".fonts");
  for (const auto& root : roots) {
    std::error_code ec;
    // The error code form does not throw: a folder that is absent is skipped, and an error midway
    // ends the walk of that root but keeps the paths already found.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::string extension = platform::ToLowerAscii(it->path().extension().string());
      if (extension == ".ttf" || extension == ".otf" || extension == ".ttc") {
        paths.push_back(it->path().string());
      }
    }
  }
  // Directory iteration has no fixed order; sorting makes the choice in AddFallbackFont
  // repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The enum read of a stored or server language: the member name (letter case matters), or a
// member's number written as text.
std::optional<Language> LanguageFromText(const std::string& text) {
  if (auto named = LanguageNames::FromName(text)) return named;
  long long number = -1;
  std::string ignored;
  if (!InfoDocCell::Convert(text, number, ignored)) return std::nullopt;
  // With 16 languages "3" gives Japanese, while "16" and "-1" give nothing.
  if (number < 0 || number >= LanguageNames::kCount) return std::nullopt;
  return static_cast<Language>(number);
}

size_t Index(Language language) {
  return static_cast<size_t>(language);
}

// Index checks nothing, so a language handed in by a caller has to pass here before it is used as
// a position in a table.
bool InRange(Language language) {
  int value = static_cast<int>(language);
  return value >= 0 && value < LanguageNames::kCount;
}

}  // namespace

// The participants are registered as functions, because no instance exists yet at static
// initialisation; they return null while there is none.
static const SaveFileParticipants<ISavableGlobal>::Registrar kSaveParticipant{
    "LocalizationModel", []() -> ISavableGlobal* { return LocalizationModel::instance; }};
static const ServerSaveParticipants::Registrar kServerSaveParticipant{
    "LocalizationModel", []() -> IServerSave* { return LocalizationModel::instance; }};
// Time texts ("d", "h", ...) of the helpers below this folder come from these tables.
static const bool kTimeTextsInstalled = [] {
  ZVToolTimeHooks::Get().localizedText = [](std::string_view id) {
    return LocalizationModel::GetLocalizedString(id);
  };
  // The value itself has no meaning; initialising the constant is what makes the assignment above
  // run before main.
  return true;
}();

// The order in which CyclePriorityLanguageList steps, which differs from the enum order. A
// language left out here could not be reached that way.
const std::vector<Language> LocalizationModel::priorityLanguageList = {
    Language::English, Language::ChineseTrad, Language::ChineseSimp, Language::Japanese,
    Language::Korean,  Language::French,      Language::German,      Language::Spanish,
    Language::Danish,  Language::Dutch,       Language::Italian,     Language::Norwegian,
    Language::Russian, Language::Swedish,     Language::Turkish,     Language::Portuguese};
// The four font sets do not overlap, and English is in none of them, so it keeps the Open Sans
// fonts in SetFont.
const std::set<Language> LocalizationModel::yuantiLanguages = {Language::ChineseSimp,
                                                               Language::ChineseTrad};
const std::set<Language> LocalizationModel::shipporiMinchoLanguages = {Language::Japanese};
const std::set<Language> LocalizationModel::koreanAdobeGothicLanguages = {Language::Korean};
const std::set<Language> LocalizationModel::rowArialBlackLanguages = {
    Language::Danish,  Language::Dutch,     Language::French,    Language::German,
    Language::Italian, Language::Norwegian, Language::Russian,   Language::Spanish,
    Language::Swedish, Language::Turkish,   Language::Portuguese};

// ---- component ----

void LocalizationModel::Awake() {
  // A second copy leaves before it touches the fonts, the language or the stored preference, and
  // takes its whole game object with it.
  if (instance != nullptr && instance != this) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  SetUpFonts();
  // Must come before SetLanguage: RaiseLanguageChanged does nothing while there is no instance.
  instance = this;
  std::string stored = platform::Preferences::GetString(PREF_CURRENT_LANGUAGE);
  Language language = GetDefaultLanguage();
  if (!stored.empty()) {
    auto parsed = LanguageFromText(stored);
    if (!parsed) {
      platform::LogError(kLog, "Requested value '" + stored + "' was not found in Language.");
    }
    // Text that cannot be read becomes English, not the device's language. A readable language
    // that is not offered falls back to the device's language instead.
    language = parsed.value_or(Language::English);
    if (!IsOffered(language)) {
      platform::LogInfo(kLog, "The stored language " + stored + " has no texts of its own");
      language = GetDefaultLanguage();
    }
  }
  // This also stores the language, so after a first start the preference decides and the device's
  // locale is no longer asked unless the stored language is not offered.
  SetLanguage(language);
  if (gameObject()->transform()->parent() == nullptr) {
    platform::GameObject::DontDestroyOnLoad(gameObject());
  }
}

void LocalizationModel::OnDestroy() {
  // A duplicate that removed itself in Awake also ends up here and must not clear the surviving
  // instance.
  if (instance == this) instance = nullptr;
}

void LocalizationModel::AddFallbackFont() {
  auto& hooks = LocalizationHooks::Get();
  // Listing the font folders costs a directory walk on every start; only a renderer that draws
  // with font files is worth it.
  if (!platform::TextFonts::TakesFallbacks()) return;
  std::vector<std::string> paths =
      hooks.systemFontPaths ? hooks.systemFontPaths() : ListSystemFonts();
  // The names are in order of preference and form the outer loop, so a Noto CJK file late in the
  // list beats a Roboto file at its start. The whole path is searched, folders included, and the
  // first match is the only one added.
  for (const char* candidate : {"notosanscjk-regular", "cjk", "roboto"}) {
    for (const auto& path : paths) {
      if (platform::ToLowerAscii(path).find(candidate) == std::string::npos) continue;
      fallbackFontPath = path;
      platform::TextFonts::AddFallback(path);
      return;
    }
  }
}

void LocalizationModel::SetUpFonts() {
  AddFallbackFont();
  // Only the two Open Sans fonts are entered here; SetFont fills in the others when they are first
  // needed.
  fontDict[ZVFont::OpenSans] = fontDefault;
  fontDict[ZVFont::OpenSansOutline] = fontDefaultOutline;
  for (size_t i = 0; i < bitmapFonts.size(); ++i) {
    // The position in bitmapFonts is taken as the enum value, so the list has to keep the enum's
    // order.
    bitmapFontDict[static_cast<ZVBitmapFont>(i)] = bitmapFonts[i];
  }
}

// ---- languages ----

std::optional<Language> LocalizationModel::LanguageFromLocale(std::string_view locale) {
  std::string code = platform::ToLowerAscii(locale);
  auto starts = [&](std::string_view prefix) { return code.rfind(prefix, 0) == 0; };
  if (starts("zh")) {
    // "zh-Hans" and "zh_CN.UTF-8" give simplified; "zh_TW", "zh-Hant" and a bare "zh" give
    // traditional.
    bool simplified = code.find("hans") != std::string::npos || starts("zh_cn") ||
                      starts("zh-cn") || starts("zh_sg") || starts("zh-sg");
    return simplified ? Language::ChineseSimp : Language::ChineseTrad;
  }
  static const std::pair<std::string_view, Language> kCodes[] = {
      {"da", Language::Danish},    {"nl", Language::Dutch},      {"fr", Language::French},
      {"de", Language::German},    {"it", Language::Italian},    {"ja", Language::Japanese},
      {"ko", Language::Korean},    {"nb", Language::Norwegian},  {"nn", Language::Norwegian},
      {"no", Language::Norwegian}, {"pt", Language::Portuguese}, {"ru", Language::Russian},
      {"es", Language::Spanish},   {"sv", Language::Swedish},    {"tr", Language::Turkish}};
  for (const auto& [prefix, language] : kCodes) {
    // The prefix must be the whole language code: "de" and "de_DE.UTF-8" are German, but "den" is
    // not, as a letter follows.
    if (starts(prefix) &&
        (code.size() == 2 || !std::isalpha(static_cast<unsigned char>(code[2])))) {
      return language;
    }
  }
  return std::nullopt;
}

Language LocalizationModel::GetDefaultLanguage() {
  auto& source = LocalizationHooks::Get().systemLanguage;
  std::string locale;
  if (source) {
    locale = source();
  } else {
    // The first variable that is set and not empty decides, even if its locale turns out to be
    // unknown. LC_ALL thus overrides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') {
        locale = value;
        break;
      }
    }
  }
  const Language language = LanguageFromLocale(locale).value_or(Language::English);
  // An unknown locale such as "C" has already become English. English is also the answer when the
  // language is not offered, without a check that English itself is.
  return IsOffered(language) ? language : Language::English;
}

bool LocalizationModel::IsOffered(Language language) {
  return std::find(offeredLanguages.begin(), offeredLanguages.end(), language) !=
         offeredLanguages.end();
}

std::vector<Language> LocalizationModel::OfferedPriorityList() {
  std::vector<Language> list;
  for (Language language : priorityLanguageList) {
    if (IsOffered(language)) list.push_back(language);
  }
  // The list is never empty, which CyclePriorityLanguageList relies on when it divides by its
  // size.
  if (list.empty()) list.push_back(Language::English);
  return list;
}

// The order matters: Init reads currentLanguage to choose the document, and listeners are told
// last so that they find the new tables. Setting the same language again reloads everything and
// raises the event again.
void LocalizationModel::SetLanguage(Language iLanguage) {
  currentLanguage = InRange(iLanguage) ? iLanguage : Language::English;
  Init();
  platform::Preferences::SetString(PREF_CURRENT_LANGUAGE, LanguageNames::Name(currentLanguage));
  platform::Preferences::SaveSoon();
  RaiseLanguageChanged();
}

void LocalizationModel::RaiseLanguageChanged() {
  if (instance == nullptr || instance->LanguageChangedDelegate.Empty()) return;
  // Before this step the event is dropped here, not queued.
  if (!LoadChain::Reached(LoadStep::GameLoaded)) return;
  instance->LanguageChangedDelegate.Invoke(currentLanguage);
}

void LocalizationModel::Init() {
  ++tablesGeneration;
  // All languages are cleared, not just the old one, so a table loaded for another language has to
  // be loaded again after a change.
  for (auto& table : allLocalizations) table.reset();
  fullyParsedLanguages.clear();
  ParseLocalizationInfoDocFromJSON(currentLanguage);
  // Runs second so that its cells replace the texts of the JSON document. It is not a full
  // document, so it marks no language as fully parsed.
  ParseLocalizationInfoDocFromCSV(LOCALIZATION_UPDATE_INFO_DOC, false);
}

void LocalizationModel::ParseLocalizationInfoDocFromJSON(Language language) {
  if (!InRange(language)) return;
  ++tablesGeneration;
  std::string name = DocumentName(language);
  std::string text = InfoDocs::LoadAsText(name);
  // Without a document the slot stays as it was; after Init that means no table until the update
  // document creates one.
  if (text.empty()) {
    platform::LogError(kLog, "Could not parse " + name);
    return;
  }
  // A table of plain texts reads in one pass; anything else takes the general reader, which
  // keeps its rules (nested values as their JSON text) and its error messages.
  if (auto entries = platform::ReadJsonTextTable(text)) {
    Table table;
    table.reserve(entries->size());
    for (auto& [key, value] : *entries) table[std::move(key)] = std::move(value);
    fullyParsedLanguages.insert(language);
    allLocalizations[Index(language)] = std::move(table);
    return;
  }
  std::string error;
  std::optional<platform::Json> parsed = platform::ReadJson(text, &error);
  if (!parsed) {
    platform::LogError(kLog, "Could not parse " + name + ": not valid JSON: " + error);
  } else if (!parsed->is_object()) {
    platform::LogError(kLog, "Could not parse " + name + ": not a dictionary");
  }
  Table table;
  if (parsed && parsed->is_object()) {
    table.reserve(parsed->size());
    for (const auto& [key, value] : parsed->items()) table[key] = JsonText(value);
    fullyParsedLanguages.insert(language);
  }
  // Text that failed to parse still leaves an empty table, replacing an older one, but the
  // language is not marked as fully parsed. Look-ups then return the ids.
  allLocalizations[Index(language)] = std::move(table);
}

void LocalizationModel::ParseLocalizationInfoDocFromCSV(std::string_view docName, bool isFullDoc) {
  // A missing update document is a normal case, so the loader is told not to log it; the empty
  // document then adds no rows.
  InfoDoc doc = InfoDocs::GetInfoDoc(docName, false);
  ParseLocalizationInfoDocFromCSV(&doc, docName, isFullDoc);
}

void LocalizationModel::ParseLocalizationInfoDocFromCSV(const InfoDoc* infoDoc,
                                                        std::string_view docName, bool isFullDoc) {
  if (infoDoc == nullptr) {
    platform::LogError(kLog, "Could not parse " + std::string(docName));
    return;
  }
  // Counted up before the rows go in, so a KeptLocalizedString looks its text up again afterwards.
  ++tablesGeneration;
  int idColumn = infoDoc->ColumnIndex("StringID");
  for (int l = 0; l < LanguageNames::kCount; ++l) {
    Language language = static_cast<Language>(l);
    auto& slot = allLocalizations[Index(language)];
    // Every language gets a table here, even one whose own document was never read. A table alone
    // therefore does not prove a full set of texts; fullyParsedLanguages does.
    if (!slot) slot.emplace();
    int column = infoDoc->ColumnIndex(LanguageNames::Name(language));
    for (const auto& row : infoDoc->allRowData) {
      // Without a StringID column, or in a row too short to reach it, there is no key to store
      // under.
      if (idColumn < 0 || static_cast<size_t>(idColumn) >= row.size()) continue;
      const std::string& id = row[static_cast<size_t>(idColumn)];
      if (id.empty()) continue;
      // A missing column or cell is stored as empty text, also over an earlier one. With the
      // columns StringID,English the row "ok,Yes" sets "Yes" for English and "" for French.
      bool hasCell = column >= 0 && static_cast<size_t>(column) < row.size();
      (*slot)[id] = hasCell ? row[static_cast<size_t>(column)] : std::string();
    }
    if (isFullDoc) fullyParsedLanguages.insert(language);
  }
}

// A language out of range or without a table gives "{}".
std::string LocalizationModel::GetLocalizationJSON(Language language) {
  platform::Json object = platform::Json::object();
  if (InRange(language) && allLocalizations[Index(language)]) {
    for (const auto& [id, text] : *allLocalizations[Index(language)]) object[id] = text;
  }
  return object.dump();
}

// ---- look-ups ----

std::string LocalizationModel::GetLocalizedString(std::string_view iStringID) {
  return GetLocalizedString(iStringID, currentLanguage);
}

// An id that is not found comes back as itself, so a missing text shows up as its key. An id that
// is found with an empty text gives the empty text.
std::string LocalizationModel::GetLocalizedString(std::string_view iStringID, Language iLanguage) {
  if (iStringID.empty()) return "";
  if (InRange(iLanguage) && allLocalizations[Index(iLanguage)]) {
    const Table& table = *allLocalizations[Index(iLanguage)];
    auto found = table.find(iStringID);
    // With key display on, a known id looks just like an unknown one; HasLocalizationStringID
    // still tells them apart.
    if (found != table.end()) return ForceKeyDisplay ? std::string(iStringID) : found->second;
  }
  return std::string(iStringID);
}

// Looks the text up only if one of the remembered values differs from the live one. kept_ is
// needed for the first call, since the initial values could happen to match. The reference stays
// valid as long as this object, but its text may change at a later call.
const std::string& KeptLocalizedString::Get() {
  if (!kept_ || tables_ != LocalizationModel::tablesGeneration ||
      language_ != LocalizationModel::currentLanguage ||
      forceKeys_ != LocalizationModel::ForceKeyDisplay) {
    text_ = LocalizationModel::GetLocalizedString(id_);
    tables_ = LocalizationModel::tablesGeneration;
    language_ = LocalizationModel::currentLanguage;
    forceKeys_ = LocalizationModel::ForceKeyDisplay;
    kept_ = true;
  }
  return text_;
}

std::string LocalizationModel::GetLocalizedStringFormat(std::string_view iStringID,
                                                        const std::vector<FormatArg>& args) {
  if (iStringID.empty()) return "";
  // An unknown id is returned as it stands and never reaches Format, so it is not read as a format
  // string.
  if (!HasLocalizationStringID(iStringID, currentLanguage)) return std::string(iStringID);
  return ZVTool::Format(GetLocalizedString(iStringID), std::span<const FormatArg>(args));
}

bool LocalizationModel::HasLocalizationStringID(std::string_view iStringID) {
  return HasLocalizationStringID(iStringID, currentLanguage);
}

// Asks the table itself; comparing the looked-up text with the id would fail for a text equal to
// its id and whenever keys are displayed.
bool LocalizationModel::HasLocalizationStringID(std::string_view iStringID, Language iLanguage) {
  if (iStringID.empty() || !InRange(iLanguage) || !allLocalizations[Index(iLanguage)]) return false;
  const Table& table = *allLocalizations[Index(iLanguage)];
  return table.find(iStringID) != table.end();
}

bool LocalizationModel::HasFullyParsedLanguage(Language language) {
  return fullyParsedLanguages.count(language) > 0;
}

// No table changes here. The event makes listeners fetch their texts again, and it is raised even
// if the flag keeps its value.
void LocalizationModel::SetForceKeyDisplay(bool forceKeyDisplay) {
  ForceKeyDisplay = forceKeyDisplay;
  RaiseLanguageChanged();
}

void LocalizationModel::ToggleForceKeyDisplay() {
  SetForceKeyDisplay(!ForceKeyDisplay);
}

void LocalizationModel::CycleLanguage() {
  // Steps in enum order, and the remainder wraps the last language round to the first.
  SetLanguage(static_cast<Language>((static_cast<int>(currentLanguage) + 1) % NUM_OF_LANGUAGES));
  platform::LogError(kLog, "New Language:" + std::string(LanguageNames::Name(currentLanguage)));
}

void LocalizationModel::CyclePriorityLanguageList(bool isReverseOrder) {
  const std::vector<Language> list = OfferedPriorityList();
  int count = static_cast<int>(list.size());
  int position =
      static_cast<int>(std::find(list.begin(), list.end(), currentLanguage) - list.begin());
  // find gives the size of the list when the current language is not in it; such a language counts
  // as the first entry.
  if (position >= count) position = 0;
  // Adding count keeps the left side from going negative. With three entries, going back from 0
  // gives (0 - 1 + 3) % 3 = 2, and going on from 2 gives (2 + 1 + 3) % 3 = 0.
  int next = isReverseOrder ? (position - 1 + count) % count : (position + 1 + count) % count;
  SetLanguage(list[static_cast<size_t>(next)]);
  LocalizationHooks::Get().showNotification(
      "New Language: " + std::string(LanguageNames::Name(currentLanguage)), 3.0f);
}

std::string LocalizationModel::MapLanguageToCultureCode(Language language) {
  // Read by enum value, so the codes must stay in the order of SKYREND_LANGUAGES; a new language
  // needs its code at the same position.
  static const std::array<const char*, LanguageNames::kCount> kCodes = {
      "en-US", "zh-Hant", "zh-Hans", "ja", "ko", "da", "nl", "fr",
      "de",    "it",      "nb",      "ru", "es", "sv", "tr", "pt-PT"};
  return InRange(language) ? kCodes[Index(language)] : "";
}

std::string LocalizationModel::GetShortLanguageCode() {
  return GetShortLanguageCode(currentLanguage);
}

// Knows three codes only: French or Chinese also give "en". MapLanguageToCultureCode has one for
// each language.
std::string LocalizationModel::GetShortLanguageCode(Language language) {
  if (language == Language::Japanese) return "ja";
  if (language == Language::Korean) return "ko";
  return "en";
}

// The language becomes a suffix of the address: French adds "-french". The Chinese names are
// spelled out because the member names would give "-chinesetrad" and "-chinesesimp"; English and
// Swedish use the bare address.
std::string LocalizationModel::LocalizedLink(Language language, const std::string& url) {
  switch (language) {
    case Language::ChineseTrad: return url + "-chinese-traditional";
    case Language::ChineseSimp: return url + "-chinese-simplified";
    case Language::English:
    case Language::Swedish: return url;
    default: break;
  }
  return url + "-" + platform::ToLowerAscii(LanguageNames::Name(language));
}

void LocalizationModel::OpenLocalizedLink(Language language, const std::string& url) {
  LocalizationHooks::Get().openURL(LocalizedLink(language, url));
}

// ---- fonts ----

void LocalizationModel::SetFont(TextMeshLabel* textLabel, bool useOutline, bool useLineSpacing) {
  SetFont(textLabel, currentLanguage, useOutline, useLineSpacing);
}

void LocalizationModel::SetFont(TextMeshLabel* textLabel, Language iLanguage, bool useOutline,
                                bool useLineSpacing) {
  if (textLabel == nullptr) return;
  // The two flags matter only for a language in none of the font sets, which is English. The
  // others override both font and spacing below, so Korean gets -84 even with useLineSpacing off.
  ZVFont font = useOutline ? ZVFont::OpenSansOutline : ZVFont::OpenSans;
  std::optional<float> lineSpacing;
  if (useLineSpacing) lineSpacing = -17.0f;
  if (yuantiLanguages.count(iLanguage)) font = ZVFont::Yuanti, lineSpacing = -10.0f;
  if (shipporiMinchoLanguages.count(iLanguage)) font = ZVFont::ShipporiMincho, lineSpacing = -10.0f;
  if (koreanAdobeGothicLanguages.count(iLanguage)) {
    font = ZVFont::KoreanAdobeGothic, lineSpacing = -84.0f;
  }
  if (rowArialBlackLanguages.count(iLanguage)) font = ZVFont::RoWArialBlack, lineSpacing = -13.0f;
  // English without useLineSpacing leaves the label's spacing untouched.
  if (lineSpacing) textLabel->SetLineSpacing(*lineSpacing);
  auto found = fontDict.find(font);
  // A font with no asset gets a path made from its name, such as "Font/Yuanti", which is kept in
  // fontDict for the next label.
  if (found == fontDict.end() || found->second.empty()) {
    found = fontDict.insert_or_assign(font, "Font/" + std::string(ZVFontName(font))).first;
  }
  // The label is given a font only when it differs from the one it has.
  if (textLabel->GetFontAsset() != found->second) textLabel->SetFontAsset(found->second);
}

void LocalizationModel::SetFontAndText(TextMeshLabel* textLabel, const std::string& text,
                                       bool localizationString) {
  SetFontAndText(textLabel, currentLanguage, text, localizationString);
}

void LocalizationModel::SetFontAndText(TextMeshLabel* textLabel, Language iLanguage,
                                       const std::string& text, bool localizationString) {
  if (textLabel == nullptr) return;
  // The font follows iLanguage and always comes without outline and with line spacing.
  SetFont(textLabel, iLanguage, false, true);
  textLabel->SetText(localizationString ? GetLocalizedString(text) : text);
}

// The enum value indexes the name list unchecked, so font must be a real member.
std::string LocalizationModel::BitmapFontPath(ZVBitmapFont font) {
  return "Fonts/Bitmap/" + std::string(kZVBitmapFontNames[static_cast<size_t>(font)]) + "data";
}

std::array<std::string, 21> LocalizationModel::DefaultBitmapFonts() {
  std::array<std::string, 21> fonts;
  // Entry i belongs to enum value i, the order SetUpFonts expects of bitmapFonts.
  for (size_t i = 0; i < fonts.size(); ++i) fonts[i] = BitmapFontPath(static_cast<ZVBitmapFont>(i));
  return fonts;
}

const std::string& LocalizationModel::GetBitmapFontData(ZVBitmapFont font) {
  auto found = bitmapFontDict.find(font);
  if (found == bitmapFontDict.end() || found->second.empty()) {
    // The scene left this font out: worth a report, then the built-in one stands in.
    std::string path = BitmapFontPath(font);
    platform::LogError(kLog, path);
    // Stored in the dictionary, so a font that was left out is reported once and found directly
    // from then on.
    found = bitmapFontDict.insert_or_assign(font, path).first;
  }
  return found->second;
}

// ---- server save ----

void LocalizationModel::SaveToServer(platform::Json& dict) {
  // Saved as the member name, which LanguageFromText reads back in LoadFromServer.
  dict["currentLanguage"] = std::string(LanguageNames::Name(currentLanguage));
}

void LocalizationModel::LoadFromServer(const platform::Json& dict) {
  // Stands when the save has no language or a null one. A value that is present but unreadable
  // gives English instead and is logged.
  Language language = GetDefaultLanguage();
  if (dict.is_object() && dict.contains("currentLanguage") && !dict["currentLanguage"].is_null()) {
    const platform::Json& value = dict["currentLanguage"];
    std::optional<Language> parsed;
    if (value.is_string()) {
      parsed = LanguageFromText(value.get<std::string>());
    } else if (value.is_number_integer()) {
      // Written as text so that the number 3 takes the same path and range check as the string
      // "3"; both give Japanese.
      parsed = LanguageFromText(value.dump());
    }
    if (!parsed) platform::LogError(kLog, "Could not read currentLanguage: " + value.dump());
    language = parsed.value_or(Language::English);
  }
  // Also writes the server's choice to the local preferences, so the next start begins with it.
  SetLanguage(language);
}
