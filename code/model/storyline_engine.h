// STORYLINE_ENGINE: the engine of ongoing storylines of one game. The mail
// and storylines code grows this class.
#pragma once

#include "data_device.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DATABASE;

// One storyline of the engine. The storylines code grows this class.
class STORYLINE : public DATA_DEVICE_CLIENT {
 public:
  ~STORYLINE() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  int32 id = 0;
  RUFT_STRING name;
  uint8 excluded = 0;                 // left out of storylines.dat
  uint32 times_used = 0xFFFFFFFFu;    // the largest value: not counted
};

constexpr int STORYLINE_EVENT_COUNT = 120;

class STORYLINE_ENGINE {
 public:
  explicit STORYLINE_ENGINE(DATABASE* owner_database) : owner(owner_database) {}
  virtual ~STORYLINE_ENGINE() { clear_storylines(); }
  STORYLINE_ENGINE(const STORYLINE_ENGINE&) = delete;
  STORYLINE_ENGINE& operator=(const STORYLINE_ENGINE&) = delete;
  // Forgets every storyline and ongoing story.
  void reset() { clear_storylines(); }
  // Destroys every storyline of the list.
  void clear_storylines();
  DATABASE* owner;
  PTRARRAY storylines;  // STORYLINE*, owned
  int32 event_frequency[STORYLINE_EVENT_COUNT] = {};
};
