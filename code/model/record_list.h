// Owned records kept in a PTRARRAY: the one typed way to delete them all.
#pragma once

#include "ptrarray.h"

// Deletes every item as a T and leaves the list empty (storage kept).
template <typename T>
void delete_records(PTRARRAY& list)
{
  for (int i = 0; i < list.count; ++i)
    delete static_cast<T*>(list.get(i));
  list.remove_all();
}
