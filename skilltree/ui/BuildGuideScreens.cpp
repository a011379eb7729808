/*
 * Shows the build guides and collects their rewards: a HUD button, a panel with a page per guide,
 * and in each page sections of talent, artifact and equipment cells. BuildGuideModel is the state
 * they share; they read its counts anew on each refresh and hold little beyond their ids. A tap on
 * the HUD button asks the server, hands the reply to the model, then opens the panel, where a
 * page's Start initialises its sections and each section builds its cells. A collect request goes
 * from the section through the model and comes back by callback. Fields that an Awake reads must
 * be set before it runs.
 */
#include "skilltree/ui/BuildGuideScreens.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerAPI.h"
#include "server/api/BuildGuidesAPI.h"
#include "server/ServerResponse.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/UILocationInfo.h"
#include "ui/ZVToolTransform.h"

namespace Kit = SkillTreeUiKit;

namespace {

// Subscribes one handler to both of the guide model's signals, so a widget redraws on new
// notifications and on synced rewards alike. The connections go into the caller's own vector,
// which it clears in OnDestroy. Without a model nothing is connected and the widget gets no
// refresh from here.
void ConnectGuideEvents(std::vector<platform::Connection>& into, std::function<void()> handler) {
  BuildGuideModel* model = BuildGuideModel::instance();
  if (!model) return;
  // The first Connect takes a copy and the second the moved handler; in the other order the first
  // signal's handler would be moved from before the second got it.
  into.push_back(model->NotificationUpdated.Connect(handler));
  into.push_back(model->CollectedRewardSynced.Connect(std::move(handler)));
}

// Blends all four channels, alpha included, so a caller that fades alpha by its own rule must set
// it after this. With t = 0.25 a channel going from 0.2 to 0.6 gives 0.3; t outside 0 to 1 is held
// at the nearer end.
platform::Color Lerp(const platform::Color& a, const platform::Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// An empty handle is passed over, so a panel may lack the label.
void LabelColor(const platform::Handle<RichTextLabel>& label, const platform::Color& c) {
  if (RichTextLabel* t = label.Get()) t->label()->color = c;
}

// A cell's new mark: the interface's new badge on its top right corner, as the spell lists
// mark theirs (white letters were lost on a learnt talent's white icon).
platform::GameObject* NewBadge(platform::GameObject* cell) {
  // The badge is an object of its own so that it can be shown or hidden apart from the cell. Its
  // layer is not set here: a caller must put the whole cell on the holder's layer after adding it.
  platform::GameObject* fresh = platform::GameObject::Create("New", cell);
  fresh->transform()->SetLocalPosition({0.24f, 0.24f, -0.02f});
  auto* badge = fresh->AddComponent<platform::Sprite>();
  badge->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "newBadge");
  badge->showName = false;
  badge->size = {0.32f, 0.32f};
  badge->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return fresh;
}

}  // namespace

// ---- section -----------------------------------------------------------------------------------

void BuildGuideSectionScript::Awake() {
  // The button must already be assigned when Awake runs, since it is not looked for again later; a
  // section without one still shows its counts.
  if (platform::Button* b = collectButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnCollectClicked(); }));
  }
  ConnectGuideEvents(connections_, [this] { OnNotificationUpdated(); });
}

// The handlers hold a bare this, so their connections must not outlive the section.
void BuildGuideSectionScript::OnDestroy() {
  connections_.clear();
}

// Translates the section's own type to the model's. There is no value for None, so callers test
// the result before they dereference it.
std::optional<BuildGuideModel::Section> BuildGuideSectionScript::ModelSection() const {
  switch (buildGuideSection) {
    case BuildGuideSectionType::Artifact: return BuildGuideModel::Section::Artifacts;
    case BuildGuideSectionType::Equipment: return BuildGuideModel::Section::Equipment;
    case BuildGuideSectionType::Talent: return BuildGuideModel::Section::Talents;
    default: return std::nullopt;
  }
}

// The type is stored first because both updates look up the guide by it. This may be called again
// for another guide: the header is rewritten and the cells are replaced.
void BuildGuideSectionScript::Init(BuildGuideType type) {
  buildGuideType = type;
  UpdateHeader();
  UpdateCollection();
}

// The cells are not rebuilt here. Talent and artifact cells listen to the same signals themselves;
// equipment rows redraw on a craft, or are made anew when a collect request is answered.
void BuildGuideSectionScript::OnNotificationUpdated() {
  UpdateHeader();
}

// Writes the count line, then refreshes the new-items line and the button, so one call brings the
// whole header up to date. Three collected of eight listed reads "3/8" and the localized section
// word. With no guide info the counts stay "0/0"; a section of type None returns before any text
// is touched.
void BuildGuideSectionScript::UpdateHeader() {
  const BuildGuideModel* model = BuildGuideModel::instance();
  const BuildGuideInfo* info = model ? model->GetBuildGuideInfo(buildGuideType) : nullptr;
  if (buildGuideSection == BuildGuideSectionType::None) return;
  int collected = 0, total = 0;
  const char* label = "";
  if (info) {
    switch (buildGuideSection) {
      case BuildGuideSectionType::Artifact:
        collected = model->GetNumCollectedArtifactReward(buildGuideType);
        total = static_cast<int>(info->artifactIds.size());
        label = "ARTIFACTS";
        break;
      case BuildGuideSectionType::Equipment:
        collected = model->GetNumCollectedEquipmentReward(buildGuideType);
        total = static_cast<int>(info->equipmentIds.size());
        label = "EQUIPMENT";
        break;
      case BuildGuideSectionType::Talent:
        collected = model->GetNumCollectedTalentReward(buildGuideType);
        total = static_cast<int>(info->talentIds.size());
        label = "SKILL";
        break;
      default: break;
    }
  }
  Kit::SetText(collectedText, std::to_string(collected) + "/" + std::to_string(total) + " " +
                                  Kit::L(label));
  UpdateNewCollectionHeader();
  UpdateCollectButton();
}

