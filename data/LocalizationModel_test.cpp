/*
 * Drives the static tables and the component with small documents written for each test, and with
 * hooks that stand in for the device language, the system font list and the notifications. The
 * fixture writes English, German and update rows and raises the game-loaded step; a test then
 * usually calls Create, changes the language and reads texts, fonts or events back. Language,
 * offer, key display and instance are static, so they outlive a test and TearDown has to put them
 * back. A test that makes a second first copy must clear the instance itself.
 */
#include "data/LocalizationModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "data/KeptLocalizedString.h"
#include "data/LocalizationHooks.h"
#include "platform/gfx/TextFonts.h"
#include "data/ZVEncryption.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// Stores the text encrypted at the download path, and the tests expect the model to read it from
// there. ASSERT_TRUE needs a function that returns void, and a failed write ends only this helper,
// not the test that called it.
void WriteDocument(const std::string& name, const std::string& text) {
  platform::FileSystem::CreateDirectory("gamedata");
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath(name),
                                                 ZVEncryption::SimpleEncrypt(text)));
}

class LocalizationModelTest : public testing::Test {
 protected:
  // Runs before the component exists, so a test can still replace a document, the device language
  // or a preference and have Create see the change.
  void SetUp() override {
    // These tests write a table for German of their own, so every language may be offered.
    LocalizationModel::offeredLanguages = LocalizationModel::priorityLanguageList;
    platform::Preferences::Reload();
    // Reads the member at the time of the call, so a test can change systemLanguage_ after SetUp.
    // The hook holds this fixture and must be gone before the fixture is.
    LocalizationHooks::Get().systemLanguage = [this] { return systemLanguage_; };
    // Without this step SetLanguage changes the language but raises no event.
    LoadChain::Raise(LoadStep::GameLoaded);
    // N is a JSON number on purpose: its look-up is expected to give the text "3".
    WriteDocument("LocalizationInfo_English", R"({"HELLO":"Hello","BYE":"Bye","N":3})");
    WriteDocument("LocalizationInfo_German", R"({"HELLO":"Hallo","BYE":"Tschuess"})");
    // BYE has an English text but an empty German cell, NEW exists only here, and the last row has
    // no id.
    WriteDocument("LocalizationUpdateInfo",
                  "StringID,English,German\nBYE,Goodbye,\nNEW,New,Neu\n,skip,skip\n");
  }
  void TearDown() override {
    // Tests that destroy the object themselves set object_ to null, so that it is not destroyed a
    // second time here.
    if (object_) platform::GameObject::DestroyImmediate(object_);
    LocalizationModel::instance = nullptr;
    LocalizationModel::ForceKeyDisplay = false;
    LocalizationModel::currentLanguage = Language::English;
    LocalizationModel::offeredLanguages = savedOffer_;
    // Also removes the hook that captured this fixture.
    savedHooks_.Restore();
    // Takes back the game-loaded step, so the next test starts its own chain.
    LoadChain::Restart();
  }
  // Keeps only the latest object. A test that calls this again first destroys the earlier one and
  // clears the instance, or the new component would count as a second copy.
  LocalizationModel* Create() {
    object_ = platform::GameObject::Create("Localization");
    return object_->AddComponent<LocalizationModel>();
  }

  testing_support::TempDir dir_;
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;
  testing_support::HookSnapshot<LocalizationHooks> savedHooks_;
  std::string systemLanguage_ = "en_US.UTF-8";
  platform::GameObject* object_ = nullptr;
  // Initialized when the fixture is constructed, which is before SetUp widens the offer, so it
  // holds the list the program starts with.
  const std::vector<Language> savedOffer_ = LocalizationModel::offeredLanguages;
};

// With nothing stored, "zh-Hans" from the device gives simplified Chinese, and the choice is
// written back under the language's name, not its number.
TEST_F(LocalizationModelTest, FirstStartTakesTheDeviceLanguageAndStoresIt) {
  systemLanguage_ = "zh-Hans";
  Create();
  EXPECT_EQ(LocalizationModel::currentLanguage, Language::ChineseSimp);
  EXPECT_EQ(platform::Preferences::GetString("current_language"), "ChineseSimp");
}

