/*
 * Builds the inbox panel and its list items, and drives them from the records held by
 * AnnouncementModel. A model update, a tab switch or a posted message leads to Rebuild, which
 * destroys the items, makes new ones for the current tab and has Relayout stack them by the
 * heights their Layout returns. Items share their record with the model, so poll answers and poll
 * states live there and UpdateRewards redraws from them. A poll that runs out goes through
 * finalizing to closed on two named timers. Callbacks reach the panel and its items through
 * handles, because a rebuild can destroy an item while a reply or a tween is still pending.
 */
#include "telemetry/ui/AnnouncementPanelScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Image.h"
#include "server/ImageDownloader.h"
#include "server/ServerVarsModel.h"
#include "server/api/AnnouncementsAPI.h"
#include "telemetry/ui/InboxRewardRows.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "ui/CheckBoxScript.h"
#include "ui/InputPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;

std::string Text(const std::string& id) { return LocalizationModel::GetLocalizedString(id); }

// A text that is a localisation id shows its translation; any other shows as it is.
std::string Localized(const std::string& text) {
  return LocalizationModel::HasLocalizationStringID(text) ? Text(text) : text;
}

// Items made after the panel opened take its layer, so the panel's camera shows and hits them.
void SetLayerRecursively(GameObject* object, int layer) {
  object->SetLayer(layer);
  for (platform::Transform* child : object->transform()->children()) {
    SetLayerRecursively(child->gameObject(), layer);
  }
}

RichTextLabel* LabelOf(GameObject* object) {
  return object ? object->GetComponent<RichTextLabel>() : nullptr;
}

void Show(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// Hides or shows the whole button object, caption and click area included. To keep a button in
// view but deaf, its interactable flag is changed instead, as UpdateRewards does for polls.
void ShowButton(const platform::Handle<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void Caption(platform::Button* button, const std::string& text) {
  if (button == nullptr) return;
  if (RichTextLabel* label = button->GetComponentInChildren<RichTextLabel>()) label->SetText(text);
}

// A label that keeps to its box in every language: smaller rather than spilling.
void FitToBox(RichTextLabel* text, float smallest) {
  if (text == nullptr) return;
  platform::Label* label = text->label();
  // The size the label was built with becomes the upper limit, so auto-sizing can shrink the text
  // down to the given smallest size but does not enlarge it.
  label->fontSizeMax = label->fontSize;
  label->fontSizeMin = smallest;
  label->enableAutoSizing = true;
}

// A preview is one line: cut after the last word that fits, with an ellipsis.
void FitOnOneLine(RichTextLabel* text) {
  if (text == nullptr) return;
  platform::Label* label = text->label();
  // Wrapping goes off first, since the preferred width is then that of the whole text on one line,
  // which is what gets compared with the box.
  label->wordWrap = false;
  const float width = label->size.x;
  std::string shown = text->GetText();
  if (width <= 0 || label->preferredWidth() <= width) return;
  for (int cuts = 0; cuts < 64 && !shown.empty(); ++cuts) {
    const std::size_t space = shown.find_last_of(' ');
    // Drops the last word, or half the text when no space is left, and measures again with the
    // dots included. "Gifts for all players" becomes "Gifts for all..." and, if that is still too
    // wide, "Gifts for...". The loop gives up after 64 cuts and leaves the shortest text tried so
    // far.
    shown.resize(space == std::string::npos ? shown.size() / 2 : space);
    text->SetText(shown + "...");
    if (label->preferredWidth() <= width) return;
  }
}

platform::Sprite* Art(GameObject* object, const char* name, platform::Vector2 size) {
  auto* sprite = object->GetComponent<platform::Sprite>();
  if (sprite == nullptr) sprite = object->AddComponent<platform::Sprite>();
  // An empty name leaves the picture unset, for callers that choose a sprite from another
  // collection or have a texture put in later.
  if (*name != '\0') sprite->SetSprite(platform::SpriteCollection::Get(kInboxCollection), name);
  sprite->showName = false;
  sprite->size = size;
  sprite->color = platform::Color::White();
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

platform::Sprite* SlicedArt(GameObject* object, const char* name, platform::Vector2 size,
                            platform::Vector2 anchor = {0.5f, 0.5f}) {
  // A sliced sprite is measured by its dimensions in pixels rather than by size, so size is passed
  // as zero and the wanted units are multiplied by the pixels per unit. Code that later resizes
  // such a sprite, as Layout and PlayResult do, has to work in pixels too.
  platform::Sprite* sprite = Art(object, name, {0, 0});
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                        size.y * platform::Sprite::kPixelsPerUnit};
  sprite->anchor = anchor;
  return sprite;
}

// A tab's button wears the chosen or the plain tab, and its emblem beside the caption.
void TabArt(const platform::Handle<platform::Button>& button, const std::string& tab, bool chosen) {
  platform::Button* b = button.Get();
  if (b == nullptr) return;
  const std::string state = chosen ? "On" : "Off";
  // The sprite names are put together from the tab and its state: "News" when chosen gives
  // "inboxTabNewsOn" and "inboxTabIconNewsOn". A new tab needs all four pictures under this
  // pattern.
  SlicedArt(b->gameObject(), ("inboxTab" + tab + state).c_str(), {2.2f, 0.5f});
  // The emblem is found by the child name "Icon", which BuildAnnouncementPanel gives it; renaming
  // it there would leave the emblem without a picture.
  if (platform::Transform* icon = b->transform()->Find("Icon")) {
    Art(icon->gameObject(), ("inboxTabIcon" + tab + state).c_str(), {0.42f, 0.42f});
  }
}

void ShowCount(const platform::Handle<GameObject>& circle, int count) {
  GameObject* badge = circle.Get();
  if (badge == nullptr) return;
  badge->SetActive(count > 0);
  if (RichTextLabel* label = badge->GetComponentInChildren<RichTextLabel>()) {
    label->SetText(std::to_string(count));
  }
}

// Shared by BuildItem, which makes the bar's back this wide, and PlayResult, which scales the fill
// against it. With one value for both, a share of 1 fills the back exactly.
constexpr float kPollBarWidth = 3.6f;
// The two timers are started and cancelled by name, so the same constant has to be used on both
// sides for a cancel to find its timer.
constexpr const char* kEndTimer = "RunEndTimer";
constexpr const char* kFinalizeLoop = "RunFinalizeLoop";
// The items' texts stand on light paper.
constexpr platform::Color kInk{0.22f, 0.18f, 0.14f, 1};

void Ink(GameObject* object) {
  for (RichTextLabel* label : object->GetComponentsInChildren<RichTextLabel>(true)) {
    if (label->GetComponentInParent<platform::Button>() != nullptr) continue;  // captions
    if (platform::Label* text = label->label()) text->color = kInk;
  }
}
// Height of the scroll area, and also the least height Relayout gives the list, so that a short
// list still fills the view.
constexpr float kListViewHeight = 6.0f;

// Holds the panel that was last initialised. It is a handle, so nothing has to clear it when that
// panel is destroyed.
platform::Handle<AnnouncementPanelScript>& OpenPanel() {
  static platform::Handle<AnnouncementPanelScript> open;
  return open;
}

}  // namespace

namespace InboxText {

// Counts UTF-8 characters by their first bytes and cuts just before the one that would exceed the
// count, so no character is split. For "aéb" and a count of 2, the second byte of "é" is skipped,
// the count reaches 2 at "b", and the first three bytes are returned. A shorter text comes back
// whole.
std::string CutToCodePoints(const std::string& text, std::size_t count) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (points == count) return text.substr(0, i);
    ++points;
  }
  return text;
}