// Picks one of three states: rewards waiting, section complete, or hidden when neither holds.
// Waiting rewards are tested first and win over the completed text.
void BuildGuideSectionScript::UpdateNewCollectionHeader() {
  RichTextLabel* text = newCollectedText.Get();
  if (!text) return;
  const int n = GetUncollectedAmount();
  if (n >= 1) {
    // Needed on each shown state, as an earlier call may have switched the label's object off.
    text->gameObject()->SetActive(true);
    text->label()->color = {1, 0.9215686f, 0.0156863f, 1};
    text->SetText("<sprite name=enchant>" +
                  LocalizationModel::GetLocalizedStringFormat("NEW_COLLECTED_BUILD_GUIDE_ITEM", n));
  } else if (HasCompletedCollection()) {
    text->gameObject()->SetActive(true);
    text->label()->color = {0, 1, 0, 1};
    text->SetText(Kit::L("COMPLETED"));
  } else {
    text->gameObject()->SetActive(false);
  }
}

// A complete section loses its button altogether. Otherwise the button stays and shows either the
// sum to be had now or the price of one item: with 3 waiting at 5 diamonds each it reads 15, with
// none waiting it reads 5 and the word for each.
void BuildGuideSectionScript::UpdateCollectButton() {
  platform::Button* button = collectButton.Get();
  if (!button) return;
  if (HasCompletedCollection()) {
    button->gameObject()->SetActive(false);
    return;
  }
  // Undoes the hiding above in case the section was complete at an earlier refresh, for instance
  // before Init gave it another guide.
  button->gameObject()->SetActive(true);
  const int n = GetUncollectedAmount();
  const int each = GetRewardAmount();
  const std::string diamond = std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + " ";
  if (n >= 1) {
    collectButtonSprite = "buttonGreenBig-9slice";
    Kit::SetText(rewardAmountText, diamond + std::to_string(n * each));
    Kit::SetText(rewardCollectText, Kit::L("COLLECT"));
    LabelColor(rewardAmountText, {1, 1, 1, 1});
    LabelColor(rewardCollectText, {1, 1, 1, 1});
    Kit::Show(newIconObj, true);
  } else {
    collectButtonSprite = "buttonDisabledBrownBig-9slice";
    Kit::SetText(rewardAmountText, diamond + std::to_string(each) + " " + Kit::L("EACH"));
    Kit::SetText(rewardCollectText, Kit::L("REWARD"));
    LabelColor(rewardAmountText, {0.65f, 0.65f, 0.65f, 0.65f});
    LabelColor(rewardCollectText, {0.65f, 0.65f, 0.65f, 0.65f});
    Kit::Show(newIconObj, false);
  }
  // A section whose request is on its way takes no second tap until the reply.
  button->interactable = n >= 1 && !IsCollecting();
}

// The section is tested before it is dereferenced, so the order of the conditions matters. A
// missing model or a section of type None counts as not collecting.
bool BuildGuideSectionScript::IsCollecting() const {
  const BuildGuideModel* model = BuildGuideModel::instance();
  const std::optional<BuildGuideModel::Section> section = ModelSection();
  return model && section && model->IsCollecting(buildGuideType, *section);
}

// Items whose reward can be collected now, as the model counts them. The new-items line, the sum
// on the button and whether it can be tapped all rest on this number; 0 stands for a missing model
// or a section of type None too.
int BuildGuideSectionScript::GetUncollectedAmount() const {
  const BuildGuideModel* model = BuildGuideModel::instance();
  if (!model) return 0;
  switch (buildGuideSection) {
    case BuildGuideSectionType::Artifact:
      return model->GetNumUncollectedArtifactReward(buildGuideType);
    case BuildGuideSectionType::Equipment:
      return model->GetNumUncollectedEquipmentReward(buildGuideType);
    case BuildGuideSectionType::Talent: return model->GetNumUncollectedTalentReward(buildGuideType);
    default: return 0;
  }
}

// The diamonds for a single item of this section, not for the section as a whole;
// UpdateCollectButton multiplies it by the number waiting. Other kinds of reward in the bundle are
// not counted.
int BuildGuideSectionScript::GetRewardAmount() const {
  const BuildGuideModel* model = BuildGuideModel::instance();
  const BuildGuideInfo* info = model ? model->GetBuildGuideInfo(buildGuideType) : nullptr;
  if (!info) return 0;
  switch (buildGuideSection) {
    case BuildGuideSectionType::Artifact:
      return static_cast<int>(info->artifactCollectionReward.GetRewardCount(RewardID::Diamonds));
    case BuildGuideSectionType::Equipment:
      return static_cast<int>(info->equipmentCollectionReward.GetRewardCount(RewardID::Diamonds));
    case BuildGuideSectionType::Talent:
      return static_cast<int>(info->talentCollectionReward.GetRewardCount(RewardID::Diamonds));
    default: return 0;
  }
}

// Compares the collected count with the length of the guide's list, so 8 of 8 is complete and 7 of
// 8 is not. An empty list with nothing collected is complete as well, which hides the button.
// While the guide info is missing, only a section of type None counts as complete, so a real
// section is not shown as finished before its data is there.
bool BuildGuideSectionScript::HasCompletedCollection() const {
  const BuildGuideModel* model = BuildGuideModel::instance();
  const BuildGuideInfo* info = model ? model->GetBuildGuideInfo(buildGuideType) : nullptr;
  if (!info) return buildGuideSection == BuildGuideSectionType::None;
  switch (buildGuideSection) {
    case BuildGuideSectionType::Artifact:
      return model->GetNumCollectedArtifactReward(buildGuideType) ==
             static_cast<int>(info->artifactIds.size());
    case BuildGuideSectionType::Equipment:
      return model->GetNumCollectedEquipmentReward(buildGuideType) ==
             static_cast<int>(info->equipmentIds.size());
    case BuildGuideSectionType::Talent:
      return model->GetNumCollectedTalentReward(buildGuideType) ==
             static_cast<int>(info->talentIds.size());
    default: return true;
  }
}

