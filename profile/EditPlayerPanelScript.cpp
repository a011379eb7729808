/*
 * Runs the full edit-profile panel and builds its template. Looks are handled as strings: Current
 * reads the id from a model, picked_ holds one per Look, and Shown turns it into text for a row.
 * Init fills picked_ from the models; the title and background rows open pickers, whose callbacks
 * return through PickTitle or PickBackground to update picked_, the row and the
 * ProfileBackgroundController. SaveChanges and HasUnsavedChanges add the controller's backgrounds
 * to what the base panel does. The Look order ties picked_, pickButtons, pickTexts and kCaptions
 * together, so an index means the same look in all four.
 */
#include "profile/EditPlayerPanelScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "equipment/ui/ProfileEquipmentLooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "profile/PlayerTitleModel.h"
#include "profile/PlayerTitleSelectorPanel.h"
#include "profile/ProfileBackgroundController.h"
#include "profile/ProfileBackgroundModel.h"
#include "profile/ProfileBackgroundSelector.h"
#include "profile/ProfileBackgroundsPanelScript.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

namespace {

using Look = EditPlayerPanelScript::Look;

// Indexed by Look, so a new look needs its key at the same position and kLooks raised with it. The
// keys also name the row objects, as in "PickEDIT_TITLE".
constexpr const char* kCaptions[] = {"EDIT_AVATAR", "EDIT_FRAME", "EDIT_TITLE", "PLAYER_BACKGROUND",
                                     "RAID_BACKGROUND"};

// The id in use now, as a string whatever the model's own type is. Without its model a look falls
// back to "Avatar1", the name of the None frame, "0" for the title or an empty background id.
std::string Current(Look look) {
  switch (look) {
    case Look::Avatar: {
      AvatarModel* m = AvatarModel::instance();
      return m ? m->GetCurrentAvatarSpriteString() : std::string("Avatar1");
    }
    case Look::Frame: {
      AvatarFrameModel* m = AvatarFrameModel::instance();
      return std::string(EnumName(m ? m->EquippedAvatarFrame : AvatarFrameId::None));
    }
    case Look::Title: {
      PlayerTitleModel* m = PlayerTitleModel::instance();
      return std::to_string(m ? m->PlayerTitle() : 0);
    }
    case Look::PlayerBackground:
    case Look::RaidBackground: {
      ProfileBackgroundModel* m = ProfileBackgroundModel::instance();
      const BackgroundKind kind =
          look == Look::PlayerBackground ? BackgroundKind::Player : BackgroundKind::Raid;
      return m ? m->GetCurrentProfileBackgroundID(kind) : std::string();
    }
  }
  return std::string();
}

// Turns an id from Current or a picker into row text. Avatar and frame ids come back as they are;
// titles and backgrounds go through localization.
std::string Shown(Look look, const std::string& id) {
  switch (look) {
    case Look::Avatar:
    case Look::Frame: return id;
    case Look::Title: {
      PlayerTitleModel* m = PlayerTitleModel::instance();
      // Title ids are numbers kept as text; one that has no info reads as NO_TITLE.
      const PlayerTitleInfo* info = m ? m->GetTitleInfo(std::atoi(id.c_str())) : nullptr;
      return info ? LocalizationModel::GetLocalizedString(info->TitleLocKey)
                  : LocalizationModel::GetLocalizedString("NO_TITLE");
    }
    case Look::PlayerBackground:
      return LocalizationModel::GetLocalizedString(
          ProfileBackgroundModel::GetLocalizationKey(BackgroundKind::Player, id));
    case Look::RaidBackground:
      return LocalizationModel::GetLocalizedString(
          ProfileBackgroundModel::GetLocalizationKey(BackgroundKind::Raid, id));
  }
  return id;
}

}  // namespace