// The cut comes before the escaping, so the limit counts the characters the player typed and an
// escape sequence cannot be cut in half.
std::string PlayerText(const std::string& text, std::size_t count) {
  return platform::RichText::Escape(CutToCodePoints(text, count));
}

}  // namespace InboxText

// ---- list item ----

void AnnouncementListItem::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    languageChanged_ = texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); });
  }
}

// The unnamed CancelInvoke stops both poll timers, whose callbacks use this item directly.
void AnnouncementListItem::OnDestroy() {
  languageChanged_.Disconnect();
  accountVerified_.Disconnect();
  CancelInvoke();
}

// Asked for both the button's caption and its click, so a button that reads LINK is also the one
// that opens account linking instead of collecting.
bool AnnouncementListItem::WaitsForEmailLink() const {
  return dynamic_cast<const LinkAccountAnnouncementInfo*>(info.get()) != nullptr &&
         !InboxAccountHooks::Get().isLinkedToEmail();
}

// Fills a built item from its record. The order matters: the texts and reward rows are in place
// before UpdateRewards decides what shows, and UpdateRewards can move a poll to another state,
// which the choice of timer at the end then reads.
void AnnouncementListItem::Init(std::shared_ptr<AnnouncementInfo> record) {
  info = std::move(record);
  // Drops the connection of an earlier record first, so an item that is given a new one does not
  // go on listening for the old.
  accountVerified_.Disconnect();
  if (dynamic_cast<const LinkAccountAnnouncementInfo*>(info.get()) != nullptr) {
    accountVerified_ = InboxAccountHooks::Get().connectAccountVerified([this] { UpdateRewards(); });
  }
  InitImages();
  UpdateText();
  InitRewardRows();
  UpdateRewards();
  ExpandContent(false);
  if (auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get())) {
    using State = PlayerPollAnnouncementInfo::State;
    // A closed poll just gets its closing text. A poll in state None gets no timer, and the others
    // are checked once a second, so one that ran out before the item was built is finalized by the
    // first check.
    if (poll->PollState == State::Closed) {
      EndTimer();
    } else if (poll->PollState != State::None) {
      InvokeRepeating(kEndTimer, 0, 1, [this] { RunEndTimer(); });
    }
  }
}

// Runs once a second while the poll is on: it refreshes the remaining time or, once the poll is
// over, stops itself and passes on to ClosePoll or FinalizePoll. The cancel comes first, so the
// hand-over happens once per started timer.
void AnnouncementListItem::RunEndTimer() {
  auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get());
  if (poll == nullptr) return;
  if (poll->IsPollOver()) {
    CancelInvoke(kEndTimer);
    if (poll->PollState == PlayerPollAnnouncementInfo::State::Closed) {
      ClosePoll();
    } else {
      FinalizePoll();
    }
    return;
  }
  RichTextLabel* timer = pollTimerText.Get();
  if (timer == nullptr) return;
  // A poll without an end has no remaining time to show, so its label is hidden; the timer keeps
  // running all the same.
  timer->gameObject()->SetActive(!poll->IsIndefinitePoll());
  if (poll->IsIndefinitePoll()) return;
  timer->SetText(Text("POLL_ENDS_IN") + ":" +
                 ZVTool::ShowTimeSpanShort(poll->PollEndTime - ZVTime::currentTimeUTC(), 2));
}

void AnnouncementListItem::EndTimer() {
  CancelInvoke(kEndTimer);
  if (RichTextLabel* timer = pollTimerText.Get()) {
    timer->gameObject()->SetActive(true);
    timer->SetText(Text("POLL_OVER"));
  }
}

// Called when the time is up but the results are not in yet. The state changes before
// UpdateRewards, which takes the button, its caption and the line under the poll from it; then the
// server is asked for the results at intervals.
void AnnouncementListItem::FinalizePoll() {
  auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get());
  if (poll == nullptr) return;
  poll->PollState = PlayerPollAnnouncementInfo::State::Finalizing;
  UpdateRewards();
  EndTimer();
  // Cancelling before starting keeps a second call from leaving two loops running.
  CancelInvoke(kFinalizeLoop);
  // The interval comes from a server variable and is held to at least one second: 0.2 becomes 1,
  // while 5 stays 5. Without the lower limit, a value of zero would ask the server without pause.
  InvokeRepeating(kFinalizeLoop, 0, std::max(1.0f, ServerVarsModel::playerPollFinalizationIntervalCheck),
                  [this] { RunFinalizeLoop(); });
}

// Asks for the final results of this poll. A failed reply leaves the loop running, and a
// successful one stops it, writes the answers' results into the record and closes the poll.
void AnnouncementListItem::RunFinalizeLoop() {
  if (!info) return;
  ServerAnnouncementRef ref;
  ref.announcementID = info->AnnouncementID;
  ref.category = std::string(EnumName(info->Category));
  // The list can be rebuilt before the reply arrives, so the callback goes through a handle and
  // does nothing when the item is gone.
  platform::Handle<AnnouncementListItem> self(this);
  ServerAPI::UpdatePollResults(
      ref,
      [self](const ServerResponse& response) {
        AnnouncementListItem* item = self.Get();
        if (item == nullptr || !response.IsSuccess) return;  // the next run asks again
        // The record is looked up again from the item rather than captured, and a record that is
        // no poll ends the callback.
        auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(item->info.get());
        if (poll == nullptr) return;
        item->CancelInvoke(kFinalizeLoop);
        // The results have to be in the record before ClosePoll, since closing refreshes the item
        // and PlayResult reads the shares from there.
        poll->UpdateQuestionsFromDict(response.data);
        item->ClosePoll();
      },
      this);
}

// Puts the poll into its last state and shows the results through UpdateRewards. Marking the inbox
// as seen stays the last step, because the rebuild it sets off destroys this item; nothing after
// it may touch a member.
void AnnouncementListItem::ClosePoll() {
  auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get());
  if (poll == nullptr) return;
  poll->PollState = PlayerPollAnnouncementInfo::State::Closed;
  CancelInvoke(kFinalizeLoop);
  UpdateRewards();
  EndTimer();
  // Marking seen rebuilds the inbox, this item included, from the closed record.
  if (AnnouncementModel* model = AnnouncementModel::instance()) model->MarkAnnouncementsAsSeen();
}

// Destroys the rows of an earlier call before making new ones, so calling it again does not double
// them. Layout later places the rows three to a line in the order kept here.
void AnnouncementListItem::InitRewardRows() {
  for (auto& row : rewardRows) {
    if (GameObject* r = row.Get()) GameObject::Destroy(r);
  }
  rewardRows.clear();
  GameObject* parent = rewardsListItemParent.Get();
  if (!info || info->Reward.empty() || parent == nullptr) return;
  for (GameObject* row : InboxRewardHooks::Get().createRewardRows(parent, info->Reward)) {
    if (row == nullptr) continue;
    // These rows are made after BuildItem coloured the item's labels, so they need the dark ink
    // applied here.
    Ink(row);
    // With the panel, under the collected shade by depth: a panel opened over this one covers it.
    PanelTemplates::DrawWithPanel(row);
    rewardRows.emplace_back(row);
  }
}