// Names match by case: "german" is not German and gives English, not the device's Korean. A number
// in text form counts too, so "8" is German. Only an empty preference leaves the decision to the
// device.
TEST_F(LocalizationModelTest, StoredPreferenceDecides) {
  struct Case {
    std::string stored;
    Language expected;
  } cases[] = {{"German", Language::German},
               {"german", Language::English},
               {"Klingon", Language::English},
               {"8", Language::German},
               {"", Language::Korean}};
  systemLanguage_ = "ko_KR";
  for (const auto& c : cases) {
    platform::Preferences::SetString("current_language", c.stored);
    LocalizationModel::instance = nullptr;
    auto* model = Create();
    EXPECT_EQ(LocalizationModel::currentLanguage, c.expected) << c.stored;
    EXPECT_EQ(LocalizationModel::instance, model);
    platform::GameObject::DestroyImmediate(object_);
    object_ = nullptr;
  }
}

// The shipped documents of the other languages are copies of English: a device or a stored
// choice in one of them comes up in English, and no offered language shows English under
// another name.
TEST_F(LocalizationModelTest, OnlyLanguagesWithTextsOfTheirOwnAreOffered) {
  // Undoes the wide offer made in SetUp, since this test is about the list the program starts
  // with.
  LocalizationModel::offeredLanguages = savedOffer_;
  struct Case {
    const char* name;
    const char* device;
    const char* stored;
  } cases[] = {{"a German device", "de_DE", ""},
               {"a stored choice", "en_US", "German"},
               {"a stored choice and a Korean device", "ko_KR", "Korean"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    systemLanguage_ = c.device;
    platform::Preferences::SetString("current_language", c.stored);
    LocalizationModel::instance = nullptr;
    Create();
    EXPECT_EQ(LocalizationModel::currentLanguage, Language::English);
    // Cycling goes through the offered languages only, so with English alone it comes back to
    // English.
    LocalizationModel::CyclePriorityLanguageList(false);
    EXPECT_EQ(LocalizationModel::currentLanguage, Language::English);
    platform::GameObject::DestroyImmediate(object_);
    object_ = nullptr;
  }
  const std::string english = InfoDocs::LoadPackagedText("LocalizationInfo_English");
  // An empty English text would make the comparisons below meaningless, so the test stops here.
  ASSERT_FALSE(english.empty());
  // English is skipped because it is the text compared against. A language added to the offer must
  // have a packaged document that is present and differs from the English one.
  for (Language language : LocalizationModel::OfferedPriorityList()) {
    if (language == Language::English) continue;
    SCOPED_TRACE(LanguageNames::Name(language));
    const std::string own = InfoDocs::LoadPackagedText(
        "LocalizationInfo_" + std::string(LanguageNames::Name(language)));
    EXPECT_FALSE(own.empty());
    EXPECT_NE(own, english);
  }
}

// The region picks the Chinese script: "zh_CN" is simplified, "zh_TW" and plain "zh" are
// traditional. An encoding suffix is ignored and "nb" counts as Norwegian. "dev" starts like
// German but stays English, so comparing the first two letters would not be enough. No component
// is needed, as the look-up is static.
TEST_F(LocalizationModelTest, DeviceLanguages) {
  struct Case {
    const char* locale;
    Language language;
  } cases[] = {{"zh_TW", Language::ChineseTrad},
               {"zh", Language::ChineseTrad},
               {"zh_CN.UTF-8", Language::ChineseSimp},
               {"de_DE", Language::German},
               {"nb_NO", Language::Norwegian},
               {"pt_BR", Language::Portuguese},
               {"en_GB", Language::English},
               {"C", Language::English},
               {"", Language::English},
               {"dev", Language::English}};
  for (const auto& c : cases) {
    systemLanguage_ = c.locale;
    EXPECT_EQ(LocalizationModel::GetDefaultLanguage(), c.language) << c.locale;
  }
}

TEST_F(LocalizationModelTest, UpdateDocumentOverlaysEveryLanguage) {
  Create();
  // Reads the English document and lays the update rows over it: BYE goes from "Bye" to "Goodbye",
  // while HELLO, which has no update row, keeps its text.
  LocalizationModel::SetLanguage(Language::English);
  EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO"), "Hello");
  EXPECT_EQ(LocalizationModel::GetLocalizedString("BYE"), "Goodbye");
  EXPECT_EQ(LocalizationModel::GetLocalizedString("N"), "3");
  // An unknown id comes back as itself, so a missing text shows up as its key.
  EXPECT_EQ(LocalizationModel::GetLocalizedString("MISSING"), "MISSING");
  EXPECT_EQ(LocalizationModel::GetLocalizedString(""), "");
  EXPECT_TRUE(LocalizationModel::HasFullyParsedLanguage(Language::English));
  // Another language holds only the update rows; an empty cell gives an empty text.
  EXPECT_EQ(LocalizationModel::GetLocalizedString("NEW", Language::German), "Neu");
  EXPECT_EQ(LocalizationModel::GetLocalizedString("BYE", Language::German), "");
  // Asking for another language does not read its document, so German knows NEW and BYE from the
  // update rows but not HELLO.
  EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO", Language::German), "HELLO");
  EXPECT_FALSE(LocalizationModel::HasLocalizationStringID("HELLO", Language::German));
  EXPECT_FALSE(LocalizationModel::HasFullyParsedLanguage(Language::German));
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO"), "Hallo");
  EXPECT_EQ(LocalizationModel::GetLocalizedString("BYE"), "");  // the update's empty cell wins
  // Once German is current, the English document's texts are no longer held, and an explicit
  // English look-up of HELLO finds only the id.
  EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO", Language::English), "HELLO");
}

TEST_F(LocalizationModelTest, MissingOrBadLanguageDocument) {
  Create();
  auto resources = platform::Resources::Root();
  // Hides the packaged documents, so that Danish is found neither there nor among the downloads.
  // The root is static and TearDown does not reset it, hence the restore right after SetLanguage.
  platform::Resources::SetRoot(dir_.path() / "no-resources");
  LocalizationModel::SetLanguage(Language::Danish);  // no such document anywhere
  platform::Resources::SetRoot(resources);
  EXPECT_TRUE(log_.Contains("Could not parse LocalizationInfo_Danish"));
  EXPECT_EQ(LocalizationModel::GetLocalizedString("NEW"),
            "");  // only the update rows: no Danish column
  // Valid JSON, but an array and not an object of ids and texts, so the language must not count as
  // fully parsed.
  WriteDocument("LocalizationInfo_Dutch", "[1,2]");
  LocalizationModel::SetLanguage(Language::Dutch);
  EXPECT_FALSE(LocalizationModel::HasFullyParsedLanguage(Language::Dutch));
  WriteDocument("LocalizationInfo_French", "{not json");
  LocalizationModel::SetLanguage(Language::French);
  EXPECT_FALSE(LocalizationModel::HasFullyParsedLanguage(Language::French));
  // A failed parse does not borrow the English text; the id is shown.
  EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO"), "HELLO");
  // A table nested past the limit is refused before anything is built from it.
  WriteDocument("LocalizationInfo_Italian",
                "{\"HELLO\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  LocalizationModel::SetLanguage(Language::Italian);
  EXPECT_FALSE(LocalizationModel::HasFullyParsedLanguage(Language::Italian));
  EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO"), "HELLO");
  EXPECT_TRUE(log_.Contains("Could not parse LocalizationInfo_Italian: not valid JSON: nested"));
}

TEST_F(LocalizationModelTest, FormattingAndKeyDisplay) {
  WriteDocument("LocalizationInfo_English", R"({"GREET":"Hi {0}, {1}!","BAD":"Hi {2}"})");
  Create();
  LocalizationModel::SetLanguage(Language::English);
  EXPECT_EQ(LocalizationModel::GetLocalizedStringFormat("GREET", {"Ann", "go"}), "Hi Ann, go!");
  // The text asks for argument 2 but only argument 0 is given, so the whole text comes back
  // unfilled.
  EXPECT_EQ(LocalizationModel::GetLocalizedStringFormat("BAD", {"x"}), "Hi {2}");
  // Takes the template overload, which wraps each argument in a FormatArg, so texts and numbers
  // can be mixed. The braced calls above go to the vector overload.
  EXPECT_EQ(LocalizationModel::GetLocalizedStringFormat("GREET", "Bo", 7), "Hi Bo, 7!");
  // The missing id serves as the format text; it has no placeholder, so the argument goes unused.
  EXPECT_EQ(LocalizationModel::GetLocalizedStringFormat("NOPE", {"x"}), "NOPE");
  LocalizationModel::SetForceKeyDisplay(true);
  EXPECT_EQ(LocalizationModel::GetLocalizedString("GREET"), "GREET");
  // The id takes the place of the text before filling, so "GREET" comes out without the arguments.
  EXPECT_EQ(LocalizationModel::GetLocalizedStringFormat("GREET", {"Ann", "go"}), "GREET");
  // Key display changes what is shown, not which ids exist.
  EXPECT_TRUE(LocalizationModel::HasLocalizationStringID("GREET"));
}

// A kept text reads as the plain look-up after each change that can move it: a language, a parse
// of the update rows, the key display, and an id or language without the text.
TEST_F(LocalizationModelTest, KeptTextReadsAsThePlainLookUp) {
  Create();
  // One id for each kind of result: document only, overlaid, update only, number, unknown and
  // empty.
  const char* const ids[] = {"HELLO", "BYE", "NEW", "N", "MISSING", ""};
  std::vector<KeptLocalizedString> kept;
  for (const char* id : ids) kept.emplace_back(id);
  auto expectSame = [&](const char* step) {
    SCOPED_TRACE(step);
    // Compares with a fresh look-up instead of fixed texts, so the steps can change the tables
    // without a list of expected results.
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      EXPECT_EQ(kept[i].Get(), LocalizationModel::GetLocalizedString(ids[i]));
    }
  };
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"English", [] { LocalizationModel::SetLanguage(Language::English); }},
      {"German", [] { LocalizationModel::SetLanguage(Language::German); }},
      {"update rows parsed again with other texts",
       [] {
         // The language stays German while its rows change, so a kept text that compared only the
         // language would miss this step.
         WriteDocument("LocalizationUpdateInfo", "StringID,English,German\nNEW,Newer,Neuer\n");
         LocalizationModel::ParseLocalizationInfoDocFromCSV(
             LocalizationModel::LOCALIZATION_UPDATE_INFO_DOC, false);
       }},
      {"keys shown", [] { LocalizationModel::SetForceKeyDisplay(true); }},
      {"keys hidden", [] { LocalizationModel::SetForceKeyDisplay(false); }},
      {"Danish", [] { LocalizationModel::SetLanguage(Language::Danish); }},
      {"English again", [] { LocalizationModel::SetLanguage(Language::English); }},
  };
  expectSame("before any language is set");
  for (const Step& step : steps) {
    step.run();
    expectSame(step.name);
    expectSame(step.name);  // asked twice without a change
  }
}

