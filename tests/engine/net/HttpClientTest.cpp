/*
 * Drives the HTTP client against a server on the local machine and checks what was sent as well as
 * what came back. A test posts or gets with a callback, then steps simulated frames, because
 * results are handed over only when a frame's input step polls the client. The backend can be told
 * to answer late, fail, redirect or return raw bytes, and it records the requests it receives.
 * Failures of the exchange itself arrive through the same callback, with status 0 and an error
 * text.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/JsonText.h"
#include "engine/net/HttpForm.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::HttpClient;
using engine::HttpForm;
using engine::HttpRequestDesc;
using engine::HttpResult;
using testing_support::LoopbackBackend;
using Fields = std::vector<std::pair<std::string, std::string>>;
using namespace std::chrono_literals;

// Limits real time and not simulated time, so a lost callback fails a test instead of hanging it.
// It exceeds the longest time-out a test sets, 3000 ms, so that a time-out can still arrive as a
// result.
constexpr auto kWallLimit = 5s;
const std::string kInitialize = LoopbackBackend::kInitializePath;
const std::string kPerformance = LoopbackBackend::kPerformancePath;

// The comparison is exact, so callers pass the name in lower case, as the backend records it. A
// missing header and an empty one both give "".
std::string HeaderOf(const testing_support::ReceivedRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.headers)
    if (key == name) return value;
  return "";
}

// A port nobody listens on: a backend's, once it has stopped.
int ClosedPort() {
  // The port number is read before the backend is destroyed on return, which leaves a port that
  // was just in use and now refuses connections.
  LoopbackBackend gone;
  return gone.Port();
}

// The client sits in an optional so that a test can destroy it early or rebuild it with other
// settings; it is filled once the engine and the backend exist.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() { client.emplace(sim.engine, engine::HttpClientDesc{.baseUrl = backend.BaseUrl()}); }

  // Sends and steps frames until the result arrives; none when it did not within the wall-clock limit.
  std::optional<HttpResult> PostAndWait(const std::string& path, const HttpForm& form, HttpRequestDesc desc = {}) {
    std::optional<HttpResult> result;
    client->Post(path, form, [&](const HttpResult& r) { result = r; }, desc);
    // Each step runs a frame, whose input step polls the client; without stepping the callback
    // would not run however long the test waited.
    sim.StepUntil([&] { return result.has_value(); }, kWallLimit);
    return result;
  }

  std::vector<std::string> log;  // outlives the engine, whose shutdown still reports to it
  testing_support::LogRecorder logs;
  LoopbackBackend backend;  // outlives the client, which closes its connections first
  testing_support::SimulatedEngine sim;
  std::optional<HttpClient> client;
};

TEST_F(HttpClientTest, PostDeliversHostileFieldsDecodedAndInOrderAsOneFormBody) {
  // A list of pairs and not a map, since "lang" occurs twice and both the repeat and the order
  // must survive. "%41%" would come back as "A%" if the percent sign were sent unescaped.
  const Fields sent = {
      {"gameId", "28"},
      {"lang", "English"},
      {"quote\"name", "say \"hi\" & 'bye'"},
      {"a=b&c", "x=y&z=%41%"},
      {"plus", "1+1 = 2"},
      {"lines", "first\nsecond\r\nthird\t"},
      {"utf8", "caf\xC3\xA9 \xE2\x9A\xBD \xF0\x9F\x8F\x86"},
      {"notReadyForLb", ""},
      {"lang", "repeated name"},
      {"  spaced  ", "  edges  "},
  };
  HttpForm form;
  for (const auto& [name, value] : sent) form.AddField(name, value);

  const auto result = PostAndWait(kInitialize, form);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->error, "");
  const auto reply = engine::json::Parse(result->body);
  ASSERT_TRUE(reply) << result->body;
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so this passes only
  // if the id is kept as an integer all the way.
  EXPECT_EQ(reply.value->Find("playerId")->AsInt64(), 9007199254740993);

  const auto received = backend.RequestsTo(kInitialize);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].fields, sent);
  EXPECT_EQ(HeaderOf(received[0], "content-type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ALargeFormGoesOutWithItsLengthWithoutChunksOrWaitingForContinue) {
  const std::string big(2 * 1024 * 1024, 'q');
  const auto result = PostAndWait(kPerformance, HttpForm().AddField("playerId", "1").AddField("blob", big));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200);
  const auto received = backend.RequestsTo(kPerformance);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].fields, (Fields{{"playerId", "1"}, {"blob", big}}));
  // An Expect header would have the client ask for permission before sending the body, which costs
  // a wait if the server does not answer it.
  EXPECT_EQ(HeaderOf(received[0], "expect"), "");
  EXPECT_EQ(HeaderOf(received[0], "transfer-encoding"), "");
  // The letter q needs no escaping, so each one is a single byte: 16 for "playerId=1&blob=" plus
  // 2097152 makes 2097168.
  const size_t length = std::string("playerId=1&blob=").size() + big.size();
  EXPECT_EQ(HeaderOf(received[0], "content-length"), std::to_string(length));
}

TEST_F(HttpClientTest, GetFetchesThePathWithItsQuery) {
  std::optional<HttpResult> result;
  // Without the encoding, the & inside the name would split it and the server would see a third
  // field.
  const std::string query = "?playerId=42&name=" + engine::FormEncode("a b&c");
  client->Get(kPerformance + query, [&](const HttpResult& r) { result = r; });
  ASSERT_TRUE(sim.StepUntil([&] { return result.has_value(); }, kWallLimit));
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, R"({"ServerReturnCode":0})");
  const auto received = backend.RequestsTo(kPerformance);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].fields, (Fields{{"playerId", "42"}, {"name", "a b&c"}}));
}

// Any answer from the server counts as a completed exchange: the status and body are passed on
// unchanged and the error stays empty, which is how callers tell a 500 from a lost connection.
TEST_F(HttpClientTest, ErrorStatusesArriveAsTheServerSentThemWithTheirBody) {
  for (const int status : {500, 503, 403}) {
    backend.FailWithStatus(kPerformance, status);
    const auto result = PostAndWait(kPerformance, HttpForm().AddField("playerId", "1"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, status);
    EXPECT_EQ(result->body, R"({"ServerReturnCode":0})") << "an error status still carries the reply";
    EXPECT_EQ(result->error, "") << "the server answered, so the exchange itself did not fail";
  }
  // A path the backend does not know is answered with 404, so a mistyped path in a test shows up
  // as a status and not as a time-out.
  const auto unknown = PostAndWait("/tracker/unknown", HttpForm());
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(unknown->status, 404);
}

// Tests the backend helper as much as the client, since other tests depend on its being able to
// produce such replies.
TEST_F(HttpClientTest, TheBackendCanBeToldToReturnACodeOrAMalformedBody) {
  backend.SetServerReturnCode(kInitialize, 7);
  auto result = PostAndWait(kInitialize, HttpForm());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(engine::json::Parse(result->body).value->Find("ServerReturnCode")->AsInt64(), 7);
  EXPECT_NE(engine::json::Parse(result->body).value->Find("gameSettings"), nullptr);

  // The JSON breaks off in the middle. The client does not parse bodies, so this still arrives as
  // a 200 with the text untouched.
  backend.ReturnRawBody(kInitialize, "{\"ServerReturnCode\":0,\"playerId\":");
  result = PostAndWait(kInitialize, HttpForm());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "{\"ServerReturnCode\":0,\"playerId\":");

  engine::json::Object reply;
  reply.Set("entries", engine::json::Array{});
  backend.AddPath("/leaderboard/get", reply);
  result = PostAndWait("/leaderboard/get", HttpForm());
  ASSERT_TRUE(result.has_value());
  // The reply object held only "entries"; the backend puts the return code in front of it by
  // itself.
  EXPECT_EQ(result->body, R"({"ServerReturnCode":0,"entries":[]})");
}

TEST_F(HttpClientTest, ARefusedConnectionGivesStatusZeroAndAnErrorAtOnce) {
  client->SetBaseUrl("http://127.0.0.1:" + std::to_string(ClosedPort()));
  // The time-out is twice the 1000 ms allowed below, so a client that merely waited it out would
  // fail the elapsed-time check.
  const auto result = PostAndWait(kInitialize, HttpForm().AddField("gameId", "28"), {.timeoutMs = 2000});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 0);
  EXPECT_NE(result->error, "");
  EXPECT_EQ(result->body, "");
  EXPECT_LT(result->elapsedMs, 1000) << "a refusal is not a time-out";
}

TEST_F(HttpClientTest, ATimeOutGivesStatusZeroWithinItsBound) {
  // The answer is held back ten times longer than the request's 300 ms time-out, so the two cannot
  // be confused.
  backend.AnswerLate(kInitialize, 3000);
  const auto start = std::chrono::steady_clock::now();
  const auto result = PostAndWait(kInitialize, HttpForm(), {.timeoutMs = 300});
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 0);
  EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
  EXPECT_EQ(result->body, "");
  // The lower bound allows 10 ms of slack under the 300 ms time-out for differences in clock
  // rounding.
  EXPECT_GE(result->elapsedMs, 290);
  EXPECT_LT(result->elapsedMs, 1000);
  // Measured from outside the client, which shows that the result was also delivered promptly and
  // that elapsedMs is not merely a flattering figure.
  EXPECT_LT(waited, 1000ms);
}

TEST_F(HttpClientTest, ALateAnswerArrivesAfterItsDelayAndNotBefore) {
  backend.AnswerLate(kInitialize, 400);
  std::optional<HttpResult> result;
  client->Post(kInitialize, HttpForm(), [&](const HttpResult& r) { result = r; }, {.timeoutMs = 3000});
  // Half of the 400 ms delay: long enough to show that frames go by without a result, and short
  // enough that the reply cannot be there yet.
  EXPECT_FALSE(sim.StepUntil([&] { return result.has_value(); }, 200ms));
  EXPECT_TRUE(client->HasRequestsInFlight());
  ASSERT_TRUE(sim.StepUntil([&] { return result.has_value(); }, kWallLimit));
  EXPECT_EQ(result->status, 200);
  EXPECT_GE(result->elapsedMs, 400);
  EXPECT_FALSE(client->HasRequestsInFlight());
}

// Covers a cancel at three stages: on the wire, failed but not yet delivered, and already
// delivered. The first two succeed and the last is refused.
TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  backend.AnswerLate(kInitialize, 300);
  int calls = 0;
  const auto sent = client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { ++calls; });
  sim.StepFrames(2);
  EXPECT_TRUE(client->Cancel(sent));
  EXPECT_FALSE(client->HasRequestsInFlight());
  EXPECT_FALSE(client->Cancel(sent)) << "a request is cancelled once";

  // One that has already failed but waits for the next poll is dropped as well.
  client->SetBaseUrl("");
  const auto failed = client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { ++calls; });
  EXPECT_TRUE(client->Cancel(failed));

  client->SetBaseUrl(backend.BaseUrl());
  std::optional<HttpResult> later;
  const auto delivered = client->Post(kInitialize, HttpForm(), [&](const HttpResult& r) { later = r; });
  ASSERT_TRUE(sim.StepUntil([&] { return later.has_value(); }, kWallLimit)) << "the client goes on after cancels";
  EXPECT_FALSE(client->Cancel(delivered)) << "a delivered request cannot be cancelled";
  // Checked only after a later request has been sent and delivered, which gives a stray callback
  // from the cancelled ones frames in which to show itself.
  EXPECT_EQ(calls, 0);
}

// A request can name an owner by its handle; if that object is gone when the reply comes in, the
// request still finishes but its callback is dropped.
TEST_F(HttpClientTest, TheCallbackOfAnOwnerThatIsGoneIsSkipped) {
  auto* keeper = engine::GameObject::Create("keeper")->AddComponent<testing_support::ProbeComponent>("keeper", log);
  auto* leaver = engine::GameObject::Create("leaver")->AddComponent<testing_support::ProbeComponent>("leaver", log);
  backend.AnswerLate(kInitialize, 100);
  std::vector<std::string> called;
  client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { called.push_back("keeper"); },
               {.owner = keeper->GetHandle()});
  client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { called.push_back("leaver"); },
               {.owner = leaver->GetHandle()});
  // Happens right after sending, while the backend holds both answers back for 100 ms, so the
  // owner is gone before its reply arrives.
  engine::Object::Destroy(&leaver->GetGameObject());
  // Waits for the in-flight count to empty and not for a result, because the skipped callback
  // gives no other sign that its request has ended.
  ASSERT_TRUE(sim.StepUntil([&] { return !client->HasRequestsInFlight(); }, kWallLimit));
  EXPECT_EQ(called, (std::vector<std::string>{"keeper"}));
}

// Callers may rely on Post and Get returning before their callback runs, even if the request is
// doomed from the start. The failure is queued and counts as in flight until the next poll.
TEST_F(HttpClientTest, WithoutABaseUrlARequestFailsOnTheNextPollNeverInsideTheCall) {
  client->SetBaseUrl("");
  std::vector<HttpResult> results;
  client->Post(kInitialize, HttpForm().AddField("gameId", "28"), [&](const HttpResult& r) { results.push_back(r); });
  client->Get(kPerformance, [&](const HttpResult& r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(client->HasRequestsInFlight());
  sim.StepFrames(1);
  // A single frame delivers both failures, so one poll hands over everything that is ready.
  ASSERT_EQ(results.size(), 2u);
  for (const HttpResult& result : results) {
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("No backend address"), std::string::npos) << result.error;
  }
  EXPECT_FALSE(client->HasRequestsInFlight());
  EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(HttpClientTest, HttpsToAServerWithoutATrustedCertificateFailsTheCheck) {
  LoopbackBackend untrusted(LoopbackBackend::Scheme::Https);
  client->SetBaseUrl(untrusted.BaseUrl());
  // The failed check comes back as an ordinary result with status 0 and well before the 3000 ms
  // time-out matters; the field stands for data that must not leave the machine.
  const auto result = PostAndWait(kInitialize, HttpForm().AddField("deviceId", "secret"), {.timeoutMs = 3000});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 0);
  EXPECT_NE(result->error.find("certificate"), std::string::npos) << result->error;
  EXPECT_TRUE(untrusted.Requests().empty()) << "nothing is sent to a server that failed the check";
  client.reset();  // closes its connection before the server stops
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyOnTheSameScheme) {
  backend.RedirectTo("/moved", backend.BaseUrl() + kPerformance);
  auto result = PostAndWait("/moved", HttpForm());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200);
  // The request count on the target path proves that the redirect was really followed and that the
  // 200 is not the first path's own answer.
  EXPECT_EQ(backend.RequestsTo(kPerformance).size(), 1u);

  // This server is local to the test and would be destroyed before the fixture's client, hence the
  // reset at the end, which closes the client's connections first.
  LoopbackBackend secure(LoopbackBackend::Scheme::Https);
  backend.RedirectTo("/elsewhere", secure.BaseUrl() + kPerformance);
  result = PostAndWait("/elsewhere", HttpForm());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 0);
  EXPECT_NE(result->error, "");
  EXPECT_NE(result->error.find("not followed"), std::string::npos) << result->error;
  // The redirect is turned down before the other server is contacted with a request, not after its
  // reply.
  EXPECT_TRUE(secure.Requests().empty());
  client.reset();
}

TEST_F(HttpClientTest, AReplyLargerThanTheCapFailsTheRequestWithALogLine) {
  client.reset();
  // The reply cap is part of the description given at construction, so the client has to be built
  // anew to change it.
  client.emplace(sim.engine, engine::HttpClientDesc{.baseUrl = backend.BaseUrl(), .maxReplyBytes = 1024});
  backend.ReturnRawBody(kPerformance, std::string(1024, 'x'));
  auto result = PostAndWait(kPerformance, HttpForm());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200) << "a reply of exactly the cap is kept";
  EXPECT_EQ(result->body.size(), 1024u);

  // One byte over the cap: 1024 bytes are kept whole, while 1025 fail the request, and no
  // shortened body is handed out.
  backend.ReturnRawBody(kPerformance, std::string(1025, 'x'));
  result = PostAndWait(kPerformance, HttpForm());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 0);
  EXPECT_EQ(result->body, "");
  EXPECT_NE(result->error.find("larger than 1024 bytes"), std::string::npos) << result->error;
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "larger than 1024 bytes"));
}

// The shared log serves as a timeline: the probe component writes its frame calls there, the hook
// marks the end of the input step, and the callback's position between them shows when delivery
// happened.
TEST_F(HttpClientTest, ResultsAreDeliveredOnlyInsideTheFramesInputStep) {
  // Hooks added after the client's run after its poll, in the same input step.
  const auto inputEnd = sim.engine.AddHook(engine::FramePhase::Input, [&] { log.push_back("input-end"); });
  engine::GameObject::Create("probe")->AddComponent<testing_support::ProbeComponent>("probe", log);
  backend.AnswerLate(kInitialize, 100);
  bool delivered = false;
  client->Post(kInitialize, HttpForm(), [&](const HttpResult&) {
    log.push_back("callback");
    delivered = true;
  });
  // Makes sure the request has reached the server before the frames stop; otherwise the reply
  // might not arrive during the sleep and the check after it would prove nothing.
  ASSERT_TRUE(sim.StepUntil([&] { return !backend.Requests().empty(); }, kWallLimit));
  // The reply comes in while no frame runs: nothing is delivered until the next frame's poll.
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(delivered);

  ASSERT_TRUE(sim.StepUntil([&] { return delivered; }, kWallLimit));
  sim.engine.RemoveHook(inputEnd);
  // The entry is sure to be found, because delivered is set right after it is pushed. The two
  // assertions below guard the reads of its neighbours on either side.
  const auto callback = std::find(log.begin(), log.end(), "callback");
  ASSERT_NE(callback, log.begin());
  ASSERT_NE(callback + 1, log.end());
  EXPECT_EQ(*(callback + 1), "input-end");
  EXPECT_EQ(*(callback - 1), "probe.OnLateUpdate") << "the previous frame had ended";
}

TEST_F(HttpClientTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  // An empty base address makes both requests fail at once, so their callbacks fall into the same
  // poll and the first one's exception could stop the second.
  client->SetBaseUrl("");
  bool secondRan = false;
  client->Post(kInitialize, HttpForm(), [](const HttpResult&) { throw std::runtime_error("broken handler"); });
  client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { secondRan = true; });
  sim.StepFrames(1);
  EXPECT_TRUE(secondRan);
  EXPECT_TRUE(logs.Contains(engine::LogType::Exception, "broken handler"));
}

TEST_F(HttpClientTest, ShuttingDownWithRequestsInFlightCallsNoOne) {
  backend.AnswerLate(kInitialize, 2000);
  int calls = 0;
  for (int i = 0; i < 3; ++i) client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { ++calls; });
  // All three requests must have reached the server, so that the shutdown really interrupts
  // exchanges that are under way.
  ASSERT_TRUE(sim.StepUntil([&] { return backend.Requests().size() == 3; }, kWallLimit));
  client->SetBaseUrl("");
  client->Post(kInitialize, HttpForm(), [&](const HttpResult&) { ++calls; });  // failed, not yet delivered
  client.reset();
  EXPECT_EQ(HttpClient::TryCurrent(), nullptr);
  // Four is the sum of the three requests waiting at the server and the failed one whose callback
  // was still due.
  EXPECT_TRUE(logs.Contains(engine::LogType::Info, "stopped with 4 request(s) in flight"));
  // Frames go on without the client, to show that no hook or queued callback of it is left in the
  // engine.
  sim.StepFrames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ATimeOutThatIsNotPositiveIsLoggedAndTheDefaultUsed) {
  // Both values are wrong in one request, so each must be logged on its own, and the request still
  // goes through instead of failing at once.
  const auto result = PostAndWait(kPerformance, HttpForm(), {.timeoutMs = 0, .connectTimeoutMs = -5});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 200);
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "time-out of 0 ms is not positive"));
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "connect time-out of -5 ms is not positive"));
}

TEST_F(HttpClientTest, GetUrlFetchesALargeBinaryBodyWithItsHeadersAndReportsProgressOnTheWay) {
  // 6 MiB lies between the client's default cap of 4 MiB and the 8 MiB this request allows, so it
  // succeeds only if the request's own cap is used.
  std::string video(6 * 1024 * 1024, '\0');
  // The pattern repeats every 251 bytes and starts 0, 131, 11 (262 - 251). As 251 does not divide
  // a power of two, a lost or swapped buffer block would change the content, and the zero bytes
  // would expose handling as a C string.
  for (size_t i = 0; i < video.size(); ++i) video[i] = static_cast<char>(i * 131 % 251);
  backend.ServeBytes("/promo/clip.mp4", video, "video/mp4");
  std::optional<HttpResult> result;
  const engine::HttpRequestId id = client->GetUrl(
      backend.BaseUrl() + "/promo/clip.mp4", [&](const HttpResult& r) { result = r; },
      {.maxReplyBytes = 8 * 1024 * 1024});
  std::vector<engine::HttpProgress> readings;
  ASSERT_TRUE(sim.StepUntil(
      [&] {
        // Asked after each frame; once the result has been delivered there is no progress left, so
        // the last round adds no reading.
        if (auto progress = client->Progress(id)) readings.push_back(*progress);
        return result.has_value();
      },
      kWallLimit));
  EXPECT_EQ(result->status, 200);
  // Compares inside EXPECT_TRUE so that a failure does not print two bodies of 6 MiB each.
  EXPECT_TRUE(result->body == video) << "a body with zero bytes and above the default cap arrives whole";
  EXPECT_EQ(result->Header("Content-Type"), "video/mp4");
  EXPECT_EQ(result->Header("content-type"), "video/mp4");
  EXPECT_EQ(result->Header("Content-Length"), std::to_string(video.size()));
  ASSERT_FALSE(readings.empty());
  for (size_t i = 0; i < readings.size(); ++i) {
    // The expected size is -1 as long as the length is unknown. Whatever the number of readings,
    // the received count may not shrink or pass the full size.
    EXPECT_TRUE(readings[i].expected == -1 || readings[i].expected == static_cast<int64_t>(video.size()));
    EXPECT_LE(readings[i].received, static_cast<int64_t>(video.size()));
    if (i > 0) {
      EXPECT_GE(readings[i].received, readings[i - 1].received);
    }
  }
  EXPECT_FALSE(client->Progress(id).has_value()) << "a delivered request has no progress";

  result.reset();
  // The same file without a cap of its own: 6 MiB exceeds the default of 4 MiB, so the request
  // fails and the headers are dropped along with the body.
  client->GetUrl(backend.BaseUrl() + "/promo/clip.mp4", [&](const HttpResult& r) { result = r; });
  ASSERT_TRUE(sim.StepUntil([&] { return result.has_value(); }, kWallLimit));
  EXPECT_EQ(result->status, 0) << "without a larger cap of its own the client's 4 MiB holds";
  EXPECT_TRUE(result->headers.empty());
}

TEST_F(HttpClientTest, GetUrlKeepsOnlyTheFinalRepliesHeadersAndLeavesAMissingTypeEmpty) {
  backend.ServeBytes("/plain", "bytes", "");
  // Two replies arrive for this one request. The first carries a Location header, which must be
  // gone once the second, final reply is delivered.
  backend.RedirectTo("/moved", backend.BaseUrl() + "/plain");
  std::optional<HttpResult> result;
  client->GetUrl(backend.BaseUrl() + "/moved", [&](const HttpResult& r) { result = r; });
  ASSERT_TRUE(sim.StepUntil([&] { return result.has_value(); }, kWallLimit));
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "bytes");
  EXPECT_EQ(result->Header("Content-Type"), "");
  EXPECT_EQ(result->Header("Location"), "") << "the redirect's headers are not the reply's";
}

TEST_F(HttpClientTest, GetUrlRefusesEveryAddressThatIsNotHttpOrHttpsWithoutSendingIt) {
  // Other schemes, an empty string, a scheme without a host, and addresses without a scheme. The
  // last one would reach a path the backend serves if http were assumed, so the empty request list
  // at the end has weight.
  const std::string refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http://", "//127.0.0.1/x",
                                 "127.0.0.1" + kPerformance};
  for (const std::string& url : refused) {
    std::optional<HttpResult> result;
    client->GetUrl(url, [&](const HttpResult& r) { result = r; });
    EXPECT_FALSE(result.has_value()) << "never inside the call";
    // A single step is enough, since the refusal needs no network and only waits for the next
    // poll, like a request without a base address.
    sim.StepFrames(1);
    ASSERT_TRUE(result.has_value()) << url;
    EXPECT_EQ(result->status, 0) << url;
    EXPECT_NE(result->error.find("Only http and https"), std::string::npos) << url;
  }
  EXPECT_TRUE(backend.Requests().empty());
}

}  // namespace