// Sends the request through the model and redraws on the reply, whether it succeeded or not, so
// that the button is set again from the model's state after a failure too.
void BuildGuideSectionScript::OnCollectClicked() {
  Kit::PlayTap();
  BuildGuideModel* model = BuildGuideModel::instance();
  const std::optional<BuildGuideModel::Section> section = ModelSection();
  if (!model || !section) return;
  // The reply can come after the panel has closed and the section is gone. The callback therefore
  // holds a handle and asks it again, where a captured this could dangle.
  platform::Handle<BuildGuideSectionScript> self(this);
  const bool sent = model->CollectSection(buildGuideType, *section, [self](bool success) {
    // Shown before the section is looked up, so the player hears of the failure even when the
    // section no longer exists.
    if (!success) {
      if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
    }
    // The header alone would not do: equipment rows do not listen to the guide model, so their
    // checkmarks and NEW marks are brought up to date by building them again.
    if (BuildGuideSectionScript* s = self.Get()) {
      s->UpdateHeader();
      s->UpdateCollection();
    }
  });
  // The button reads IsCollecting, so it is refreshed once the request is out, not before. When
  // nothing was sent the button keeps its state.
  if (sent) UpdateCollectButton();
}

// Throws the old cells away and builds new ones from the guide's list, one cell per talent or
// artifact but one row per equipment set. Each kind follows the same order: create the object,
// fill the script's fields, set the layer, then Initialize.
void BuildGuideSectionScript::UpdateCollection() {
  platform::GameObject* holder = collectionContentHolder.Get();
  const BuildGuideModel* model = BuildGuideModel::instance();
  const BuildGuideInfo* info = model ? model->GetBuildGuideInfo(buildGuideType) : nullptr;
  // Tested before the old cells are destroyed, so a call without guide info leaves what is on
  // screen.
  if (!holder || !info || buildGuideSection == BuildGuideSectionType::None) return;
  // Without this a second call, such as the one after each collect, would stack new cells over the
  // old.
  for (platform::Transform* child : holder->transform()->children())
    platform::GameObject::Destroy(child->gameObject());
  constexpr float kStep = 0.75f;
  // Six to a row, centred on the holder: item 0 stands at x = -2.5 * 0.75 = -1.875 and item 5 at
  // 1.875. Item 7 is column 1 of row 1, so x = -1.125 and y = -0.75. Both the remainder and the
  // division are taken on whole numbers before the cast.
  auto at = [&](size_t i) {
    return platform::Vector3{(static_cast<float>(i % 6) - 2.5f) * kStep,
                             -static_cast<float>(i / 6) * kStep, -0.1f};
  };
  auto cell = [&](const std::string& name, size_t i) {
    platform::GameObject* go = platform::GameObject::Create(name, holder);
    go->SetLayer(holder->layer());
    go->transform()->SetLocalPosition(at(i));
    return go;
  };
  if (buildGuideSection == BuildGuideSectionType::Talent) {
    for (size_t i = 0; i < info->talentIds.size(); ++i) {
      // The cell's Awake connects to its button, which is assigned after AddComponent, so Awake
      // has to wait until the fields are filled. Initialize is called inside the scope as well and
      // so must not count on anything Awake sets up.
      platform::DeferAwakeScope defer;
      platform::GameObject* go = cell("TalentCell", i);
      auto* item = go->AddComponent<BuildGuideTalentGridItemScript>();
      item->button = go->AddComponent<platform::Button>();
      item->button->hitSize = {0.65f, 0.65f};
      // The "None" look only gives the sprite its place and size; Initialize swaps in the talent's
      // own image.
      item->image = Kit::AddLook(go, "Image", "None", {0, 0, 0}, {0.6f, 0.6f});
      // The border sits under an object of its own, which the script switches on and off without
      // touching the icon.
      platform::GameObject* border = platform::GameObject::Create("Collected", go);
      Kit::AddLook(border, "Border", "talentBorder", {0, 0, -0.01f}, {0.68f, 0.68f});
      item->collectedBorder = border;
      item->newIconObj = NewBadge(go);
      // Its marks are objects of their own: made bare they would stand on the battlefield's
      // layer, drawn by its camera a HUD's height away.
      ZVTool::SetLayerRecursively(go, holder->layer());
      // Comes last because it writes to the image, the border and the badge assigned above.
      item->Initialize(buildGuideType, info->talentIds[i]);
    }
  } else if (buildGuideSection == BuildGuideSectionType::Artifact) {
    for (size_t i = 0; i < info->artifactIds.size(); ++i) {
      platform::DeferAwakeScope defer;
      platform::GameObject* go = cell("ArtifactCell", i);
      auto* item = go->AddComponent<BuildGuideArtifactGridItemScript>();
      item->icon = ArtifactUiKit::AddIcon(go, {0, 0, 0}, 0.6f);
      platform::GameObject* border = platform::GameObject::Create("Collected", go);
      Kit::AddLook(border, "Border", "talentBorder", {0, 0, -0.01f}, {0.68f, 0.68f});
      item->collectedBorder = border;
      platform::GameObject* corner = platform::GameObject::Create("Corner", go);
      // The question mark stays up as long as the artifact's reward has not been collected;
      // UpdateCollectedInfo swaps it for the border.
      Kit::AddText(corner, "Text", {-0.2f, 0.22f, -0.02f}, {0.2f, 0.2f}, 0.12f)->SetText("?");
      item->cornerIcon = corner;
      item->newIconObj = NewBadge(go);
      ZVTool::SetLayerRecursively(go, holder->layer());
      item->Initialize(buildGuideType, info->artifactIds[i]);
    }
  } else if (buildGuideSection == BuildGuideSectionType::Equipment) {
    // One row per set, in the order the sets first appear in the guide's list.
    const EquipmentModel* equipment = EquipmentModel::instance();
    std::vector<EquipmentSet> sets;
    for (EquipmentID id : info->equipmentIds) {
      // With no equipment model every id falls to None, so each is logged and no row is made.
      const EquipmentSet set =
          equipment ? equipment->GetEquipmentFromEquipmentID(id) : EquipmentSet::None;
      if (set == EquipmentSet::None) {
        platform::LogError("skilltree", "Build guide equipment without a set: " +
                                            std::string(EnumName(id)));
        continue;
      }
      // Pieces of one set share a row: ids whose sets run A, B, A leave A, B.
      if (std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(set);
    }
    // Two sets side by side at half size, so a guide's usual one or two sets fit the section.
    constexpr float kRowScale = 0.5f, kColumn = 1.45f, kRowStep = 0.75f;
    for (size_t i = 0; i < sets.size(); ++i) {
      platform::DeferAwakeScope defer;
      platform::GameObject* go = platform::GameObject::Create("EquipmentSetRow", holder);
      go->SetLayer(holder->layer());
      // A lone set is centred. Of three sets, the first two stand at x = -1.45 and 1.45 in the top
      // row, and the third at x = -1.45, y = -0.75.
      const float x = sets.size() == 1 ? 0 : (i % 2 == 0 ? -kColumn : kColumn);
      go->transform()->SetLocalPosition({x, -static_cast<float>(i / 2) * kRowStep, -0.1f});
      go->transform()->SetLocalScale({kRowScale, kRowScale, 1});
      auto* row = go->AddComponent<BuildGuideEquipmentSetListItemScript>();
      row->listItemButton = go->AddComponent<platform::Button>();
      row->listItemButton->hitSize = {5.0f, 1.0f};
      // Places inside the row are in its own scaled units: a height of 0.72 here is 0.36 in the
      // holder.
      row->equipmentSetNameText =
          Kit::AddText(go, "Name", {-0.5f, 0.72f, -0.02f}, {4.0f, 0.4f}, 0.28f);
      row->progressText = Kit::AddText(go, "Progress", {2.1f, 0.72f, -0.02f}, {0.9f, 0.4f}, 0.28f);
      // Built before the marks, since each mark hangs on one of its slots.
      CraftableEquipmentSetUIScript* pieces =
          CraftableEquipmentSetUIScript::Build(go, {0, 0, -0.02f});
      row->craftableSetScript = pieces;
      for (size_t slot = 0; slot < row->collectedCheckmarks.size(); ++slot) {
        const EquipmentSetPieceSlot* piece =
            pieces ? pieces->GetEquipmentSlot(static_cast<int>(slot)) : nullptr;
        // A mark moves with its piece. When the slot is missing the mark is hung on the row
        // instead, so both arrays are filled in full; UpdateCollectedItems then hides it, as it
        // finds no slot either.
        platform::GameObject* anchor = piece ? piece->gameObject() : go;
        platform::GameObject* check = platform::GameObject::Create("Collected", anchor);
        Kit::AddLook(check, "Check", "guideCheckmark", {0.25f, -0.25f, -0.04f}, {0.4f, 0.4f});
        row->collectedCheckmarks[slot] = check;
        platform::GameObject* fresh = platform::GameObject::Create("New", anchor);
        Kit::AddText(fresh, "Text", {0.1f, 0.3f, -0.04f}, {0.8f, 0.3f}, 0.22f)->SetText("NEW");
        row->equipmentSetNewIcon[slot] = fresh;
      }
      // The set's slots are the equipment screens' own: they join the panel's layer and order.
      ZVTool::SetLayerRecursively(go, holder->layer());
      PanelTemplates::DrawWithPanel(go);
      row->Initialize(buildGuideType, sets[i]);
    }
  }
}

// ---- equipment set row -------------------------------------------------------------------------

void BuildGuideEquipmentSetListItemScript::Awake() {
  // Any craft refreshes the row, whichever set it was for: the arguments are not looked at, and
  // the texts and marks are read again from the models.
  if (EquipmentModel* equipment = EquipmentModel::instance()) {
    connections_.push_back(equipment->EquipmentCraftedDelegate.Connect(
        [this](EquipmentSet, EquipmentID) {
          UpdateText();
          UpdateCollectedItems();
        }));
  }
  // The set script must be assigned before Awake, or taps on single pieces would not reach this
  // row.
  if (CraftableEquipmentSetUIScript* pieces = craftableSetScript.Get()) {
    connections_.push_back(pieces->onEquipmentIconClickedDelegate.Connect(
        [this](const EquipmentSetInfo* info, const EquipmentMetaData* piece) {
          OnEquipmentIconClicked(info, piece);
        }));
  }
  if (platform::Button* b = listItemButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnEquipmentSetClicked(); }));
  }
}

