#include "mytools_services.h"

SERVICE_SLOTS mytools_service_slots()
{
  return {
      SERVICE_SLOT_REQUIRED(utility_services, open_progress_window),
      SERVICE_SLOT_REQUIRED(utility_services, progress_window_open),
      SERVICE_SLOT_REQUIRED(utility_services, set_progress_text),
      SERVICE_SLOT_REQUIRED(utility_services, progress_cancel_requested),
      SERVICE_SLOT_REQUIRED(utility_services, refresh_screen_throttled),
      SERVICE_SLOT_REQUIRED(utility_services, message_box),
      SERVICE_SLOT_REQUIRED(utility_services, error_box),
      SERVICE_SLOT_NOT_BUILT(utility_services, silent_error,
                             "no silent error box exists; the trace line is the behaviour"),
      SERVICE_SLOT_NOT_BUILT(utility_services, currency_symbol,
                             "the world's currency table (symbol per currency id) is not built"),
      SERVICE_SLOT_NOT_BUILT(utility_services, world_time_zone, "the world keeps no time zone of its own yet"),
  };
}
