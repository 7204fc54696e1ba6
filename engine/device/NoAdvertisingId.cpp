/*
 * Logs the request and leaves the callback unnamed, as it is never called.
 */
#include "engine/device/NoAdvertisingId.h"

#include "engine/base/Log.h"

namespace engine {

void NoAdvertisingId::Request(AdvertisingIdCallback) {
  Log::Info("This platform has no advertising id; the request stays unanswered.");
}

}  // namespace engine