// Every look but the avatar starts with an entry for wearing nothing: "None", "0" or an empty
// string. Owning titles 3 and 7, listed in that order, gives "0", "3", "7". Without the model only
// that first entry is left, and the avatar list is empty.
std::vector<std::string> EditPlayerPanelScript::Choices(Look look) {
  std::vector<std::string> ids;
  switch (look) {
    case Look::Avatar:
      if (AvatarModel* m = AvatarModel::instance()) {
        for (AvatarID id : m->GetAllUnlockedAvatarIDsList()) ids.emplace_back(EnumName(id));
      }
      break;
    case Look::Frame:
      ids.emplace_back("None");
      if (AvatarFrameModel* m = AvatarFrameModel::instance()) {
        for (const auto& [id, info] : m->Frames()) {
          // None is already at the front, so it is skipped here to avoid listing it twice.
          if (id != AvatarFrameId::None && info.IsUnlocked) ids.emplace_back(EnumName(id));
        }
      }
      break;
    case Look::Title:
      ids.emplace_back("0");
      if (PlayerTitleModel* m = PlayerTitleModel::instance()) {
        for (int id : m->OwnedTitles()) {
          // An owned title the catalogue has no info for is left out.
          if (m->GetTitleInfo(id)) ids.push_back(std::to_string(id));
        }
      }
      break;
    case Look::PlayerBackground:
    case Look::RaidBackground: {
      ids.emplace_back("");
      ProfileBackgroundModel* m = ProfileBackgroundModel::instance();
      const BackgroundKind kind =
          look == Look::PlayerBackground ? BackgroundKind::Player : BackgroundKind::Raid;
      if (m) {
        for (const ProfileBackgroundInfo& info : m->GetProfileBackgroundInfos(kind)) {
          if (info.IsUnlocked) ids.push_back(info.ID);
        }
      }
      break;
    }
  }
  return ids;
}

void EditPlayerPanelScript::Awake() {
  SmallEditPlayerPanelScript::Awake();
  if (platform::Button* looks = equipmentLooksButton.Get()) {
    clicks_.push_back(looks->onClick.Connect([this] { OpenEquipmentLooksPanel(); }));
  }
  // Bounded by both the vector and kLooks, since i is cast to a Look on a click. The avatar and
  // frame entries are empty handles and get no connection.
  for (int i = 0; i < static_cast<int>(pickButtons.size()) && i < kLooks; ++i) {
    if (platform::Button* button = pickButtons[i].Get()) {
      // The index is captured by value; this stays valid because OnDestroy clears clicks_.
      clicks_.push_back(button->onClick.Connect([this, i] {
        UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
        const Look look = static_cast<Look>(i);
        if (look == Look::Title) {
          OpenTitlePicker();
        } else if (look == Look::PlayerBackground || look == Look::RaidBackground) {
          OpenBackgroundPicker(look);
        }
      }));
    }
  }
}

void EditPlayerPanelScript::OpenEquipmentLooksPanel() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Weapon);
}

void EditPlayerPanelScript::UpdateLanguage(Language language) {
  SmallEditPlayerPanelScript::UpdateLanguage(language);
  RichTextLabel* caption = equipmentLooksSubtitle.Get();
  if (caption == nullptr) return;
  if (LocalizationModel* localization = LocalizationModel::instance) {
    localization->SetFontAndText(caption, language, "PLAYER_PROFILE_EQUIPMENT_LOOKS");
  } else {
    // Without a LocalizationModel instance only the text is set, and the font stays as it is.
    caption->SetText(LocalizationModel::GetLocalizedString("PLAYER_PROFILE_EQUIPMENT_LOOKS", language));
  }
}

void EditPlayerPanelScript::OnDestroy() {
  clicks_.clear();
  SmallEditPlayerPanelScript::OnDestroy();
}

ProfileBackgroundSelector* EditPlayerPanelScript::BackgroundRow(Look look) const {
  if (look == Look::PlayerBackground) return playerBackgroundSelector.Get();
  if (look == Look::RaidBackground) return raidBackgroundSelector.Get();
  return nullptr;
}

void EditPlayerPanelScript::Init() {
  SmallEditPlayerPanelScript::Init();
  // Each row learns its kind before the loop below hands it a background id through ShowPick.
  if (ProfileBackgroundSelector* row = playerBackgroundSelector.Get()) row->Init(BackgroundKind::Player);
  if (ProfileBackgroundSelector* row = raidBackgroundSelector.Get()) row->Init(BackgroundKind::Raid);
  for (int i = 0; i < kLooks; ++i) {
    // Running Init again replaces the picks held here with what the models report.
    picked_[i] = Current(static_cast<Look>(i));
    ShowPick(static_cast<Look>(i));
  }
  UpdateLanguage(LocalizationModel::currentLanguage);
}

