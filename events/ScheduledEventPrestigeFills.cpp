// The prestige screens' questions about the running scheduled event: the relic and seasonal
// relic bonus texts and the prestige panel's picture during a relic event.
#include <optional>
#include <string>
#include <vector>

#include "events/seasons/ScheduledEventModel.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "prestige/ui/PrestigeScreenHooks.h"

namespace {

ScheduledEventModel* Events() {
  return ScheduledEventModel::instance();
}

// Turns empty text into no value, so the screens get either something to show or nothing at all.
std::optional<std::string> NonEmpty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// The picture a relic event's look names for the prestige panel; none for other events.
std::optional<std::string> PrestigePanelPicture() {
  ScheduledEventModel* events = Events();
  if (!events) return std::nullopt;
  const ScheduledEventType type = events->GetActiveEventType();
  if (type != ScheduledEventType::BonusRelics &&
      type != ScheduledEventType::BonusAdditiveRelicMultiplier) {
    return std::nullopt;
  }
  // The picture is looked up only once the event's visual data reports itself loaded.
  if (!events->LoadVisualData(false)) return std::nullopt;
  const std::optional<platform::Json> json =
      platform::Resources::LoadJson(ScheduledEventVisualData::PathFor(type));
  // A missing file, a root that is not an object, an absent key and a value that is not a string
  // all mean no picture.
  if (!json || !json->is_object()) return std::nullopt;
  auto it = json->find("prestigePanelSpriteRef");
  if (it == json->end() || !it->is_string()) return std::nullopt;
  return NonEmpty(it->get<std::string>());
}

// Answers three prestige screen hooks. The fills are kept in a member so that they last as long as
// the component.
class ScheduledEventPrestigeFills : public platform::Component {
 public:
  ScheduledEventPrestigeFills() {
    fills_.push_back(FillSlot(&PrestigeScreenHooks::bonusRelicsEventText, [] {
      ScheduledEventModel* events = Events();
      // Narrower than the picture's check: only BonusRelics counts, and only while the player is
      // under the prestige limit.
      if (!events || events->GetActiveEventType() != ScheduledEventType::BonusRelics ||
          !events->IsUnderMaxPrestiges()) {
        // The type is spelled out because a lambda's returns must all deduce to the same type,
        // which a bare nullopt would break.
        return std::optional<std::string>();
      }
      return NonEmpty(events->GetBonusDisplayString(BonusType::OnlyPrestigeRelic));
    }));
    fills_.push_back(FillSlot(&PrestigeScreenHooks::seasonalRelicsEventText, [] {
      ScheduledEventModel* events = Events();
      if (!events) return std::optional<std::string>();
      // No event type is checked here: an empty display string is what hides the seasonal text.
      return NonEmpty(events->GetBonusDisplayString(BonusType::SeasonalRelicsFromPrestige));
    }));
    fills_.push_back(FillSlot(&PrestigeScreenHooks::prestigePanelPicture, &PrestigePanelPicture));
  }

 private:
  std::vector<SlotFill> fills_;
};

}  // namespace

// Placed after the event model, though the answers look the model up at each call and cope with
// its absence.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ScheduledEventModel"),
                        ScheduledEventPrestigeFills);
