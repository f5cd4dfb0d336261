// The reply-record rules every cloud command relies on: required, defaulted and optional
// members, aliases, members given twice, strict integers, and the JSON reader under them.
#include <gtest/gtest.h>

#include "cloud/json_reader.hpp"
#include "cloud/record.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// Nested record with a single required member; `record_name` is what errors print as "expected
// struct Inner".
struct Inner {
  std::string id;
  static constexpr std::string_view record_name = "Inner";
  // The tuple returned here drives both decoding and writing, member by member.
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("id", &Inner::id)};
  }
};

// One member of each kind the reader handles: required, defaulted with and without a factory,
// optional, aliased, nested, raw Json and each number width.
struct Sample {
  std::string name;
  int32_t count = 0;
  std::string mode;
  std::optional<std::string> note;
  std::vector<std::string> tags;
  std::optional<Inner> inner;
  std::vector<Inner> items;
  Json extra;
  double weight = 0;
  int64_t big = 0;
  uint32_t small = 0;
  bool flag = false;

  static constexpr std::string_view record_name = "Sample";
  static constexpr auto fields() {
    using namespace record;
    using S = Sample;
    return std::tuple{
        required("name", &S::name),
        defaulted("count", &S::count),
        defaulted("mode", &S::mode, [] { return std::string("auto"); }).alias("mode_name"),
        optional("note", &S::note).alias("note_text").alias("noteText"),
        defaulted("tags", &S::tags),
        optional("inner", &S::inner),
        defaulted("items", &S::items),
        defaulted("extra", &S::extra),
        defaulted("weight", &S::weight),
        defaulted("big", &S::big),
        defaulted("small", &S::small),
        defaulted("flag", &S::flag),
    };
  }
};

// The record written back when only "name" is given: optional members and the raw Json member come
// out as null, and the double as 0.0.
constexpr std::string_view kDefaults =
    R"({"name":"a","count":0,"mode":"auto","note":null,"tags":[],"inner":null,"items":[],)"
    R"("extra":null,"weight":0.0,"big":0,"small":0,"flag":false})";

// An empty `answer` means decoding must fail with exactly `error`.
struct Case {
  std::string reply;
  std::string answer;  // compact JSON of the record as written back, or "" when it must fail
  std::string error;
};

void check(const Case& c) {
  auto decoded = record::decode_text<Sample>(c.reply);
  if (c.answer.empty()) {
    ASSERT_FALSE(decoded) << c.reply;
    EXPECT_EQ(decoded.error(), c.error) << c.reply;
  } else {
    ASSERT_TRUE(decoded) << c.reply << " -> " << decoded.error();
    EXPECT_EQ(record::to_json(*decoded).dump(), c.answer) << c.reply;
  }
}

// Unknown keys, however deep, and a differently cased "Name" are ignored rather than refused.
TEST(ReplyRecord, MissingMembersTakeDefaultsAndNoneIsWrittenAsNull) {
  check({R"({"name":"a"})", std::string(kDefaults), ""});
  check({R"({"name":"a","unknown":{"deep":[1,2]},"Name":"b"})", std::string(kDefaults), ""});
}

// -9007199254740993 lies beyond 2^53, so it survives only if integers are not read through a
// double. The integer 2 for `weight` comes back as 2.0. The member "more" inside `inner` is
// dropped.
TEST(ReplyRecord, PresentMembersAreReadAndWrittenUnderTheirOwnNamesInOrder) {
  check({R"({"flag":true,"small":7,"big":-9007199254740993,"weight":2,"extra":{"k":[null]},)"
         R"("items":[{"id":"i"}],"inner":{"id":"x","more":1},"tags":["t"],"note_text":"n",)"
         R"("mode_name":"m","count":-3,"name":"a"})",
         R"({"name":"a","count":-3,"mode":"m","note":"n","tags":["t"],"inner":{"id":"x"},)"
         R"("items":[{"id":"i"}],"extra":{"k":[null]},"weight":2.0,"big":-9007199254740993,)"
         R"("small":7,"flag":true})",
         ""});
}

// Null is accepted only by the optional members and the raw Json one; every other member names its
// expected type and path.
TEST(ReplyRecord, NullMeansNoneOnlyForOptionalMembers) {
  const Case cases[] = {
      {R"({"name":"a","note":null,"inner":null})", std::string(kDefaults), ""},
      {R"({"name":"a","extra":null})", std::string(kDefaults), ""},
      {R"({"name":null})", "", "invalid type: null, expected a string at `name`"},
      {R"({"name":"a","count":null})", "", "invalid type: null, expected i32 at `count`"},
      {R"({"name":"a","mode":null})", "", "invalid type: null, expected a string at `mode`"},
      {R"({"name":"a","tags":null})", "", "invalid type: null, expected a sequence at `tags`"},
      {R"({"name":"a","tags":["x",null]})", "", "invalid type: null, expected a string at `tags[1]`"},
      {R"({"name":"a","flag":null})", "", "invalid type: null, expected a boolean at `flag`"},
  };
  for (const auto& c : cases) check(c);
}

