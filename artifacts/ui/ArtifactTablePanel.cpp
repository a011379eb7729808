/*
 * Shows the artifacts as a table of cells, grouped in one section for each bonus class, and opens
 * a preview when an owned cell is tapped. Init makes the cells from the model, GroupSlots files
 * them into sections and RefreshLayout gives both their places. A language change repeats only the
 * last two steps, because the headers hold translated text and the cells do not. Cells and
 * sections are scene objects held through handles, which are tested before use as the object may
 * be gone.
 */
#include "artifacts/ui/ArtifactTablePanel.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactInfoPanel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "ui/PanelTemplates.h"

namespace Kit = ArtifactUiKit;

namespace UI {

namespace {

using platform::GameObject;

constexpr const char* kArtifactCollection = "ArtifactCollection";
constexpr float kPanelHeight = 9.4f;
// The grid is centred in its section, so the extra 0.4 leaves a margin of 0.2 on either side of
// the columns.
constexpr float kSectionWidth = ArtifactTableSlot::kSize * ArtifactTablePanel::kColumns + 0.4f;
constexpr float kHeaderHeight = 0.38f;
constexpr float kPadding = 0.2f;
// Where the sections start below the panel's top edge.
constexpr float kContentTop = 1.45f;

}  // namespace

ArtifactTableSlot* ArtifactTableSlot::Create(GameObject* parent) {
  // The button is 0.04 smaller than the pitch of the grid, which leaves a thin gap between
  // neighbouring cells.
  GameObject* go = PanelTemplates::AddButton(parent, "ArtifactTableSlot", {0, 0, -0.1f},
                                             {kSize - 0.04f, kSize - 0.04f},
                                             {0.14f, 0.16f, 0.22f, 1});
  // Hides the caption that comes with the button. This has to run before the level label is added,
  // or the search could find that label instead.
  if (RichTextLabel* caption = go->GetComponentInChildren<RichTextLabel>()) {
    caption->gameObject()->SetActive(false);
  }
  auto* slot = go->AddComponent<ArtifactTableSlot>();
  slot->button = go->GetComponent<platform::Button>();
  GameObject* iconGo = GameObject::Create("Icon", go);
  iconGo->transform()->SetLocalPosition({0, 0.03f, -0.1f});
  auto* sprite = iconGo->AddComponent<platform::Sprite>();
  sprite->size = {kSize - 0.1f, kSize - 0.1f};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  slot->icon = sprite;
  slot->numberText =
      Kit::AddText(go, "Level", {0, -kSize / 2 + 0.08f, -0.2f}, {kSize, 0.16f}, 0.13f);
  // The salvaged mark: a red bar across the cell.
  GameObject* mark = GameObject::Create("Salvaged", go);
  mark->transform()->SetLocalPosition({0, 0, -0.3f});
  auto* bar = mark->AddComponent<platform::Sprite>();
  bar->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  bar->size = {kSize - 0.04f, 0.08f};
  bar->color = {0.85f, 0.2f, 0.2f, 0.9f};
  bar->showName = false;
  bar->sortingOrder = PanelTemplates::kPanelSortingOrder;
  slot->salvagedObject = mark;
  // Hidden until FormatIcon, called from Init, decides whether the mark belongs here.
  mark->SetActive(false);
  return slot;
}

// Connects here and not in Create, where the button is still being assigned. The connection is
// kept in click_, and OnDestroy drops it so that a press cannot reach a cell that is gone.
void ArtifactTableSlot::Start() {
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { OnButtonPressed(); });
  }
}

void ArtifactTableSlot::OnDestroy() {
  click_ = {};
}

void ArtifactTableSlot::Init(ArtifactInfo* info, ArtifactTablePanel* owner) {
  panel = owner;
  artifactInfo = info;
  FormatIcon();
}

