// The language panel driven through real taps: a pick relabels what is open, is stored, survives
// a restart and closes the panel; the string-id switch; the tick on the current language.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "data/LocalizationHooks.h"
#include "data/ZVEncryption.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "testing/TempDir.h"
#include "ui/LanguageSelectPanelScript.h"
#include "ui/ServicesPanel.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/WidgetTestFixture.h"

namespace {

// Stores a table, encrypted, at the path InfoDocs gives for a downloaded document. A failed ASSERT
// here leaves only this helper, so SetUp would carry on after it.
void WriteDocument(const std::string& name, const std::string& text) {
  platform::FileSystem::CreateDirectory("gamedata");
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath(name),
                                                 ZVEncryption::SimpleEncrypt(text)));
}

// Runs the panel against a real LocalizationModel fed from two small tables. The model keeps its
// tables, language, offer and switch in statics that outlive a test, so SetUp saves what it
// changes and TearDown puts it back or resets it.
class LanguageSelectPanelTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    savedTables_ = LocalizationModel::allLocalizations;
    savedLanguage_ = LocalizationModel::currentLanguage;
    // Marks the game as loaded, the state in which a language change relabels open screens; one
    // test below takes it back.
    LoadChain::Raise(LoadStep::GameLoaded);
    // A fixed system language keeps the start independent of the machine that runs the tests.
    LocalizationHooks::Get().systemLanguage = [] { return std::string("en_US"); };
    // German gets a table of its own below, so it is offered beside English.
    LocalizationModel::offeredLanguages = {Language::English, Language::German};
    // Reads the preferences afresh, so that values held in memory from an earlier test do not
    // count.
    platform::Preferences::Reload();
    WriteDocument("LocalizationInfo_English",
                  R"({"LANGUAGE":"Language","SERVICES_PANEL_TITLE":"Services",)"
                  R"("SUPPORT":"Support","SHOW_STRING_IDS":"Show string ids"})");
    WriteDocument("LocalizationInfo_German",
                  R"({"LANGUAGE":"Sprache","SERVICES_PANEL_TITLE":"Dienste",)"
                  R"("SUPPORT":"Hilfe","SHOW_STRING_IDS":"IDs zeigen"})");
    // Comes after both documents are written, so that the starting model can find them.
    StartLocalization();
    MakeModel();
  }

  void TearDown() override {
    // The model object goes before its statics are restored, so it cannot act on the restored
    // values.
    if (localization_ != nullptr) platform::GameObject::DestroyImmediate(localization_);
    LocalizationModel::instance = nullptr;
    LocalizationModel::ForceKeyDisplay = false;
    LocalizationModel::currentLanguage = savedLanguage_;
    LocalizationModel::allLocalizations = savedTables_;
    // Emptied, so that the languages parsed from this fixture's documents do not count as parsed
    // for a later test.
    LocalizationModel::fullyParsedLanguages.clear();
    LocalizationModel::offeredLanguages = savedOffer_;
    localizationHooks_.Restore();
    servicesHooks_.Restore();
    LoadChain::Restart();
    WidgetTestFixture::TearDown();
  }

  // A start of the game: the model reads the stored language.
  void StartLocalization() {
    if (localization_ != nullptr) platform::GameObject::DestroyImmediate(localization_);
    // Cleared by hand so that the new component does not meet a pointer to the old one.
    LocalizationModel::instance = nullptr;
    localization_ = platform::GameObject::Create("Localization");
    localization_->AddComponent<LocalizationModel>();
  }

  // Opened as the options menu opens it, and past its opening animation.
  LanguageSelectPanelScript* OpenPanel() {
    LanguageSelectPanelScript* panel = PanelFactory::CreateLanguageSelectPanel();
    if (panel != nullptr) panel->UpdateSelectedLanguageUI();
    Wait(0.5);
    return panel;
  }

  // Returns null for a language without a button, which the tests also use to show that it is not
  // offered.
  LanguageButtonUIItem* ButtonOf(LanguageSelectPanelScript* panel, Language language) {
    for (const auto& handle : panel->buttons) {
      if (handle.Get() != nullptr && handle->language == language) return handle.Get();
    }
    return nullptr;
  }

  // Aims at the widget's world position, so the tap has to find the button by its place instead of
  // calling its handler directly.
  void Tap(platform::Component* widget) {
    platform::Vector3 at = widget->transform()->position();
    TapAt(at.x, at.y);
  }

  // The placeholder keeps a missing label apart from an empty one in a failure message.
  static std::string TextOf(const platform::Handle<RichTextLabel>& label) {
    return label.Get() != nullptr ? label->GetText() : "<none>";
  }

 private:
  testing_support::TempDir dir_;
  testing_support::HookSnapshot<LocalizationHooks> localizationHooks_;
  testing_support::HookSnapshot<ServicesPanelHooks> servicesHooks_;
  std::array<std::optional<LocalizationModel::Table>, LanguageNames::kCount> savedTables_;
  Language savedLanguage_ = Language::English;
  // Initialised with the fixture object, before SetUp replaces the list, so it holds the offer as
  // it was.
  const std::vector<Language> savedOffer_ = LocalizationModel::offeredLanguages;
  platform::GameObject* localization_ = nullptr;
};

