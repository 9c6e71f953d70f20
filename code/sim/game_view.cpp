#include "game_view.h"

ENGINE_3D* (*ENGINE_3D::factory)() = nullptr;
GAME_REPLAY* (*GAME_REPLAY::factory)() = nullptr;

int32 GAME_VIEW::text_delay_ms = 0;
int32 GAME_VIEW::text_delay_mode = 0;
double (*GAME_VIEW::win_expectancy_hook)(int, int, int, bool, bool, bool, int) = nullptr;

GAME_VIEW::GAME_VIEW() = default;

GAME_VIEW::~GAME_VIEW()
{
  reset_view_state();
  delete_timed_markers();
  delete engine_3d;
  engine_3d = nullptr;
}

double GAME_VIEW::get_win_probability(int team) const
{
  if (is_game_over()) {
    const int difference = get_score_difference(team);
    if (difference == 0)
      return 0.5;
    return difference > 0 ? 1.0 : 0.0;
  }
  const int batting = get_batting_team();
  const int outs = get_outs();
  double p = win_expectancy_hook ? win_expectancy_hook(get_inning(), batting, outs, get_runner(0) != nullptr,
                                                      get_runner(1) != nullptr, get_runner(2) != nullptr,
                                                      get_score_difference(batting))
                                 : 0.0;
  if (p < 0.0001)
    p = 0.0001;
  if (p > 0.9999)
    p = 0.9999;
  // The table answers for the batting team; with three outs already for the
  // next half-inning, whose batting team is the other one.
  if ((team != batting && outs != 3) || (team == batting && outs == 3))
    p = 1.0 - p;
  return p;
}

int GAME_VIEW::count_runners() const
{
  int n = 0;
  for (int base = 0; base < 3; ++base)
    if (get_runner(base) != nullptr)
      ++n;
  return n;
}

GAME_REPLAY* GAME_VIEW::reset_3d_engine(bool keep_closed)
{
  delete engine_3d;
  engine_3d = nullptr;
  return keep_closed ? nullptr : create_3d_engine();
}

void GAME_VIEW::reset_view_state()
{
  for (int i = 0; i < view_items.count; ++i)
    delete static_cast<VIEW_ITEM*>(view_items.get(i));
  view_items.remove_all();
  current_view_item = 0;
  for (float& value : view_floats)
    value = -1.0f;
  for (int32& value : view_ints)
    value = -1;
  for (uint8& flag : view_flags)
    flag = 0;
}

VIEW_ITEM* GAME_VIEW::current_item() const
{
  if (current_view_item <= 0)
    return nullptr;
  return static_cast<VIEW_ITEM*>(view_items.get(current_view_item));
}

void GAME_VIEW::delete_timed_markers()
{
  for (int i = 0; i < timed_markers.count; ++i)
    delete static_cast<TIMED_MARKER*>(timed_markers.get(i));
  timed_markers.remove_all();
}