TEST_F(LocalizationModelTest, LanguageEventOnlyOnceTheGameHasLoaded) {
  auto* model = Create();
  std::vector<Language> seen;
  auto connection = model->LanguageChangedDelegate.Connect([&](Language l) { seen.push_back(l); });
  // Takes back the game-loaded step from SetUp, to change the language as it happens during
  // loading.
  LoadChain::Restart();
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_TRUE(seen.empty());
  LoadChain::Raise(LoadStep::GameLoaded);
  LocalizationModel::SetLanguage(Language::Korean);
  LocalizationModel::ToggleForceKeyDisplay();
  // The German change came too early to be heard. Toggling the key display raises the event with
  // the unchanged language, so that drawn texts refresh, which explains the second Korean.
  EXPECT_EQ(seen, (std::vector<Language>{Language::Korean, Language::Korean}));
}

TEST_F(LocalizationModelTest, SecondCopyRemovesItself) {
  auto* first = Create();
  // Made without Create, which would overwrite object_ and leave the first copy without an owner
  // in TearDown.
  auto* other = platform::GameObject::Create("Again");
  other->AddComponent<LocalizationModel>();
  // Gives the extra copy a step to go away before the check by name.
  engine_.Step();
  EXPECT_EQ(LocalizationModel::instance, first);
  EXPECT_EQ(platform::GameObject::Find("Again"), nullptr);
}