// Compares pointers, which works because the cells hold the model's own infos. The list is fetched
// again on each call, so the answer follows the model; without a model the answer is false.
bool ArtifactTableSlot::IsSalvaged() const {
  ArtifactModel* model = ArtifactModel::instance();
  if (!model || !artifactInfo) return false;
  const std::vector<ArtifactInfo*> salvaged = model->GetAllSalvagedArtifactInfos();
  return std::find(salvaged.begin(), salvaged.end(), artifactInfo) != salvaged.end();
}

// Draws the cell from the artifact's present state. Salvage is asked about separately from
// isUnlocked, so a salvaged artifact is faded whatever isUnlocked says of it. A level of 7 that is
// owned and not salvaged gives a full icon with "7"; in the other cases the number is hidden.
void ArtifactTableSlot::FormatIcon() {
  if (!artifactInfo) return;
  platform::Sprite* sprite = icon.Get();
  if (sprite) {
    sprite->SetSprite(platform::SpriteCollection::Get(kArtifactCollection),
                      EnumName(artifactInfo->artifactID));
  }
  const bool salvaged = IsSalvaged();
  const bool faded = !artifactInfo->isUnlocked() || salvaged;
  if (sprite) sprite->color = faded ? platform::Color{1, 1, 1, 0.2f} : platform::Color::White();
  if (RichTextLabel* number = numberText.Get()) {
    number->gameObject()->SetActive(!faded);
    if (!faded) number->SetText(ZVTool::ShowDoubleInShortString(artifactInfo->level));
  }
  if (GameObject* mark = salvagedObject.Get()) mark->SetActive(faded && salvaged);
}

void ArtifactTableSlot::OnButtonPressed() {
  // The same condition that fades the cell, but asked at the moment of the tap, since the artifact
  // may have changed after the cell was drawn. It comes before the sound, so a dead cell stays
  // silent.
  if (!artifactInfo || !artifactInfo->isUnlocked() || IsSalvaged()) return;
  Kit::PlayTap();
  PanelFactory::CreateArtifactInfoPanel(artifactInfo->artifactID, true);
}

void ArtifactTablePanel::Init() {
  InitSlots();
  UpdateText();
}

// Builds the table anew. Both checks come before anything is removed, so a missing model or
// spawner leaves the panel as it was.
void ArtifactTablePanel::InitSlots() {
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) {
    platform::LogError("artifacts", gameObject()->name() +
                                        " cannot find ArtifactModel.instance!  This function "
                                        "will only work in the PlayScene.");
    return;
  }
  GameObject* spawner = artifactSpawner.Get();
  if (!spawner) {
    platform::LogError("artifacts",
                       gameObject()->name() + " does not have its ArtifactSpawner assigned.");
    return;
  }
  ClearSlotSections();
  for (platform::Transform* child : spawner->transform()->children()) {
    GameObject::Destroy(child->gameObject());
  }
  const std::vector<ArtifactInfo*> infos = model->GetAllArtifactInfos();
  // Sized first with empty handles, so that slot i belongs to info i.
  artifactSlots.assign(infos.size(), {});
  for (size_t i = 0; i < infos.size(); ++i) {
    ArtifactTableSlot* slot = ArtifactTableSlot::Create(spawner);
    slot->Init(infos[i], this);
    artifactSlots[i] = slot;
  }
  // Both spacers are put in front here; RefreshLayout moves the end spacer to the back once the
  // sections exist.
  for (platform::Handle<GameObject>* spacer : {&startSpacer, &endSpacer}) {
    GameObject* go = GameObject::Create("Spacer", spawner);
    go->transform()->SetAsFirstSibling();
    *spacer = go;
  }
  GroupSlots();
}

// Only the text is shared by the remaining classes. Sections are keyed by class name, so None and
// Raid get two sections under the same header.
std::string ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass bonusClass) {
  switch (bonusClass) {
    case BonusClass::Damage:
      return Kit::L("ARTIFACT_OVERVIEW_HEADER_DAMAGE");
    case BonusClass::Gold:
      return Kit::L("ARTIFACT_OVERVIEW_HEADER_GOLD");
    default:
      return Kit::L("ARTIFACT_OVERVIEW_HEADER_OTHER");
  }
}