// Places the parts from top to bottom and returns the item's full height with a gap of 0.1. y is
// the lower edge so far, measured from the item's origin, which lies 0.55 below its top. A closed
// item with no rewards or buttons goes from -0.2 to -0.6 and returns 0.55 + 0.6 + 0.1 = 1.25; one
// line of rewards and a button take y to -2.7 and the result to 3.35.
float AnnouncementListItem::Layout() {
  constexpr float kTop = 0.55f;
  constexpr float kRowWidth = 1.4f, kRowHeight = 1.2f;
  constexpr std::size_t kRowsPerLine = 3;
  float y = -0.2f;  // where the text starts
  if (RichTextLabel* content = contentText.Get(); content != nullptr && contentOpen) {
    platform::Label* label = content->label();
    label->size.y = 0;  // measured unbounded, then boxed to what it needs
    // The lower limit equals the height reserved for the preview line, so opening a short or empty
    // text does not make the item smaller.
    const float height = std::max(0.3f, label->preferredHeight());
    label->size.y = height;
    // The label is placed by its centre, hence half the height below the current edge.
    content->transform()->SetLocalPosition({-0.2f, y - height / 2, -0.1f});
    y -= height;
  } else {
    if (RichTextLabel* preview = contentPreviewText.Get()) {
      preview->transform()->SetLocalPosition({-0.2f, y - 0.15f, -0.1f});
    }
    y -= 0.3f;
  }
  y -= 0.1f;
  if (GameObject* poll = pollGroup.Get()) {
    poll->transform()->SetLocalPosition({0, y, 0});
    // The poll's parts hang below their group's origin at positions set by BuildItem, which also
    // worked out this height; here the group moves as one piece.
    y -= pollHeight;
  }
  GameObject* rewards = rewardsGroup.Get();
  // Whether rewards show is read from the object itself, so UpdateRewards has to run before Layout
  // for the space to be right.
  if (rewards != nullptr && rewards->activeSelf()) {
    rewards->transform()->SetLocalPosition({0, y, 0});
    // Rounds up to whole lines: four rows give (4 + 2) / 3 = 2 lines.
    const std::size_t lines = (rewardRows.size() + kRowsPerLine - 1) / kRowsPerLine;
    for (std::size_t k = 0; k < rewardRows.size(); ++k) {
      GameObject* row = rewardRows[k].Get();
      if (row == nullptr) continue;
      // Columns stand at -1.4, 0 and 1.4. The fourth row has k = 3, so it starts the second line
      // at x = -1.4 and y = -0.75 - 1.2 = -1.95.
      const float x = (static_cast<float>(k % kRowsPerLine) - 1.0f) * kRowWidth;
      row->transform()->SetLocalPosition(
          {x, -0.75f - kRowHeight * static_cast<float>(k / kRowsPerLine), -0.1f});
    }
    const float rowsHeight = kRowHeight * static_cast<float>(lines);
    if (GameObject* fade = rewardsCollectedFade.Get()) {
      // Centred over all the lines of rows, and at a depth of -0.3 against the rows' -0.1, so it
      // covers them.
      fade->transform()->SetLocalPosition({0, -0.3f - rowsHeight / 2, -0.3f});
      if (auto* sprite = fade->GetComponent<platform::Sprite>()) {
        sprite->size = {4.3f, std::max(rowsHeight, 0.1f)};
      }
    }
    y -= 0.3f + rowsHeight;
  }
  // The collect and link buttons' line, when either (or the collected label) shows.
  const float buttons = y - 0.3f;
  bool anyButton = false;
  for (platform::Component* part : {static_cast<platform::Component*>(collectButton.Get()),
                                    static_cast<platform::Component*>(linkButton.Get()),
                                    static_cast<platform::Component*>(collectedText.Get())}) {
    if (part == nullptr) continue;
    const platform::Vector3 at = part->transform()->localPosition();
    // Only the height changes. The parts keep the x they were built with: the link button on the
    // left, and the collect button and collected label sharing the right. Hidden parts are moved
    // too, so they are in place if they show later.
    part->transform()->SetLocalPosition({at.x, buttons, at.z});
    anyButton = anyButton || part->gameObject()->activeSelf();
  }
  if (anyButton) y -= 0.6f;
  if (platform::Sprite* frame = frameSprite.Get()) {
    // The frame is anchored at its bottom edge, so it is put at the lowest point reached and grows
    // up to the item's top.
    frame->dimensions.y = (kTop - y) * platform::Sprite::kPixelsPerUnit;
    frame->transform()->SetLocalPosition({0, y, -0.02f});
  }
  return kTop - y + 0.1f;
}

// Rebuilds the text meshes, hidden labels included. Relayout calls it after Layout has changed the
// sizes of the labels.
void AnnouncementListItem::SetTextDirty() {
  for (RichTextLabel* label : gameObject()->GetComponentsInChildren<RichTextLabel>(true)) {
    if (platform::Label* text = label->label()) text->ForceMeshUpdate();
  }
}

void AnnouncementListItem::ToggleContent() {
  if (platform::Button* b = expandButton.Get()) {
    if (auto* panel = b->GetComponentInParent<PanelScript>()) panel->PlayClickSound();
  }
  // The state changes before the delegate fires, because the panel answers with Relayout and
  // Layout reads contentOpen to choose between the full text and the preview.
  ExpandContent(!contentOpen);
  ToggleContentDelegate.Invoke();
}

// Swaps the full text and the preview and turns the arrow, but moves nothing; the caller has to
// see to it that a layout follows.
void AnnouncementListItem::ExpandContent(bool opened) {
  contentOpen = opened;
  if (RichTextLabel* content = contentText.Get()) content->gameObject()->SetActive(opened);
  if (RichTextLabel* preview = contentPreviewText.Get()) preview->gameObject()->SetActive(!opened);
  if (platform::Button* b = expandButton.Get()) {
    b->transform()->SetLocalEulerAngles({0, 0, opened ? 90.0f : -90.0f});
  }
}

void AnnouncementListItem::InitImages() {
  GameObject* group = imageGroup.Get();
  if (group == nullptr || !info) return;
  auto* sprite = group->GetComponent<platform::Sprite>();
  // The picture starts hidden and shows once there is something to draw, so a missing or failed
  // image leaves no blank box.
  group->SetActive(false);
  if (sprite == nullptr) return;
  if (auto* post = dynamic_cast<const ClanAnnouncementInfo*>(info.get())) {
    // A clan post shows its poster's portrait in place of a picture.
    sprite->SetEnabled(false);
    InboxClanHooks::Get().showPosterAvatar(group, *post);
    group->SetActive(true);
    return;
  }
  const char* builtIn = info->Category == AnnouncementCategory::UniverseCollect ? "SoloRaidVictory"
                        : info->Category == AnnouncementCategory::RaidCollect   ? "finalizationImage"
                                                                                : nullptr;
  if (builtIn != nullptr) {
    // The group shows only when the texture could be set.
    group->SetActive(sprite->SetTexture(builtIn));
    return;
  }
  ImageDownloader* downloader = ImageDownloader::instance();
  if (info->ImageID.empty() || downloader == nullptr) return;
  // The downloader takes https addresses only and files each picture under a hash of its
  // address, so a record's image names no path on the device.
  platform::Handle<GameObject> holder(group);
  downloader->GetImage(
      info->ImageID, gameObject(),
      [holder](const ImageDownloader::TexturePtr& texture) {
        // The download can finish after a rebuild has destroyed this item; the handle then yields
        // null and the picture is dropped.
        GameObject* image = holder.Get();
        if (image == nullptr || !texture) return;
        if (auto* s = image->GetComponent<platform::Sprite>()) s->texture = texture;
        image->SetActive(true);
      },
      false);
}