// Portuguese and English are the two ends of the priority list, so the first two cases wrap
// around, forwards and backwards. Korean to French is an ordinary step.
TEST_F(LocalizationModelTest, Cycling) {
  Create();
  struct Case {
    Language from;
    bool reverse;
    Language to;
  } cases[] = {{Language::Portuguese, false, Language::English},
               {Language::English, true, Language::Portuguese},
               {Language::Korean, false, Language::French}};
  std::vector<std::string> toasts;
  LocalizationHooks::Get().showNotification = [&](const std::string& m, float) {
    toasts.push_back(m);
  };
  for (const auto& c : cases) {
    LocalizationModel::SetLanguage(c.from);
    LocalizationModel::CyclePriorityLanguageList(c.reverse);
    EXPECT_EQ(LocalizationModel::currentLanguage, c.to);
  }
  // Only the last toast is checked; it names the language arrived at, not the one left.
  EXPECT_EQ(toasts.back(), "New Language: French");
  LocalizationModel::SetLanguage(Language::Portuguese);
  LocalizationModel::CycleLanguage();
  EXPECT_EQ(LocalizationModel::currentLanguage, Language::English);
}

TEST_F(LocalizationModelTest, CodesAndLinks) {
  // Swedish and English leave the link as it is, while Portuguese and traditional Chinese add
  // their own ending.
  EXPECT_EQ(LocalizationModel::LocalizedLink(Language::Swedish, "u"), "u");
  EXPECT_EQ(LocalizationModel::LocalizedLink(Language::English, "u"), "u");
  EXPECT_EQ(LocalizationModel::LocalizedLink(Language::Portuguese, "u"), "u-portuguese");
  EXPECT_EQ(LocalizationModel::LocalizedLink(Language::ChineseTrad, "u"), "u-chinese-traditional");
  EXPECT_EQ(LocalizationModel::MapLanguageToCultureCode(Language::Portuguese), "pt-PT");
  // A number without a culture code gives an empty string instead of failing.
  EXPECT_EQ(LocalizationModel::MapLanguageToCultureCode(static_cast<Language>(16)), "");
  EXPECT_EQ(LocalizationModel::GetShortLanguageCode(Language::Japanese), "ja");
  // Simplified Chinese gets no short code of its own here and falls back to "en".
  EXPECT_EQ(LocalizationModel::GetShortLanguageCode(Language::ChineseSimp), "en");
}

