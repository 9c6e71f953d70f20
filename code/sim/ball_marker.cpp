// The batted ball's marker on the park drawing of the game page: a line from
// home plate to a point picked at random in a small box around the ball's
// location, so repeated balls to one location do not pile up on one pixel; a
// home run is drawn beyond the fence, farther out the longer it flew.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "batted_ball.h"
#include "field_locations.h"
#include "game.h"
#include "pa_result.h"
#include "park.h"
#include "random_numbers.h"

namespace {

constexpr int32 DIAGRAM_PLATE = 78;
constexpr int32 DIAGRAM_FENCE_FIRST = 79;  // 79..85: sectors 0..6
constexpr int32 BEHIND_PLATE = 86;
constexpr int MARKER_ORIGIN_SHIFT = 6;
constexpr int MISSING_NEIGHBOUR_EXTENT = 30;
constexpr double PI = 3.14159265358979323846;
constexpr double FEET_PER_METRE = 3.28084;

struct POINT {
  int x = 0;
  int y = 0;
};

// The built-in drawing: the default field model seen from above, home plate
// near the bottom edge, center field at the top.
POINT builtin_point(const PARK* park, int diagram, int32 code)
{
  const int height = diagram_height(diagram);
  const double scale = (height - 60) / 130.0;  // units per metre
  const int plate_x = 240;
  const int plate_y = height - 40;
  double x = 0.0;
  double z = 0.0;
  if (code == DIAGRAM_PLATE) {
    return POINT{plate_x, plate_y};
  } else if (code == BEHIND_PLATE) {
    z = -4.0;
  } else if (code >= DIAGRAM_FENCE_FIRST && code <= DIAGRAM_FENCE_FIRST + 6) {
    const int s = code - DIAGRAM_FENCE_FIRST;
    const double feet = park ? park->fence_distance[s] : (s == 0 || s == 6 ? 330 : 390);
    const double phi = (s * 15.0 - 45.0) * PI / 180.0;
    x = feet / FEET_PER_METRE * std::sin(phi);
    z = feet / FEET_PER_METRE * std::cos(phi);
  } else {
    const FIELD_MODEL_POINT p = default_location_point(nullptr, code, 0.5, 0.5, 0.0);
    x = p.x;
    z = p.z;
  }
  return POINT{plate_x + static_cast<int>(std::lround(x * scale)), plate_y - static_cast<int>(std::lround(z * scale))};
}

// The built-in points of the field codes 0..77 depend only on the drawing's
// height (the tall diagram 2 or the others): worked out once, since a box
// looks at every code's point (a few hundred field-model points per ball).
constexpr int32 FIELD_CODES = 78;
POINT builtin_field_point(int diagram, int32 code)
{
  struct TABLE {
    POINT points[2][FIELD_CODES];
  };
  static const TABLE table = [] {
    TABLE t;
    for (int c = 0; c < FIELD_CODES; ++c) {
      t.points[0][c] = builtin_point(nullptr, 0, c);
      t.points[1][c] = builtin_point(nullptr, 2, c);
    }
    return t;
  }();
  return table.points[diagram == 2 ? 1 : 0][code];
}

POINT point_of(const PARK* park, int diagram, int32 code)
{
  int x = 0;
  int y = 0;
  diagram_point(park, diagram, code, &x, &y);
  return POINT{x, y};
}

// The point halfway from a toward b (integer halves).
int half_toward(int a, int b) { return a + (b - a) / 2; }

struct BOX {
  int x_lo = 0;
  int x_hi = 0;
  int y_lo = 0;
  int y_hi = 0;
};

// Nearest other location point in one direction (0 left, 1 right, 2 up, 3
// down) among the field codes; false when there is none.
bool neighbour(const PARK* park, int diagram, int32 code, const POINT& at, int direction, POINT* out)
{
  long best = -1;
  for (int32 c = 0; c <= 77; ++c) {
    if (c == code)
      continue;
    const POINT p = point_of(park, diagram, c);
    const int dx = p.x - at.x;
    const int dy = p.y - at.y;
    if (dx == 0 && dy == 0)
      continue;
    bool fits = false;
    switch (direction) {
      case 0:
        fits = dx < 0 && std::abs(dy) <= -dx;
        break;
      case 1:
        fits = dx > 0 && std::abs(dy) <= dx;
        break;
      case 2:
        fits = dy < 0 && std::abs(dx) <= -dy;
        break;
      default:
        fits = dy > 0 && std::abs(dx) <= dy;
        break;
    }
    if (!fits)
      continue;
    const long d = static_cast<long>(dx) * dx + static_cast<long>(dy) * dy;
    if (best < 0 || d < best) {
      best = d;
      *out = p;
    }
  }
  return best >= 0;
}

// The box of a location code 0..77 or 86 on the diagram.
BOX compute_location_box(const PARK* park, int diagram, int32 code)
{
  const POINT c = point_of(park, diagram, code);
  auto mid = [&](int32 other) {
    const POINT o = point_of(park, diagram, other);
    return POINT{half_toward(c.x, o.x), half_toward(c.y, o.y)};
  };
  BOX b;
  switch (code) {
    case 0:
      b = {mid(2).x, mid(20).x, mid(15).y, mid(1).y};
      return b;
    case 1:
      b = {mid(3).x, mid(20).x, mid(0).y, mid(4).y};
      return b;
    case 5:
      b = {mid(11).x, c.x, c.y, c.y + 50};
      return b;
    case 6: {
      const POINT o = point_of(park, diagram, 36);
      b = {c.x + (o.x - c.x) / 3, mid(3).x, mid(3).y, c.y};
      return b;
    }
    case BEHIND_PLATE:
      b = {mid(9).x, mid(11).x, c.y, half_toward(c.y, diagram_height(diagram))};
      return b;
    default:
      break;
  }
  POINT p;
  b.x_lo = neighbour(park, diagram, code, c, 0, &p) ? half_toward(c.x, p.x) : c.x - MISSING_NEIGHBOUR_EXTENT / 2;
  b.x_hi = neighbour(park, diagram, code, c, 1, &p) ? half_toward(c.x, p.x) : c.x + MISSING_NEIGHBOUR_EXTENT / 2;
  b.y_lo = neighbour(park, diagram, code, c, 2, &p) ? half_toward(c.y, p.y) : c.y;
  b.y_hi = neighbour(park, diagram, code, c, 3, &p) ? half_toward(c.y, p.y) : c.y + MISSING_NEIGHBOUR_EXTENT;
  return b;
}

// As compute_location_box; on the built-in drawing (no coordinates of the
// park's own) the boxes depend only on the drawing's height and are worked
// out once.
BOX location_box(const PARK* park, int diagram, int32 code)
{
  const bool builtin = !park || diagram < 0 || diagram >= park->diagram_count || diagram >= PARK::DIAGRAM_COUNT;
  if (!builtin || code < 0 || (code >= FIELD_CODES && code != BEHIND_PLATE))
    return compute_location_box(park, diagram, code);
  struct TABLE {
    BOX boxes[2][FIELD_CODES + 1];  // the last: behind the plate
  };
  static const TABLE table = [] {
    TABLE t;
    for (int c = 0; c <= FIELD_CODES; ++c) {
      const int32 code_of = c < FIELD_CODES ? c : BEHIND_PLATE;
      t.boxes[0][c] = compute_location_box(nullptr, 0, code_of);
      t.boxes[1][c] = compute_location_box(nullptr, 2, code_of);
    }
    return t;
  }();
  return table.boxes[diagram == 2 ? 1 : 0][code < FIELD_CODES ? code : FIELD_CODES];
}

// The box beyond the fence of sector s.
BOX home_run_box(const PARK* park, int diagram, int s)
{
  auto pt = [&](int32 code) { return point_of(park, diagram, code); };
  auto mid = [&](int32 a, int32 b) {
    const POINT pa = pt(a);
    const POINT pb = pt(b);
    return POINT{half_toward(pa.x, pb.x), half_toward(pa.y, pb.y)};
  };
  BOX b;
  switch (s) {
    case 0:
      b = {pt(79).x, mid(79, 80).x, pt(80).y, pt(80).y};
      break;
    case 1:
      b = {mid(80, 79).x, mid(80, 81).x, pt(81).y, pt(80).y};
      break;
    case 2:
      b = {mid(81, 80).x, mid(81, 82).x, pt(82).y, pt(81).y};
      break;
    case 3:
      b = {mid(82, 81).x, mid(82, 83).x, pt(82).y, pt(82).y};
      break;
    case 4:
      b = {mid(83, 82).x, mid(83, 84).x, pt(82).y, pt(83).y};
      break;
    case 5:
      b = {mid(84, 83).x, mid(84, 85).x, pt(83).y, pt(84).y};
      break;
    default:
      b = {mid(85, 84).x, pt(85).x, pt(84).y, pt(84).y};
      break;
  }
  return b;
}

int draw_in(int lo, int hi) { return lo + random_int_1_to_n(hi - lo); }

int16 to_int16(int v) { return static_cast<int16>(std::clamp(v, -32768, 32767)); }

}  // namespace

