#pragma once
// Parser of the rich-text tag subset labels use: <color=#RGB[A]>/<color=name>/<#RRGGBB[AA]>,
// </color>, <size=N|N%|+N|-N>, </size>, <b>, <i>, <sprite name=X>, <sprite="atlas" index=N>,
// <space=Nem>, <cspace=Nem>, </cspace>, <indent=N%|Nem|N>, </indent>, <alpha=#AA>, <br>, and
// <noparse>...</noparse>, whose inside is shown as it is written.
// Anything else between angle brackets is kept as text; tags left open run to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"

namespace platform {

struct RichTextRun {
  enum class Kind { Text, Sprite, Space, LineBreak };
  Kind kind = Kind::Text;
  std::string text;            // Text: the characters; Sprite: the icon name
  std::optional<Color> color;  // none: the label's own colour
  std::optional<float> alpha;  // from <alpha>, multiplies the colour's alpha
  float fontSize = 0;          // resolved, in the label's units
  bool bold = false;
  bool italic = false;
  float characterSpacing = 0;  // extra advance per character, label units
  float indent = 0;            // left indent of lines started inside this run, label units
  float width = 0;             // Space: the gap in label units
  float lineHeight = 1;        // <line-height=N%>: the lines' height as a share of the usual
  bool operator==(const RichTextRun&) const = default;
};

class RichText {
 public:
  // Base font size: the label's size, against which percentages and em units resolve.
  static std::vector<RichTextRun> Parse(std::string_view text, float baseFontSize);
  // The same into out, whose buffer is reused.
  static void Parse(std::string_view text, float baseFontSize, std::vector<RichTextRun>& out);
  // The text with every recognised tag removed (icons and spaces drop out).
  static std::string StripTags(std::string_view text);
  // Text from outside (a player's name, say) that shows exactly as written inside any label:
  // every '<' is shown literally, so no tag in it takes effect.
  static std::string Escape(std::string_view text);
};

}  // namespace platform