TEST_F(LocalizationModelTest, Fonts) {
  auto* model = Create();
  auto* label = object_->AddComponent<MemoryTextMeshLabel>();
  // An arbitrary value that shows whether SetFont touched the spacing.
  label->SetLineSpacing(3);
  model->SetFont(label, Language::Korean, false, false);
  // Korean sets its spacing even with useLineSpacing off, whereas English below leaves the 3 alone
  // and applies its -17 only when the flag is on.
  EXPECT_EQ(label->GetLineSpacing(), -84);
  EXPECT_EQ(label->GetFontAsset(), "Font/KoreanAdobeGothic");
  label->SetLineSpacing(3);
  model->SetFont(label, Language::English, false, false);
  EXPECT_EQ(label->GetLineSpacing(), 3);
  EXPECT_EQ(label->GetFontAsset(), "Font/OpenSans");
  model->SetFont(label, Language::English, true, true);
  EXPECT_EQ(label->GetLineSpacing(), -17);
  EXPECT_EQ(label->GetFontAsset(), "Font/OpenSansOutline");
  int assignments = label->fontAssignments;
  model->SetFont(label, Language::English, true, true);
  EXPECT_EQ(label->fontAssignments, assignments);  // unchanged font is not reassigned
  model->SetFont(label, Language::German, false, false);
  EXPECT_EQ(label->GetLineSpacing(), -13);
  // The language argument picks the font only. The text is looked up in the current language,
  // English, so the label gets "Hello" in the Yuanti font.
  model->SetFontAndText(label, Language::ChineseSimp, "HELLO", true);
  EXPECT_EQ(label->GetText(), "Hello");
  EXPECT_EQ(label->GetFontAsset(), "Font/Yuanti");
  // A null label is accepted and must not crash.
  model->SetFont(nullptr, Language::English, false, false);
}

TEST_F(LocalizationModelTest, BitmapFontsComeFromTheSceneWithoutAReport) {
  auto* model = Create();
  for (size_t i = 0; i < kZVBitmapFontNames.size(); ++i) {
    // The cast relies on the name table following the order of the enum's members.
    const auto font = static_cast<ZVBitmapFont>(i);
    SCOPED_TRACE(std::string(kZVBitmapFontNames[i]));
    EXPECT_EQ(model->GetBitmapFontData(font),
              "Fonts/Bitmap/" + std::string(kZVBitmapFontNames[i]) + "data");
  }
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
}

TEST_F(LocalizationModelTest, ABitmapFontTheSceneLeftEmptyIsReportedAndTheBuiltInOneStandsIn) {
  platform::GameObject* holder = platform::GameObject::Create("Localization");
  // Keeps the component from waking when it is added, so that an entry can be emptied before the
  // fonts are set up.
  holder->SetActive(false);
  auto* model = holder->AddComponent<LocalizationModel>();
  model->bitmapFonts[static_cast<size_t>(ZVBitmapFont::StageGreen)].clear();
  // Hands the object to TearDown, as Create was not used.
  object_ = holder;
  holder->SetActive(true);
  EXPECT_EQ(model->GetBitmapFontData(ZVBitmapFont::StageGreen), "Fonts/Bitmap/StageGreendata");
  EXPECT_TRUE(log_.Contains("Fonts/Bitmap/StageGreendata"));
  // Activation and the first request together give a single report.
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 1);
  // Once stored it is not reported again.
  model->GetBitmapFontData(ZVBitmapFont::StageGreen);
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 1);
}