std::string EditPlayerPanelScript::Picked(Look look) const {
  // These two change in their models while the panel is open, so picked_ has only their value from
  // Init. Reading the model keeps the title picker's preview up to date.
  if (look == Look::Avatar || look == Look::Frame) return Current(look);
  return picked_[static_cast<int>(look)];
}

// Brings one row in line with picked_. A background goes to its selector; if that is not set, the
// look falls through to the caption text like the title. The avatar and frame have empty text
// handles, so nothing is written for them.
void EditPlayerPanelScript::ShowPick(Look look) {
  const int i = static_cast<int>(look);
  if (i < 0 || i >= kLooks || i >= static_cast<int>(pickTexts.size())) return;
  if (ProfileBackgroundSelector* row = BackgroundRow(look)) {
    // The selector is set only when its id differs, so showing the same pick twice doesn't set it
    // again.
    if (row->GetSelectedProfileBackgroundID() != picked_[i]) {
      row->SetSelectedProfileBackgroundID(picked_[i]);
    }
    return;
  }
  if (RichTextLabel* text = pickTexts[i].Get()) {
    text->SetText(LocalizationModel::GetLocalizedString(kCaptions[i]) + ": " +
                  Shown(look, picked_[i]));
  }
}

void EditPlayerPanelScript::PickTitle(int titleID) {
  const int i = static_cast<int>(Look::Title);
  // The pick is stored and shown even without a controller; the controller is what
  // HasUnsavedChanges and SaveChanges ask about backgrounds.
  picked_[i] = std::to_string(titleID);
  ShowPick(Look::Title);
  if (ProfileBackgroundController* c = ProfileBackgroundController::instance()) {
    c->PickTitle(titleID);
  }
}

// The picker previews the name being typed with the looks picked here.
void EditPlayerPanelScript::OpenTitlePicker() {
  // The picker's callback may run after this panel is gone, so it holds a handle and checks it
  // instead of keeping this.
  platform::Handle<EditPlayerPanelScript> self(this);
  PanelFactory::CreateTitlePanelSelectorPanel(
      std::atoi(picked_[static_cast<int>(Look::Title)].c_str()),
      ParseEnum<AvatarID>(Picked(Look::Avatar), false, false, AvatarID::Avatar1),
      ParseEnum<AvatarFrameId>(Picked(Look::Frame), false, false,
                               AvatarFrameId::None),
      DisplayNameText(), [self](int titleID) {
        if (EditPlayerPanelScript* panel = self.Get()) panel->PickTitle(titleID);
      });
}

// Expects one of the two background looks: any look other than PlayerBackground is passed on as
// Raid, and the index into picked_ is not checked. Awake's click handler calls
// OpenBackgroundPicker for those two only.
void EditPlayerPanelScript::PickBackground(Look look, const std::string& id) {
  const int i = static_cast<int>(look);
  picked_[i] = id;
  ShowPick(look);
  if (ProfileBackgroundController* c = ProfileBackgroundController::instance()) {
    const BackgroundKind kind =
        look == Look::PlayerBackground ? BackgroundKind::Player : BackgroundKind::Raid;
    c->PickBackground(static_cast<int>(kind), id);
  }
}

void EditPlayerPanelScript::OpenBackgroundPicker(Look look) {
  const BackgroundKind kind =
      look == Look::PlayerBackground ? BackgroundKind::Player : BackgroundKind::Raid;
  platform::Handle<EditPlayerPanelScript> self(this);
  PanelFactory::CreateProfileBackgroundsPanel(
      kind, picked_[static_cast<int>(look)], [self, look](const std::string& id) {
        if (EditPlayerPanelScript* panel = self.Get()) panel->PickBackground(look, id);
      });
}

// The backgrounds go first; the rest is the small panel's saving.
void EditPlayerPanelScript::SaveChanges(Callback callback) {
  if (ProfileBackgroundController* c = ProfileBackgroundController::instance()) {
    c->SaveBackgroundChanges();
  }
  // The callback goes to the base panel alone, so the background save has no part in when it is
  // called.
  SmallEditPlayerPanelScript::SaveChanges(std::move(callback));
}

