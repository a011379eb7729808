/*
 * Builds the tutorials' three explanatory panels in code, registers them under their template
 * paths and offers the factories that open them. A tutorial calls a function in
 * TutorialScreenHooks, which calls a PanelFactory function, which opens the panel by its path. The
 * first prestige panel then plays a timed scene from Start, the second is filled by Init while it
 * is being opened, and the generic one is filled by an Init call after its factory returns. The
 * two prestige factories clear the open panels first. Texts that must follow a language change are
 * looked up again from their keys.
 */
#include "tutorials/ui/TutorialPanels.h"

#include <algorithm>
#include <memory>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/core/Transform.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Label.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/TutorialScreenHooks.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"
#include "tutorials/TutorialConnections.h"

namespace {

using PanelKit::SetText;

constexpr const char* kLog = "tutorials";
using platform::GameObject;

std::string L(const std::string& id) { return LocalizationModel::GetLocalizedString(id); }

// The picture is drawn at the panel's own sorting order with a plain tint; the caller gives it a
// texture, or a higher order where it must cover the panel.
platform::Sprite* AddPicture(GameObject* parent, const char* name, platform::Vector3 at,
                             platform::Vector2 size, platform::Color tint) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// Only the no button and the description are taken out here. The close buttons keep their
// defaults, so a panel that wants none must switch them off itself.
PanelTemplates::Parts YesOnly(platform::Vector2 size) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = size;
  return parts;
}

GameObject* BuildPrestigeTutorial(GameObject* parent) {
  // Holds back Awake until the scope ends, so the components wake with the handles below already
  // set.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrestigeTutorialPanel", parent);
  auto* panel = root->AddComponent<PrestigeTutorialPanelScript>();
  // Top to bottom without overlaps: the title, two lines of text (the second larger), the
  // picture, three lines of text, the button.
  PanelTemplates::Parts parts = YesOnly({5.0f, 6.6f});
  parts.smallClose = false;
  parts.bigClose = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The root and the box are separate on purpose: the box is hidden during the opening scene while
  // the root stays active to run the routine.
  panel->panelRoot = box;
  // The first prestige's picture: the sword master's blade before a risen sun.
  panel->spriteFromTexture =
      AddPicture(box, "FirstPrestigeImage", {0, 0.05f, -0.1f}, {3.0f, 1.8f}, {1, 1, 1, 1});
  panel->spriteFromTexture.Get()->SetTexture("FirstPrestigeImage");
  panel->topText = PanelTemplates::AddLabel(box, "TopText", {0, 1.75f, -0.1f}, {4.6f, 1.3f}, 0.26f)
                       ->GetComponent<RichTextLabel>();
  panel->bottomText =
      PanelTemplates::AddLabel(box, "BottomText", {0, -1.55f, -0.1f}, {4.6f, 0.9f}, 0.24f)
          ->GetComponent<RichTextLabel>();
  // The flash covers the whole screen above the panel.
  panel->whiteFlash = AddPicture(root, "WhiteFlash", {0, 0, -0.5f}, {40, 40}, {1, 1, 1, 1});
  // The flash hangs on the root rather than the box, because it has to grow over the screen while
  // the box is still inactive.
  panel->whiteFlash.Get()->sortingOrder = PanelTemplates::kPanelSortingOrder + 5;
  return root;
}

GameObject* BuildSecondPrestige(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SecondPrestigeTutorialPanel", parent);
  auto* panel = root->AddComponent<SecondPrestigeTutorialPanel>();
  PanelTemplates::BuildFrame(root, panel, YesOnly({5.0f, 5.6f}));
  GameObject* list = GameObject::Create("HelpList", panel->panelGO.Get());
  list->transform()->SetLocalPosition({0, 0.3f, -0.1f});
  auto* help = list->AddComponent<HelpPanelListScript>();
  // The three reasons' pictures: stronger, farther, more often.
  const char* icons[] = {"SecondPrestigePowerUp", "SecondPrestigePushFar", "SecondPrestigeOften"};
  // The rows stand at y 1.2, 0 and -1.2. Their order must match both the icons above and the
  // indexes that SecondPrestigeTutorialPanel::Init fills.
  for (int i = 0; i < 3; ++i) {
    HelpPanelItemScript* item =
        AddHelpPanelItem(list, "Reason" + std::to_string(i), {0, 1.2f - 1.2f * i, 0}, 4.6f);
    if (platform::Sprite* icon = item->spriteRenderer.Get()) icon->SetTexture(icons[i]);
    help->listItems.emplace_back(item);
  }
  panel->helpList = help;
  return root;
}

