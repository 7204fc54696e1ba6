/*
 * Makes a uniquely named folder and deletes its whole tree on destruction, ignoring removal errors
 * so that they do not throw.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintar-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace testing_support
