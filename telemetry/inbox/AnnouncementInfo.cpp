/*
 * Turns JSON announcement records into typed objects and back into JSON for the save. Small
 * helpers check each value's type before reading it and put a default in place of a missing or
 * mistyped one. The base class reads and writes the shared keys; a kind with data of its own
 * passes the dict to the base constructor, then reads its extra keys, and its GetSaveDict adds
 * them to the base's result. Titles, descriptions and subtitles are looked up at each call, and
 * some kinds then format or colour them. Polls also hold a list of questions with their answers.
 */
#include "telemetry/inbox/AnnouncementInfo.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "AnnouncementInfo";

// The pointer leads into dict and is valid only as long as dict is unchanged. A key that holds
// JSON null still gives a pointer, so callers must check the type as well as the pointer.
const platform::Json* Find(const platform::Json& dict, const char* key) {
  if (!dict.is_object()) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &*it;
}
std::string Text(const platform::Json& dict, const char* key, std::string fallback = "") {
  const platform::Json* v = Find(dict, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}
// Keeps a missing or null value apart from an empty string, which Text cannot do. The kinds that
// use it write null for nullopt, so the difference lasts through a save.
std::optional<std::string> OptText(const platform::Json& dict, const char* key) {
  const platform::Json* v = Find(dict, key);
  if (v && v->is_string()) return v->get<std::string>();
  return std::nullopt;
}
int Int(const platform::Json& dict, const char* key, int fallback) {
  const platform::Json* v = Find(dict, key);
  if (v && v->is_number_integer()) return v->get<int>();
  // Numbers from the server are read in decimal only.
  if (v && v->is_string()) {
    const std::string text = v->get<std::string>();
    // At most nine characters are accepted, so the value fits an int: "999999999" is read, while
    // "1000000000" gives the fallback.
    if (!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos &&
        text.size() < 10) {
      return std::stoi(text);
    }
  }
  return fallback;
}
// Only a JSON true counts; the number 1 or the text "true" gives false.
bool Bool(const platform::Json& dict, const char* key) {
  const platform::Json* v = Find(dict, key);
  return v && v->is_boolean() && v->get<bool>();
}
// MinValue stands for a missing, empty or unparsable time. The parsed value is marked as UTC
// because it is compared with currentTimeUTC.
DateTime Time(const platform::Json& dict, const char* key) {
  const std::string text = Text(dict, key);
  DateTime time;
  if (text.empty() || !DateTime::TryParseRoundTrip(text, time)) return DateTime::MinValue;
  return DateTime::SpecifyKind(time, DateTimeKind::Utc);
}
// Writes the round-trip format, which Time parses back on load.
std::string TimeText(DateTime time) { return time.ToString("o"); }

// The parsed value counts only if its name equals the text exactly. A name that differs in case,
// or a number, therefore gives the fallback whatever ParseEnum makes of it.
template <typename E>
E EnumOf(const platform::Json& dict, const char* key, E fallback) {
  const std::string text = Text(dict, key);
  if (text.empty()) return fallback;
  const E value = ParseEnum<E>(text, false, false, fallback);
  return EnumName(value) == text ? value : fallback;
}

std::map<Language, std::string> LanguageTable(const platform::Json& dict, const char* key) {
  std::map<Language, std::string> table;
  const platform::Json* v = Find(dict, key);
  if (!v || !v->is_object()) return table;
  for (const auto& [name, text] : v->items()) {
    if (!text.is_string()) continue;
    // An unknown language name is logged and its text is filed under English. If the record also
    // has an English text, the one iterated later stays.
    Language language = LanguageNames::FromName(name).value_or(Language::English);
    if (!LanguageNames::FromName(name)) {
      platform::LogError(kLog, "Failed to convert \"" + name + "\" to a language");
    }
    table[language] = text.get<std::string>();
  }
  return table;
}
platform::Json LanguageJson(const std::map<Language, std::string>& table) {
  platform::Json out = platform::Json::object();
  for (const auto& [language, text] : table) out[std::string(LanguageNames::Name(language))] = text;
  return out;
}

// A localization key wins outright, and the record's own table is then not consulted. Without a
// key only the current language's entry is used; there is no fall back to English, so a language
// absent from the table gives an empty string.
std::string PickText(const std::string& key, const std::map<Language, std::string>& table) {
  if (!key.empty()) return LocalizationModel::GetLocalizedString(key);
  auto it = table.find(LocalizationModel::currentLanguage);
  return it == table.end() ? std::string() : it->second;
}

// ExtraData's key when the record has ExtraData, else the top-level one.
const platform::Json& ExtraOrTop(const platform::Json& dict) {
  const platform::Json* extra = Find(dict, "ExtraData");
  return extra && extra->is_object() ? *extra : dict;
}

}  // namespace