void BuildGuideEquipmentSetListItemScript::OnDestroy() {
  connections_.clear();
}

// The set script is initialised before the marks are updated, because UpdateCollectedItems asks
// the guide model about the equipmentID each slot holds at that moment.
void BuildGuideEquipmentSetListItemScript::Initialize(BuildGuideType type, EquipmentSet set) {
  buildGuide = type;
  setData = set;
  if (CraftableEquipmentSetUIScript* pieces = craftableSetScript.Get()) pieces->Initialize(set);
  UpdateText();
  UpdateCollectedItems();
}

// Progress is counted over the whole set in EquipmentModel, not over the pieces the guide lists:
// three collected of a set of five reads "3/5" even if the guide names two of them. When the model
// or the set is unknown both texts are blanked, so no earlier set's name stays.
void BuildGuideEquipmentSetListItemScript::UpdateText() {
  const EquipmentModel* equipment = EquipmentModel::instance();
  const auto* pieces = equipment ? equipment->GetEquipmentsFromSet(setData) : nullptr;
  if (!pieces) {
    Kit::SetText(progressText, "");
    Kit::SetText(equipmentSetNameText, "");
    return;
  }
  Kit::SetText(progressText, std::to_string(equipment->GetEquipmentsCollectedForSet(setData)) +
                                 "/" + std::to_string(pieces->size()));
  Kit::SetText(equipmentSetNameText, equipment->GetEquipmentSetName(setData, false));
}

