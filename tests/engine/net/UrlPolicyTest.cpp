#include "engine/net/UrlPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UrlPolicyTest, HttpsGoesAnywhereAndPlainHttpOnlyToThisMachine) {
  const struct {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://cdn.example.com/promo/5.mp4", true},
      {"HTTPS://cdn.example.com/a", true},
      {"https://cdn.example.com:8443/a?x=1", true},
      {"http://127.0.0.1:8080/promo/5.mp4", true},
      {"http://localhost/a", true},
      {"http://[::1]:99/a", true},
      {"http://cdn.example.com/promo/5.mp4", false},
      {"http://127.0.0.1.example.com/a", false},
      {"http://127.0.0.1@example.com/a", false},
      {"https://user:pass@example.com/a", false},
      {"http://example.com#@127.0.0.1/", false},
      {"http://example.com\\@127.0.0.1/", false},
      {"https:///a", false},
      {"https://", false},
      {"ftp://example.com/a", false},
      {"file:///etc/passwd", false},
      {"//example.com/a", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsHttpsOrLoopbackHttp(c.url), c.allowed) << c.url;
}

}  // namespace
