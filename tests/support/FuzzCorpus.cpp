#include "tests/support/FuzzCorpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

std::vector<FuzzCorpusFile> ReadFuzzCorpus(std::string_view program) {
  const std::filesystem::path folder = std::filesystem::path(ZINTAR_FUZZ_CORPUS_DIR) / std::string(program);
  std::vector<FuzzCorpusFile> files;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.push_back({entry.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  std::sort(files.begin(), files.end(), [](const FuzzCorpusFile& a, const FuzzCorpusFile& b) { return a.name < b.name; });
  return files;
}

}  // namespace testing_support