// Fills the labels from the record. It runs at Init and again on each language change, so texts
// that go through the localisation follow the new language.
void AnnouncementListItem::UpdateText() {
  if (!info) return;
  if (auto* post = dynamic_cast<const ClanAnnouncementInfo*>(info.get())) {
    // A post and its poster's name are the player's own words: shown as written.
    Show(titleText, InboxText::PlayerText(post->PlayerName, InboxText::kMaxNameCodePoints));
    Show(contentText,
         InboxText::PlayerText(post->GetDescription(), InboxText::kMaxPostCodePoints));
  } else {
    Show(titleText, info->GetTitle());
    Show(contentText, Localized(info->GetDescription()));
  }
  Show(subtitleText, Localized(info->GetSubtitle()));
  // The preview is taken from the label, after translation and escaping, with each run of spaces,
  // tabs and line breaks made one space: "Hello", two line breaks and "all" become "Hello all".
  // FitOnOneLine then shortens it to the box.
  if (RichTextLabel* content = contentText.Get()) {
    std::string preview;
    bool blank = false;
    for (char c : content->GetText()) {
      const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
      if (space && !blank) preview += ' ';
      if (!space) preview += c;
      blank = space;
    }
    Show(contentPreviewText, preview);
    FitOnOneLine(contentPreviewText.Get());
  }
  Show(ageText, ZVTool::GetTimePassedString(info->Timestamp, false));
  Show(collectedText, "<sprite name=check>" + Text("COLLECTED"));
  Show(rewardsTitleText, Text("REWARDS"));
  ShowButton(linkButton, !info->Hyperlink.empty());
}

// Brings buttons, labels and answers in line with the record. It can be called at any time after
// Init: it reads the state afresh, moves a poll on where its end or collection calls for it, and
// leaves the positions to Layout.
void AnnouncementListItem::UpdateRewards() {
  if (!info) return;
  auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get());
  // A poll counts as having a reward even with an empty list, since its collect button is what
  // sends the answers.
  const bool hasReward = !info->Reward.empty() || poll != nullptr;
  // The button and the collected label exclude each other, so they can share the same spot on the
  // item.
  ShowButton(collectButton, hasReward && !info->Collected);
  if (RichTextLabel* done = collectedText.Get()) {
    done->gameObject()->SetActive(hasReward && info->Collected);
  }
  if (GameObject* rewards = rewardsGroup.Get()) rewards->SetActive(!info->Reward.empty());
  if (GameObject* fade = rewardsCollectedFade.Get()) fade->SetActive(info->Collected);
  // Everything below is for polls, which override the button and label choices made so far.
  if (poll == nullptr) {
    Caption(collectButton.Get(), Text(WaitsForEmailLink() ? "LINK" : "COLLECT"));
    return;
  }
  using State = PlayerPollAnnouncementInfo::State;
  // A collected poll that has not ended counts as submitted whatever the server's copy says.
  if (poll->IsPollOver() && poll->PollState == State::Submitted) poll->PollState = State::Finalizing;
  if (!poll->IsPollOver() && poll->Collected) poll->PollState = State::Submitted;
  // Read after the two corrections above, so a poll that was just moved to another state is no
  // longer treated as open.
  const bool open = poll->PollState == State::Open;
  // The submit button stays in view in every state: green once every question has an answer,
  // grey (and deaf) otherwise and after the poll left its open state.
  if (poll->PollState != State::None) {
    ShowButton(collectButton, true);
    Caption(collectButton.Get(), Text(open ? "SUBMIT" : poll->PollState == State::Submitted ? "COMPLETE"
                                                                                        : "CLOSED"));
    if (platform::Button* b = collectButton.Get()) {
      // An open poll takes clicks even while the button is grey; RewardButtonHandler then checks
      // the prestige count first and turns back an incomplete poll without a message.
      b->interactable = open;
      SlicedArt(b->gameObject(), open && poll->IsPollComplete() ? "buttonGreenSmall" : "buttonDisable-9slice",
                {1.4f, 0.45f});
    }
    if (RichTextLabel* done = collectedText.Get()) done->gameObject()->SetActive(false);
  }
  if (GameObject* ping = notificationPing.Get()) {
    // The mark shows for a poll in state None, or for an open one that reports a notification.
    ping->SetActive(poll->PollState == State::None || (open && poll->IsNotificationAvailable()));
  }
  // The first match decides. A closed poll thanks the player when it was both answered and
  // collected, and otherwise says that it is over.
  const char* line = open                                    ? "SUBMIT_ALL_ANSWERS_TO_COLLECT_REWARDS"
                     : poll->PollState == State::Submitted   ? "THANK_YOU_FOR_FEED_BACK"
                     : poll->PollState == State::Finalizing  ? "FINALIZING_RESULTS"
                     : poll->IsPollComplete() && poll->Collected ? "THANK_YOU_FOR_FEED_BACK"
                                                                 : "POLL_OVER";
  if (poll->PollState != State::None) Show(pollLine, Text(line));
  // The buttons were made from the questions as they stood at build time, while the record can be
  // refreshed by the server's results. Both counts are checked, so extra entries on either side
  // are passed over.
  for (std::size_t q = 0; q < answerButtons.size() && q < poll->Questions.size(); ++q) {
    for (std::size_t a = 0; a < answerButtons[q].size() && a < poll->Questions[q].Answers.size(); ++a) {
      const auto& answer = poll->Questions[q].Answers[a];
      Caption(answerButtons[q][a].Get(), platform::RichText::Escape(Localized(answer.Text.value_or(""))));
      if (q < answerChecks.size() && a < answerChecks[q].size()) {
        // The box is set from the record, which holds the choice; a click changes the record first
        // and this redraws it.
        if (CheckBoxScript* box = answerChecks[q][a].Get()) box->SetChecked(answer.Selected);
      }
      if (platform::Button* b = answerButtons[q][a].Get()) b->interactable = open;
      if (poll->PollState == State::Closed) PlayResult(q, a);
    }
  }
}

std::string AnnouncementListItem::PercentText(double fraction) {
  // Works in whole tenths of a percent: 0.256 becomes 256 and reads "25.6 %". The sign is written
  // apart, because -4 divided by 10 is 0 and "-0.4 %" would lose its minus.
  const long long tenths = std::llround(fraction * 1000);
  const long long whole = std::llabs(tenths);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." +
         std::to_string(whole % 10) + " %";
}

// Uncovers one answer's bar and percentage and lets both grow from zero to the answer's share.
// Called for a closed poll on each UpdateRewards; indices without a matching answer or bar are
// ignored.
void AnnouncementListItem::PlayResult(std::size_t question, std::size_t answer) {
  auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get());
  if (poll == nullptr || question >= poll->Questions.size() ||
      answer >= poll->Questions[question].Answers.size() || question >= pollBars.size() ||
      answer >= pollBars[question].size()) {
    return;
  }
  platform::Sprite* fill = pollBars[question][answer].Get();
  if (fill == nullptr) return;
  // The fill is a child of the bar's back, which BuildItem left hidden, so the back has to be
  // shown as well.
  GameObject* back = fill->gameObject()->transform()->parent()->gameObject();
  back->SetActive(true);
  fill->gameObject()->SetActive(true);
  platform::Handle<RichTextLabel> percent;
  if (question < pollPercentTexts.size() && answer < pollPercentTexts[question].size()) {
    percent = pollPercentTexts[question][answer];
  }
  if (RichTextLabel* label = percent.Get()) label->gameObject()->SetActive(true);
  const float share = static_cast<float>(poll->Questions[question].Answers[answer].ResponsePercent);
  const float backWidth = kPollBarWidth * platform::Sprite::kPixelsPerUnit;
  // The tween runs on after this method returns, so its step holds handles and skips whatever has
  // been destroyed meanwhile.
  platform::Handle<platform::Sprite> bar(fill);
  auto step = [bar, percent, backWidth](float value) {
    // The share is a fraction: 0.25 fills a quarter of the back and reads "25.0 %". The bar is
    // held between empty and full, while the text shows the value as it comes.
    if (platform::Sprite* f = bar.Get()) f->dimensions.x = backWidth * std::clamp(value, 0.0f, 1.0f);
    if (RichTextLabel* label = percent.Get()) label->SetText(PercentText(value));
  };
  // Puts the bar at zero at once, so it does not stand at its built full width before the tween's
  // first step.
  step(0);
  // A refresh while the bar still grows starts it again rather than run two at once.
  platform::TweenService::Instance().Cancel(fill->gameObject(), false);
  platform::TweenService::Instance().Value(fill->gameObject(), 0, share, kResultSeconds, step);
}