GameObject* BuildGeneric(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GenericTutorialInfoPanel", parent);
  auto* panel = root->AddComponent<GenericTutorialInfoPanel>();
  PanelTemplates::BuildFrame(root, panel, YesOnly({5.0f, 6.0f}));
  GameObject* box = panel->panelGO.Get();
  panel->mainImageSpriteRenderer =
      AddPicture(box, "MainImage", {0, 1.1f, -0.1f}, {3.6f, 2.0f}, {1, 1, 1, 1});
  // This picture stays when Init is given an empty path, as SetMainImage then returns without
  // touching it.
  panel->mainImageSpriteRenderer.Get()->SetTexture("GenericTutorialImage");
  panel->headerIcon = AddPicture(box, "HeaderIcon", {-2.1f, 2.5f, -0.1f}, {0.6f, 0.6f}, {1, 1, 1, 1});
  panel->infoTitleText =
      PanelTemplates::AddLabel(box, "InfoTitle", {0, -0.2f, -0.1f}, {4.6f, 0.5f}, 0.3f)
          ->GetComponent<RichTextLabel>();
  panel->infoDescText =
      PanelTemplates::AddLabel(box, "InfoDesc", {0, -1.2f, -0.1f}, {4.6f, 1.2f}, 0.24f)
          ->GetComponent<RichTextLabel>();
  // These repeat the heights of the two labels above and serve as the least heights in
  // UpdateTexts; change them together.
  panel->infoTitleHeight = 0.5f;
  panel->infoDescHeight = 1.2f;
  return root;
}

// The registrations are made during static initialisation and tie each path to its builder, so the
// path a factory passes must be the same constant.
const platform::TemplateRegistration kPrestigeTutorial(PrestigeTutorialPanelScript::kTemplatePath,
                                                       BuildPrestigeTutorial);
const platform::TemplateRegistration kSecondPrestige(SecondPrestigeTutorialPanel::kTemplatePath,
                                                     BuildSecondPrestige);
const platform::TemplateRegistration kGeneric(GenericTutorialInfoPanel::kTemplatePath,
                                              BuildGeneric);

void ClearPanels() {
  if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
}

// The tutorials reach their panels through these.
const bool kHooks = [] {
  // The lambda runs once, when the statics of this source are initialised; kHooks itself only
  // records that it ran.
  TutorialScreenHooks& hooks = TutorialScreenHooks::Get();
  hooks.createPrestigeTutorialPanel = [](TutorialScreenHooks::Action yes,
                                         TutorialScreenHooks::Action closed) {
    PrestigeTutorialPanelScript* panel = PanelFactory::CreatePrestigeTutorialPanel(
        [yes](PanelScript*) {
          if (yes) yes();
        },
        {});
    // The factory's own close callback is left empty above; the end of the panel is watched
    // through the panel model instead.
    PanelModel* panels = PanelModel::instance();
    if (!panel) return false;
    if (panels && closed) {
      // However the panel goes (its yes, the back key, a clearing), once.
      auto connection = TutorialConnections::Keep();
      // The handler holds its connection weakly, since a strong pointer inside it could keep the
      // connection alive through itself.
      std::weak_ptr<platform::Connection> weak = connection;
      *connection = panels->PanelRemovedDelegate.Connect(
          [weak, closed, opened = static_cast<PanelScript*>(panel)](PanelScript* gone) {
            // The delegate reports other panels too, so anything but the panel opened here is
            // ignored. The pointer is only compared.
            if (gone != opened) return;
            // Ending the connection may destroy this very lambda with its captures. The callback
            // is therefore copied to the stack first, and nothing captured may be used after End.
            // Ending before calling also keeps a panel removed by the callback from coming back in
            // here.
            TutorialScreenHooks::Action then = closed;
            TutorialConnections::End(weak);
            then();
          });
    }
    return true;
  };
  hooks.createSecondPrestigeTutorialPanel = [](TutorialScreenHooks::Action yes) {
    return PanelFactory::CreateSecondPrestigeTutorialPanel([yes](PanelScript*) {
             if (yes) yes();
           }) != nullptr;
  };
  hooks.createGenericTutorialPanel = [](const TutorialScreenHooks::GenericPanel& p) {
    GenericTutorialInfoPanel* panel = PanelFactory::CreateGenericTutorialPanel(
        [yes = p.yes](PanelScript*) {
          if (yes) yes();
        });
    if (!panel) return false;
    // The collection stays null when no icon is named or, for an icon outside the clan collection,
    // when there is no HUD; SetHeaderIcon then leaves the icon as it was.
    platform::SpriteCollection* collection = nullptr;
    if (!p.headerIcon.empty()) {
      HUD* hud = HUD::instance();
      collection = p.clanCollection ? platform::SpriteCollection::Get("ClanCollection")
                                    : (hud ? hud->HUDCollection() : nullptr);
    }
    // The factory only opens the panel, so its contents are set here, before the hook reports
    // success.
    panel->Init(p.title, p.infoTitle, p.infoDesc, p.picture, p.headerIcon, collection, p.yesLabel);
    return true;
  };
  return true;
}();

}  // namespace