// Reads the same key names that GetSaveDict writes, so a key renamed here must be renamed there
// too, and records already saved under the old name would load the default instead.
AnnouncementInfo::AnnouncementInfo(const platform::Json& dict)
    : Category(EnumOf(dict, "AnnouncementCategory", AnnouncementCategory::None)),
      AnnouncementID(Text(dict, "AnnouncementID")),
      Timestamp(Time(dict, "Timestamp")),
      ImageID(Text(dict, "Image")),
      Hyperlink(Text(dict, "Hyperlink")),
      Collected(Bool(dict, "Collected")),
      Reward(Text(dict, "Reward")),
      IsNew(Bool(dict, "New")),
      titleLocalizationKey(Text(dict, "Title_Loc_Key")),
      descLocalizationKey(Text(dict, "Description_Loc_Key")),
      subtitleLocalizationKey(Text(dict, "Subtitle_Loc_Key")),
      titleLocalizationDict(LanguageTable(dict, "Title")),
      descLocalizationDict(LanguageTable(dict, "Description")),
      subtitleLocalizationDict(LanguageTable(dict, "Subtitle")) {}

// A record without a readable Timestamp has MinValue and is active at once. The comparison is
// strict, so at the exact Timestamp the announcement is not active yet.
bool AnnouncementInfo::IsActive() const { return ZVTime::currentTimeUTC() > Timestamp; }

std::string AnnouncementInfo::GetTitle() const {
  return PickText(titleLocalizationKey, titleLocalizationDict);
}
std::string AnnouncementInfo::GetDescription() const {
  return PickText(descLocalizationKey, descLocalizationDict);
}
std::string AnnouncementInfo::GetSubtitle() const {
  return PickText(subtitleLocalizationKey, subtitleLocalizationDict);
}

bool AnnouncementInfo::IsNotificationAvailable() const {
  return IsActive() && (IsNew || IsCollectible());
}

// Saves the localization keys and the whole language tables, not the chosen text, so a loaded
// announcement still follows a later change of language.
platform::Json AnnouncementInfo::GetSaveDict() const {
  platform::Json d = platform::Json::object();
  d["AnnouncementCategory"] = std::string(EnumName(Category));
  d["AnnouncementID"] = AnnouncementID;
  d["Timestamp"] = TimeText(Timestamp);
  d["Image"] = ImageID;
  d["Hyperlink"] = Hyperlink;
  d["Collected"] = Collected;
  d["HolidayEventId"] = HolidayEventId.empty() ? platform::Json() : platform::Json(HolidayEventId);
  d["Title_Loc_Key"] = titleLocalizationKey;
  d["Description_Loc_Key"] = descLocalizationKey;
  d["Subtitle_Loc_Key"] = subtitleLocalizationKey;
  d["Title"] = LanguageJson(titleLocalizationDict);
  d["Description"] = LanguageJson(descLocalizationDict);
  d["Subtitle"] = LanguageJson(subtitleLocalizationDict);
  // An empty Reward is left out; Text returns an empty string for the missing key, so it loads the
  // same.
  if (!Reward.empty()) d["Reward"] = Reward;
  d["New"] = IsNew;
  return d;
}

// ---- kinds ----

ClanAnnouncementInfo::ClanAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict),
      PlayerCode(Text(dict, "PlayerCode")),
      PlayerName(Text(dict, "Name")),
      PlayerRole(EnumOf(dict, "Role", ClanRole::Member)),
      PlayerAvatarID(Text(dict, "CurrentAvatar", "None")),
      AvatarIncrementCount(Int(dict, "CurrentAvatarAchievement", 0)),
      PlayerAvatarFrameID(Text(dict, "CurrentAvatarFrame", "None")) {}

// Ignores the base subtitle and shows the translated role instead: the role Member looks up
// "CLAN_ROLE_Member". A new role therefore needs a localization entry with its exact enum name.
std::string ClanAnnouncementInfo::GetSubtitle() const {
  return "<#FFFFFFB3>" +
         LocalizationModel::GetLocalizedString("CLAN_ROLE_" + std::string(EnumName(PlayerRole))) +
         "</color>";
}

platform::Json ClanAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["PlayerCode"] = PlayerCode;
  d["Name"] = PlayerName;
  d["Role"] = std::string(EnumName(PlayerRole));
  d["CurrentAvatar"] = PlayerAvatarID;
  d["CurrentAvatarAchievement"] = AvatarIncrementCount;
  d["CurrentAvatarFrame"] = PlayerAvatarFrameID;
  return d;
}