// Flips an answer in the record and redraws. Nothing goes to the server here; the answers stay
// editable while the poll is open, and other states ignore the click.
void AnnouncementListItem::ToggleAnswer(std::size_t question, std::size_t answer) {
  auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get());
  if (poll == nullptr || poll->PollState != PlayerPollAnnouncementInfo::State::Open) return;
  if (question >= poll->Questions.size()) return;
  auto& q = poll->Questions[question];
  if (answer >= q.Answers.size()) return;
  q.Answers[answer].Selected = !q.Answers[answer].Selected;
  if (q.Type == PlayerPollQuestionInfo::ResponseType::Exclusive) {
    // With an exclusive question, a choice clears the others. Clicking the chosen answer again
    // clears it too, which leaves the question without an answer.
    for (std::size_t i = 0; i < q.Answers.size(); ++i) {
      if (i != answer) q.Answers[i].Selected = false;
    }
  }
  UpdateRewards();
}

// The one button has three uses, tried in this order: opening account linking, submitting a poll,
// and collecting a reward.
void AnnouncementListItem::RewardButtonHandler() {
  AnnouncementModel* model = AnnouncementModel::instance();
  if (model == nullptr || !info) return;
  if (WaitsForEmailLink()) {
    InboxAccountHooks::Get().openAccountLinking();
    return;
  }
  platform::Handle<AnnouncementListItem> self(this);
  if (auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get())) {
    const int minimum = ServerVarsModel::playerPollMinPrestigeCount;
    // The player's count may equal the minimum: with a minimum of 3, a count of 3 passes and 2
    // gets the alert. The answers stay selected either way.
    if (GameFacts::Get().prestigeCount() < minimum) {
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateAlertPanel(Text("PLAYER_POLL_MIN_PRESTIGE_NEEDED_TITLE"),
                                 LocalizationModel::GetLocalizedStringFormat(
                                     "PLAYER_POLL_MIN_PRESTIGE_NEEDED_DESCR", minimum));
      }
      return;
    }
    if (!poll->IsPollComplete()) return;
    // The callback keeps the record itself, not the item, so the poll is marked as submitted even
    // when the list was rebuilt before the reply came.
    auto record = info;
    model->CollectReward(info, [record](const ServerResponse& response) {
      if (!response.IsSuccess) return;
      // The static cast holds because the same record passed the dynamic cast above.
      static_cast<PlayerPollAnnouncementInfo&>(*record).PollState =
          PlayerPollAnnouncementInfo::State::Submitted;
      if (AnnouncementModel* m = AnnouncementModel::instance()) m->MarkAnnouncementsAsSeen();
    });
    return;
  }
  // The item is redrawn after success and failure alike; UpdateRewards reads the Collected flag
  // from the record, so the button stays when nothing was collected.
  model->CollectReward(info, [self](const ServerResponse&) {
    if (AnnouncementListItem* item = self.Get()) item->UpdateRewards();
  });
}

void AnnouncementListItem::OpenLink() {
  if (info && !info->Hyperlink.empty()) OpenMessageLink(info->Hyperlink, "an announcement");
}

// ---- panel ----

AnnouncementPanelScript* PanelFactory::CreateAnnouncementPanel(AnnouncementTab tab) {
  return Open<AnnouncementPanelScript>(
      {.path = AnnouncementPanelScript::kTemplatePath, .title = "ANNOUNCEMENTS"},
      [tab](AnnouncementPanelScript& panel) { panel.Init(tab); });
}

// A panel that is already marked for destruction counts as closed, although its object still
// exists.
bool AnnouncementPanelScript::IsOpen() {
  AnnouncementPanelScript* panel = OpenPanel().Get();
  return panel != nullptr && !panel->markForDestroy;
}

void AnnouncementPanelScript::Init(AnnouncementTab tab) {
  currentTab = tab;
  OpenPanel() = platform::Handle<AnnouncementPanelScript>(this);
  AnnouncementModel* model = AnnouncementModel::instance();
  if (model && model->PullOnNextPanelOpen) {
    // The flag is cleared before the pull, so one request to refresh leads to one pull and not to
    // another at the next opening.
    model->PullOnNextPanelOpen = false;
    model->PullFromServer();
  }
  if (model) {
    platform::Handle<AnnouncementPanelScript> self(this);
    // The panel is built once below from the records at hand; whatever the model reports later
    // arrives here and rebuilds the list.
    updated_ = model->AnnouncementInfoUpdatedDelegate.Connect([self] {
      if (AnnouncementPanelScript* panel = self.Get()) panel->Rebuild();
    });
  }
  Rebuild();
}

void AnnouncementPanelScript::Start() {
  PanelScript::Start();
  platform::Handle<AnnouncementPanelScript> self(this);
  // Connects a button, if it exists, to an action. The action is a plain function pointer, so it
  // cannot capture the panel and gets it through the handle at click time. The connections are
  // kept in clicks_ until OnDestroy.
  auto on = [this, self](const platform::Handle<platform::Button>& button,
                         void (*action)(AnnouncementPanelScript&)) {
    if (platform::Button* b = button.Get()) {
      clicks_.push_back(b->onClick.Connect([self, action] {
        if (AnnouncementPanelScript* panel = self.Get()) action(*panel);
      }));
    }
  };
  on(newsTab, [](AnnouncementPanelScript& p) { p.SwitchTab(AnnouncementTab::News); });
  on(clanTab, [](AnnouncementPanelScript& p) { p.SwitchTab(AnnouncementTab::Clan); });
  on(collectAllButton, [](AnnouncementPanelScript& p) { p.CollectAll(); });
  on(refreshButton, [](AnnouncementPanelScript& p) {
    p.PlayClickSound();
    if (AnnouncementModel* model = AnnouncementModel::instance()) model->ManualPullFromServer();
  });
  if (AnnouncementModel* model = AnnouncementModel::instance()) {
    cooldown_ = model->ManualRefreshCooldownUpdatedDelegate.Connect([self] {
      if (AnnouncementPanelScript* panel = self.Get()) panel->CheckRefreshCooldown();
    });
  }
  // A cooldown may still be running from before this panel opened, so the button is checked once
  // here and not just when the model reports a change.
  CheckRefreshCooldown();
  on(postButton, [](AnnouncementPanelScript& p) { p.OpenPostKeyboard(); });
}

void AnnouncementPanelScript::OpenPostKeyboard() {
  PanelModel* panels = PanelModel::instance();
  // The handle doubles as a guard: while one input panel is open, another click does nothing.
  if (panels == nullptr || keyboard.Get() != nullptr) return;
  PlayClickSound();
  platform::Handle<AnnouncementPanelScript> self(this);
  keyboard = panels->CreateSmallInputPanel(
      Text("ANNOUNCEMENTS"), "",
      [self](PanelScript* panel) {
        AnnouncementPanelScript* inbox = self.Get();
        auto* typed = dynamic_cast<InputPanelScript*>(panel);
        if (inbox == nullptr) return;
        // Both callbacks clear the handle, which lets the player open the input again and ends the
        // length check in Update.
        inbox->keyboard = {};
        const std::string text = typed ? typed->GetInputString() : std::string();
        if (!text.empty()) inbox->PostClanAnnouncement(text);
      },
      [self](PanelScript*) {
        if (AnnouncementPanelScript* inbox = self.Get()) inbox->keyboard = {};
      });
}