// Each offered language has one button, in the priority order, and the others none; the
// switch sits below the last one.
TEST_F(LanguageSelectPanelTest, TheTemplateOffersEachOfferedLanguageOnce) {
  struct Case {
    const char* name;
    std::vector<Language> offered;
  } cases[] = {{"as shipped", {Language::English}},
               {"with German", {Language::German, Language::English}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must precede the opening, because the template reads the offer while it is being built.
    LocalizationModel::offeredLanguages = c.offered;
    LanguageSelectPanelScript* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleString, "LANGUAGE");
    EXPECT_EQ(TextOf(panel->languageTitleText), "Language");
    ASSERT_EQ(panel->buttons.size(), c.offered.size());
    // The second case lists German first and still expects English on top: the priority list sets
    // the order, not the offer.
    EXPECT_EQ(panel->buttons.front()->language, Language::English);
    for (Language language : c.offered) EXPECT_NE(ButtonOf(panel, language), nullptr);
    // A smaller y is further down, so the switch must lie below the last button.
    EXPECT_LT(panel->forceKeyDisplayButton->transform()->position().y,
              panel->buttons.back()->transform()->position().y);
    // Closes the panel, so the next case builds a new one from its own offer.
    PressBack();
    engine.Step();
    Wait(0.5);
  }
}

// What the player sees behind the panel changes with the pick, the pick is kept, and the next
// start comes up in it.
TEST_F(LanguageSelectPanelTest, APickRelabelsTheOpenPanelsIsStoredAndSurvivesARestart) {
  struct Case {
    const char* name;
    Language current;
    Language picked;
    const char* title;
    const char* row;
    const char* stored;
  } cases[] = {
      {"another language", Language::English, Language::German, "Dienste", "Hilfe", "German"},
      {"back again", Language::German, Language::English, "Services", "Support", "English"},
      // The current one is applied and stored again, and the panel still closes.
      {"the current one", Language::German, Language::German, "Dienste", "Hilfe", "German"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetLanguage also stores its language. Deleting the key afterwards means that the value
    // checked below can only come from the pick, which matters most when the picked language is
    // already the current one.
    LocalizationModel::SetLanguage(c.current);
    platform::Preferences::DeleteKey("current_language");
    // This panel stands behind the language panel and shows whether open screens are relabelled.
    ServicesPanel* services = PanelFactory::CreateServiceSettingsPanel();
    ASSERT_NE(services, nullptr);
    engine.Step();
    LanguageSelectPanelScript* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The handle turns empty when the panel is destroyed, while the raw pointer could no longer be
    // used to find out.
    platform::Handle<LanguageSelectPanelScript> handle(panel);
    // Drops the sounds made by opening the panels, so the first one left belongs to the tap.
    sounds.clear();

    Tap(ButtonOf(panel, c.picked));
    engine.Step();

    EXPECT_EQ(handle.Get(), nullptr) << "the language panel stays open";
    EXPECT_EQ(LocalizationModel::currentLanguage, c.picked);
    // In the first case the title was "Services" when the panel opened and must now read "Dienste"
    // without reopening it.
    EXPECT_EQ(TextOf(services->title), c.title);
    ASSERT_FALSE(services->optionsList.empty());
    EXPECT_EQ(TextOf(services->optionsList[0]->label), c.row);
    EXPECT_EQ(platform::Preferences::GetString("current_language"), c.stored);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "TapButton1");

    // Written at the frame's end as the game does, then a new process reads the file.
    platform::Preferences::FlushSoon();
    platform::Preferences::Reload();
    // Korean appears in none of the cases, so the check after the restart passes only if the model
    // really took the stored language.
    LocalizationModel::currentLanguage = Language::Korean;
    StartLocalization();
    EXPECT_EQ(LocalizationModel::currentLanguage, c.picked);
    // Closed here because each case opens a services panel of its own.
    services->DestroyPanel();
    engine.Step();
  }
}

