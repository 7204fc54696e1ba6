/*
 * Turns a stored exception into text by rethrowing it and catching by type here.
 */
#include "engine/base/ExceptionText.h"

namespace engine {

std::string ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace engine
