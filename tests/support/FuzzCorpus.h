#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

/// One input of a fuzz program's corpus.
struct FuzzCorpusFile {
  std::string name;   ///< the file name, for failure messages
  std::string bytes;  ///< the whole file, as read
};

/// Every file of fuzz/corpus/<program>/ in the source tree, sorted by name; empty when the folder is missing.
std::vector<FuzzCorpusFile> ReadFuzzCorpus(std::string_view program);

}  // namespace testing_support