void AnnouncementPanelScript::Update() {
  PanelScript::Update();
  InputPanelScript* typing = keyboard.Get();
  if (typing == nullptr) return;
  platform::InputField* field = typing->inputField.Get();
  if (field == nullptr) return;
  // Trims the field on each frame while the player types. The cut text is a beginning of the old
  // one, so equal sizes mean equal texts, and the field is written only when something was cut.
  const std::string cut = InboxText::CutToCodePoints(field->text(), InboxText::kMaxPostCodePoints);
  if (cut.size() != field->text().size()) field->SetText(cut);
}

void AnnouncementPanelScript::CheckRefreshCooldown() {
  AnnouncementModel* model = AnnouncementModel::instance();
  platform::Button* refresh = refreshButton.Get();
  if (model == nullptr || refresh == nullptr) return;
  auto* sprite = refresh->GetComponent<platform::Sprite>();
  const double wait = model->GetSecondsUntilNextCooldown();
  // Drops a pending timer first; otherwise one started for an earlier, shorter wait could enable
  // the button too soon.
  CancelInvoke("EnableRefresh");
  if (wait <= 0) return;
  refresh->interactable = false;
  // The stand-in button keeps its own tint; only its opacity follows the disabled colour.
  if (sprite != nullptr) sprite->color.a = kRefreshDisabledColor.a;
  platform::Handle<platform::Button> button(refresh);
  // Rounded up to whole seconds, so a wait of 2.3 gives 3 and the button does not come back before
  // the cooldown has ended.
  Invoke("EnableRefresh", static_cast<float>(std::ceil(wait)), [button] {
    if (platform::Button* b = button.Get()) {
      b->interactable = true;
      if (auto* s = b->GetComponent<platform::Sprite>()) s->color.a = 1;
    }
  });
}

// The update connection goes before the announcements are marked as seen, because marking raises
// an update and would rebuild the list of a panel that is being destroyed.
void AnnouncementPanelScript::OnDestroy() {
  cooldown_.Disconnect();
  if (AnnouncementModel* model = AnnouncementModel::instance()) {
    updated_.Disconnect();
    model->MarkAnnouncementsAsSeen();
  }
  clicks_.clear();
  PanelScript::OnDestroy();
}

void AnnouncementPanelScript::SwitchTab(AnnouncementTab tab) {
  PlayClickSound();
  // Set before marking as seen: the model's update runs Rebuild, which reads the tab. Without a
  // model no update would come, so the list is rebuilt directly.
  currentTab = tab;
  if (AnnouncementModel* model = AnnouncementModel::instance()) {
    model->MarkAnnouncementsAsSeen(tab);
  } else {
    Rebuild();
  }
}

void AnnouncementPanelScript::CollectAll() {
  AnnouncementModel* model = AnnouncementModel::instance();
  if (model == nullptr || !model->CanCollectClanAnnouncements()) return;
  model->CollectAllClanAnnouncements(nullptr);
}

void AnnouncementPanelScript::PostClanAnnouncement(const std::string& text) {
  // The cut is made here again, so the limit holds for whatever text a caller passes and does not
  // depend on the trimming in Update.
  const std::string post = InboxText::CutToCodePoints(text, InboxText::kMaxPostCodePoints);
  if (post.empty()) return;
  // Input stays blocked until the reply, which keeps the player from posting the same text twice.
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<AnnouncementPanelScript> self(this);
  ServerAPI::PostClanAnnouncement(
      post,
      [self, block](const ServerResponse& response) {
        // Comes before every return in the callback, so the block is lifted on failure and when
        // the panel is gone as well.
        ScreenBlocker::Remove(block);
        if (!response.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel(Text("ERROR_HEADER"), Text("CLAN_CHAT_FAILED_MESSAGE_SEND"));
          }
          return;
        }
        AnnouncementPanelScript* panel = self.Get();
        AnnouncementModel* model = AnnouncementModel::instance();
        if (panel == nullptr || model == nullptr) return;
        // The new post is built from the server's answer and added at once, and the flag below
        // makes the next opening fetch the list again.
        model->AddAnnouncementInfo(std::make_shared<ClanAnnouncementInfo>(response.data));
        model->PullOnNextPanelOpen = true;
        panel->Rebuild();
      },
      this);
}

namespace {

// One list item for a record, its parts placed by its Layout.
AnnouncementListItem* BuildItem(GameObject* parent, const std::shared_ptr<AnnouncementInfo>& info) {
  // Builds the parts of an item and connects its buttons, but fills in little of the record; Init
  // must follow for texts, rewards and state. The positions given to parts that Layout places are
  // starting values.
  platform::DeferAwakeScope defer;
  GameObject* row = GameObject::Create("AnnouncementListItem", parent);
  auto* item = row->AddComponent<AnnouncementListItem>();
  const bool clanPost = info->Category == AnnouncementCategory::Clan;
  GameObject* frame = GameObject::Create("Frame", row);
  // Anchored at the middle of its bottom edge, which Layout relies on when it sets the frame's
  // height.
  item->frameSprite =
      SlicedArt(frame, clanPost ? "inboxClanItemFrame" : "inboxItemFrame", {4.5f, 1.9f}, {0.5f, 0.0f});
  GameObject* image = GameObject::Create("Image", row);
  image->transform()->SetLocalPosition({-1.6f, 0.0f, -0.1f});
  Art(image, "", {1.0f, 0.6f});
  item->imageGroup = image;
  // The title keeps clear of the age in the corner, which past a month is a whole date and time.
  item->titleText = LabelOf(PanelTemplates::AddLabel(row, "Title", {-0.75f, 0.3f, -0.1f}, {2.6f, 0.4f}, 0.3f));
  FitToBox(item->titleText.Get(), 0.18f);
  item->subtitleText =
      LabelOf(PanelTemplates::AddLabel(row, "Subtitle", {0, 0.0f, -0.1f}, {4.2f, 0.3f}, 0.22f));
  item->contentText =
      LabelOf(PanelTemplates::AddLabel(row, "Content", {-0.2f, -0.35f, -0.1f}, {3.8f, 0.6f}, 0.22f));
  item->contentPreviewText =
      LabelOf(PanelTemplates::AddLabel(row, "ContentPreview", {-0.2f, -0.35f, -0.1f}, {3.8f, 0.3f}, 0.22f));
  GameObject* expand = PanelTemplates::AddButton(row, "ExpandButton", {1.95f, -0.35f, -0.1f},
                                                 {0.35f, 0.35f}, {0.45f, 0.45f, 0.6f, 1});
  // The drawn arrow, which the item turns to point down (closed) or up (open).
  auto* arrow = expand->GetComponent<platform::Sprite>();
  arrow->SetSprite(platform::SpriteCollection::Get("UICollection"), "arrowRight");
  arrow->color = platform::Color::White();
  expand->GetComponentInChildren<RichTextLabel>()->gameObject()->SetActive(false);
  item->expandButton = expand->GetComponent<platform::Button>();
  item->ageText = LabelOf(PanelTemplates::AddLabel(row, "Age", {1.35f, 0.3f, -0.1f}, {1.6f, 0.3f}, 0.2f));
  item->ageText->label()->wordWrap = false;
  FitToBox(item->ageText.Get(), 0.12f);
  item->collectedText =
      LabelOf(PanelTemplates::AddLabel(row, "Collected", {1.4f, -0.8f, -0.1f}, {1.4f, 0.3f}, 0.22f));
  GameObject* collect = PanelTemplates::AddButton(row, "CollectButton", {1.4f, -0.8f, -0.1f},
                                                  {1.4f, 0.45f}, {0.3f, 0.75f, 0.3f, 1});
  item->collectButton = collect->GetComponent<platform::Button>();
  GameObject* link = PanelTemplates::AddButton(row, "LinkButton", {-1.4f, -0.8f, -0.1f},
                                               {1.0f, 0.45f}, {0.35f, 0.55f, 0.9f, 1});
  item->linkButton = link->GetComponent<platform::Button>();
  Caption(item->linkButton.Get(), Text("LINK"));
  GameObject* rewards = GameObject::Create("Rewards", row);
  item->rewardsGroup = rewards;
  item->rewardsTitleText =
      LabelOf(PanelTemplates::AddLabel(rewards, "RewardsTitle", {0, -0.15f, -0.1f}, {4.2f, 0.3f}, 0.22f));
  GameObject* rows = GameObject::Create("RewardRows", rewards);
  item->rewardsListItemParent = rows;
  GameObject* fade = GameObject::Create("CollectedFade", rewards);
  platform::Sprite* shade = Art(fade, "", {4.3f, 1.0f});
  shade->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  shade->color = {0.1f, 0.1f, 0.15f, 0.55f};
  // Over the reward rows by depth (Layout puts it in front of them).
  shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item->rewardsCollectedFade = fade;
  platform::Handle<AnnouncementListItem> handle(item);
  // Colours the labels made so far. The poll's labels come later and get their own call, and
  // captions inside buttons keep their colour.
  Ink(row);
  if (auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(info.get())) {
    GameObject* group = GameObject::Create("Poll", row);
    item->pollGroup = group;
    item->pollTimerText =
        LabelOf(PanelTemplates::AddLabel(group, "PollTimer", {0, -0.2f, -0.1f}, {4.2f, 0.35f}, 0.2f));
    // The running height inside the poll group, 0.4 per question and per answer. One question with
    // two answers goes from -0.6 to -1.8, so the line below stands at -1.9 and pollHeight is 0.6 +
    // 1.8 = 2.4.
    float qy = -0.6f;
    for (std::size_t q = 0; q < poll->Questions.size(); ++q) {
      GameObject* question = PanelTemplates::AddLabel(group, "Question", {0, qy, -0.1f}, {4.2f, 0.35f}, 0.22f);
      LabelOf(question)->SetText(platform::RichText::Escape(poll->Questions[q].Question.value_or("")));
      qy -= 0.4f;
      // Added for a question without answers too, so the index here stays that of the question.
      item->answerButtons.emplace_back();
      for (std::size_t a = 0; a < poll->Questions[q].Answers.size(); ++a) {
        GameObject* answer = PanelTemplates::AddButton(group, "Answer", {0, qy, -0.1f}, {4.0f, 0.35f},
                                                       {0.9f, 0.9f, 0.9f, 1});
        auto* button = answer->GetComponent<platform::Button>();
        item->answerButtons.back().emplace_back(button);
        // The answer's tick box at the row's left end, its words beside it.
        GameObject* box = GameObject::Create("CheckBox", answer);
        box->transform()->SetLocalPosition({-1.8f, 0, -0.06f});
        platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
        Art(box, "", {0.3f, 0.3f})->SetSprite(ui, "checkBox");
        auto* check = box->AddComponent<CheckBoxScript>();
        GameObject* mark = GameObject::Create("CheckMark", box);
        mark->transform()->SetLocalPosition({0, 0, -0.01f});
        Art(mark, "", {0.28f, 0.28f})->SetSprite(ui, "checkMark");
        check->checkmark = mark;
        mark->SetActive(false);
        PanelTemplates::DrawWithPanel(box);
        // Grown when an answer is added, so this list can be shorter than the number of questions
        // if the last ones have no answers. Code that reads it has to check the question index, as
        // UpdateRewards does.
        if (item->answerChecks.size() <= q) item->answerChecks.resize(q + 1);
        item->answerChecks[q].emplace_back(check);
        if (RichTextLabel* words = answer->GetComponentInChildren<RichTextLabel>()) {
          words->transform()->SetLocalPosition({0.2f, 0, -0.1f});
          words->label()->size = {3.4f, 0.35f};
          FitToBox(words, 0.14f);
        }
        GameObject* bar = GameObject::Create("PollBar", answer);
        // The bar is anchored at its left edge and starts half a width left of the centre, so it
        // spans -1.8 to 1.8 and its fill grows to the right.
        bar->transform()->SetLocalPosition({-kPollBarWidth / 2, 0, -0.02f});
        SlicedArt(bar, "pollBarBack", {kPollBarWidth, 0.3f}, {0.0f, 0.5f});
        GameObject* fill = GameObject::Create("Fill", bar);
        fill->transform()->SetLocalPosition({0, 0, -0.01f});
        if (item->pollBars.size() <= q) item->pollBars.resize(q + 1);
        item->pollBars[q].emplace_back(SlicedArt(fill, "pollBarFill", {kPollBarWidth, 0.3f}, {0.0f, 0.5f}));
        // Bars and percentages stay hidden until PlayResult shows them for a closed poll.
        bar->SetActive(false);
        GameObject* percent =
            PanelTemplates::AddLabel(answer, "Percent", {1.5f, 0, -0.05f}, {1.0f, 0.3f}, 0.2f);
        if (item->pollPercentTexts.size() <= q) item->pollPercentTexts.resize(q + 1);
        item->pollPercentTexts[q].emplace_back(LabelOf(percent));
        percent->SetActive(false);
        // The click carries indices, not pointers into the record, and ToggleAnswer checks them
        // against the questions of that moment.
        button->onClick.Connect([handle, q, a] {
          if (AnnouncementListItem* i = handle.Get()) i->ToggleAnswer(q, a);
        }).Release();
        qy -= 0.4f;
      }
    }
    // Two lines: the instructions wrap in English already.
    item->pollLine = LabelOf(PanelTemplates::AddLabel(group, "PollLine", {0, qy - 0.1f, -0.1f}, {4.2f, 0.6f}, 0.22f));
    FitToBox(item->pollLine.Get(), 0.14f);
    // The line below the answers is centred at qy - 0.1 and is 0.6 high, so it ends at qy - 0.4;
    // this height leaves 0.2 below it.
    item->pollHeight = 0.6f - qy;
    GameObject* ping = GameObject::Create("NotificationPing", row);
    ping->transform()->SetLocalPosition({2.0f, -0.1f, -0.15f});
    Art(ping, "inboxBadge", {0.3f, 0.3f})->sortingOrder = PanelTemplates::kPanelSortingOrder;
    item->notificationPing = ping;
    Ink(group);
  }
  if (platform::Button* button = item->collectButton.Get()) {
    button->onClick.Connect([handle] {
      if (AnnouncementListItem* i = handle.Get()) i->RewardButtonHandler();
    }).Release();
  }
  if (platform::Button* button = item->linkButton.Get()) {
    button->onClick.Connect([handle] {
      if (AnnouncementListItem* i = handle.Get()) i->OpenLink();
    }).Release();
  }
  if (platform::Button* button = item->expandButton.Get()) {
    button->onClick.Connect([handle] {
      if (AnnouncementListItem* i = handle.Get()) i->ToggleContent();
    }).Release();
  }
  return item;
}

}  // namespace