TEST_F(LanguageSelectPanelTest, APickBeforeTheGameHasLoadedIsStoredWithoutRelabelling) {
  ServicesPanel* services = PanelFactory::CreateServiceSettingsPanel();
  engine.Step();
  LanguageSelectPanelScript* panel = OpenPanel();
  // Puts the load chain back to before the game has loaded. Both panels are already open with
  // English texts by then, so only the pick itself happens in that state.
  LoadChain::Restart();
  Tap(ButtonOf(panel, Language::German));
  EXPECT_EQ(LocalizationModel::currentLanguage, Language::German);
  EXPECT_EQ(platform::Preferences::GetString("current_language"), "German");
  // The language is German and stored as such, yet the open title keeps its English text.
  EXPECT_EQ(TextOf(services->title), "Services");
}

TEST_F(LanguageSelectPanelTest, TheStringIdSwitchTogglesTextsAndTickAndKeepsThePanelOpen) {
  LanguageSelectPanelScript* panel = OpenPanel();
  platform::Handle<LanguageSelectPanelScript> handle(panel);
  platform::GameObject* mark = panel->forceKeyDisplayCheckMark.Get();
  ASSERT_NE(mark, nullptr);
  // The flag is off at the start, so Awake must have hidden the tick that the template leaves
  // active.
  EXPECT_FALSE(mark->activeSelf());

  Tap(panel->forceKeyDisplayButton.Get());
  engine.Step();
  EXPECT_TRUE(LocalizationModel::ForceKeyDisplay);
  EXPECT_TRUE(mark->activeSelf());
  // "LANGUAGE" is the string id and "Language" its English text, so the difference in case is what
  // tells the two states apart.
  EXPECT_EQ(TextOf(panel->title), "LANGUAGE");
  ASSERT_NE(handle.Get(), nullptr);

  Tap(panel->forceKeyDisplayButton.Get());
  engine.Step();
  EXPECT_FALSE(LocalizationModel::ForceKeyDisplay);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(TextOf(panel->title), "Language");
  EXPECT_NE(handle.Get(), nullptr);
  EXPECT_EQ(LocalizationModel::currentLanguage, Language::English);
}

TEST_F(LanguageSelectPanelTest, TheCurrentLanguageIsMarkedAndTheOthersKeepTheirLook) {
  LocalizationModel::SetLanguage(Language::German);
  LanguageSelectPanelScript* panel = OpenPanel();
  LanguageButtonUIItem* german = ButtonOf(panel, Language::German);
  ASSERT_NE(german, nullptr);
  LanguageButtonUIItem* english = ButtonOf(panel, Language::English);
  // Taken after OpenPanel has marked the current language, so it also shows that the English
  // button was not darkened along with the German one.
  const platform::Color templateColor = english->background->color;
  EXPECT_EQ(german->background->color, LanguageSelectPanelScript::kSelectedColor);
  EXPECT_NE(templateColor, LanguageSelectPanelScript::kSelectedColor);
  platform::Vector3 tick = panel->checkmark->transform()->localPosition();
  // Button and tick have the same parent, so equal local heights mean that they stand in the same
  // row.
  EXPECT_FLOAT_EQ(tick.y, german->transform()->localPosition().y);

  // A language the template does not offer changes nothing.
  LocalizationModel::SetLanguage(Language::Turkish);
  ASSERT_EQ(ButtonOf(panel, Language::Turkish), nullptr);
  // No button matches Turkish, so the tick stays beside German, where the first marking put it.
  panel->UpdateSelectedLanguageUI();
  EXPECT_EQ(panel->checkmark->transform()->localPosition(), tick);
  EXPECT_EQ(english->background->color, templateColor);
}

// The closed panel leaves no handler behind on the language event or the prestige.
TEST_F(LanguageSelectPanelTest, AClosedPanelHearsNoLaterLanguageChangeOrPrestige) {
  platform::Event<>& prestige = GameEvents::Prestige();
  // Counts are compared with those from before the opening, as other listeners may already be
  // connected.
  const int prestigeBefore = prestige.HandlerCount();
  const int before = LocalizationModel::instance->LanguageChangedDelegate.HandlerCount();
  LanguageSelectPanelScript* panel = OpenPanel();
  // The panel's texts may add several language handlers, so only an increase is asked for; on the
  // prestige event it is exactly one.
  EXPECT_GT(LocalizationModel::instance->LanguageChangedDelegate.HandlerCount(), before);
  EXPECT_EQ(prestige.HandlerCount(), prestigeBefore + 1);
  PressBack();
  engine.Step();
  // Equality with the earlier count shows that every handler added by the panel is gone, not just
  // some of them.
  EXPECT_EQ(LocalizationModel::instance->LanguageChangedDelegate.HandlerCount(), before);
  EXPECT_EQ(prestige.HandlerCount(), prestigeBefore);
  (void)panel;
  // Raises both events after the panel is gone; a handler left behind would now run on a destroyed
  // object.
  LocalizationModel::SetLanguage(Language::German);
  prestige.Invoke();
  EXPECT_EQ(LocalizationModel::currentLanguage, Language::German);
}

}  // namespace
