// One hook slot of a services table, as the start-up check sees it: each
// layer lists the slots a higher layer fills, so a test can tell a slot the
// running program forgot to install from one whose code does not exist yet.
#pragma once

#include <vector>

struct SERVICE_SLOT {
  const char* name = nullptr;
  bool filled = false;
  // Why no built code fills the slot; null when start-up must fill it.
  const char* left_empty_because = nullptr;
};

using SERVICE_SLOTS = std::vector<SERVICE_SLOT>;

// A slot start-up must fill.
#define SERVICE_SLOT_REQUIRED(table, slot) SERVICE_SLOT{#table "." #slot, (table).slot != nullptr, nullptr}
// A slot no built code fills yet, with the reason.
#define SERVICE_SLOT_NOT_BUILT(table, slot, reason) \
  SERVICE_SLOT{#table "." #slot, (table).slot != nullptr, reason}