RaidCollectAnnouncementInfo::RaidCollectAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict) {
  const platform::Json* extra = Find(dict, "ExtraData");
  // The id is spelled "RaidID" inside ExtraData but "RaidId" at the top level, where GetSaveDict
  // writes it. When ExtraData is an object, the top-level key is not tried, so an ExtraData
  // without the id gives 0.
  RaidId = extra && extra->is_object() ? Int(*extra, "RaidID", 0) : Int(dict, "RaidId", 0);
}
platform::Json RaidCollectAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["RaidId"] = RaidId;
  return d;
}

// GetSaveDict writes EventID at the top level and no ExtraData, so ExtraOrTop lets a nested record
// and a saved one load through the same line.
EventCollectAnnouncementInfo::EventCollectAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict), EventId(OptText(ExtraOrTop(dict), "EventID")) {}
platform::Json EventCollectAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["EventID"] = EventId ? platform::Json(*EventId) : platform::Json();
  return d;
}

SeasonPassAnnouncementInfo::SeasonPassAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict),
      Name(Text(dict, "Name")),
      RewardMaxCount(Int(dict, "RewardMaxCount", 0)) {}
// The base text serves as a format that is filled with Name on each call. The base GetSaveDict
// stores the unformatted text, so Name and RewardMaxCount must be saved beside it to build the
// same wording after a load.
std::string SeasonPassAnnouncementInfo::GetTitle() const {
  return ZVTool::Format(AnnouncementInfo::GetTitle(), Name);
}
std::string SeasonPassAnnouncementInfo::GetDescription() const {
  return ZVTool::Format(AnnouncementInfo::GetDescription(), RewardMaxCount);
}
platform::Json SeasonPassAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["Name"] = Name;
  d["RewardMaxCount"] = RewardMaxCount;
  return d;
}

ScheduledDeliveryAnnouncementInfo::ScheduledDeliveryAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict), DeliveryIndex(Int(dict, "delivery_index", 0)) {}
// The index goes into the text as stored, with no offset added.
std::string ScheduledDeliveryAnnouncementInfo::GetSubtitle() const {
  return ZVTool::Format(AnnouncementInfo::GetSubtitle(), DeliveryIndex);
}
platform::Json ScheduledDeliveryAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["delivery_index"] = DeliveryIndex;
  return d;
}

// A missing rank, top rank or season loads as -1, which keeps it apart from a real 0, while a
// missing stage loads as 0. GetSaveDict writes these defaults as ordinary numbers, and they load
// back unchanged.
EndgameAnnouncementInfo::EndgameAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict),
      LeaderboardRank(Int(dict, "rank", -1)),
      LeaderboardHighestStage(Int(dict, "stage", 0)),
      TopValue(Int(dict, "top_end_rank", -1)),
      SeasonNumber(Int(dict, "season", -1)) {}
platform::Json EndgameAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["rank"] = LeaderboardRank;
  d["stage"] = LeaderboardHighestStage;
  d["top_end_rank"] = TopValue;
  d["season"] = SeasonNumber;
  return d;
}

std::string LinkAccountAnnouncementInfo::GetSubtitle() const {
  return "<#FF9326>" + AnnouncementInfo::GetSubtitle() + "</color>";
}

// Shares the "rank" and "season" keys with the endgame kind but reads "level" where that one reads
// "stage", so the two saved shapes are not interchangeable.
MasterTierSeasonAnnouncementInfo::MasterTierSeasonAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict),
      LeaderboardRank(Int(dict, "rank", -1)),
      LeaderboardHighestLevel(Int(dict, "level", 0)),
      MasterTierId(Int(dict, "master_tier_id", -1)),
      SeasonNumber(Int(dict, "season", -1)) {}
platform::Json MasterTierSeasonAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["rank"] = LeaderboardRank;
  d["level"] = LeaderboardHighestLevel;
  d["master_tier_id"] = MasterTierId;
  d["season"] = SeasonNumber;
  return d;
}

// ---- polls ----

PlayerPollAnswerInfo::PlayerPollAnswerInfo(const platform::Json& dict)
    : Selected(Bool(dict, "selected")), Text(OptText(dict, "text")) {
  const platform::Json* v = Find(dict, "response_percent");
  // Whole and fractional numbers are both taken; with anything else the member keeps its default.
  if (v && v->is_number()) ResponsePercent = v->get<float>();
}
platform::Json PlayerPollAnswerInfo::GetSaveDict() const {
  platform::Json d = platform::Json::object();
  d["selected"] = Selected;
  d["text"] = Text ? platform::Json(*Text) : platform::Json();
  d["response_percent"] = ResponsePercent;
  return d;
}

