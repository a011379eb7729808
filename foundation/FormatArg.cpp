/*
 * Sorts a JSON value into one of the argument kinds and writes an argument of any kind as text.
 * The constructor fills only the field its kind uses, and AppendTo reads that same field, so both
 * sides must agree for each kind. ToString is AppendTo with an empty format, which picks the
 * kind's default layout.
 */
#include "foundation/FormatArg.h"

#include <charconv>

#include "foundation/NetFormat.h"
#include "platform/net/JsonWalk.h"

// Unsigned is asked before integer, because an unsigned number counts as an integer too. Text is
// only viewed, so v must outlive this argument; lists and dictionaries are dumped into owned_.
FormatArg::FormatArg(const platform::Json& v) {
  if (v.is_null()) return;
  if (v.is_boolean()) {
    kind_ = Kind::Bool;
    int_ = v.get<bool>();
  } else if (v.is_number_unsigned()) {
    kind_ = Kind::UInt;
    uint_ = v.get<std::uint64_t>();
  } else if (v.is_number_integer()) {
    kind_ = Kind::Int;
    int_ = v.get<std::int64_t>();
  } else if (v.is_number_float()) {
    kind_ = Kind::Double;
    double_ = v.get<double>();
  } else if (v.is_string()) {
    kind_ = Kind::Text;
    text_ = v.get_ref<const std::string&>();
  } else {
    kind_ = Kind::Text;
    owned_ = platform::DumpJson(v);
  }
}

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  switch (kind_) {
    case Kind::None: return;
    case Kind::Bool: out += int_ ? "True" : "False"; return;
    case Kind::Int: NetFormat::AppendInt(out, int_, format); return;
    case Kind::UInt:
      if (uint_ <= static_cast<std::uint64_t>(INT64_MAX)) {
        NetFormat::AppendInt(out, static_cast<std::int64_t>(uint_), format);
      } else {
        // Above INT64_MAX the value goes through a double and is rounded: 18446744073709551615
        // becomes 18446744073709551616.
        NetFormat::AppendDouble(out, static_cast<double>(uint_), format);
      }
      return;
    case Kind::Float:
      if (format.empty()) {
        // 0.1f gives the digits 0.1 and is read back as the double 0.1; widening it directly would
        // show 0.10000000149011612.
        char buf[32];
        float f = static_cast<float>(double_);
        auto r = std::to_chars(buf, buf + sizeof buf, f);
        // Shortest float digits, laid out as a double of the same digits would be.
        double same = 0;
        std::from_chars(buf, r.ptr, same);
        NetFormat::AppendShortest(out, same);
      } else {
        NetFormat::AppendDouble(out, NetFormat::SingleAsDouble(static_cast<float>(double_)),
                                format);
      }
      return;
    case Kind::Double: NetFormat::AppendDouble(out, double_, format); return;
    case Kind::Text: out.append(Text()); return;
    case Kind::Amount:
      if (format.empty()) {
        out += amount_.ToString();
      } else {
        amount_.AppendTo(out, format, "e", "000");
      }
      return;
    case Kind::Date: out += date_.ToString(format.empty() ? "G" : format); return;
    case Kind::Span: out += span_.ToString(format.empty() ? "c" : format); return;
  }
}

std::string FormatArg::ToString() const {
  std::string out;
  AppendTo(out, {});
  return out;
}
