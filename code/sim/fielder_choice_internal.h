// Helpers shared by the fielder choice, the infield plays and the range
// checks (not part of the engine's interface).
#pragma once

namespace fielder_choice_detail {

// An engine modifier in percent (100 without the setting service).
int engine_percent(const char* key);
bool card_mode_on();
bool developer_tools_on();
// A developer tally, only while the developer tools are on.
void tally(const char* name, int a, int b, int c);
// A home run (one in home_run_odds, only with speed >= fast_from), else a
// triple when U(1..1500) is below the speed, else a double.
int extra_base_result(int speed, int fast_from, int home_run_odds);
// Below 0 -> 0, above 4 -> 5.
int clamp_band(int band);

}  // namespace fielder_choice_detail