// ---- the first prestige ----

void PrestigeTutorialPanelScript::Start() {
  PanelScript::Start();
  (void)kHooks;
  // The contents and the flash are hidden before the routine starts, so the first thing seen is
  // the dark screen with its dialogue.
  if (GameObject* content = panelRoot.Get()) content->SetActive(false);
  if (platform::Sprite* flash = whiteFlash.Get()) flash->gameObject()->SetActive(false);
  SetTexts();
  StartRoutine(OpeningScene());
}

// Closed or hidden during its opening scene, the panel's routine stops with it: the dark screen
// would stay over every panel after it, and no press would reach them.
void PrestigeTutorialPanelScript::OnDisable() {
  PanelScript::OnDisable();
  // With the flag down there is nothing of this panel's to take away, and a dark screen or
  // dialogue put up since by something else is left alone.
  if (!sceneShown_) return;
  sceneShown_ = false;
  if (TutorialModel* model = TutorialModel::instance()) {
    model->ToggleDarkScreen(false);
    model->HideDialogue();
  }
}

// Gives the first message on its own line, then the second in white at 140% of the label's size.
// The tags close in reverse order, size before colour.
std::string PrestigeTutorialPanelScript::TopText() {
  return L("FIRST_PRESTIGE_MESSAGE_1") + "\n" + "<#FFFFFF>" + "<size=140%>" +
         L("FIRST_PRESTIGE_MESSAGE_2") + "</size></color>";
}

void PrestigeTutorialPanelScript::SetTexts() {
  SetText(topText, TopText());
  SetText(bottomText, L("FIRST_PRESTIGE_MESSAGE_3"));
  // The exclamation mark is added to the translated word, so the label is written directly rather
  // than set by a key.
  SetText(yesButtonText, L("PRESTIGE") + "!");
}

void PrestigeTutorialPanelScript::UpdateLanguage(Language language) {
  // The base class goes first, so that the texts written by SetTexts are the ones that remain.
  PanelScript::UpdateLanguage(language);
  SetTexts();
}

// The scene runs on a fixed timeline: dark screen and dialogue from 0 to 4.0 seconds, the flash
// growing until 4.3, then the contents appearing under it while it fades until 5.0. Models and
// handles are fetched again after each wait, as they may have gone in the meantime.
platform::Routine PrestigeTutorialPanelScript::OpeningScene() {
  TutorialModel* model = TutorialModel::instance();
  if (model) {
    model->ToggleDarkScreen(true);
    model->ShowDialogue("FIRST_PRESTIGE_SM_DIALOGUE", TutorialDialogPortrait::PLAYER, false);
    // Set only when something was really put up, so OnDisable knows whether it has to take it
    // down.
    sceneShown_ = true;
  }
  co_await platform::WaitForSeconds{4.0f};
  if ((model = TutorialModel::instance())) {
    model->ToggleDarkScreen(false);
    model->HideDialogue();
  }
  sceneShown_ = false;
  platform::Sprite* flash = whiteFlash.Get();
  if (flash) {
    flash->gameObject()->SetActive(true);
    ZVTool::Scale(flash->gameObject(), {0, 0, 1}, {1, 1, 1}, 0.3f, 0, platform::Ease::InOutSine);
  }
  // The wait equals the flash's growing time. If one is changed alone, the contents appear before
  // the flash covers the screen or after it has stood still.
  co_await platform::WaitForSeconds{0.3f};
  if (GameObject* content = panelRoot.Get()) content->SetActive(true);
  if ((flash = whiteFlash.Get())) {
    // The fade's end callback holds a handle and not the raw pointer, because the panel can be
    // closed during those 0.7 seconds.
    ZVTool::Fade(flash->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 0.7f, 0, false, {},
                 [h = platform::Handle<platform::Sprite>(flash)] {
                   if (platform::Sprite* f = h.Get()) f->gameObject()->SetActive(false);
                 });
  }
}

// ---- the second prestige ----

