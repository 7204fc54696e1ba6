// Cost of the HTTP client's poll in the frame's input step, idle and with requests waiting for their replies.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"

namespace {

// A server on 127.0.0.1 that lets connections in (the kernel completes them) but never reads or answers, so
// every request stays in flight for as long as the benchmark runs.
class SilentServer {
 public:
  SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 64);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(socket_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_ = -1;
  int port_ = 0;
};

void BM_PollOnce(benchmark::State& state) {
  SilentServer server;
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  engine::HttpClient client(engine, engine::HttpClientDesc{.baseUrl = server.BaseUrl()});
  const auto form = engine::HttpForm()
                        .AddField("playerId", "9007199254740993")
                        .AddField("gameId", "28")
                        .AddField("deviceModel", "Desktop PC")
                        .AddField("qualitySetting", "7");
  for (int64_t i = 0; i < state.range(0); ++i)
    client.Post("/tracker/performance", form, {}, {.timeoutMs = 3'600'000, .connectTimeoutMs = 3'600'000});

  // Warm-up, not timed: the connections are made and the requests written before the measured frames.
  for (int i = 0; i < 50; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) client.Poll();
  state.counters["inFlight"] = static_cast<double>(client.RequestsInFlight());
}

void Configure(benchmark::internal::Benchmark* bench) {
  bench->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
#ifndef NDEBUG
  // A debug build only shows that the scenario runs.
  bench->Iterations(20);
#endif
}

BENCHMARK(BM_PollOnce)->Apply(Configure);

}  // namespace
