// Defensive alignments: the placement of the nine fielders of a game's 3D scene for the chosen
// alignments, the set-up of fielders and runners before a play, and the
// computer manager's choice of alignments before a pitch.
//
// The alignment tables are field_locations.h's. Placement runs on the thread that plays or shows the game; a scene is never shared.
#pragma once

#include "field_locations.h"
#include "game_view.h"
#include "ruft_string.h"
#include "ruft_types.h"

class GAME;
class LEAGUE;
class PLAYER;

// The alignment types, indexes and tables are field_locations.h's.

// ---- The 3D scene as the placement sees it.

struct FIELD_POINT {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// A corner of a field zone: distance from home plate and angle in degrees.
struct FIELD_POLAR {
  float distance = 0.0f;
  float angle = 0.0f;
};

// A quadrilateral zone of the field model.
struct FIELD_ZONE_QUAD {
  FIELD_POLAR back_first;
  FIELD_POLAR back_second;
  FIELD_POLAR front_first;
  FIELD_POLAR front_second;
};

// A fielder record (position codes 1-9) or a scene actor: current and home
// positions and the moving flag; actors also have a hidden flag.
struct SCENE_FIGURE {
  FIELD_POINT position;
  FIELD_POINT home;
  uint8 moving = 0;
  uint8 hidden = 0;
  PLAYER* player = nullptr;  // dressed onto the actor; not owned
};

// Actors of the scene: fielders are actors 3-11 (position code + 2), the
// batter 12, the runners 13-15 (first, second, third).
constexpr int SCENE_ACTOR_COUNT = 16;
constexpr int SCENE_BATTER_ACTOR = 12;
constexpr int SCENE_FIRST_RUNNER_ACTOR = 13;

// Fixed spots and locations of the field model the placement uses.
constexpr int32 FIELD_SPOT_CATCHER = 4;
constexpr int32 FIELD_SPOT_FIRST_RUNNER = 13;  // 14 second, 15 third
// (the location codes FIELD_LOCATION_* are field_locations.h's)
// Scene sequence of a new play.
constexpr int SCENE_SEQUENCE_NEW_PLAY = 3;

// The 3D engine of a game as the placement needs it: the field model, the
// park's rotation and scales, the fielder records and the actors. The 3D code
// derives its engine from this class; the operations' defaults know no zone
// or spot and do nothing with actors, so a bare scene only stores positions.
class FIELD_SCENE : public ENGINE_3D {
 public:
  ~FIELD_SCENE() override = default;

  // ---- Field model.
  // The zone's corners; false when the model does not know the zone.
  virtual bool get_zone_quad(int32 zone, FIELD_ZONE_QUAD* quad) const;
  // A fixed spot's point (catcher 4, runners 13-15, ...); false otherwise.
  virtual bool fixed_spot_to_position(int32 spot, FIELD_POINT* point) const;
  // A field location's point; a, b, c are the location's own arguments.
  virtual FIELD_POINT field_location_to_position(int32 location, float a, float b, float c) const;
  // The point at that fraction of the way between two field locations.
  virtual FIELD_POINT point_between_locations(int32 from, int32 to, float fraction) const;

  // ---- Object manager and scene.
  virtual void assign_player(int actor, PLAYER* player, bool quick);
  virtual void refresh_actor(int actor);
  virtual void turn_actors_to_home();
  // Dresses the batter onto actor 12 and puts him into the left or right box.
  virtual void place_batter(PLAYER* batter, bool left_box, bool quick);
  virtual void start_sequence(int sequence);

  float park_rotation = 0.0f;   // radians
  float distance_scale = 1.0f;  // the park's
  float scene_scale = 1.0f;
  float ground_height = 0.0f;
  SCENE_FIGURE fielders[10];  // by position code; [0] unused
  SCENE_FIGURE actors[SCENE_ACTOR_COUNT];
  uint8 sequence_running = 0;
  uint8 home_team_batting = 0;
  uint8 update_needed = 0;
  float step_value = 0.0f;
};

// A spot's point in the scene; (0, 0, 0) and false when the field model does
// not know the spot's zone.
bool alignment_spot_to_position(const FIELD_SCENE* engine, const ALIGNMENT_SPOT& spot, FIELD_POINT* point);
// Places the nine fielders for the alignments (an index outside its table
// counts as 0). With holding_runner the first baseman holds the runner.
void place_fielders(bool holding_runner, FIELD_SCENE* engine, int infield, int outfield);
// Sets up the fielders, the batter and the runners before a play; nothing
// without a 3D scene. GAME::init_fielder_positions runs it unless its hook
// is set.
void init_fielder_positions_of(GAME* game);

// ---- What the alignment choice reads of the batter, the runners, the
// manager and the league. Each has a default from the stored records that the
// in-game player code may replace through its hook.

struct ALIGNMENT_BATTER {
  bool pitcher_batting = false;  // his game position is 1
  int power = 0;
  int game_speed = 100;
  int groundball_type = 0;  // 0 normal, 1 spray, 2 pull, 3 extreme pull
  int flyball_type = 0;
  int sacrifice_bunting = 0;
  int bunt_for_hit = 0;
  int32 random_number_1 = 0;
  int32 random_number_2 = 0;
  int batter_type = 0;  // 0 normal, 1 groundball, 2 flyball, 3 line drive
};
ALIGNMENT_BATTER get_alignment_batter(const GAME* game, PLAYER* batter);
extern ALIGNMENT_BATTER (*alignment_batter_hook)(const GAME* game, PLAYER* batter);

// The fixed random number of the fielding team's manager (the team's own when
// it has no manager).
int32 get_alignment_manager_number(const GAME* game, int team);
extern int32 (*alignment_manager_number_hook)(const GAME* game, int team);

// The league's average power rating (100 when 0) and its spread (15 when 0).
void get_league_power_line(const LEAGUE* league, double* average, double* spread);
extern void (*league_power_line_hook)(const LEAGUE* league, double* average, double* spread);

// The runner's two in-game speed values the hold decision compares.
void get_runner_speed_values(const GAME* game, PLAYER* runner, int values[2]);
extern void (*runner_speed_values_hook)(const GAME* game, PLAYER* runner, int values[2]);
