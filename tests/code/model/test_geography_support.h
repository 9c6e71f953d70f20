// The weather tests' names for the shared record helpers.
#pragma once

#include "support/record_io_support.h"

namespace geo_test {
using ::BYTES;
using ::MEMORY_DEVICE;
}  // namespace geo_test
