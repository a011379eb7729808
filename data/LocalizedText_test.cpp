/*
 * Checks that both text components draw when they start and follow the language event of a real
 * model. The fixture writes two small documents and creates the model before any label, because
 * the components connect to it in their Awake. Each test then adds labels, steps the engine once
 * for the first drawing and changes the language or the key display.
 */
#include "data/LocalizedText.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "data/LabelTextMesh.h"
#include "data/LocalizationHooks.h"
#include "data/LocalizationModel.h"
#include "data/LocalizedTextFormat.h"
#include "data/ZVEncryption.h"
#include "foundation/LoadChain.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

void WriteDownloadedDocument(const std::string& name, const std::string& text) {
  platform::FileSystem::CreateDirectory("gamedata");
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath(name),
                                                 ZVEncryption::SimpleEncrypt(text)));
}

class LocalizedTextTest : public testing::Test {
 protected:
  void SetUp() override {
    // The model raises language events only after this step, and the redraws depend on them.
    LoadChain::Raise(LoadStep::GameLoaded);
    LocalizationHooks::Get().systemLanguage = [] { return std::string("en"); };
    WriteDownloadedDocument("LocalizationInfo_English", R"({"A":"Apple","B":"Bear"})");
    WriteDownloadedDocument("LocalizationInfo_German", R"({"A":"Apfel","B":"Baer"})");
    platform::GameObject::Create("Localization")->AddComponent<LocalizationModel>();
    LocalizationModel::SetLanguage(Language::English);
  }
  void TearDown() override {
    // The instance is static and would otherwise point at this test's model during the next one.
    LocalizationModel::instance = nullptr;
    LocalizationModel::ForceKeyDisplay = false;
    saved_.Restore();
    LoadChain::Restart();
  }

  testing_support::TempDir dir_;
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;
  testing_support::HookSnapshot<LocalizationHooks> saved_;
};

TEST_F(LocalizedTextTest, DrawsOnStartAndOnEveryLanguageChange) {
  auto* object = platform::GameObject::Create("Label");
  auto* mesh = object->AddComponent<MemoryTextMeshLabel>();
  auto* plain = object->AddComponent<MemoryPlainTextLabel>();
  auto* text = object->AddComponent<LocalizedText>();
  text->stringID = "A";
  // The first drawing happens in Start, so the id can still be set after AddComponent.
  engine_.Step();
  EXPECT_EQ(mesh->GetText(), "Apple");
  EXPECT_EQ(plain->GetText(), "Apple");
  LocalizationModel::SetLanguage(Language::Korean);
  EXPECT_EQ(mesh->GetFontAsset(), "Font/KoreanAdobeGothic");
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_EQ(mesh->GetText(), "Apfel");
  EXPECT_EQ(plain->GetText(), "Apfel");
  EXPECT_EQ(mesh->GetLineSpacing(), -13);
  LocalizationModel::SetForceKeyDisplay(true);
  // Key display raises the same event, so the label redraws with its id.
  EXPECT_EQ(mesh->GetText(), "A");
  text->SetStringID("B", false);
  // The id is already "B", but without a redraw the label still shows "A"; the next event brings
  // "Baer".
  EXPECT_EQ(mesh->GetText(), "A");
  LocalizationModel::SetForceKeyDisplay(false);
  EXPECT_EQ(plain->GetText(), "Baer");
  platform::GameObject::DestroyImmediate(object);
  LocalizationModel::SetLanguage(Language::English);  // a destroyed label is not called
}

TEST_F(LocalizedTextTest, DrivesAWidgetLabel) {
  auto* object = platform::GameObject::Create("Widget");
  auto* label = object->AddComponent<platform::Label>();
  object->AddComponent<LocalizedText>()->stringID = "B";
  engine_.Step();
  EXPECT_EQ(label->text(), "Bear");
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_EQ(label->text(), "Baer");
  // The spacing arrives at the adapter that Awake added, as the widget label is not a text mesh
  // itself.
  EXPECT_EQ(object->GetComponent<LabelTextMesh>()->GetLineSpacing(), -13);
}

TEST_F(LocalizedTextTest, WithoutAnyLabelStaysInert) {
  auto* object = platform::GameObject::Create("Empty");
  int before = LocalizationModel::instance->LanguageChangedDelegate.HandlerCount();
  object->AddComponent<LocalizedText>()->stringID = "A";
  engine_.Step();
  // With no label found, Awake returns before connecting, so the count stays the same.
  EXPECT_EQ(LocalizationModel::instance->LanguageChangedDelegate.HandlerCount(), before);
}

TEST_F(LocalizedTextTest, FormatFillsPlaceholdersAndKeepsItsCacheForTheSameLanguage) {
  auto* object = platform::GameObject::Create("Format");
  auto* plain = object->AddComponent<MemoryPlainTextLabel>();
  auto* format = object->AddComponent<LocalizedTextFormat>();
  // This component does not search its object for labels, so the field has to be set.
  format->uiText = plain;
  format->formatString = "{1} & {0}";
  format->stringIds = {"A", "B"};
  engine_.Step();
  EXPECT_EQ(plain->GetText(), "Bear & Apple");
  LocalizationModel::SetForceKeyDisplay(true);
  EXPECT_EQ(plain->GetText(), "Bear & Apple");  // same language: the cached text stays
  LocalizationModel::SetForceKeyDisplay(false);
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_EQ(plain->GetText(), "Baer & Apfel");
  format->formatString = "{0} {5}";
  // The language is still German, so without this the cached "Baer & Apfel" would be returned.
  format->cachedString.clear();
  EXPECT_EQ(format->GetText(Language::German), "{0} {5}");  // bad scene data shows as written
  format->stringIds.clear();
  // The empty id list is checked before the cache, so the kept "{0} {5}" does not come back.
  EXPECT_EQ(format->GetText(Language::German), "");
}

}  // namespace
