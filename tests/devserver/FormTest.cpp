// The form parser and the text checks that stand between a request and the database or the log.
#include <gtest/gtest.h>

#include "devserver/ApiError.h"
#include "devserver/Form.h"
#include "devserver/Text.h"

namespace devserver {
namespace {

// Feeds literal form bodies and texts to the parser and the text helpers and compares what comes
// back, with no server running. A form that parses is checked by its values, and one that is
// refused by the status and wording of the ApiError. Text is checked for its escapes, its
// shortening and its count of characters.
TEST(FormTest, DecodesEachFieldOnce) {
  // The closing & adds no fifth field. In x, %25 gives a percent sign and 41 follows as plain
  // text; a second decoding would give A.
  const Form form = Form::parse("name=%E5%B0%8F+%26%3D%2B&empty=&bare&x=%2541&");
  ASSERT_EQ(form.fields().size(), 4u);
  EXPECT_EQ(form.get("name"), "小 &=+");
  EXPECT_EQ(form.get("empty"), "");
  EXPECT_EQ(form.get("bare"), "");
  EXPECT_EQ(form.get("x"), "%41") << "decoded once, not twice";
  EXPECT_TRUE(Form::parse("").fields().empty());
}

TEST(FormTest, RefusesWhatCannotBeReadOneWay) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a=%", "percent"},          {"a=%4", "percent"},        {"a=%zz", "percent"},  {"%g1=1", "percent"},
      {"=1", "without a name"},    {"a=1&a=2", "given twice"}, {"a=%C0%AF", "UTF-8"}, {"a=%ED%A0%80", "UTF-8"},
      {"a=%F4%90%80%80", "UTF-8"}, {"a=%E5%B0", "UTF-8"},
  };
  for (const auto& [body, message] : cases) {
    try {
      Form::parse(body);
      ADD_FAILURE() << body << " was accepted";
    } catch (const ApiError& e) {
      EXPECT_EQ(e.status(), 400) << body;
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << body << ": " << e.what();
    }
  }
}

TEST(FormTest, ExpectExactlyNamesTheMissingOrExtraField) {
  const Form form = Form::parse("a=1&b=2");
  EXPECT_NO_THROW(form.expectExactly({"b", "a"}));
  EXPECT_THROW(form.expectExactly({"a"}), ApiError);
  try {
    form.expectExactly({"a", "b", "c"});
    ADD_FAILURE();
  } catch (const ApiError& e) {
    EXPECT_STREQ(e.what(), "missing field c");
  }
}

TEST(TextTest, PrintableKeepsOneLineAndValidText) {
  EXPECT_EQ(printable("小明 🐼"), "小明 🐼");
  EXPECT_EQ(printable("a\nb\rc\\d"), "a\\x0ab\\x0dc\\x5cd");
  // The explicit length 4 keeps the zero byte and the y behind it, which a plain literal would
  // lose.
  EXPECT_EQ(printable(std::string("x\xff\0y", 4)), "x\\xff\\x00y");
  EXPECT_EQ(printable("abcdef", 3), "abc...");
  EXPECT_TRUE(isValidUtf8("小明🐼"));
  EXPECT_FALSE(isValidUtf8("\xc0\xaf"));
  EXPECT_EQ(utf8Length("小明🐼a"), 4u);
}

}  // namespace
}  // namespace devserver
