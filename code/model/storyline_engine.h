// STORYLINE_ENGINE: the engine of ongoing storylines of one game. The mail
// and storylines code grows this class.
#pragma once

#include "ptrarray.h"

class DATABASE;

class STORYLINE_ENGINE {
 public:
  explicit STORYLINE_ENGINE(DATABASE* owner_database) : owner(owner_database) {}
  virtual ~STORYLINE_ENGINE() = default;
  STORYLINE_ENGINE(const STORYLINE_ENGINE&) = delete;
  STORYLINE_ENGINE& operator=(const STORYLINE_ENGINE&) = delete;
  // Forgets every storyline and ongoing story (none are held yet).
  void reset() {}
  DATABASE* owner;
};