// Groups by the class's name and not by the translated header, so the order of the sections is the
// same in every language. Without a bonus model all artifacts fall into the None section.
void ArtifactTablePanel::GroupSlots() {
  BonusModel* bonuses = BonusModel::instance();
  auto classOf = [bonuses](const ArtifactInfo& info) {
    return bonuses ? bonuses->GetBonusClass(info.bonusType) : BonusClass::None;
  };
  InitSlotSections(
      [classOf](const ArtifactInfo& info) { return std::string(EnumName(classOf(info))); },
      [classOf](const ArtifactInfo& info) { return GetLocalizedGroupHeader(classOf(info)); });
  RefreshLayout();
  // The cells and sections are made after the panel took its layer.
  Kit::MatchLayer(gameObject());
}

// Files each cell under the key that keyOf gives for its artifact. headerOf is asked only when a
// key is met for the first time, so artifacts with equal keys must also have equal headers.
template <typename KeyOf, typename HeaderOf>
void ArtifactTablePanel::InitSlotSections(KeyOf keyOf, HeaderOf headerOf) {
  GameObject* spawner = artifactSpawner.Get();
  // The cells go back under the content first, so clearing the old sections keeps them.
  for (const platform::Handle<ArtifactTableSlot>& slot : artifactSlots) {
    if (ArtifactTableSlot* s = slot.Get(); s && spawner) {
      s->transform()->SetParent(spawner->transform(), false);
    }
  }
  ClearSlotSections();
  for (const platform::Handle<ArtifactTableSlot>& slot : artifactSlots) {
    ArtifactTableSlot* s = slot.Get();
    if (!s || !s->artifactInfo) continue;
    const std::string key = keyOf(*s->artifactInfo);
    auto found = artifactSlotSections.find(key);
    ArtifactTableSection& section = found != artifactSlotSections.end()
                                        ? found->second
                                        : CreateSection(key, headerOf(*s->artifactInfo));
    if (GameObject* content = section.content.Get()) {
      s->transform()->SetParent(content->transform(), false);
    }
    section.cells.push_back(slot);
  }
}

// Destroying a root takes whatever is parented under it along. A caller that wants to keep its
// cells has to move them out first, as InitSlotSections does; InitSlots makes new ones and need
// not.
void ArtifactTablePanel::ClearSlotSections() {
  for (auto& [key, section] : artifactSlotSections) {
    if (GameObject* root = section.root.Get()) GameObject::Destroy(root);
  }
  artifactSlotSections.clear();
}

ArtifactTableSection& ArtifactTablePanel::CreateSection(const std::string& key,
                                                        const std::string& header) {
  // Makes the map entry, so call this only for a key that has none: a second call would overwrite
  // the handles while the first root stayed in the scene.
  ArtifactTableSection& section = artifactSlotSections[key];
  GameObject* spawner = artifactSpawner.Get();
  GameObject* root = GameObject::Create("Section" + key, spawner);
  section.root = root;
  auto* background = root->AddComponent<platform::Sprite>();
  background->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  background->color = sectionColor;
  background->showName = false;
  background->sortingOrder = PanelTemplates::kPanelSortingOrder;
  section.header = Kit::AddText(root, "Header", {0, 0, -0.1f}, {kSectionWidth - 0.2f, 0.32f},
                                0.2f);
  Kit::SetText(section.header, header);
  GameObject* content = GameObject::Create("Content", root);
  section.content = content;
  return section;
}

