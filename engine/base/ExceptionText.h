#pragma once

#include <exception>
#include <string>

namespace engine {

/// The message of a caught exception, for log lines; "unknown exception" when it carries none.
std::string ExceptionText(std::exception_ptr error);

}  // namespace engine
