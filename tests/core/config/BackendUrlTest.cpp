#include "core/config/BackendUrl.h"

#include <gtest/gtest.h>

namespace {

using Qelvane::Models::BackendUrl;

TEST(BackendUrlTest, HttpsAnywhereAndPlainHttpOnlyToThisMachineAreAccepted) {
  struct Case {
    const char* address;
    const char* url;
  };
  const Case accepted[] = {
      {"https://backend.example.com", "https://backend.example.com"},
      {"https://backend.example.com/", "https://backend.example.com"},
      {"HTTPS://Backend.Example.com:8443/api/v2/", "HTTPS://Backend.Example.com:8443/api/v2"},
      {"http://localhost:8081", "http://localhost:8081"},
      {"http://127.0.0.1:8081/base", "http://127.0.0.1:8081/base"},
      {"http://127.45.6.7", "http://127.45.6.7"},
      {"http://[::1]:9000", "http://[::1]:9000"},
  };
  for (const Case& c : accepted) {
    SCOPED_TRACE(c.address);
    BackendUrl checked = BackendUrl::Check(c.address);
    EXPECT_EQ(checked.error, "");
    EXPECT_EQ(checked.url, c.url);
  }
}

TEST(BackendUrlTest, EverythingElseIsRefusedWithAReason) {
  const char* refused[] = {
      "http://backend.example.com",      // plain http to another machine
      "http://192.168.1.20:8081",        // not even on the local network
      "http://localhost.example.com",    // only looks like this machine
      "http://127.0.0.1.example.com",
      "http://127.0.0.256",
      "http://0177.0.0.1",
      "http://127.0.0.1@example.com",    // the host is the part after the user name
      "https://user:secret@example.com",
      "ftp://example.com",
      "javascript:alert(1)",
      "example.com",
      "https://",
      "https://:443",
      "https://example..com",
      "https://example.com:0",
      "https://example.com:99999",
      "https://example.com:x",
      "https://example.com?x=1",
      "https://example.com/path#top",
      "https://exa mple.com",
      "https://example.com/\r\nX-Injected: 1",
      "https://example.com/<script>",
  };
  for (const char* address : refused) {
    SCOPED_TRACE(address);
    BackendUrl checked = BackendUrl::Check(address);
    EXPECT_EQ(checked.url, "");
    EXPECT_NE(checked.error, "");
  }
}

}  // namespace