// Errors carry the path to the failing value, for example `items[1].id` for the id of the second
// item.
TEST(ReplyRecord, RequiredMembersAndShapes) {
  const Case cases[] = {
      {R"({})", "", "missing field `name`"},
      {R"([])", "", "invalid type: sequence, expected struct Sample"},
      {R"("text")", "", R"(invalid type: string "text", expected struct Sample)"},
      {R"({"name":"a","inner":{}})", "", "missing field `id` at `inner`"},
      {R"({"name":"a","inner":[]})", "", "invalid type: sequence, expected struct Inner at `inner`"},
      {R"({"name":"a","items":[{"id":"1"},{"id":2}]})", "",
       "invalid type: integer `2`, expected a string at `items[1].id`"},
      {R"({"name":"a","note":5})", "", "invalid type: integer `5`, expected a string at `note`"},
  };
  for (const auto& c : cases) check(c);
}

// i32 accepts exactly -2147483648 through 2147483647; one past either end, a fraction or a numeric
// string is refused, as are -1 for u32 and 2^63 for i64.
TEST(ReplyRecord, IntegersAreStrict) {
  const Case cases[] = {
      {R"({"name":"a","count":2147483647})", "ok", ""},
      {R"({"name":"a","count":-2147483648})", "ok", ""},
      {R"({"name":"a","count":2147483648})", "",
       "invalid value: integer `2147483648`, expected i32 at `count`"},
      {R"({"name":"a","count":-2147483649})", "",
       "invalid value: integer `-2147483649`, expected i32 at `count`"},
      {R"({"name":"a","count":1.5})", "", "invalid type: floating point `1.5`, expected i32 at `count`"},
      {R"({"name":"a","count":"1"})", "", R"(invalid type: string "1", expected i32 at `count`)"},
      {R"({"name":"a","small":-1})", "", "invalid value: integer `-1`, expected u32 at `small`"},
      {R"({"name":"a","big":9223372036854775808})", "",
       "invalid value: integer `9223372036854775808`, expected i64 at `big`"},
      {R"({"name":"a","weight":"2"})", "", R"(invalid type: string "2", expected f64 at `weight`)"},
  };
  for (const auto& c : cases) {
    // "ok" marks cases that need only decode; their written form is not compared.
    if (c.answer == "ok") {
      EXPECT_TRUE(record::decode_text<Sample>(c.reply)) << c.reply;
      continue;
    }
    check(c);
  }
}

// A member counts as given once it appears under any spelling, even as null, so a second
// appearance is refused with the member's own name and path.
TEST(ReplyRecord, AMemberGivenTwiceIsRefused) {
  const Case cases[] = {
      // under both spellings
      {R"({"name":"a","mode":"x","mode_name":"y"})", "", "duplicate field `mode`"},
      {R"({"name":"a","note_text":"x","noteText":"y"})", "", "duplicate field `note`"},
      // literally twice, with the same or a different value
      {R"({"name":"a","name":"a"})", "", "duplicate field `name`"},
      {R"({"name":"a","mode_name":"x","mode_name":"y"})", "", "duplicate field `mode`"},
      {R"({"name":"a","inner":{"id":"x","id":"y"}})", "", "duplicate field `id` at `inner`"},
      {R"({"name":"a","items":[{"id":"1"},{"id":"2","id":"3"}]})", "",
       "duplicate field `id` at `items[1]`"},
      // null under the second spelling still counts as given
      {R"({"name":"a","note":"x","note_text":null})", "", "duplicate field `note`"},
  };
  for (const auto& c : cases) check(c);
}

// Keys the record does not read may repeat freely, both at the top and inside ignored values.
TEST(ReplyRecord, RepeatedKeysTheRecordDoesNotReadAreIgnored) {
  // "id" is repeated in the outer object, where the record has no such member.
  check({R"({"name":"a","id":1,"id":2,"inner":{"id":"x"},"junk":[{"k":1,"k":2}]})",
         R"({"name":"a","count":0,"mode":"auto","note":null,"tags":[],"inner":{"id":"x"},)"
         R"("items":[],"extra":null,"weight":0.0,"big":0,"small":0,"flag":false})",
         ""});
}

