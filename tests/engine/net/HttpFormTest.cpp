#include "engine/net/HttpForm.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using engine::FormEncode;
using engine::HttpForm;

struct EncodeCase {
  std::string_view text;
  std::string_view encoded;
};

TEST(HttpFormTest, FormEncodeKeepsOnlyUnreservedBytesAndWritesSpacesAsPlus) {
  using namespace std::string_view_literals;
  const EncodeCase cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"two words", "two+words"},
      {"\"quoted\" 'single'", "%22quoted%22+%27single%27"},
      {"a&b=c", "a%26b%3Dc"},
      {"100% + 1", "100%25+%2B+1"},
      {"line\nnext\r\n\t", "line%0Anext%0D%0A%09"},
      {"caf\xC3\xA9 \xE2\x9A\xBD", "caf%C3%A9+%E2%9A%BD"},
      {"/?#[]@!$()*,;:", "%2F%3F%23%5B%5D%40%21%24%28%29%2A%2C%3B%3A"},
      {"nul\0byte"sv, "nul%00byte"},
      {"\x7F\xFF", "%7F%FF"},
  };
  for (const EncodeCase& c : cases) EXPECT_EQ(FormEncode(c.text), c.encoded) << "text: " << c.text;
}

TEST(HttpFormTest, EncodeJoinsFieldsInTheOrderAddedAndKeepsRepeatsAndEmptyParts) {
  HttpForm form;
  EXPECT_EQ(form.Encode(), "");
  form.AddField("b", "1").AddField("a b", "x=y&z").AddField("b", "").AddField("", "v");
  EXPECT_EQ(form.Encode(), "b=1&a+b=x%3Dy%26z&b=&=v");
  ASSERT_EQ(form.Fields().size(), 4u);
  EXPECT_EQ(form.Fields()[1].name, "a b") << "fields keep the caller's text; only the body is encoded";
}

}  // namespace