// Sets two marks per slot from the guide's reward record: a checkmark once the piece's reward is
// collected, NEW while it waits to be. This differs from the progress text, which counts the
// equipment itself.
void BuildGuideEquipmentSetListItemScript::UpdateCollectedItems() {
  const BuildGuideModel* guides = BuildGuideModel::instance();
  const CraftableEquipmentSetUIScript* pieces = craftableSetScript.Get();
  bool anyNew = false;
  for (size_t i = 0; i < collectedCheckmarks.size(); ++i) {
    const EquipmentSetPieceSlot* slot =
        pieces ? pieces->GetEquipmentSlot(static_cast<int>(i)) : nullptr;
    // Both marks are hidden explicitly, as they may be showing from before or hang on the row for
    // want of a slot.
    if (!slot) {
      Kit::Show(collectedCheckmarks[i], false);
      Kit::Show(equipmentSetNewIcon[i], false);
      continue;
    }
    const bool isNew = guides && guides->HasUncollectedEquipmentReward(buildGuide, slot->equipmentID);
    // Gathers over all the slots, so one waiting piece is enough to mark the whole row.
    anyNew = anyNew || isNew;
    Kit::Show(collectedCheckmarks[i],
              guides && guides->HasCollectedEquipmentReward(buildGuide, slot->equipmentID));
    Kit::Show(equipmentSetNewIcon[i], isNew);
  }
  Kit::Show(newIconObj, anyNew);
}

// A tap on the row itself opens the set with no piece chosen; a tap on an icon goes to
// OnEquipmentIconClicked, which passes the piece along.
void BuildGuideEquipmentSetListItemScript::OnEquipmentSetClicked() {
  Kit::PlayTap();
  const EquipmentModel* equipment = EquipmentModel::instance();
  CreateEquipmentSetCraftingInfoPanel(equipment ? equipment->GetEquipmentSetInfo(setData) : nullptr,
                                      nullptr);
}

void BuildGuideEquipmentSetListItemScript::OnEquipmentIconClicked(const EquipmentSetInfo* info,
                                                                  const EquipmentMetaData* piece) {
  Kit::PlayTap();
  CreateEquipmentSetCraftingInfoPanel(info, piece);
}

// The info only tells whether there is a set to show. The set opened is the row's own setData, and
// a null info turns it into None.
EquipmentSetCraftingInfoPanelScript*
BuildGuideEquipmentSetListItemScript::CreateEquipmentSetCraftingInfoPanel(
    const EquipmentSetInfo* info, const EquipmentMetaData* piece) {
  return PanelFactory::CreateEquipmentSetCraftingInfoPanel(info ? setData : EquipmentSet::None,
                                                           piece);
}

// ---- talent cell -------------------------------------------------------------------------------

void BuildGuideTalentGridItemScript::Awake() {
  if (platform::Button* b = button.Get())
    connections_.push_back(b->onClick.Connect([this] { OnItemClicked(); }));
  if (SkillTreeModel* tree = SkillTreeModel::instance()) {
    // The signal comes for talents of the whole tree, so each cell answers to its own id alone.
    // The id is read when the signal fires, not when it is connected.
    connections_.push_back(tree->SkillTreeSkillChangedDelegate.Connect([this](TalentID id) {
      if (id == TalentId) UpdateCollectedDisplay();
    }));
  }
  ConnectGuideEvents(connections_, [this] { UpdateCollectedDisplay(); });
}

void BuildGuideTalentGridItemScript::OnDestroy() {
  connections_.clear();
}

// The ids are stored first, as both updates read them.
void BuildGuideTalentGridItemScript::Initialize(BuildGuideType type, TalentID talent) {
  TalentId = talent;
  buildGuideType = type;
  UpdateImage();
  UpdateCollectedDisplay();
}

// Looks are found by the talent's enumerator name, so a renamed talent needs its image renamed
// with it. A failed lookup is logged and the cell otherwise works on.
void BuildGuideTalentGridItemScript::UpdateImage() {
  if (!Kit::SetLook(image.Get(), EnumName(TalentId))) {
    platform::LogError("skilltree", "No talent image " + std::string(EnumName(TalentId)));
  }
}

// Joins two sources: the skill tree decides the icon's tint, the guide model the border and the
// new badge. A talent can thus be unlocked while its reward still waits. Without a skill tree the
// icon takes the locked colour; without a guide model both marks are hidden.
void BuildGuideTalentGridItemScript::UpdateCollectedDisplay() {
  const SkillTreeModel* tree = SkillTreeModel::instance();
  const BuildGuideModel* guides = BuildGuideModel::instance();
  if (platform::Sprite* s = image.Get()) {
    s->color = tree && tree->IsTalentUnlocked(TalentId) ? unlockedColor : lockedColor;
  }
  Kit::Show(collectedBorder, guides && guides->HasCollectedTalentReward(buildGuideType, TalentId));
  Kit::Show(newIconObj, guides && guides->HasUncollectedTalentReward(buildGuideType, TalentId));
}

void BuildGuideTalentGridItemScript::OnItemClicked() {
  PanelFactory::CreateSkillTreePanel(TalentId);
}

