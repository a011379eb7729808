/*
 * Splits marked-up label text into runs of text, sprites, spaces and line breaks, each carrying
 * the style in force where it stood. Parser gathers plain characters in a pending buffer, and a
 * style change or a new run flushes that buffer first, so text keeps the style it was written
 * under. Tags such as color and size save the old value on a stack of their own, so different tags
 * may overlap without nesting. A tag that is not understood stays in the text.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

// The style at the current point of the scan. Colour and alpha are optional so that "not set" can
// be told from a value, and they are separate so that a colour tag leaves the alpha alone.
struct Style {
  std::optional<Color> color;
  std::optional<float> alpha;
  float fontSize = 0;
  bool bold = false;
  bool italic = false;
  float characterSpacing = 0;
  float indent = 0;
  float lineHeight = 1;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Removes one matching pair of quotes. The size check keeps a single quote character from counting
// as both ends, and spaces inside the quotes are kept.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    s = s.substr(1, s.size() - 2);
  }
  return s;
}

std::optional<float> ParseFloat(std::string_view s) {
  s = Trim(s);
  // from_chars accepts a leading minus but not a plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole string must be a number: "12abc" gives nothing, not 12.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// A length in label units: "Nem" against the current size, "N%" against `percentOf`, plain N.
std::optional<float> ParseLength(std::string_view s, float emSize, float percentOf) {
  s = Unquote(s);
  // The length checks require something before the suffix, so a bare "em" falls through to
  // ParseFloat and fails. At a current size of 20, "1.5em" is 30; with percentOf at 36, "50%" is
  // 18.
  if (s.size() > 2 && s.substr(s.size() - 2) == "em") {
    auto v = ParseFloat(s.substr(0, s.size() - 2));
    return v ? std::optional<float>(*v * emSize) : std::nullopt;
  }
  if (s.size() > 1 && s.back() == '%') {
    auto v = ParseFloat(s.substr(0, s.size() - 1));
    return v ? std::optional<float>(*v / 100.0f * percentOf) : std::nullopt;
  }
  if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
  return ParseFloat(s);
}

std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  // The match is exact, so "Red" is unknown and its tag stays in the text.
  for (const Named& n : kNames) {
    if (n.name == name) return n.color;
  }
  return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') return Color::FromHex(value);
  return NamedColor(value);
}

constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

class Parser {
 public:
  // Empties the caller's vector at once and then appends to it by reference, so the vector must
  // outlive the parser.
  Parser(float baseFontSize, std::vector<RichTextRun>& out) : base_(baseFontSize), runs_(out) {
    style_.fontSize = baseFontSize;
    runs_.clear();
  }

  void Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text.substr(i, kNoParse.size()) == kNoParse) {
        const size_t start = i + kNoParse.size();
        // Without an end marker find returns npos, which the min turns into the end of the text,
        // so an unclosed section runs to the end. The min after the loop likewise keeps i from
        // passing it.
        const size_t end = std::min(text.find(kNoParseEnd, start), text.size());
        for (char c : text.substr(start, end - start)) {
          // Tags are ignored in here, but a newline still becomes a break, as it does outside.
          if (c == '\n') {
            AddBreak();
          } else {
            pending_.push_back(c);
          }
        }
        i = std::min(end + kNoParseEnd.size(), text.size());
        continue;
      }
      if (text[i] == '<') {
        size_t close = text.find('>', i + 1);
        // On a refusal only the '<' is taken as text and the scan goes on right behind it. A stray
        // '<' ahead of a bold tag therefore first reaches as far as that tag's '>' and fails, and
        // the tag's own '<' then opens bold.
        if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      if (text[i] == '\n') {
        AddBreak();
      } else {
        pending_.push_back(text[i]);
      }
      ++i;
    }
    // Text after the last tag has nothing else to flush it.
    Flush();
  }

 private:
  // Returns false for a tag outside the subset, which then stays in the text.
  bool Apply(std::string_view tag) {
    if (tag.empty()) return false;
    // The whole tag is a colour value here; it goes on the colour stack, so the closing color tag
    // ends it.
    if (tag.front() == '#') return PushColor(tag);
    if (tag.front() == '/') return Close(tag.substr(1));
    std::string_view name = tag;
    std::string_view value;
    size_t eq = tag.find('=');
    size_t sp = tag.find(' ');
    // Whichever comes first, '=' or a space, ends the name: "size=20" splits at the '=', and
    // "sprite name=x" at the space.
    if (eq != std::string_view::npos && (sp == std::string_view::npos || eq < sp)) {
      name = tag.substr(0, eq);
      value = tag.substr(eq + 1);
    } else if (sp != std::string_view::npos) {
      name = tag.substr(0, sp);
      value = tag.substr(sp + 1);
    }
    if (name == "b" && value.empty()) return Change([](Style& s) { s.bold = true; });
    if (name == "i" && value.empty()) return Change([](Style& s) { s.italic = true; });
    if ((name == "br" || name == "br/") && value.empty()) return AddBreak(), true;
    if (name == "color") return PushColor(value);
    if (name == "alpha") return SetAlpha(value);
    if (name == "size") return PushSize(value);
    // Passes all that follows the name, with any leading '=', because AddSprite tells its two
    // forms apart by it.
    if (name == "sprite") return AddSprite(tag.substr(name.size()));
    if (name == "space") return AddSpace(value);
    if (name == "cspace") return PushLength(value, cspace_, &Style::characterSpacing);
    if (name == "indent") return PushLength(value, indent_, &Style::indent);
    if (name == "line-height") return PushLineHeight(value);
    return false;
  }

  template <typename F>
  bool Change(F f) {
    // Comes before the change, or the waiting text would take on the new style.
    Flush();
    f(style_);
    return true;
  }

  bool PushColor(std::string_view value) {
    auto color = ParseColor(value);
    // A bad value is refused before the buffer or the stack is touched, so the tag simply joins
    // the pending text. The other tags with values keep the same order.
    if (!color) return false;
    Flush();
    colors_.push_back(style_.color);
    style_.color = color;
    return true;
  }

  bool SetAlpha(std::string_view value) {
    value = Unquote(value);
    if (value.size() != 3 || value.front() != '#') return false;
    // The two digits are read as the end of a white colour, "#80" as "#FFFFFF80", and only the
    // alpha of the result is used.
    auto c = Color::FromHex(std::string("#FFFFFF") + std::string(value.substr(1)));
    if (!c) return false;
    Flush();
    style_.alpha = c->a;
    return true;
  }

  bool PushSize(std::string_view value) {
    value = Unquote(value);
    std::optional<float> size;
    // A sign makes the size relative to the current one: "+4" at 20 gives 24. What follows must be
    // a plain number, so "+50%" is refused.
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
      auto delta = ParseFloat(value);
      if (delta) size = style_.fontSize + *delta;
    } else {
      // An em is taken of the current size but a percentage of the base size, so nested
      // percentages do not multiply.
      size = ParseLength(value, style_.fontSize, base_);
    }
    if (!size || *size < 0) return false;
    Flush();
    sizes_.push_back(style_.fontSize);
    style_.fontSize = *size;
    return true;
  }

  // The member pointer selects the field, and the stack passed must be the one Close pops for it.
  // The length is worked out at the tag, so a later size tag does not rescale it.
  bool PushLength(std::string_view value, std::vector<float>& stack, float Style::*field) {
    auto length = ParseLength(value, style_.fontSize, base_);
    if (!length) return false;
    Flush();
    stack.push_back(style_.*field);
    style_.*field = *length;
    return true;
  }

  // Only a percentage of the usual line height; another form stays in the text.
  bool PushLineHeight(std::string_view value) {
    value = Trim(Unquote(value));
    if (value.size() < 2 || value.back() != '%') return false;
    auto percent = ParseFloat(value.substr(0, value.size() - 1));
    // The negated comparison also refuses a NaN, which from_chars can read; infinity fails the
    // upper limit.
    if (!percent || !(*percent >= 0) || *percent > 1000) return false;
    Flush();
    lineHeight_.push_back(style_.lineHeight);
    style_.lineHeight = *percent / 100;
    return true;
  }

  bool AddSprite(std::string_view attributes) {
    std::string name;
    // A name= attribute gives the sprite's name directly. A leading '=' gives an atlas, joined to
    // the index if there is one: "=icons index=3" becomes "icons#3".
    size_t at = attributes.find("name=");
    if (at != std::string_view::npos) {
      std::string_view rest = attributes.substr(at + 5);
      name = std::string(Unquote(rest.substr(0, rest.find(' '))));
    } else if (!attributes.empty() && attributes.front() == '=') {
      std::string_view rest = attributes.substr(1);
      std::string atlas(Unquote(rest.substr(0, rest.find(' '))));
      size_t idx = attributes.find("index=");
      name = idx != std::string_view::npos
                 ? atlas + "#" + std::string(Unquote(attributes.substr(idx + 6)))
                 : atlas;
    }
    if (name.empty()) return false;
    Flush();
    RichTextRun run = Make(RichTextRun::Kind::Sprite);
    run.text = std::move(name);
    runs_.push_back(std::move(run));
    return true;
  }

  bool AddSpace(std::string_view value) {
    auto length = ParseLength(value, style_.fontSize, base_);
    if (!length) return false;
    Flush();
    RichTextRun run = Make(RichTextRun::Kind::Space);
    run.width = *length;
    runs_.push_back(std::move(run));
    return true;
  }

  bool Close(std::string_view name) {
    name = Trim(name);
    // A closing tag with nothing open is dropped, as a label would show nothing for it.
    if (name == "b") return Change([](Style& s) { s.bold = false; });
    // Bold and italic are flags without a stack, so one closing tag ends them however many were
    // opened.
    if (name == "i") return Change([](Style& s) { s.italic = false; });
    if (name == "color") return Pop(colors_, style_.color);
    if (name == "size") return Pop(sizes_, style_.fontSize);
    if (name == "cspace") return Pop(cspace_, style_.characterSpacing);
    if (name == "indent") return Pop(indent_, style_.indent);
    if (name == "line-height") return Pop(lineHeight_, style_.lineHeight);
    // Alpha has no stack either: closing clears it and does not bring back an earlier alpha.
    if (name == "alpha") return Change([](Style& s) { s.alpha.reset(); });
    return false;
  }

  template <typename T>
  bool Pop(std::vector<T>& stack, T& field) {
    // Flushed first, so the text before the closing tag keeps the inner value.
    Flush();
    if (!stack.empty()) {
      field = stack.back();
      stack.pop_back();
    }
    return true;
  }

  // Copies the current style into a run; the caller fills in the text or width.
  RichTextRun Make(RichTextRun::Kind kind) const {
    RichTextRun run;
    run.kind = kind;
    run.color = style_.color;
    run.alpha = style_.alpha;
    run.fontSize = style_.fontSize;
    run.bold = style_.bold;
    run.italic = style_.italic;
    run.characterSpacing = style_.characterSpacing;
    run.indent = style_.indent;
    run.lineHeight = style_.lineHeight;
    return run;
  }

  void AddBreak() {
    Flush();
    runs_.push_back(Make(RichTextRun::Kind::LineBreak));
  }

  void Flush() {
    // No run is made for an empty buffer, so neighbouring tags leave no empty text runs between
    // them.
    if (pending_.empty()) return;
    RichTextRun run = Make(RichTextRun::Kind::Text);
    run.text = std::move(pending_);
    // A moved-from string has unspecified contents, so it is cleared before it gathers text again.
    pending_.clear();
    runs_.push_back(std::move(run));
  }

  float base_;
  Style style_;
  std::string pending_;
  std::vector<RichTextRun>& runs_;
  // Holds optionals, so closing the outermost colour restores "no colour set".
  std::vector<std::optional<Color>> colors_;
  std::vector<float> sizes_;
  std::vector<float> cspace_;
  std::vector<float> indent_;
  std::vector<float> lineHeight_;
};

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, float baseFontSize) {
  std::vector<RichTextRun> runs;
  Parse(text, baseFontSize, runs);
  return runs;
}

void RichText::Parse(std::string_view text, float baseFontSize, std::vector<RichTextRun>& out) {
  Parser(baseFontSize, out).Run(text);
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  // The font size does not matter, as the styles are thrown away. Sprites and spaces add nothing
  // to the result.
  for (const RichTextRun& run : Parse(text, 1.0f)) {
    if (run.kind == RichTextRun::Kind::Text) out += run.text;
    if (run.kind == RichTextRun::Kind::LineBreak) out += '\n';
  }
  return out;
}

std::string RichText::Escape(std::string_view text) {
  // A lone '<' inside its own section can never close the section or open a tag.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Only '<' needs wrapping, since a '>' means something only after one. StripTags on the result
    // gives the original text back.
    if (c == '<') {
      out += kNoParse;
      out += '<';
      out += kNoParseEnd;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform
