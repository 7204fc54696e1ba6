#include "tests/support/FuzzCorpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

std::vector<FuzzCorpusFile> ReadFuzzCorpus(std::string_view program) {
  // The build names sources by absolute path, so the corpus is found beside this file in the source tree.
  std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" /
                                 "corpus" / std::string(program);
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