int diagram_height(int diagram) { return diagram == 2 ? 580 : 480; }

void diagram_point(const PARK* park, int diagram, int32 code, int* x, int* y)
{
  int px = 0;
  int py = 0;
  if (code >= 0 && code < PARK::DIAGRAM_POINTS) {
    if (park && diagram >= 0 && diagram < park->diagram_count && diagram < PARK::DIAGRAM_COUNT) {
      px = park->diagrams[diagram][code].x;
      py = park->diagrams[diagram][code].y;
    } else {
      const POINT p = code < FIELD_CODES ? builtin_field_point(diagram, code) : builtin_point(park, diagram, code);
      px = p.x;
      py = p.y;
    }
  }
  if (x)
    *x = px;
  if (y)
    *y = py;
}

void place_ball_marker(GAME* game, bool explicit_location, int32 location)
{
  if (!game)
    return;
  if (game->quick_sim && !game->save_replay && !game->generate_highlights)
    return;
  const PARK* park = game->park;
  const int diagram = std::clamp<int>(game->field_view, 0, PARK::DIAGRAM_COUNT - 1);
  const POINT plate = point_of(park, diagram, DIAGRAM_PLATE);
  game->diagram_plate_point[0] = game->diagram_marker_origin[0] = to_int16(plate.x);
  game->diagram_plate_point[1] = game->diagram_marker_origin[1] = to_int16(plate.y);

  BOX box;
  // A foul ball (a pitch with a home-run result fouled off) is drawn where
  // it went, not beyond the fence.
  if (game->pa_result == PA_HOME_RUN && !explicit_location && !game->foul_ball_hit) {
    const int s = std::clamp<int>(game->ball_sector, 0, 6);
    box = home_run_box(park, diagram, s);
    const int q = diagram == 2 ? 2 : 4;
    const int fence = park ? park->fence_distance[s] : 0;
    const int d = (game->hit_distance - fence) / q + 2;
    // Each end of the box moves along its own line from the plate.
    auto push = [&](int x, int y) {
      const int denominator = d - y + plate.y;
      return denominator != 0 ? x + round_half_away(static_cast<double>(plate.x - x) * d / denominator) : x;
    };
    box.x_lo = push(box.x_lo, box.y_lo);
    box.x_hi = push(box.x_hi, box.y_hi);
    box.y_lo -= d;
    box.y_hi -= d;
  } else {
    const int32 c = explicit_location ? location : game->ball_location;
    if ((explicit_location && location > 90) || c > 90 || c < 0)
      return;
    if ((c >= 78 && c <= 85) || (c >= 87 && c <= 90)) {
      game->diagram_ball_point[0] = 0;
      game->diagram_ball_point[1] = 0;
      game->diagram_marker_origin[0] = to_int16(plate.x - MARKER_ORIGIN_SHIFT);
      game->diagram_marker_origin[1] = to_int16(plate.y - MARKER_ORIGIN_SHIFT);
      return;
    }
    box = location_box(park, diagram, c);
  }
  game->diagram_ball_point[0] = to_int16(draw_in(box.x_lo, box.x_hi));
  game->diagram_ball_point[1] = to_int16(draw_in(box.y_lo, box.y_hi));
  game->diagram_marker_origin[0] = to_int16(plate.x - MARKER_ORIGIN_SHIFT);
  game->diagram_marker_origin[1] = to_int16(plate.y - MARKER_ORIGIN_SHIFT);
}
