#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench_support {

/// A fresh folder under the system's temporary one, removed with all it holds when this goes. Declare it before
/// whatever writes into it, so that is gone first.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zintar-bench-XXXXXX").string();
    // Never fall back to the temporary folder itself: it would be removed whole.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no fresh folder for the benchmark");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench_support