// Shows the two writing options: a member left out when none, and a member written under a
// different name than it is read by.
struct Payload {
  std::string uid;
  std::optional<std::string> email;
  std::optional<std::vector<std::string>> topics;
  std::optional<int32_t> sort_order;
  static constexpr std::string_view record_name = "Payload";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("uid", &Payload::uid), optional("email", &Payload::email),
                      optional("topics", &Payload::topics).left_out_when_none(),
                      optional("sort_order", &Payload::sort_order).answered_as("sortOrder")};
  }
};

TEST(ReplyRecord, WritingLeavesOutOnlyWhatIsMarkedAndUsesAnswerNames) {
  // Only `topics` is left out when none; `email` still appears as null, and `sort_order` is
  // written as "sortOrder".
  EXPECT_EQ(record::to_json(Payload{"u", {}, {}, {}}).dump(),
            R"({"uid":"u","email":null,"sortOrder":null})");
  EXPECT_EQ(record::to_json(Payload{"u", "e", std::vector<std::string>{}, 4}).dump(),
            R"({"uid":"u","email":"e","topics":[],"sortOrder":4})");
  // Read by the column name, not by the answer name.
  auto read = record::decode_text<Payload>(R"({"uid":"u","sortOrder":1,"sort_order":2})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sort_order, 2);
}

// Failures report the line and column where reading stopped, and "1e400" is refused as a number
// overflow; the text must not carry a "json.exception" tag.
TEST(JsonReader, DescribesFailuresWithLineAndColumn) {
  struct ReaderCase {
    std::string text;
    std::string fragment;
  };
  const ReaderCase cases[] = {
      {"", "line 1, column 1"},
      {"{\"ok\":true} x", "line 1, column 13"},
      {"{\n  \"ok\": tru\n}", "line 3, column 0"},
      {"[1,]", "line 1, column 4"},
      {"1e400", "number overflow"},
  };
  for (const auto& c : cases) {
    auto parsed = parse_json_text(c.text);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.error().find(c.fragment), std::string::npos) << parsed.error();
    EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos) << parsed.error();
  }
  EXPECT_TRUE(parse_json_text(" \n{\"ok\":true}\t\r\n "));
}

// Error descriptions give only a position, never the token or text that failed, so token values
// cannot leak into logs.
TEST(JsonReader, DescriptionsNeverEchoTheText) {
  for (const char* text : {R"({"access_token":"SECRET)", R"({"access_token":"SECRET"x})",
                           R"({"refresh_token":SECRET})", "SECRET"}) {
    auto parsed = parse_json_text(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().find("SECRET"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find("line 1, column"), std::string::npos) << parsed.error();
  }
}

// Up to 128 nested arrays are read; the 129th is refused, and very deep input is refused too.
TEST(JsonReader, RefusesNestingBeyondTheLimit) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(parse_json_text(nested(128)));
  auto deep = parse_json_text(nested(129));
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error(), "recursion limit exceeded");
  EXPECT_FALSE(parse_json_text(nested(100000)));
}

// A repeated key keeps its last value at its first position. Each repeat is listed with a JSON
// pointer to its object, with '/' in a key written as "~1". The inner object is reported first
// because its closing comes first.
TEST(JsonReader, ARepeatedKeyKeepsItsLastValueAndIsReportedWhereItIs) {
  auto parsed = parse_json_text(R"({"ok":false,"a":{"b/c":[{"x":1,"x":2}]},"ok":true})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->value.dump(), R"({"ok":true,"a":{"b/c":[{"x":2}]}})");
  ASSERT_EQ(parsed->duplicates.size(), 2u);
  EXPECT_EQ(parsed->duplicates[0].object_pointer, "/a/b~1c/0");
  EXPECT_EQ(parsed->duplicates[0].key, "x");
  EXPECT_EQ(parsed->duplicates[1].object_pointer, "");
  EXPECT_EQ(parsed->duplicates[1].key, "ok");
}

// Each maximal ill-formed part becomes one U+FFFD: a truncated sequence is one, but "\xED\xA0\x80"
// gives three, since A0 cannot follow ED, and C0 never starts a valid sequence.
TEST(Utf8Lossy, ReplacesEachMaximalIllFormedPartOnce) {
  struct LossyCase {
    std::string bytes;
    std::string text;
  };
  const LossyCase cases[] = {
      {"plain 文本", "plain 文本"},
      {"a\xFF" "b", "a\uFFFD" "b"},
      {"\xE2\x82", "\uFFFD"},                     // truncated three-byte sequence
      {"\xE2\x82" "x", "\uFFFD" "x"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},     // a surrogate is three bad bytes
      {"\xF0\x9F\x98", "\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},               // overlong
      {"\x80\x80", "\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.bytes), c.text);
}

}  // namespace
}  // namespace vantu