TEST_F(LocalizationModelTest, FallbackFontIsTheFirstMatchOfTheCandidatesInOrder) {
  platform::TextFonts::ResetForTesting();
  platform::TextFonts::AcceptFallbacks();
  // A reference, so it follows the list through the resets below.
  const std::vector<std::string>& added = platform::TextFonts::Fallbacks();
  LocalizationHooks::Get().systemFontPaths = [] {
    return std::vector<std::string>{"/f/Roboto.ttf", "/f/SomeCJK.otf",
                                    "/f/notosanscjk-regular.ttc"};
  };
  Create();
  // The chosen font is last in the listing, after Roboto: the order of the candidates decides, not
  // the order in which the system lists its fonts.
  EXPECT_EQ(added, std::vector<std::string>{"/f/notosanscjk-regular.ttc"});
  platform::GameObject::DestroyImmediate(object_);
  object_ = nullptr;
  LocalizationModel::instance = nullptr;
  platform::TextFonts::ResetForTesting();
  platform::TextFonts::AcceptFallbacks();
  LocalizationHooks::Get().systemFontPaths = [] {
    return std::vector<std::string>{"/f/Arial.ttf"};
  };
  Create();
  // Arial matches no candidate, so nothing is added.
  EXPECT_TRUE(added.empty());

  // Without a renderer that takes fallback fonts the font list is never asked for.
  platform::GameObject::DestroyImmediate(object_);
  object_ = nullptr;
  LocalizationModel::instance = nullptr;
  // The path is static and was set by the first part, so it would spoil the last check if left.
  LocalizationModel::fallbackFontPath.clear();
  int listings = 0;
  // AcceptFallbacks is left out on purpose, which stands for a renderer that takes no fallback
  // fonts.
  platform::TextFonts::ResetForTesting();
  LocalizationHooks::Get().systemFontPaths = [&] {
    ++listings;
    return std::vector<std::string>{"/f/Roboto.ttf"};
  };
  Create();
  EXPECT_EQ(listings, 0);
  EXPECT_EQ(LocalizationModel::fallbackFontPath, "");
}

TEST_F(LocalizationModelTest, ServerSaveCarriesTheLanguageByName) {
  auto* model = Create();
  LocalizationModel::SetLanguage(Language::Italian);
  platform::Json dict = platform::Json::object();
  model->SaveToServer(dict);
  EXPECT_EQ(dict["currentLanguage"], "Italian");
  // Swedish tells the two fallbacks apart: a missing or null entry takes the device language,
  // while an unknown name or the number "16" gives English. The number 3 and the text " 4" with
  // its leading space are both read as numbers.
  systemLanguage_ = "sv_SE";
  struct Case {
    platform::Json dict;
    Language language;
  } cases[] = {{{{"currentLanguage", "Turkish"}}, Language::Turkish},
               {{{"currentLanguage", 3}}, Language::Japanese},
               {{{"currentLanguage", " 4"}}, Language::Korean},
               {{{"currentLanguage", "16"}}, Language::English},
               {{{"currentLanguage", nullptr}}, Language::Swedish},
               {{{"currentLanguage", "Elvish"}}, Language::English},
               {platform::Json::object(), Language::Swedish}};
  for (const auto& c : cases) {
    model->LoadFromServer(c.dict);
    EXPECT_EQ(LocalizationModel::currentLanguage, c.language) << c.dict.dump();
  }
}

}  // namespace

namespace {

// One day is shown as the count followed by the DAYS_SINGLE_CHAR text, so the same span reads "1d"
// in English and "1T" in German. Both documents replace those from SetUp before the component is
// created.
TEST_F(LocalizationModelTest, TimeDisplayReadsUnitLettersFromTheTables) {
  WriteDocument("LocalizationInfo_English", R"({"DAYS_SINGLE_CHAR":"d"})");
  WriteDocument("LocalizationInfo_German", R"({"DAYS_SINGLE_CHAR":"T"})");
  Create();
  LocalizationModel::SetLanguage(Language::English);
  EXPECT_EQ(ZVTool::ShowTimeSpan(TimeSpan::FromDays(1)), "1d 00:00:00");
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_EQ(ZVTool::ShowTimeSpan(TimeSpan::FromDays(1)), "1T 00:00:00");
}

}  // namespace
