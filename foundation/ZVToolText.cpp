// Text helpers of ZVTool: colours, replacement, bullet markup, CSV cells, names, paths, clipboard.
#include <array>

#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace ZVTool {
namespace {

// Scans left to right and never looks again at text it has inserted, so a replacement may contain
// the search text. The search text must not be empty: find would keep hitting at pos, which would
// no longer advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

// Returns -1 for a character that is not a hex digit, which ParseHex relies on to reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes the digits without the leading hash sign. Three or four digits are the short form, in
// which one digit serves as both halves of the byte: F becomes 15 * 16 + 15 = 255 and 8 becomes
// 136. Six or eight digits use pairs, so 80 becomes 128. On failure out is left untouched.
bool ParseHex(std::string_view hex, platform::Color& out) {
  size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  bool shortForm = n <= 4;
  size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 1 and keeps that value when the text has three or six digits.
  std::array<float, 4> v = {1, 1, 1, 1};
  for (size_t c = 0; c < channels; ++c) {
    int hi = HexDigit(hex[shortForm ? c : 2 * c]);
    int lo = HexDigit(hex[shortForm ? c : 2 * c + 1]);
    if (hi < 0 || lo < 0) return false;
    v[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

struct NamedColor {
  std::string_view name;
  platform::Color color;
};

// Names must be in lower case, since ParseColorName lowers only the text it looks up. Note that
// green is half intensity and lime is the full one.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"aqua", {0, 1, 1, 1}},
};

bool ParseColorName(std::string_view text, platform::Color& out) {
  std::string lower = platform::ToLowerAscii(text);
  for (const NamedColor& n : kNamedColors) {
    if (n.name == lower) {
      out = n.color;
      return true;
    }
  }
  return false;
}

// Opens an indent and leaves it open; the caller has to add the closing tag.
std::string IndentTag(std::string_view bulletChar, int indentAmount) {
  return std::string(bulletChar) + "<indent=" + std::to_string(indentAmount) + "%>";
}

// The line break sits inside the line-height tag, so the height applies to that break alone and
// the text after it returns to normal.
std::string LineHeightTag(int separationHeight) {
  return "<line-height=" + std::to_string(separationHeight) + "%>\n</line-height>";
}

}  // namespace

platform::Color TryParseHtmlString(std::string_view text) {
  if (text.empty()) {
    platform::LogError("ZVTool", "trying to parse html color of null or empty string");
    return platform::Color::White();
  }
  // Brackets go first so that a rich text tag and a bare value parse alike. Text made only of
  // brackets becomes empty here; the emptiness test below then guards bare[0], and the name lookup
  // fails.
  std::string bare = RemoveAngleBrackets(text);
  platform::Color color;
  bool ok = !bare.empty() && bare[0] == '#' ? ParseHex(std::string_view(bare).substr(1), color)
                                            : ParseColorName(bare, color);
  if (!ok) {
    // Logs the text as it was passed in, brackets included, so that the source of a bad value can
    // be found.
    platform::LogError("ZVTool", "Failed to parse html string: " + std::string(text));
    return platform::Color::White();
  }
  return color;
}

// Replaces the first match only, unlike ReplaceAll. An empty search text matches at position 0, so
// the replacement is put in front.
std::string ReplaceStringInString(std::string_view text, std::string_view search,
                                  std::string_view replacement) {
  size_t hit = text.find(search);
  if (hit == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, hit));
  out.append(replacement);
  out.append(text.substr(hit + search.size()));
  return out;
}

std::string BulletList(std::string_view bulletString, std::string_view bulletChar, int indentAmount,
                       int separationHeight) {
  // The order matters. The spaced marker is first reduced to the plain one, so that the next step
  // can drop a space after either form, and only then does the marker become a tag.
  std::string text = ReplaceAll(bulletString, "{ - }", "{-}");
  text = ReplaceAll(text, "{-} ", "{-}");
  text = ReplaceAll(text, "{-}", IndentTag(bulletChar, indentAmount));
  // The indent is closed at line breaks, so the last line, which has none after it, keeps its
  // indent open.
  return ReplaceAll(text, "\n", "</indent>\n" + LineHeightTag(separationHeight));
}

std::string BulletListNoTranslate(std::string_view bulletString, std::string_view bulletChar,
                                  int indentAmount, int separationHeight) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t end = bulletString.find('\n', start);
    std::string_view line = bulletString.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A line counts as a bullet only if the dash and space are its first characters. ReplaceAll
    // then works on the whole line, so a later dash and space also turns into a bullet with an
    // indent.
    if (line.starts_with("- ")) {
      out += ZVConst::COLORHEX_GRAYTEXT;
      out += ReplaceAll(line, "- ", IndentTag(bulletChar, indentAmount));
      out += "</indent></color>";
    } else {
      out.append(line);
    }
    out += '\n';
    // A blank line adds just its own break, without the extra spacing. The last line is treated
    // like the others, so the result ends with a separator, and empty input gives a single line
    // break.
    if (!line.empty()) out += LineHeightTag(separationHeight);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::string StringToCSVCell(std::string_view text) {
  // Quotes are added only when the cell holds a comma, a quote or a line break. Inner quotes are
  // doubled, so that a reader can tell them from the closing one.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

// Drops the bracket characters, not whole tags, so a tag's name stays in the text.
std::string RemoveAngleBrackets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '<' && c != '>') out += c;
  }
  return out;
}

// An underscore is dropped and marks the next character for upper case; the rest are lowered, so
// VIDEO_CHEST and video_chest both give VideoChest. Repeated underscores count as one, and
// existing inner capitals are lost.
std::string SnakeCaseToPascalCase(std::string_view text) {
  std::string out;
  bool upper = true;
  for (char c : text) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper ? platform::ToUpperAscii(c) : platform::ToLowerAscii(c);
    upper = false;
  }
  return out;
}

// Walks from the object up to its root and puts each name in front, so the path reads from the
// root down. A null object gives an empty path.
std::string GetSceneObjectPath(const platform::GameObject* object) {
  std::string path;
  for (const platform::GameObject* o = object; o != nullptr; o = o->parent()) {
    path.insert(0, "/" + o->name());
  }
  return path;
}

void CopyToClipboard(const std::string& text) {
  platform::Services::Clipboard().SetText(text);
}

std::string GetClipboardContent() {
  return platform::Services::Clipboard().GetText();
}

}  // namespace ZVTool