// Stacks the sections downwards from the content's origin. Here top is the upper edge of the next
// section, and since objects are placed by their centres, each root sits half its height below it.
void ArtifactTablePanel::RefreshLayout() {
  float top = -kPadding;
  for (auto& [key, section] : artifactSlotSections) {
    GameObject* root = section.root.Get();
    GameObject* content = section.content.Get();
    if (!root || !content) continue;
    const int count = static_cast<int>(section.cells.size());
    // Rounds up to whole rows: a full row of kColumns cells gives 1, and one cell more gives 2 *
    // kColumns / kColumns = 2.
    const int rows = (count + kColumns - 1) / kColumns;
    section.height = kHeaderHeight + static_cast<float>(rows) * ArtifactTableSlot::kSize + kPadding;
    root->transform()->SetLocalPosition({0, top - section.height / 2, 0});
    if (auto* background = root->GetComponent<platform::Sprite>()) {
      background->size = {kSectionWidth, section.height};
    }
    const float sectionTop = section.height / 2;
    if (RichTextLabel* h = section.header.Get()) {
      h->transform()->SetLocalPosition({0, sectionTop - kHeaderHeight / 2 - 0.04f, -0.1f});
    }
    content->transform()->SetLocalPosition({0, sectionTop - kHeaderHeight, -0.1f});
    for (int i = 0; i < count; ++i) {
      ArtifactTableSlot* slot = section.cells[static_cast<size_t>(i)].Get();
      if (!slot) continue;
      // Centres the columns around 0, from -(kColumns - 1) / 2 to +(kColumns - 1) / 2 cells.
      // Dividing by 2.0f keeps the half step that an even number of columns needs.
      const float x =
          (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * ArtifactTableSlot::kSize;
      // The first row's centre lies half a cell below the content's top, and each further row one
      // cell lower.
      const float y = -ArtifactTableSlot::kSize / 2 -
                      static_cast<float>(i / kColumns) * ArtifactTableSlot::kSize;
      slot->transform()->SetLocalPosition({x, y, 0});
    }
    top -= section.height + 0.1f;
  }
  if (GameObject* spacer = startSpacer.Get()) spacer->transform()->SetAsFirstSibling();
  if (GameObject* spacer = endSpacer.Get()) {
    // The spacer is itself one of the children it counts, so the last index is the count less one.
    spacer->transform()->SetSiblingIndex(
        static_cast<int>(spacer->transform()->parent()->children().size()) - 1);
  }
}

// The pointers lead into the panel's own map and hold only until the sections are grouped again.
std::vector<const ArtifactTableSection*> ArtifactTablePanel::Sections() const {
  std::vector<const ArtifactTableSection*> sections;
  for (const auto& [key, section] : artifactSlotSections) sections.push_back(&section);
  return sections;
}

void ArtifactTablePanel::UpdateText() {
  SetTitle("ARTIFACTS");
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  Kit::SetText(collectedCountText,
               Kit::L("ARTIFACTS_DISCOVERED") + ":  " +
                   std::to_string(model->discoveredArtifactCount) + " / " +
                   std::to_string(model->GetAllArtifactInfos().size()));
}

// A header's text is written once, when its section is created, so new texts need new sections.
void ArtifactTablePanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
  GroupSlots();
}

namespace {

GameObject* BuildTablePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ArtifactTablePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ArtifactTablePanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {ArtifactTablePanel::kWidth, kPanelHeight};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  const float top = kPanelHeight / 2;
  panel->collectedCountText =
      Kit::AddText(box, "CollectedCount", {0, top - 1.05f, -0.1f}, {5, 0.36f}, 0.22f);
  GameObject* content = GameObject::Create("Content", box);
  // The sections run down from this origin, which is why RefreshLayout works with negative
  // heights.
  content->transform()->SetLocalPosition({0, top - kContentTop, -0.1f});
  panel->artifactSpawner = content;
  return root;
}

const platform::TemplateRegistration kTable(ArtifactTablePanel::kTemplatePath, BuildTablePanel);

}  // namespace

}  // namespace UI

// The template gives only the frame and an empty content object. Init has to run after it, because
// the cells are made under that object.
UI::ArtifactTablePanel* PanelFactory::CreateArtifactTablePanel(PanelCallback close) {
  return Open<UI::ArtifactTablePanel>(
      {.path = UI::ArtifactTablePanel::kTemplatePath, .close = std::move(close)},
      [](UI::ArtifactTablePanel& panel) { panel.Init(); });
}