void SecondPrestigeTutorialPanel::Init() {
  // Runs as the setup step passed to Open. What it passes on are localisation keys, not finished
  // texts.
  SetTitle("PRESTIGE");
  if (HelpPanelListScript* list = helpList.Get()) {
    list->InitListItem(0, "POWER_UP_TITLE", "POWER_UP_DESC");
    list->InitListItem(1, "PUSH_FAR_TITLE", "PUSH_FAR_DESC");
    list->InitListItem(2, "PRESTIGE_OFTEN_TITLE", "PRESTIGE_OFTEN_DESC");
  }
  SetYesButtonText("PRESTIGE_NOW");
}

// ---- the generic notice ----

void GenericTutorialInfoPanel::Init(const std::string& titleId, const std::string& infoTitleId,
                                    const std::string& infoDescId, const std::string& picturePath,
                                    const std::string& headerIconName,
                                    platform::SpriteCollection* headerCollection,
                                    const std::string& yesLabelId) {
  // The keys are kept, not the translated texts, so UpdateLanguage can look them up again. They
  // must be stored before UpdateTexts reads them.
  infoTitleLocKey = infoTitleId;
  infoDescLocKey = infoDescId;
  SetMainImage(picturePath);
  SetHeaderIcon(headerIconName, headerCollection);
  SetTitle(titleId);
  SetYesButtonText(yesLabelId);
  UpdateTexts();
}

void GenericTutorialInfoPanel::SetMainImage(const std::string& picturePath) {
  if (picturePath.empty()) return;
  platform::Sprite* picture = mainImageSpriteRenderer.Get();
  if (!picture) return;
  // Built-in pictures are registered by their name, the path's last part.
  const std::size_t slash = picturePath.find_last_of('/');
  const std::string name = slash == std::string::npos ? picturePath : picturePath.substr(slash + 1);
  if (!picture->SetTexture(name)) {
    platform::LogWarning(kLog, "tutorial picture not found: " + picturePath);
  }
  picture->gameObject()->SetActive(true);
}

void GenericTutorialInfoPanel::SetHeaderIcon(const std::string& name,
                                             platform::SpriteCollection* collection) {
  platform::Sprite* icon = headerIcon.Get();
  // Any missing part leaves the icon unchanged, so a notice without a header icon needs no special
  // call.
  if (!icon || !collection || name.empty()) return;
  ZVTool::ChangeSprite(icon, collection, name, true);
}

void GenericTutorialInfoPanel::UpdateTexts() {
  auto fill = [](const platform::Handle<RichTextLabel>& handle, const std::string& key,
                 float& height) {
    RichTextLabel* text = handle.Get();
    if (!text) return;
    // The text must be set before its height is measured. A title box starting at 0.5 grows to 0.8
    // for a text that needs 0.8, and stays at 0.8 when the next language needs only 0.4.
    text->SetText(L(key));
    if (platform::Label* label = text->label()) {
      height = std::max(height, label->preferredHeight());
      label->size.y = height;
    }
  };
  fill(infoTitleText, infoTitleLocKey, infoTitleHeight);
  fill(infoDescText, infoDescLocKey, infoDescHeight);
}

void GenericTutorialInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

// ---- factories ----

PrestigeTutorialPanelScript* PanelFactory::CreatePrestigeTutorialPanel(PanelCallback yes,
                                                                       PanelCallback close) {
  // Clearing has to come before opening, or the new panel would be closed with the others.
  ClearPanels();
  return Open<PrestigeTutorialPanelScript>({.path = PrestigeTutorialPanelScript::kTemplatePath,
                                            .title = "PROMPT_PRESTIGE_TITLE",
                                            .description = "PROMPT_PRESTIGE_DESC",
                                            .yes = std::move(yes),
                                            .close = std::move(close)});
}

SecondPrestigeTutorialPanel* PanelFactory::CreateSecondPrestigeTutorialPanel(PanelCallback yes) {
  ClearPanels();
  // Init is given to Open as a setup step, so callers get a panel that is already filled.
  return Open<SecondPrestigeTutorialPanel>(
      {.path = SecondPrestigeTutorialPanel::kTemplatePath, .yes = std::move(yes)},
      [](SecondPrestigeTutorialPanel& panel) { panel.Init(); });
}

GenericTutorialInfoPanel* PanelFactory::CreateGenericTutorialPanel(PanelCallback yes) {
  // This one does not clear the open panels, and it returns without its contents: the caller must
  // check for null and then call Init.
  return Open<GenericTutorialInfoPanel>(
      {.path = GenericTutorialInfoPanel::kTemplatePath, .yes = std::move(yes)});
}