PlayerPollQuestionInfo::PlayerPollQuestionInfo(const platform::Json& dict)
    : ID(OptText(dict, "question_id")), Question(OptText(dict, "question_text")) {
  const std::string type = ::Text(dict, "response_type");
  // Calls ParseEnum directly, without the exact-name check of EnumOf. An empty or missing type
  // leaves Type at its default, and the save writes the enum's own name rather than the text
  // received.
  if (!type.empty()) Type = ParseEnum<ResponseType>(type, true, true, ResponseType::None);
  const platform::Json* answers = Find(dict, "answers");
  if (answers && answers->is_array()) {
    for (const auto& answer : *answers) Answers.emplace_back(answer);
  }
}
platform::Json PlayerPollQuestionInfo::GetSaveDict() const {
  platform::Json d = platform::Json::object();
  d["question_id"] = ID ? platform::Json(*ID) : platform::Json();
  d["question_text"] = Question ? platform::Json(*Question) : platform::Json();
  d["response_type"] = std::string(EnumName(Type));
  platform::Json answers = platform::Json::array();
  // The array keeps the order of Answers, which is the order they are loaded in again.
  for (const auto& answer : Answers) answers.push_back(answer.GetSaveDict());
  d["answers"] = std::move(answers);
  return d;
}

PlayerPollAnnouncementInfo::PlayerPollAnnouncementInfo(const platform::Json& dict)
    : AnnouncementInfo(dict),
      PollState(EnumOf(dict, "poll_state", State::Closed)),
      PollEndTime(Time(dict, "poll_end_time")) {
  UpdateQuestionsFromDict(dict);
}

// An indefinite poll ends only by its state, and its end time is ignored. Any other poll is over
// from the exact end time on, or earlier if its state is Closed. Closed is also what a missing or
// unknown poll_state loads as, so such a poll counts as over.
bool PlayerPollAnnouncementInfo::IsPollOver() const {
  if (IsIndefinitePoll()) return PollState == State::Closed;
  return ZVTime::currentTimeUTC() >= PollEndTime || PollState == State::Closed;
}

// Each question needs at least one selected answer; several are fine. A question without answers
// keeps the poll incomplete, while a poll without questions counts as complete.
bool PlayerPollAnnouncementInfo::IsPollComplete() const {
  for (const auto& question : Questions) {
    bool answered = false;
    for (const auto& answer : question.Answers) answered = answered || answer.Selected;
    if (!answered) return false;
  }
  return true;
}

void PlayerPollAnnouncementInfo::UpdateQuestionsFromDict(const platform::Json& dict) {
  // The old questions go before the new ones are checked, so a dict without a poll_questions array
  // leaves the poll empty. Nothing is merged: selections made on the old answers last only if dict
  // carries them.
  Questions.clear();
  const platform::Json* questions = Find(dict, "poll_questions");
  if (!questions || !questions->is_array()) return;
  for (const auto& question : *questions) Questions.emplace_back(question);
}

// Maps each question's id to the texts of its selected answers. A question "q1" with "Yes"
// selected and "No" not gives {"q1": ["Yes"]}. A question with nothing selected still appears,
// with an empty array, and of two questions with the same id the later one replaces the earlier.
platform::Json PlayerPollAnnouncementInfo::GetPollAnswerDict() const {
  platform::Json answers = platform::Json::object();
  for (const auto& question : Questions) {
    platform::Json ticked = platform::Json::array();
    for (const auto& answer : question.Answers) {
      if (answer.Selected && answer.Text) ticked.push_back(*answer.Text);
    }
    answers[question.ID.value_or("")] = std::move(ticked);
  }
  return answers;
}

// Repeats the base conditions and adds that the poll is still open, so a new or collectible poll
// stops notifying once it is over.
bool PlayerPollAnnouncementInfo::IsNotificationAvailable() const {
  return IsActive() && (IsNew || IsCollectible()) && !IsPollOver();
}

platform::Json PlayerPollAnnouncementInfo::GetSaveDict() const {
  platform::Json d = AnnouncementInfo::GetSaveDict();
  d["poll_state"] = std::string(EnumName(PollState));
  // A poll without an end time is saved with null, which Time reads back as MinValue because it is
  // not a string.
  d["poll_end_time"] =
      PollEndTime == DateTime::MinValue ? platform::Json() : platform::Json(TimeText(PollEndTime));
  platform::Json questions = platform::Json::array();
  for (const auto& question : Questions) questions.push_back(question.GetSaveDict());
  d["poll_questions"] = std::move(questions);
  return d;
}