bool EditPlayerPanelScript::HasUnsavedChanges() {
  ProfileBackgroundController* c = ProfileBackgroundController::instance();
  // Without a controller there are no background edits to report, and the base panel's answer
  // stands alone.
  return SmallEditPlayerPanelScript::HasUnsavedChanges() ||
         (c != nullptr && c->BackgroundsHaveUnsavedChanges());
}

// ---- factory and template ----

EditPlayerPanelScript* PanelFactory::CreateEditPlayerPanel(PanelCallback closeButtonDelegate) {
  return Open<EditPlayerPanelScript>(
      {.path = "Prefabs/EditPlayerPanel", .close = std::move(closeButtonDelegate)},
      [](EditPlayerPanelScript& panel) {
        // Init runs on the opened panel before it is placed, so its rows are filled by then.
        panel.Init();
        PlaceEditPlayerPanel(panel);
      });
}

namespace {

platform::GameObject* BuildEditPlayerPanel(platform::GameObject* parent) {
  // Awake connects the buttons it finds in pickButtons and equipmentLooksButton, so it has to wait
  // until the code below has filled them.
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("EditPlayerPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EditPlayerPanelScript>();
  EditPlayerPanelTemplate::Build(root, panel, 2.3f, {5.6f, 7.2f});
  platform::GameObject* box = panel->panelGO.Get();
  EditPlayerPanelTemplate::AddAvatarSelector(panel, 1.05f);
  for (int i = 0; i < EditPlayerPanelScript::kLooks; ++i) {
    const auto look = static_cast<EditPlayerPanelScript::Look>(i);
    if (look == EditPlayerPanelScript::Look::Avatar || look == EditPlayerPanelScript::Look::Frame) {
      // Empty entries hold the places of the avatar and the frame; without them the title's button
      // would land at index 0 and open as the avatar.
      panel->pickButtons.emplace_back();
      panel->pickTexts.emplace_back();
      continue;
    }
    // Rows step down by 0.6 from 1.35, so the title sits at 0.15 and the backgrounds at -0.45 and
    // -1.05. At 0.5 high they leave gaps of 0.1.
    platform::GameObject* go = PanelTemplates::AddButton(
        box, std::string("Pick") + kCaptions[i], {0, 1.35f - 0.6f * static_cast<float>(i), -0.1f},
        {4.6f, 0.5f}, {0.3f, 0.34f, 0.44f, 1});
    panel->pickButtons.emplace_back(go->GetComponent<platform::Button>());
    panel->pickTexts.emplace_back(go->GetComponentInChildren<RichTextLabel>());
    if (look == EditPlayerPanelScript::Look::PlayerBackground) {
      panel->playerBackgroundSelector = ProfileBackgroundSelector::Build(go, {4.6f, 0.5f});
    } else if (look == EditPlayerPanelScript::Look::RaidBackground) {
      panel->raidBackgroundSelector = ProfileBackgroundSelector::Build(go, {4.6f, 0.5f});
    }
  }
  // The looks button: its caption over the looks worn now, one icon a slot.
  platform::GameObject* looks = PanelTemplates::AddButton(
      box, "EquipmentLooksButton", {0, -2.05f, -0.1f}, {4.6f, 1.0f}, {0.35f, 0.3f, 0.45f, 1});
  panel->equipmentLooksButton = looks->GetComponent<platform::Button>();
  panel->equipmentLooksSubtitle = looks->GetComponentInChildren<RichTextLabel>();
  if (RichTextLabel* caption = panel->equipmentLooksSubtitle.Get()) {
    caption->transform()->SetLocalPosition({0, 0.25f, -0.1f});
    caption->label()->size = {4.4f, 0.42f};
  }
  panel->equipmentLooks =
      ProfileEquipmentLooks::Build(looks, {-1.2f, -0.2f, -0.1f}, {0.6f, 0, 0}, 0.48f);
  PanelTemplates::DrawWithPanel(panel->equipmentLooks->gameObject());
  return root;
}

// Registers the builder during static initialization, under the same path that
// CreateEditPlayerPanel opens; the two strings must match.
const platform::TemplateRegistration kEditPlayerPanel("Prefabs/EditPlayerPanel",
                                                      BuildEditPlayerPanel);

}  // namespace
