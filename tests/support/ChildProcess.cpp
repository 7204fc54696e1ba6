/*
 * Spawns a program with its output streams sent to files in a temporary folder, then polls for its
 * end or for text in those files. The pid and the stored wait status together decide what may
 * still be done: no pid means nothing was started, and a stored status means the child is already
 * reaped. Signalling, waiting and destruction all check both first.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace testing_support {
namespace {

// Real time between two looks at the child, so a wait can overrun its limit by about this much.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
    : folder_(std::make_unique<TempFolder>()) {
  std::vector<std::string> argumentTexts{program.string()};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only once the list of strings is complete, because growth could move the
  // strings and leave the pointers dangling. The environment below follows the same order.
  for (std::string& text : argumentTexts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts;
  for (char** entry = environ; *entry != nullptr; ++entry) environmentTexts.emplace_back(*entry);
  environmentTexts.insert(environmentTexts.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& text : environmentTexts) envp.push_back(text.data());
  envp.push_back(nullptr);

  const std::string output = (folder_->Path() / "stdout").string();
  const std::string errors = (folder_->Path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // On failure pid_ stays -1, which turns Signal, Wait and the destructor into no-ops.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  // Once the child is reaped the system may give its pid to another process, so a stored status
  // rules out the kill.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    // Blocks until the killed child is gone, so that no zombie is left behind.
    waitpid(pid_, &status, 0);
  }
}

std::filesystem::path ChildProcess::BuiltProgram(const std::string& name) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  return std::filesystem::absolute(std::filesystem::path(binaryDir != nullptr ? binaryDir : ".") / "app" / name);
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && !status_) kill(pid_, signal);
}

bool ChildProcess::WaitForErrorText(const std::string& text, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (Errors().find(text) != std::string::npos) return true;
    // The text is read once more after the end or the deadline, since the child may have written
    // it between the first look and its exit. A program that never started has no status, so this
    // runs to the deadline.
    if (Wait(0.0) || std::chrono::steady_clock::now() >= deadline) return Errors().find(text) != std::string::npos;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> ChildProcess::Wait(double seconds) {
  // A child can be reaped only once, so later calls answer from the stored status.
  if (pid_ <= 0 || status_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    // With WNOHANG a running child gives 0 instead of blocking. The check comes before the
    // deadline, so Wait(0.0) still looks once.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> ChildProcess::WaitForExitCode(double seconds) {
  const std::optional<int> status = Wait(seconds);
  // A child ended by a signal gives none, just as a timeout does; Wait tells the two apart.
  if (!status || !WIFEXITED(*status)) return std::nullopt;
  return WEXITSTATUS(*status);
}

std::string ChildProcess::Output() const { return ReadWhole(folder_->Path() / "stdout"); }

std::string ChildProcess::Errors() const { return ReadWhole(folder_->Path() / "stderr"); }

}  // namespace testing_support