// Makes the list anew instead of patching it, so tabs, counts, buttons and items all follow the
// model's present state. New items start closed, which means that texts the player had opened fold
// up again. Without a model or a list parent, the items stay empty and the empty message shows.
void AnnouncementPanelScript::Rebuild() {
  GameObject* parent = listParent.Get();
  // The connections to the old items' delegates are dropped before those items are destroyed.
  toggles_.clear();
  for (auto& item : items) {
    if (AnnouncementListItem* i = item.Get()) GameObject::Destroy(i->gameObject());
  }
  items.clear();
  AnnouncementModel* model = AnnouncementModel::instance();
  ShowButton(postButton, currentTab == AnnouncementTab::Clan &&
                             InboxClanHooks::Get().canPostAnnouncement());
  ShowButton(collectAllButton, currentTab == AnnouncementTab::Clan);
  TabArt(newsTab, "News", currentTab == AnnouncementTab::News);
  TabArt(clanTab, "Clan", currentTab == AnnouncementTab::Clan);
  ShowCount(newsCircleCount, model ? model->GetAnnouncementNotificationCount(AnnouncementTab::News) : 0);
  ShowCount(clanCircleCount, model ? model->GetAnnouncementNotificationCount(AnnouncementTab::Clan) : 0);
  if (platform::Button* all = collectAllButton.Get()) {
    all->interactable = model && model->CanCollectClanAnnouncements();
    SlicedArt(all->gameObject(), all->interactable ? "buttonGreenSmall" : "buttonDisable-9slice",
              {2.2f, 0.5f});
  }
  if (model != nullptr && parent != nullptr) {
    platform::Handle<AnnouncementPanelScript> self(this);
    for (const auto& info : model->AllAnnouncementInfos) {
      // A record whose time has not come is kept but not shown.
      if (!info->IsActive() ||
          AnnouncementModel::GetAnnouncementListType(info->Category) != currentTab) {
        continue;
      }
      AnnouncementListItem* item = BuildItem(parent, info);
      // Init makes the reward rows, so the layer is set after it; set earlier, those rows would
      // miss the panel's layer.
      item->Init(info);
      SetLayerRecursively(item->gameObject(), parent->layer());
      // Every item's text opens in place, so each one's toggle moves the items below it.
      toggles_.push_back(item->ToggleContentDelegate.Connect([self] {
        if (AnnouncementPanelScript* panel = self.Get()) panel->Relayout();
      }));
      items.emplace_back(item);
    }
  }
  Relayout();
  if (RichTextLabel* empty = emptyText.Get()) {
    empty->gameObject()->SetActive(items.empty());
    empty->SetText(Text("INBOX_EMPTY_MESSAGE"));
  }
}

void AnnouncementPanelScript::Relayout() {
  GameObject* parent = listParent.Get();
  if (parent == nullptr) return;
  // The list hangs from its top edge, so a taller list grows downwards and what the player
  // scrolled to stays in place.
  float y = -1.0f;
  for (auto& handle : items) {
    AnnouncementListItem* item = handle.Get();
    if (item == nullptr) continue;
    item->transform()->SetLocalPosition({0, y, -0.1f});
    // The returned height includes the gap. An item of 1.25 at -1.0 has its lower edge at -1.6,
    // and the next one's top is at -2.25 + 0.55 = -1.7.
    y -= item->Layout();
  }
  if (auto* content = parent->GetComponent<platform::RectTransform>()) {
    content->sizeDelta.y = std::max(kListViewHeight, -y);
  }
  for (auto& handle : items) {
    if (AnnouncementListItem* item = handle.Get()) item->SetTextDirty();
  }
}

// ---- template ----

namespace {

// Makes the panel's objects and hands them to the panel's handles. The list stays empty here; the
// items come with Init, and the panel's Start connects the buttons.
GameObject* BuildAnnouncementPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AnnouncementPanel", parent);
  auto* panel = root->AddComponent<AnnouncementPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  // Tall enough that the title stands above the tabs.
  parts.size = {5.0f, 8.8f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // A caption keeps a margin inside its button, beside the emblem of a tab that has one.
  auto button = [box](const char* name, platform::Vector3 at, platform::Vector2 size, const char* id,
                      bool emblem = false) {
    GameObject* object = PanelTemplates::AddButton(box, name, at, size, {0.45f, 0.45f, 0.6f, 1});
    Caption(object->GetComponent<platform::Button>(), Text(id));
    RichTextLabel* caption = object->GetComponentInChildren<RichTextLabel>();
    if (caption != nullptr) {
      const float room = emblem ? 0.6f : 0.0f;
      // A tab 2.2 wide leaves its caption 2.2 - 0.24 - 0.6 = 1.36, shifted 0.3 to the right to
      // make way for the emblem. Without an emblem, the caption stays centred and loses only the
      // 0.24.
      caption->label()->size.x = size.x - 0.24f - room;
      caption->transform()->SetLocalPosition({room / 2, 0, caption->transform()->localPosition().z});
    }
    FitToBox(caption, 0.14f);
    if (emblem) {
      GameObject* icon = GameObject::Create("Icon", object);
      icon->transform()->SetLocalPosition({-size.x / 2 + 0.42f, 0, -0.05f});
    }
    return object->GetComponent<platform::Button>();
  };
  panel->newsTab = button("NewsTab", {-1.2f, 3.2f, -0.1f}, {2.2f, 0.5f}, "NEWS", true);
  panel->clanTab = button("ClanTab", {1.2f, 3.2f, -0.1f}, {2.2f, 0.5f}, "CLAN", true);
  panel->collectAllButton = button("CollectAllButton", {-1.2f, -3.5f, -0.1f}, {2.2f, 0.5f}, "COLLECT_ALL");
  panel->refreshButton = button("RefreshButton", {1.7f, -3.5f, -0.1f}, {1.1f, 0.5f}, "REFRESH");
  panel->postButton = button("PostButton", {0.6f, -3.5f, -0.1f}, {1.0f, 0.5f}, "POST");
  auto circle = [](platform::Button* tab) {
    GameObject* badge = GameObject::Create("CircleCount", tab->gameObject());
    badge->transform()->SetLocalPosition({0.95f, 0.1f, -0.05f});
    Art(badge, "inboxBadge", {0.36f, 0.36f});
    PanelTemplates::AddLabel(badge, "Count", {0, 0, -0.01f}, {0.36f, 0.36f}, 0.2f);
    badge->SetActive(false);
    return badge;
  };
  panel->newsCircleCount = circle(panel->newsTab.Get());
  panel->clanCircleCount = circle(panel->clanTab.Get());
  // The items scroll inside the box between the tabs and the bottom buttons.
  GameObject* scroll = GameObject::Create("Scroll", box);
  // The area is 6 high around -0.1, so it reaches from 2.9 down to -3.1, between the tabs' lower
  // edge at 2.95 and the buttons' upper edge at -3.25. Changing the height or either row means
  // checking both gaps.
  scroll->transform()->SetLocalPosition({0, -0.1f, -0.1f});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {4.6f, kListViewHeight};
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = viewport->sizeDelta;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  // An invisible picture gives the list the panel's sorting order: a drag on it scrolls the
  // list instead of landing on the panel's box behind it.
  auto* catcher = scroll->AddComponent<platform::Image>();
  catcher->color = {0, 0, 0, 0};
  catcher->sortingOrder = PanelTemplates::kPanelSortingOrder;
  GameObject* list = GameObject::Create("List", scroll);
  auto* content = list->AddComponent<platform::RectTransform>();
  content->sizeDelta = viewport->sizeDelta;
  // With the pivot on the top edge and the list set half a view height up, its top meets the top
  // of the view, and added height extends it downwards as Relayout expects.
  content->pivot = {0.5f, 1.0f};
  content->anchoredPosition = {0, kListViewHeight / 2};
  content->Apply();  // the scroll view's first clamp reads the placed list
  view->content = content;
  view->viewport = viewport;
  panel->scrollView = view;
  panel->listParent = list;
  panel->emptyText = LabelOf(PanelTemplates::AddLabel(box, "EmptyText", {0, 0, -0.1f}, {4.0f, 0.5f}, 0.28f));
  return root;
}

// Registers the builder under the path that CreateAnnouncementPanel opens; the registration
// happens when this namespace-scope object is initialised.
const platform::TemplateRegistration kInbox(AnnouncementPanelScript::kTemplatePath,
                                            BuildAnnouncementPanel);

}  // namespace
