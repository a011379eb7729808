/*
 * Runs ScanTopLevelMember over a table of bodies and checks the kind and text it finds for
 * "ad_id". Each body also goes through the full JSON parse, and where that yields an object the
 * two results must agree. A new case therefore needs only a row in the table, and gets both
 * checks.
 */
#include "localserver/core/RawBody.h"

#include <gtest/gtest.h>

#include "localserver/core/EndpointGroups.h"
#include "platform/net/JsonRead.h"

namespace {

using Kind = RawMember::Kind;

TEST(RawBodyTest, FindsTheOutermostMemberAsTheParsedValueHoldsIt) {
  // Deep enough that a scanner calling itself for each level would risk running out of stack;
  // counting brackets takes the same memory at any depth.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string body;
    Kind kind;
    std::string text = "";
  };
  // The last body contains a NUL byte, so its length of 14 is given explicitly; built from the
  // literal alone, the string would stop before that byte.
  const Case cases[] = {
      {"", Kind::Missing},
      {"{}", Kind::Missing},
      {" \r\n\t{ }", Kind::Missing},
      {R"({"ad_id":"abc"})", Kind::Text, "abc"},
      {" { \"ad_id\" :\n \"abc\" } ", Kind::Text, "abc"},
      {R"({"ad_id":""})", Kind::Text, ""},
      {R"({"x":{"ad_id":"inner"},"ad_id":"outer"})", Kind::Text, "outer"},
      {R"({"x":{"ad_id":"inner"},"y":["ad_id","z"]})", Kind::Missing},
      {R"({"x":"\"ad_id\":\"fake\"","ad_id":"real"})", Kind::Text, "real"},
      {R"({"x":"}]\\","ad_id":"after brackets in a text"})", Kind::Text,
       "after brackets in a text"},
      {R"({"ad_id":"a\"b\\c\/d\n\t\b\f\r"})", Kind::Text, "a\"b\\c/d\n\t\b\f\r"},
      {R"({"ad_id":"\u00e9\ud83d\ude00\u0041"})", Kind::Text,
       "\xc3\xa9\xf0\x9f\x98\x80"
       "A"},
      {R"({"ad_id":"first","ad_id":"second"})", Kind::Text, "second"},
      {R"({"ad_id":"first","ad_id":null})", Kind::Missing},
      {R"({"ad\u005fid":"escaped name"})", Kind::Text, "escaped name"},
      {R"({"ad_id":null})", Kind::Missing},
      {R"({"ad_id":nullx})", Kind::Other},
      {R"({"ad_id":5})", Kind::Other},
      {R"({"ad_id":-1.5e3,"b":1})", Kind::Other},
      {R"({"ad_id":true})", Kind::Other},
      {R"({"ad_id":[1,"x"]})", Kind::Other},
      {R"({"ad_id":{"ad_id":"x"}})", Kind::Other},
      {R"({"n":-1.5e3,"list":[[[]],{}],"t":true,"ad_id":"x","z":null})", Kind::Text, "x"},
      {"{\"deep\":" + deep + ",\"ad_id\":\"tail\",\"more\":1}", Kind::Text, "tail"},
      {"[]", Kind::NotAnObject},
      {"\"text\"", Kind::NotAnObject},
      {"null", Kind::NotAnObject},
      {"{", Kind::NotAnObject},
      {R"({"ad_id")", Kind::NotAnObject},
      {R"({"ad_id":)", Kind::NotAnObject},
      {R"({"ad_id":"unterminated)", Kind::NotAnObject},
      {R"({"ad_id":"x")", Kind::NotAnObject},
      {R"({"ad_id":"\u12")", Kind::NotAnObject},
      {R"({ad_id:"x"})", Kind::NotAnObject},
      {R"({"a":[[[)", Kind::NotAnObject},
      {"{\"deep\":" + std::string(100000, '{'), Kind::NotAnObject},
      {std::string("{\"ad_id\":\"x\"\0}", 14), Kind::NotAnObject},
  };
  for (const Case& c : cases) {
    // The deep bodies run to 100000 characters and more, so only the start goes into a failure
    // message.
    SCOPED_TRACE(c.body.substr(0, 80));
    RawMember member = ScanTopLevelMember(c.body, "ad_id");
    EXPECT_EQ(member.kind, c.kind);
    EXPECT_EQ(member.text, c.text);
    // Where the full parse reads an object, both must agree on the member.
    auto parsed = platform::ReadJson(c.body);
    // The scan is more lenient than the parse: {"ad_id":nullx} is Other to the scan but is not
    // valid JSON, so such rows rest on the table's expectations alone.
    if (!parsed || !parsed->is_object()) continue;
    // The default marks a member that is absent or null; an empty result stands for a value that
    // is not a string.
    auto field = TextField(*parsed, "ad_id", "<missing>");
    if (!field) {
      EXPECT_EQ(member.kind, Kind::Other);
    } else if (*field == "<missing>") {
      EXPECT_EQ(member.kind, Kind::Missing);
    } else {
      EXPECT_EQ(member.kind, Kind::Text);
      EXPECT_EQ(member.text, *field);
    }
  }
}

}  // namespace