// ---- artifact cell -----------------------------------------------------------------------------

void BuildGuideArtifactGridItemScript::Awake() {
  ConnectGuideEvents(connections_, [this] { UpdateCollectedInfo(); });
}

void BuildGuideArtifactGridItemScript::OnDestroy() {
  connections_.clear();
}

// The ids are kept even when the artifact is unknown, but the icon and the marks are then left as
// built until a guide event calls UpdateCollectedInfo.
void BuildGuideArtifactGridItemScript::Initialize(BuildGuideType type, ArtifactID artifact) {
  artifactId = artifact;
  buildGuide = type;
  ArtifactModel* artifacts = ArtifactModel::instance();
  if (!artifacts || artifacts->allArtifactInfos.count(artifact) == 0) return;
  ArtifactUiKit::SetArtifactIcon(icon.Get(), artifact);
  UpdateCollectedInfo();
}

// The border and the corner mark are opposites, and both follow the collected reward, not
// ownership of the artifact. One whose reward is waiting shows the corner mark and the new badge
// together.
void BuildGuideArtifactGridItemScript::UpdateCollectedInfo() {
  const BuildGuideModel* guides = BuildGuideModel::instance();
  const bool collected = guides && guides->HasCollectedArtifactReward(buildGuide, artifactId);
  Kit::Show(collectedBorder, collected);
  Kit::Show(cornerIcon, !collected);
  Kit::Show(newIconObj, guides && guides->HasUncollectedArtifactReward(buildGuide, artifactId));
}

// ---- page and tab ------------------------------------------------------------------------------

void BuildGuideGroupScript::Start() {
  // The guide type must be set before Start. If the type is None or the model does not hold that
  // guide yet, the sections are not initialised and the texts stay as they were, and nothing here
  // tries again later.
  const BuildGuideModel* model = BuildGuideModel::instance();
  if (buildGuideType == BuildGuideType::None || !model || !model->GetBuildGuideInfo(buildGuideType))
    return;
  // Walks pointers to the three handles, so a page may leave any section out.
  for (const auto* section : {&equipmentSection, &talentSection, &artifactSection}) {
    if (BuildGuideSectionScript* s = section->Get()) s->Init(buildGuideType);
  }
  // The enumerator's name is part of the localization keys: HeartOfGold gives
  // BUILD_GUIDE_TITLE_HeartOfGold and BUILD_GUIDE_HeartOfGold_INFO. Renaming an enumerator means
  // renaming its two keys.
  const std::string name(EnumName(buildGuideType));
  Kit::SetText(buildTitleText, Kit::L("BUILD_GUIDE_TITLE_" + name));
  Kit::SetText(infoText, Kit::L("BUILD_GUIDE_" + name + "_INFO"));
}

void BuildGuideTabScript::Awake() {
  ConnectGuideEvents(connections_, [this] { UpdateNotificationPing(); });
}

void BuildGuideTabScript::Start() {
  UpdateNotificationPing();
}

void BuildGuideTabScript::OnDestroy() {
  connections_.clear();
}

// One reward waiting in any of the guide's three sections is enough. The mark is about this tab's
// guide; the HUD button asks the model about all rewards through HasUncollectedReward.
void BuildGuideTabScript::UpdateNotificationPing() {
  const BuildGuideModel* model = BuildGuideModel::instance();
  Kit::Show(notificationTabPing,
            model && (model->GetNumUncollectedEquipmentReward(buildGuideType) > 0 ||
                      model->GetNumUncollectedTalentReward(buildGuideType) > 0 ||
                      model->GetNumUncollectedArtifactReward(buildGuideType) > 0));
}

// ---- panel -------------------------------------------------------------------------------------

bool BuildGuidePanelScript::IsUseGoldBorder(BuildGuideType type) {
  // The guides listed here get the gold frame and gold icon in place of the two damage icons. A
  // further gold guide has to be added here, as nothing else in the panel decides it.
  return type == BuildGuideType::RadeduvozeGold || type == BuildGuideType::HeartOfGold ||
         type == BuildGuideType::FairyGold;
}

// Colour sets follow the order of the enum, shifted by one: value 1 reads colorSets[0]. Value 0
// and values past the end give null, which callers take as leave the colours alone. The pointer is
// into the panel's own colorSets, so code that runs over several frames copies the set.
const BuildGuidePanelScript::ColorSet* BuildGuidePanelScript::MapGuideTypeToColorSet(
    BuildGuideType type) const {
  const int index = static_cast<int>(type) - 1;
  if (index < 0 || index >= static_cast<int>(colorSets.size())) return nullptr;
  return &colorSets[static_cast<size_t>(index)];
}

// Any missing link, be it the switcher, an active page or the page's group script, gives None,
// which OnPageChanged ignores.
BuildGuideType BuildGuidePanelScript::GetBuildGuideTypeFromPageSwitcher() const {
  const PageSwitcher* switcher = pageSwitcher.Get();
  const platform::GameObject* page = switcher ? switcher->ActivePage() : nullptr;
  const BuildGuideGroupScript* group = page ? page->GetComponent<BuildGuideGroupScript>() : nullptr;
  return group ? group->GuideType() : BuildGuideType::None;
}

void BuildGuidePanelScript::Awake() {
  PanelScript::Awake();
  if (PageSwitcher* switcher = pageSwitcher.Get()) {
    connections_.push_back(switcher->OnPageSwitched.Connect([this] { OnPageChanged(); }));
  }
  for (const auto& button : extraCloseButton) {
    if (platform::Button* b = button.Get())
      connections_.push_back(b->onClick.Connect([this] { SmallCloseButtonHandler(); }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // Prestige closes the panel before it takes place.
    connections_.push_back(prestige->prePrestigeDelegate.Connect([this](int) { PerformClose(); }));
  }
}

void BuildGuidePanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
}

// Puts the first page's colours in place at once, with no fade, and records the page as the
// starting point for the next switch.
void BuildGuidePanelScript::Start() {
  PanelScript::Start();
  currentBuildPage = GetBuildGuideTypeFromPageSwitcher();
  const ColorSet* set = MapGuideTypeToColorSet(currentBuildPage);
  if (!set) return;
  const ColorSet& c = *set;
  SetFlourishColor(c[0], c[1], c[2], c[3]);
  LabelColor(title, c[3]);
  const bool gold = IsUseGoldBorder(currentBuildPage);
  // The damage icons take the set's first two colours but not their alpha, which is 0 on a gold
  // guide and 1 on the others. The gold icon does the reverse and keeps its own colour.
  if (platform::Sprite* d = damageIcon1.Get())
    d->color = {c[0].r, c[0].g, c[0].b, gold ? 0.0f : 1.0f};
  if (platform::Sprite* d = damageIcon2.Get())
    d->color = {c[1].r, c[1].g, c[1].b, gold ? 0.0f : 1.0f};
  if (platform::Sprite* g = goldIcon.Get()) g->color.a = gold ? 1.0f : 0.0f;
}

// The three switches read currentBuildPage as the page being left, so it is changed after them.
// Set any earlier, each would see the same page on both sides and do nothing.
void BuildGuidePanelScript::OnPageChanged() {
  const BuildGuideType next = GetBuildGuideTypeFromPageSwitcher();
  if (next == BuildGuideType::None || next == currentBuildPage) return;
  SwitchFrame(next);
  SwitchFlourishes(next);
  SwitchFrameIcon(next);
  currentBuildPage = next;
}

platform::Routine BuildGuidePanelScript::Transition(std::function<void(float)> step) {
  for (float elapsed = 0; elapsed < transitionTime; elapsed += platform::Time::deltaTime()) {
    step(transitionTime > 0 ? elapsed / transitionTime : 1);
    co_await platform::NextFrame{};
  }
  // The loop stops short of 1, so this call is what lands the fade on its exact end values.
  step(1);
}

// The frame fades only between a gold and a plain guide; going from gold to gold, or plain to
// plain, leaves it as it is.
void BuildGuidePanelScript::SwitchFrame(BuildGuideType type) {
  const bool toGold = IsUseGoldBorder(type);
  if (toGold == IsUseGoldBorder(currentBuildPage)) return;
  // Two routines running at once would both write these alphas each frame, so the old one is
  // stopped first. The other two switches do the same, each with its own routine, so that they do
  // not stop one another.
  StopRoutine(frameAnim_);
  frameAnim_ = StartRoutine(Transition([this, toGold](float t) {
    for (const auto& part : goldFrameBorderComponents) {
      if (platform::Sprite* s = part.Get()) s->color.a = toGold ? t : 1 - t;
    }
  }));
}

void BuildGuidePanelScript::SwitchFlourishes(BuildGuideType type) {
  const ColorSet* from = MapGuideTypeToColorSet(currentBuildPage);
  const ColorSet* to = MapGuideTypeToColorSet(type);
  if (type == currentBuildPage || !from || !to) return;
  StopRoutine(flourishAnim_);
  // Copied, and captured by value, so that the running fade does not depend on pointers into
  // colorSets.
  const ColorSet f = *from, t = *to;
  flourishAnim_ = StartRoutine(Transition([this, f, t](float x) {
    SetFlourishColor(Lerp(f[0], t[0], x), Lerp(f[1], t[1], x), Lerp(f[2], t[2], x),
                     Lerp(f[3], t[3], x));
    // The title takes the fourth colour throughout, as Start gives it.
    LabelColor(title, Lerp(f[3], t[3], x));
  }));
}

void BuildGuidePanelScript::SwitchFrameIcon(BuildGuideType type) {
  const ColorSet* from = MapGuideTypeToColorSet(currentBuildPage);
  const ColorSet* to = MapGuideTypeToColorSet(type);
  if (type == currentBuildPage || !from || !to) return;
  StopRoutine(frameIconAnim_);
  const ColorSet f = *from, t = *to;
  const bool gold = IsUseGoldBorder(type);
  // Alpha starts from what is on screen, so a fade cut short goes on without a jump: left at 0.4
  // and heading for 1, it is 0.4 + 0.5 * 0.6 = 0.7 halfway. One reading serves both damage icons,
  // as they are given the same alpha everywhere in this panel.
  const float a = damageIcon1.Get() ? damageIcon1->color.a : 0;
  const float g = goldIcon.Get() ? goldIcon->color.a : 0;
  frameIconAnim_ = StartRoutine(Transition([this, f, t, gold, a, g](float x) {
    // Lerp clamps for itself, but the alpha sums below do not.
    x = std::clamp(x, 0.0f, 1.0f);
    const float damageAlpha = a + x * ((gold ? 0.0f : 1.0f) - a);
    if (platform::Sprite* d = damageIcon1.Get()) {
      // Lerp writes the alpha of the colour sets too, so damageAlpha has to be put in after it.
      d->color = Lerp(f[0], t[0], x);
      d->color.a = damageAlpha;
    }
    if (platform::Sprite* d = damageIcon2.Get()) {
      d->color = Lerp(f[1], t[1], x);
      d->color.a = damageAlpha;
    }
    if (platform::Sprite* s = goldIcon.Get()) s->color.a = g + x * ((gold ? 1.0f : 0.0f) - g);
  }));
}

// Each group of flourishes takes the colour of the same index, alpha included. There are four
// colours, so flourishes must not hold more than four groups.
void BuildGuidePanelScript::SetFlourishColor(const platform::Color& c1, const platform::Color& c2,
                                             const platform::Color& c3, const platform::Color& c4) {
  const platform::Color* colours[] = {&c1, &c2, &c3, &c4};
  for (size_t group = 0; group < flourishes.size(); ++group) {
    for (const auto& sprite : flourishes[group]) {
      if (platform::Sprite* s = sprite.Get()) s->color = *colours[group];
    }
  }
}

// ---- HUD button --------------------------------------------------------------------------------

void BuildGuideButtonScript::Awake() {
  if (platform::Button* b = guideButton.Get())
    connections_.push_back(b->onClick.Connect([this] { GuideButtonClicked(); }));
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(
        options->BuildGuideOptionChangedDelegate.Connect([this] { UpdateBuildGuidePosition(); }));
  }
  // Both are refreshed, since a waiting reward changes the mark and can also bring the button out
  // when the option is off.
  ConnectGuideEvents(connections_, [this] {
    RefreshNotification();
    UpdateBuildGuidePosition();
  });
}

