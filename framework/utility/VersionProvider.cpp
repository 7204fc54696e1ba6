/*
 * Holds the one instance in a function-local static.
 */
#include "framework/utility/VersionProvider.h"

VersionProvider& VersionProvider::Instance() {
  static VersionProvider instance;
  return instance;
}
