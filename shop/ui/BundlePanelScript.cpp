/*
 * Sells one fixed store item through a panel built in code and registered as a template under its
 * path. The builder creates the frame, seven text lines and two buttons, and stores handles to
 * them in the panel. Awake connects the buttons and the purchase event, and RefreshPanel writes
 * the texts, first from Start and again on each language change. Buying only sends the request;
 * the panel closes when the purchase event comes back with the same item.
 */
#include "shop/ui/BundlePanelScript.h"

#include "foundation/DateTime.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

namespace {

using PanelKit::L;
using platform::GameObject;

constexpr const char* kLog = "BundlePanel";
// The server variable's own default, for an end date that does not read.
constexpr const char* kDefaultEndDate = "2017-01-09";

void PlayTap() {
  UiAudio::Get().playSound("FairyTap", "SoundEffects", 1.0f);
}

platform::Button* ButtonOf(GameObject* go) {
  return go ? go->GetComponent<platform::Button>() : nullptr;
}

// Gives an empty handle when the button, its "Text" child or the label on it is absent, so callers
// test the handle before they use it.
platform::Handle<RichTextLabel> Caption(GameObject* button) {
  platform::Transform* caption = button ? button->transform()->Find("Text") : nullptr;
  return platform::Handle<RichTextLabel>(caption ? caption->gameObject()->GetComponent<RichTextLabel>()
                                                 : nullptr);
}

GameObject* BuildBundlePanel(GameObject* parent) {
  // Awake connects to buyButton and merchStoreButton, which are assigned only near the end of this
  // function, so it must not run as soon as the component is added.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BundlePanel", parent);
  auto* panel = root->AddComponent<BundlePanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->panelTitle = PanelKit::AddText(box, "BundleTitle", {0, 2.9f, -0.1f}, {5, 0.5f}, 0.24f);
  for (size_t i = 0; i < BundlePanelScript::kLines; ++i) {
    // Lines step down by 0.55 from 2.2: the first sits at 2.2 and the seventh at 2.2 - 6 * 0.55 =
    // -1.1, which stays above the price at -1.95.
    const float y = 2.2f - static_cast<float>(i) * 0.55f;
    panel->textArray.emplace_back(PanelKit::AddText(box, "Line" + std::to_string(i + 1),
                                                 {0, y, -0.1f}, {5, 0.5f}, 0.17f));
  }
  GameObject* buy = PanelTemplates::AddButton(box, "BuyButton", {0.9f, -2.5f, -0.1f}, {2.6f, 0.7f},
                                              {0.3f, 0.75f, 0.3f, 1});
  panel->buyButton = ButtonOf(buy);
  panel->buyText = Caption(buy);
  panel->priceText = PanelKit::AddText(box, "Price", {0.9f, -1.95f, -0.1f}, {2.6f, 0.4f}, 0.18f);
  GameObject* merch = PanelTemplates::AddButton(box, "MerchStoreButton", {-1.6f, -2.5f, -0.1f},
                                                {1.6f, 0.7f}, {0.3f, 0.5f, 0.9f, 1});
  panel->merchStoreButton = ButtonOf(merch);
  if (platform::Handle<RichTextLabel> text = Caption(merch); text.Get()) text->SetText(L("MERCH_STORE"));
  return root;
}

const platform::TemplateRegistration kBundlePanel(BundlePanelScript::kTemplatePath,
                                                  BuildBundlePanel);

}  // namespace

void BundlePanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Button* merch = merchStoreButton.Get())
    connections_.push_back(merch->onClick.Connect([this] { OnMerchStoreButtonClick(); }));
  if (platform::Button* buy = buyButton.Get())
    connections_.push_back(buy->onClick.Connect([this] { OnBuyButtonClick(); }));
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(
        iap->iAPPurchasedDelegate.Connect([this](IAPItem item) { iAPPurchasedHandler(item); }));
  }
}

void BundlePanelScript::Start() {
  PanelScript::Start();
  RefreshPanel();
}

void BundlePanelScript::OnDestroy() {
  // The handlers capture this, so they are disconnected before the base class tears the panel
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void BundlePanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  RefreshPanel();
}

std::string BundlePanelScript::EndDateText() {
  DateTime end;
  // An unreadable server date is logged and replaced by the default, so the last line still shows
  // a date.
  if (!DateTime::TryParse(ServerVarsModel::holidayBundleEndDate, end)) {
    platform::LogError(kLog, "holidayBundleEndDate is no date: " + ServerVarsModel::holidayBundleEndDate);
    DateTime::TryParse(kDefaultEndDate, end);
  }
  return end.ToString("d");
}

void BundlePanelScript::RefreshPanel() {
  PanelKit::SetText(panelTitle, L("BUNDLE_PANEL_TITLE"));
  const IAPModel* iap = IAPModel::instance();
  // The order here is the order on screen, since entry i goes into textArray[i]. The third line is
  // the item's own title, the fourth receives colour tags as its format arguments, and the last
  // receives the end date.
  const std::string lines[kLines] = {
      L("BUNDLE_TEXT_1"),
      L("BUNDLE_TEXT_2"),
      IAPModel::GetDefaultIAPTitle(kItem, 0, true),
      ZVTool::Format(L("BUNDLE_TEXT_3"), "<#c10909>", "</color>"),
      L("BUNDLE_TEXT_4"),
      L("BUNDLE_TEXT_5"),
      ZVTool::Format(L("BUNDLE_TEXT_6"), EndDateText()),
  };
  for (size_t i = 0; i < kLines && i < textArray.size(); ++i) PanelKit::SetText(textArray[i], lines[i]);
  PanelKit::SetText(buyText, L("BUY"));
  // Without a store model the price is left empty while the rest of the panel still fills in.
  PanelKit::SetText(priceText, iap ? iap->GetFormattedPrice(kItem) : std::string());
}

void BundlePanelScript::OnMerchStoreButtonClick() {
  PlayTap();
  platform::Services::Browser().OpenUrl(ZVConst::MERCH_STORE_URL);
}

void BundlePanelScript::OnBuyButtonClick() {
  PlayTap();
  if (IAPModel* iap = IAPModel::instance()) iap->PurchaseIAP(kItem, "", std::nullopt);
}

void BundlePanelScript::iAPPurchasedHandler(IAPItem item) {
  // The event reports purchases of other items too, and those leave the panel open.
  if (item == kItem) DestroyPanel();
}

BundlePanelScript* PanelFactory::CreateBundlePanel() {
  return Open<BundlePanelScript>({.path = BundlePanelScript::kTemplatePath},
                                 [](BundlePanelScript&) {});
}