void BuildGuideButtonScript::Start() {
  UpdateBuildGuidePosition();
  RefreshNotification();
}

void BuildGuideButtonScript::OnDestroy() {
  connections_.clear();
}

// Challenge mode hides the button whatever else holds. Outside it, either the option or a waiting
// reward is enough, so a player who turned the option off still sees the button while there is
// something to collect.
void BuildGuideButtonScript::UpdateBuildGuidePosition() {
  const OptionsController* options = OptionsController::instance();
  const BuildGuideModel* model = BuildGuideModel::instance();
  shown = !ZVConst::IsInChallengeMode() &&
          ((options && options->buildGuideEnabled) || (model && model->HasUncollectedReward()));
  // With a location script the button moves between its two places; without one its object is
  // switched on or off instead.
  if (UILocationInfo* location = locationScript.Get()) {
    location->SetIsIn(shown);
    // The baked place is a world position.
    location->Reposition();
  } else if (platform::Button* b = guideButton.Get()) {
    b->gameObject()->SetActive(shown);
  }
}

// Can be called again: a button already under the HUD's top anchor is returned and no second one
// is made. Without a HUD or its anchor the result is null.
BuildGuideButtonScript* BuildGuideButtonScript::AttachToHud() {
  HUD* hud = HUD::instance();
  platform::GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (!top) return nullptr;
  if (auto* existing = top->GetComponentInChildren<BuildGuideButtonScript>(true)) return existing;
  // The script's Awake connects to guideButton, which is assigned after the script is added, so
  // Awake must wait for the fields here as well.
  platform::DeferAwakeScope defer;
  platform::GameObject* go = platform::GameObject::Create("BuildGuideButton", top);
  go->SetLayer(top->layer());
  auto* button = go->AddComponent<platform::Button>();
  button->hitSize = {1.0f, 1.0f};
  Kit::AddLook(go, "Icon", "buildGuideDagger", {0, 0, 0}, {1.0f, 0.6f});
  auto* location = go->AddComponent<UILocationInfo>();
  // The left column's slot under the inactive gold button, which the HUD keeps for it (the
  // clan's button comes next, then the HUD's eggs); the same on a phone and a tablet.
  location->Pos_IN = {-0.87f, -6.0f};
  // The same height as Pos_IN, so the button slides straight to the left by 0.43.
  location->Pos_OUT = {-1.3f, -6.0f};
  // Whether the button comes in is left to UpdateBuildGuidePosition, which Start calls.
  location->moveInOnStart = false;
  auto* script = go->AddComponent<BuildGuideButtonScript>();
  script->guideButton = button;
  script->locationScript = location;
  platform::GameObject* ping = platform::GameObject::Create("Notification", go);
  ping->SetLayer(top->layer());
  PanelKit::AddNotificationMark(ping, {0.36f, 0.36f, -0.1f}, 0.22f);
  script->notifictionObj = ping;
  // A side column's button draws under the menu bar's lists (order 0), as the HUD's own do, its
  // parts in their order: the expanded shop list covers it.
  const auto parts = go->GetComponentsInChildren<platform::Drawable>(true);
  // One shift is applied to all parts, so their order among themselves stays: orders 3 and 5 both
  // get -13 and become -10 and -8. The highest is found in full before any is moved. It starts at
  // 0, so parts that are all below 0 still go down by 8. The parts are gathered after the
  // notification mark is added, which puts the mark under the same rule.
  int highest = 0;
  for (const platform::Drawable* drawable : parts) highest = std::max(highest, drawable->sortingOrder);
  for (platform::Drawable* drawable : parts) drawable->sortingOrder += -8 - highest;
  return script;
}

void BuildGuideButtonScript::RefreshNotification() {
  const BuildGuideModel* model = BuildGuideModel::instance();
  Kit::Show(notifictionObj, model && model->HasUncollectedReward());
}

// The panel opens on the reply, not on the tap, and a failed reply shows the error panel instead.
void BuildGuideButtonScript::GuideButtonClicked() {
  Kit::PlayTap();
  ServerAPI::GetBuildGuide(
      [](const ServerResponse& response) {
        if (!response.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
          return;
        }
        // The reply goes into the model before the panel is created, because each page's Start
        // reads the guide info from there and gives up when it is missing.
        if (BuildGuideModel* model = BuildGuideModel::instance())
          model->ParseServerResponse(response.GetData());
        PanelFactory::CreateBuildGuidePanel();
      },
      this);
}

// Sends no request of its own: the panel shows whatever the guide model holds at the time, so a
// caller that needs fresh data fetches it first, as the HUD button does.
BuildGuidePanelScript* PanelFactory::CreateBuildGuidePanel() {
  return Open<BuildGuidePanelScript>({.path = BuildGuidePanelScript::kTemplatePath,
                                      .title = "BUILD_GUIDE_PANEL_TITLE",
                                      .description = "BUILD_GUIDE_PANEL_DESC"});
}
