// PARK: stored form.
#include "park.h"

#include <algorithm>

#include "record_transfer.h"
#include "random_numbers.h"

namespace {
void transfer_fields(PARK& r, RECORD_FIELDS& f)
{
  f.i32(r.id).u8(r.deleted).text(r.name).i32(r.city_id).i32(r.park_number).u8(r.defaults_set);
}
}  // namespace

bool PARK::get_from_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, false, *this, transfer_fields);
}

bool PARK::put_to_data_device(DATA_DEVICE* device)
{
  return transfer_record(device, true, *this, transfer_fields);
}

int PARK::pick_triple_location() const
{
  int m = 330;
  for (int16 f : fence_distance)
    m = std::min<int>(m, f);
  int weights[7];
  int total = 0;
  for (int s = 0; s < 7; ++s) {
    int w = fence_distance[s] - m + 30;
    if (s <= 2)
      w -= 30;
    if (s == 1 || s == 3 || s == 5)
      w /= 4;
    weights[s] = std::max(0, w);
    total += weights[s];
  }
  int r = random_int_1_to_n(total);
  static const int by_sector[7] = {49, 48, 47, -2, 60, 69, 70};
  for (int s = 0; s < 7; ++s) {
    if (r < weights[s]) {
      if (by_sector[s] != -2)
        return by_sector[s];
      return random_int_1_to_n(fence_distance[2] + fence_distance[4]) < fence_distance[2] ? 64 : 68;
    }
    r -= weights[s];
  }
  return -1;
}
