// In-game injuries: the chance values, lengths and frequency factors, the
// gates that stop a check before any draw, the injury record with its
// texts, re-injuries, the doctor, career-ending and day-to-day injuries,
// delayed diagnoses with their stop request, the scare of a watched game,
// the type pick's caps and the game step clearing the injured player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "database.h"
#include "game_pbp.h"
#include "game_steps.h"
#include "ingame_injuries.h"
#include "ingame_manager.h"
#include "lineup_changes.h"
#include "injury.h"
#include "league.h"
#include "pitching_stats.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "test_substitutions_support.h"
#include "world.h"

namespace {

// What the services were asked.
struct CALLS {
  std::vector<int> pick_days;
  std::vector<int> pick_categories;
  std::vector<bool> pick_career;
  std::vector<PLAYER*> pick_players;
  std::vector<std::string> history;
  std::vector<int> history_categories;
  std::vector<std::string> logs;
  int mails = 0;
  int news = 0;
  std::vector<bool> setbacks;
  std::vector<std::string> stops;
  std::vector<int> stop_kinds;
  std::vector<int> stop_values;
};
CALLS calls;
INJURY_TYPE* picked = nullptr;  // what the type pick answers
DOCTOR_PREVENTION doctor;
bool has_doctor = false;
int running_effect = 0;
int tier = 4;
bool stop_wanted = false;
bool plain_stops = false;
bool quiet = false;

INJURY_TYPE* pick(GAME*, int category, int days, bool career, PLAYER* player)
{
  calls.pick_days.push_back(days);
  calls.pick_categories.push_back(category);
  calls.pick_career.push_back(career);
  calls.pick_players.push_back(player);
  return picked;
}
bool team_doctor(GAME*, PLAYER*, DOCTOR_PREVENTION* d)
{
  *d = doctor;
  return has_doctor;
}
int effect(const PLAYER*, int kind) { return kind == 1 ? running_effect : 0; }
int overall_tier(const PLAYER*) { return tier; }
void history(PLAYER*, int category, const char* text)
{
  calls.history.push_back(text);
  calls.history_categories.push_back(category);
}
void log_injury(TEAM*, const char* text) { calls.logs.push_back(text); }
void mail(PLAYER*, TEAM*, PLAYER_INJURY*) { ++calls.mails; }
void news(PLAYER*, TEAM*, TEAM*, GAME*, RUFT_STRING*, PLAYER_INJURY*) { ++calls.news; }
void setback(PLAYER*, bool severe) { calls.setbacks.push_back(severe); }
bool stop_for(const GAME*, const PLAYER*, bool) { return stop_wanted; }
void stop(int, const char* text, int kind, int value)
{
  calls.stops.push_back(text);
  calls.stop_kinds.push_back(kind);
  calls.stop_values.push_back(value);
}
bool plain() { return plain_stops; }
bool do_not_disturb(const GAME*) { return quiet; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

uint32 next_after_seed(uint32 seed)
{
  get_thread_rng()->seed(seed);
  return get_thread_rng()->next();
}

}  // namespace

// ---- The chance values

TEST(InjuryChance, ValuesOfEveryKind)
{
  struct CASE {
    const char* what;
    int kind;
    INJURY_CHANCE_INPUT in;
    int expected;
  };
  auto with = [](auto f) {
    INJURY_CHANCE_INPUT in;
    in.prone_overall = in.prone_leg = in.prone_back = in.prone_arm = 100;
    in.age = 28;
    in.pitch_capacity = 100;
    f(in);
    return in;
  };
  const CASE cases[] = {
      {"pitching, plain", 0, with([](auto&) {}), 345},
      {"pitching: extreme arm, spring, starter, over his capacity, hurt, 36, seven pitchers", 0, with([](auto& in) {
         in.prone_arm = 160;
         in.spring_training = true;
         in.starter = true;
         in.pitch_count = 130;
         in.pitcher_stamina_level = 1;
         in.current_injuries = 1;
         in.age = 36;
         in.available_pitchers = 7;
       }),
       1523},
      {"pitching: not prone, 18, four pitchers", 0, with([](auto& in) {
         in.prone_overall = in.prone_back = in.prone_arm = 5;
         in.age = 18;
         in.available_pitchers = 4;
       }),
       11},
      {"pitching: clamped up to 1", 0, with([](auto& in) { in.prone_overall = in.prone_back = in.prone_arm = 1; }), 2},
      {"pitching: the excess must pass the stamina threshold", 0, with([](auto& in) { in.pitch_count = 115; }), 345},
      {"throwing infielder, hurt arm, 24", 7, with([](auto& in) {
         in.throwing_injury_effect = 1;
         in.age = 24;
         in.game_position = 6;
       }),
       57},
      {"throwing outfielder, 40", 7, with([](auto& in) {
         in.age = 40;
         in.game_position = 8;
       }),
       345},
      {"running: extreme leg, hurt, tired, 39 (capped)", 1, with([](auto& in) {
         in.prone_overall = 50;
         in.prone_leg = 250;
         in.running_injury_effect = 3;
         in.tired = true;
         in.age = 39;
       }),
       11500},
      {"stealing: the speed divides", 2, with([](auto& in) { in.age = 25; }), 8},
      {"running: hardly prone at all", 1, with([](auto& in) { in.prone_overall = 1; }), 11},
      {"defensive play: running injury, tired, 35", 4, with([](auto& in) {
         in.running_injury_effect = 1;
         in.tired = true;
         in.age = 35;
       }),
       1667},
      {"base collision ignores the running injury", 5, with([](auto& in) { in.running_injury_effect = 1; }), 172},
      {"plate collision is 1000 before step B", 6, with([](auto& in) { in.prone_overall = 5; }), 287},
      {"hit by pitch in spring, not prone", 8, with([](auto& in) {
         in.spring_training = true;
         in.prone_overall = 5;
       }),
       48},
      {"hit by pitch, hardly prone", 8, with([](auto& in) { in.prone_overall = 1; }), 13},
      {"kind 3 never", 3, with([](auto&) {}), 0},
      {"kind 9 never", 9, with([](auto&) {}), 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(injury_chance_value(c.kind, c.in), c.expected) << c.what;
  EXPECT_EQ(injury_prone_excess(150), 0);
  EXPECT_EQ(injury_prone_excess(151), 20);
}

TEST(InjuryChance, ScalesCategoriesAndTexts)
{
  const int scales[9] = {105000, 10000, 10000, 0, 12000, 12000, 12000, 15000, 4000};
  const int categories[9] = {1, 2, 2, 0, 3, 3, 3, 1, 4};
  for (int kind = 0; kind < 9; ++kind) {
    EXPECT_EQ(injury_chance_scale(kind), scales[kind]) << kind;
    EXPECT_EQ(injury_category_of_kind(kind), categories[kind]) << kind;
    EXPECT_EQ(injury_sentence(kind) == nullptr, kind == 3) << kind;
  }
  EXPECT_STREQ(injury_activity_phrase(6), "colliding with a player at home plate");
  EXPECT_STREQ(injury_sentence(8), "%position %playername was injured being hit by a pitch. ");
  EXPECT_EQ(injury_activity_phrase(-1), nullptr);
}

// ---- Lengths and factors

TEST(InjuryLength, BandsAndCareerCandidatesByKind)
{
  struct CASE {
    int kind, year, age, max_length;
    bool candidates;
  };
  const CASE cases[] = {
      {0, 2020, 30, 420, false}, {0, 1960, 30, 420, true},  {7, 1960, 40, 420, false}, {1, 2020, 40, 300, false},
      {2, 2020, 40, 300, false}, {5, 2020, 34, 300, false}, {4, 2020, 35, 300, true},   {6, 2020, 36, 300, true},
      {8, 2020, 40, 180, false},
  };
  get_thread_rng()->seed(11);
  for (const CASE& c : cases) {
    int most = 0, least = 1000, candidates = 0;
    for (int i = 0; i < 20000; ++i) {
      bool candidate = false;
      const int length = draw_injury_length(c.kind, c.year, c.age, &candidate);
      if (candidate) {
        ++candidates;
        EXPECT_EQ(length, 1);
        continue;
      }
      most = std::max(most, length);
      least = std::min(least, length);
    }
    EXPECT_EQ(least, 1) << c.kind;
    EXPECT_LE(most, c.max_length) << c.kind;
    EXPECT_GT(most, 120) << c.kind;
    EXPECT_EQ(candidates > 0, c.candidates) << c.kind << " " << c.year << " " << c.age;
  }
  bool candidate = true;
  EXPECT_EQ(draw_injury_length(3, 2020, 30, &candidate), 0);
  EXPECT_FALSE(candidate);
}

TEST(InjuryFrequency, LevelsAndTheBlendBetweenThem)
{
  const double levels[] = {0.0, 0.0, 0.02f, 0.1f, 0.5, 0.85f, 1.0, 1.3f, 1.3f};
  for (int level = -5; level <= 3; ++level)
    EXPECT_DOUBLE_EQ(injury_frequency_level_factor(level), levels[level + 5]) << level;
  struct CASE {
    int short_level, long_level, days;
    double expected;
  };
  const float t = 1.0f / 31.0f;
  const CASE cases[] = {
      {0, 0, 14, 0.85f},  {1, -4, 14, 1.0},       {1, -4, 45, 0.0},
      {-3, 2, 45, 1.3f},  {-1, -1, 30, 0.5},      {-2, 1, 15, static_cast<double>(t * 1.0f + (1.0f - t) * 0.1f)},
      {1, -4, 44, static_cast<double>((30.0f / 31.0f) * 0.0f + (1.0f - 30.0f / 31.0f) * 1.0f)},
  };
  for (const CASE& c : cases)
    EXPECT_DOUBLE_EQ(injury_frequency_factor(c.short_level, c.long_level, c.days), c.expected)
        << c.short_level << " " << c.long_level << " " << c.days;
}

// A length is halved on a draw of 1 in the factor's per cent: one in two at
// the lowest level, not every time.
TEST(InjuryFrequency, HalvingDrawRangeIsTheFactorInPerCent)
{
  const struct {
    int level, range;
  } cases[] = {{-3, 2}, {-2, 10}, {-1, 50}, {0, 85}};
  for (const auto& c : cases)
    EXPECT_EQ(injury_halving_range(injury_frequency_level_factor(c.level)), c.range) << c.level;
  EXPECT_EQ(injury_halving_range(injury_frequency_factor(-3, -3, 30)), 2);
}

TEST(InjuryRules, DayToDayDoctorSetbackNewsAndDiagnosis)
{
  struct DTD {
    int effect, length;
    bool stays;
  };
  for (const DTD& c : {DTD{0, 1, false}, DTD{1, 400, true}, DTD{2, 30, true}, DTD{2, 31, false}, DTD{3, 14, true},
                       DTD{3, 15, false}, DTD{5, 14, true}})
    EXPECT_EQ(stays_day_to_day(c.effect, c.length), c.stays) << c.effect << " " << c.length;

  DOCTOR_PREVENTION d{11, 22, 33, 44};
  const int by_region[12] = {44, 11, 11, 11, 11, 22, 22, 33, 33, 33, 33, 44};
  for (int region = 0; region <= 11; ++region)
    EXPECT_EQ(doctor_rating_for_region(d, region), by_region[region]) << region;

  struct WEIGHT {
    int kind, length, age;
    double factor;
    int expected;
  };
  for (const WEIGHT& c : {WEIGHT{0, 28, 25, 1.0, 206}, WEIGHT{0, 28, 30, 1.0, 412}, WEIGHT{0, 300, 35, 1.0, 700},
                          WEIGHT{1, 28, 25, 1.0, 244}, WEIGHT{1, 29, 25, 0.5, 534}, WEIGHT{1, 40, 25, 0.0, 320},
                          WEIGHT{4, 10, 25, 1.0, 10}})
    EXPECT_EQ(injury_setback_weight(c.kind, c.length, c.age, c.factor), c.expected) << c.kind << " " << c.length;

  struct NEWS {
    bool career;
    int left, tier, position;
    bool dtd;
    int before;
    bool news;
  };
  const NEWS news_cases[] = {
      {true, 600, 1, 2, false, 0, true},    {false, 120, 1, 2, false, 0, true},  {false, 119, 5, 2, false, 0, false},
      {false, 21, 6, 2, false, 0, true},    {false, 7, 7, 11, false, 0, true},   {false, 7, 7, 12, false, 0, false},
      {false, 200, 3, 2, false, 200, false}, {false, 200, 4, 2, true, 0, false}, {false, 200, 5, 2, true, 0, true},
  };
  for (const NEWS& c : news_cases)
    EXPECT_EQ(injury_makes_news(c.career, c.left, c.tier, c.position, c.dtd, c.before), c.news)
        << c.left << " tier " << c.tier << " position " << c.position;

  get_thread_rng()->seed(5);
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(draw_pending_diagnosis(0, 91));
    EXPECT_FALSE(draw_pending_diagnosis(0, 14));
  }
}

// ---- The type pick

TEST(InjuryTypePick, FrequencyCapsHistoryAndCurrentInjuries)
{
  DATABASE db("Injury Pick");
  db.world = new WORLD;
  auto add_type = [&](int min_days, int max_days, bool career, int recurrence) {
    auto* type = new INJURY_TYPE;
    type->id = db.injuries.count + 1;
    type->areas[0] = 1;
    type->frequency = 10;
    type->min_age = min_days;
    type->max_age = max_days;
    type->any_age = career ? 1 : 0;
    type->recurrence = static_cast<uint8>(recurrence);
    type->kind = 3;
    db.injuries.add(type);
    return type;
  };
  INJURY_TYPE* up_to_45 = add_type(20, 45, false, 0);
  INJURY_TYPE* ten_to_20 = add_type(10, 19, false, 0);
  INJURY_TYPE* ending = add_type(500, 600, true, 0);
  WORLD& w = *db.world;

  EXPECT_EQ(get_random_injury(&db, 1, 100, false, nullptr), nullptr);
  w.injury_frequency_long = -4;
  EXPECT_EQ(get_random_injury(&db, 1, 100, false, nullptr), up_to_45) << "capped at 45";
  EXPECT_EQ(get_random_injury(&db, 1, 5, false, nullptr), nullptr);
  w.injury_frequency_short = -4;
  EXPECT_EQ(get_random_injury(&db, 1, 5, false, nullptr), ten_to_20) << "raised to 10";
  w.injury_frequency_short = 0;
  w.injury_frequency_long = -2;
  EXPECT_EQ(get_random_injury(&db, 1, 1, true, nullptr), ending);
  w.injury_frequency_long = -3;
  EXPECT_EQ(get_random_injury(&db, 1, 1, true, nullptr), nullptr) << "no career ends below -2";
  EXPECT_EQ(get_random_injury(nullptr, 1, 30, false, nullptr), nullptr);
  EXPECT_EQ(get_random_injury(&db, 2, 30, false, nullptr), nullptr) << "other category";

  // His past injury comes back half of the time; a current one never.
  w.injury_frequency_long = 0;
  w.injury_frequency_short = 0;
  INJURY_TYPE* recurring = add_type(20, 45, false, 2);
  PLAYER player;
  auto* past = new PLAYER_INJURY;
  past->injury_id = recurring->id;
  player.injury_history.add(past);
  auto* now = new PLAYER_INJURY;
  now->injury_id = up_to_45->id;
  player.injuries.add(now);
  get_thread_rng()->seed(3);
  int recurred = 0;
  for (int i = 0; i < 400; ++i) {
    INJURY_TYPE* type = get_random_injury(&db, 1, 30, false, &player);
    EXPECT_NE(type, up_to_45);
    recurred += type == recurring;
  }
  EXPECT_EQ(recurred, 400) << "the only candidate besides the current one";
  now->injury_id = ten_to_20->id;
  recurred = 0;
  for (int i = 0; i < 400; ++i)
    recurred += get_random_injury(&db, 1, 30, false, &player) == recurring;
  EXPECT_GT(recurred, 250);  // 1/2 from the history + 1/4 from the draw among two
  EXPECT_LT(recurred, 350);
  current_database = nullptr;
}

// ---- The check in a game

class InjuryCheckTest : public SubstitutionFixture {
 protected:
  void SetUp() override
  {
    SubstitutionFixture::SetUp();
    calls = CALLS();
    has_doctor = false;
    doctor = DOCTOR_PREVENTION();
    running_effect = 3;
    tier = 4;
    stop_wanted = plain_stops = quiet = false;
    using S = INJURY_SERVICES;
    S::random_injury = pick;
    S::team_doctor = team_doctor;
    S::injury_effect = effect;
    S::overall_tier = overall_tier;
    S::add_history_entry = history;
    S::log_injury = log_injury;
    S::send_injury_mail = mail;
    S::send_injury_news = news;
    S::injury_setback = setback;
    S::stop_for_injury = stop_for;
    S::request_simulation_stop = stop;
    S::plain_stop_messages = plain;
    S::do_not_disturb = do_not_disturb;

    start_game(false);
    WORLD& w = *db.world;
    w.injuries = 1;
    w.injury_frequency_short = 1;
    w.injury_frequency_long = 1;
    w.delayed_injuries = 0;
    w.use_coaches = 1;
    w.current_date = CALENDAR_DATE(10, 6, 2026);
    scheduled.game_type = GT_REGULAR;
    game->quick_sim = 0;
    game->view_3d = 0;

    injury_type_body_part_hook = [](const INJURY_TYPE* type) { return static_cast<int>(type->kind); };
    leg = new INJURY_TYPE;
    leg->id = 1;
    leg->name.set("Hamstring Strain");
    leg->kind = BODY_LEG;
    for (uint8& area : leg->areas)
      area = 1;
    leg->min_age = 1;
    leg->max_age = 1000;
    leg->frequency = 10;
    db.injuries.add(leg);
    picked = leg;

    runner = at(0, 0);
    make_sure(runner);
  }
  void TearDown() override
  {
    using S = INJURY_SERVICES;
    S::random_injury = nullptr;
    S::team_doctor = nullptr;
    S::injury_effect = nullptr;
    S::overall_tier = nullptr;
    S::add_history_entry = nullptr;
    S::log_injury = nullptr;
    S::send_injury_mail = nullptr;
    S::send_injury_news = nullptr;
    S::injury_setback = nullptr;
    S::stop_for_injury = nullptr;
    S::request_simulation_stop = nullptr;
    S::plain_stop_messages = nullptr;
    S::do_not_disturb = nullptr;
    PLAY_HOOKS::check_in_game_injury = nullptr;
    injury_type_body_part_hook = nullptr;
    picked = nullptr;
    SubstitutionFixture::TearDown();
  }

  // A runner whose running check always hurts him (v 11500 of 10000).
  void make_sure(PLAYER* p)
  {
    p->prone_overall = 50;
    p->prone_leg = 250;
    p->age = 39;
    state(p)->tired_at_start = 1;
  }
  // A fresh record: the player healthy and no injured player in the game.
  void heal(PLAYER* p)
  {
    p->clear_injuries();
    p->injury_career_ending = 0;
    state(p)->must_leave() = 0;
    game->injured_player = nullptr;
    game->play_interrupted = 0;
    game->game_notes.set("");
    calls = CALLS();
  }
  PLAYER_INJURY* current(PLAYER* p, int i = 0)
  {
    return i < p->injuries.count ? static_cast<PLAYER_INJURY*>(p->injuries.get(i)) : nullptr;
  }
  std::vector<std::string> pbp()
  {
    std::vector<std::string> lines;
    for (int i = 0; i < game->pbp_lines.count; ++i)
      lines.push_back(static_cast<GAME_PBP*>(game->pbp_lines.get(i))->text.c_str());
    return lines;
  }

  INJURY_TYPE* leg = nullptr;
  PLAYER* runner = nullptr;
};

TEST_F(InjuryCheckTest, GatesEndTheCheckBeforeAnyDraw)
{
  PLAYER* other = at(0, 1);
  struct CASE {
    const char* what;
    std::function<void()> set;
    std::function<void()> undo;
    PLAYER* player;
    int kind;
  };
  const CASE cases[] = {
      {"no player", [] {}, [] {}, nullptr, 1},
      {"kind 3", [] {}, [] {}, runner, 3},
      {"kind 9", [] {}, [] {}, runner, 9},
      {"somebody is hurt already", [&] { game->injured_player = other; }, [&] { game->injured_player = nullptr; },
       runner, 1},
      {"injuries off", [&] { db.world->injuries = 0; }, [&] { db.world->injuries = 1; }, runner, 1},
      {"exhibition", [&] { scheduled.game_type = GT_EXHIBITION; }, [&] { scheduled.game_type = GT_REGULAR; }, runner,
       1},
      {"all-star game", [&] { scheduled.game_type = GT_ALLSTAR; }, [&] { scheduled.game_type = GT_REGULAR; }, runner,
       1},
      {"type 7", [&] { scheduled.game_type = GT_HR_DERBY; }, [&] { scheduled.game_type = GT_REGULAR; }, runner, 1},
      {"futures game", [&] { scheduled.game_type = GT_PROSPECTS; }, [&] { scheduled.game_type = GT_REGULAR; },
       runner, 1},
      {"simulated copy", [&] { game->simulated_copy = 1; }, [&] { game->simulated_copy = 0; }, runner, 1},
      {"retired", [&] { runner->retired = true; }, [&] { runner->retired = false; }, runner, 1},
      {"ghost", [&] { runner->is_temporary = 1; }, [&] { runner->is_temporary = 0; }, runner, 1},
      {"nobody on the bench",
       [&] {
         for (PLAYER* p : created[0])
           if (!game->is_in_batting_order(0, p->id))
             state(p)->game_flags[GAME_FLAG_USED_IN_GAME] = 1;
       },
       [&] {
         for (PLAYER* p : created[0])
           state(p)->game_flags[GAME_FLAG_USED_IN_GAME] = 0;
       },
       runner, 1},
  };
  for (const CASE& c : cases) {
    c.set();
    get_thread_rng()->seed(77);
    EXPECT_FALSE(check_in_game_injury(game, c.kind, c.player)) << c.what;
    const uint32 next = get_thread_rng()->next();
    EXPECT_EQ(next, next_after_seed(77)) << c.what << ": no draw";
    EXPECT_EQ(runner->injuries.count, 0) << c.what;
    EXPECT_FALSE(state(runner)->must_leave()) << c.what;
    EXPECT_TRUE(pbp().empty()) << c.what << ": no scare either";
    c.undo();
  }
  // With every gate open the same check hurts him.
  EXPECT_TRUE(check_in_game_injury(game, 1, runner));
}

TEST_F(InjuryCheckTest, AnInjuryIsRecordedTextedAndBlocksTheNextCheck)
{
  GAME_PLAYER_STATE* st = state(runner);
  const int ticker_before = db.world->live_ticker.count;
  get_thread_rng()->seed(1);
  ASSERT_TRUE(check_in_game_injury(game, INJURY_KIND_RUNNING, runner));

  EXPECT_EQ(game->injured_player, runner);
  EXPECT_EQ(game->play_interrupted, 1);
  EXPECT_EQ(st->must_leave(), 1);
  EXPECT_EQ(game->dh_injured, 0);
  EXPECT_EQ(runner->last_injury_code, leg->id);
  EXPECT_EQ(runner->last_injury_date.year, 2026);
  ASSERT_EQ(calls.pick_days.size(), 1u);
  EXPECT_EQ(calls.pick_categories[0], INJURY_CATEGORY_RUNNING);
  EXPECT_FALSE(calls.pick_career[0]);
  EXPECT_EQ(calls.pick_players[0], runner);
  ASSERT_EQ(runner->injuries.count, 1);
  const PLAYER_INJURY* injury = current(runner);
  EXPECT_EQ(injury->injury_id, leg->id);
  EXPECT_EQ(injury->length, calls.pick_days[0]);
  EXPECT_EQ(injury->days_left, calls.pick_days[0]);
  EXPECT_EQ(injury->date.month, 6);
  EXPECT_TRUE(injury->side == 1 || injury->side == 2);
  EXPECT_EQ(injury->pending, 0);

  static const char* const positions[] = {"", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF"};
  const std::string link = std::string("<a href=\"../players/player_") + std::to_string(runner->id) + ".html\">" +
                           runner->get_full_name(false).c_str() + "</a>";
  EXPECT_EQ(std::string(game->game_notes.c_str()),
            std::string(positions[runner->position]) + " " + link + " was injured while running the bases. ");
  EXPECT_STREQ(game->injury_activity.c_str(), "running the bases");
  ASSERT_EQ(calls.history.size(), 1u);
  EXPECT_EQ(calls.history_categories[0], 3);
  EXPECT_TRUE(contains(calls.history[0], "Injured (Hamstring Strain),")) << calls.history[0];
  ASSERT_EQ(calls.logs.size(), 1u) << "his team, no loan team";
  EXPECT_TRUE(contains(calls.logs[0], " The Diagnosis: Hamstring Strain.")) << calls.logs[0];
  EXPECT_EQ(calls.mails, 0) << "a watched game";
  ASSERT_EQ(db.world->live_ticker.count, ticker_before + 1);
  const auto* item = static_cast<TICKER_ITEM*>(db.world->live_ticker.get(db.world->live_ticker.count - 1));
  EXPECT_TRUE(contains(item->text.c_str(), "leaves game with an injury.")) << item->text.c_str();
  const std::vector<std::string> lines = pbp();
  ASSERT_EQ(lines.size(), 4u) << "the trainer's visit";
  EXPECT_TRUE(contains(lines[1], "leg...")) << lines[1];
  EXPECT_EQ(lines[2], "...");
  EXPECT_EQ(lines[3], "and they have to take him out of the ballgame...");

  // Nobody else is hurt until the game step clears him, and no draw is made.
  PLAYER* other = at(0, 1);
  make_sure(other);
  get_thread_rng()->seed(9);
  EXPECT_FALSE(check_in_game_injury(game, INJURY_KIND_RUNNING, other));
  const uint32 next = get_thread_rng()->next();
  EXPECT_EQ(next, next_after_seed(9));
  game->outs = 3;
  game->step_state = STEP_NEXT;
  GAME::step(game, -1);
  EXPECT_EQ(game->batting_team, 1) << "the sides changed";
  EXPECT_EQ(game->injured_player, nullptr);
  game->batting_team = 0;
  game->fielding_team = 1;
  game->outs = 0;
  EXPECT_TRUE(check_in_game_injury(game, INJURY_KIND_RUNNING, other));
}

TEST_F(InjuryCheckTest, GameStepClearsTheInjuredPlayerOnceNoSubstitutionIsPending)
{
  PLAYER* fielder = game->sides[1].defense_by_position[6];
  ASSERT_NE(fielder, nullptr);
  game->batter = at(0, 0);
  game->injured_player = fielder;
  state(fielder)->must_leave() = 1;
  game->step_state = STEP_PRE_PITCH;
  GAME::step(game, -1);
  EXPECT_EQ(game->injured_player, fielder) << "his replacement is pending";
  PLAYER* sub = bench_player(1, 6);
  ASSERT_NE(sub, nullptr);
  insert_lineup(game, 1, sub, slot_with_position(1, 6), 6);
  ASSERT_EQ(game->sides[1].defense_by_position[6], sub);
  game->step_state = STEP_PRE_PITCH;
  GAME::step(game, -1);
  EXPECT_EQ(game->injured_player, nullptr);
}

TEST_F(InjuryCheckTest, TheHookInstalledWithThePlayResolution)
{
  install_play_resolution();
  INJURY_SERVICES::random_injury = pick;
  ASSERT_NE(PLAY_HOOKS::check_in_game_injury, nullptr);
  PLAY_HOOKS::check_in_game_injury(game, runner, INJURY_KIND_RUNNING);
  EXPECT_EQ(game->injured_player, runner);
  reset_play_hooks();
  uninstall_play_resolution();
}

TEST_F(InjuryCheckTest, ATournamentStopsHalfOfTheChecks)
{
  league()->is_tournament = 1;
  int hurt = 0;
  get_thread_rng()->seed(21);
  for (int i = 0; i < 400; ++i) {
    heal(runner);
    hurt += check_in_game_injury(game, INJURY_KIND_RUNNING, runner);
  }
  EXPECT_GT(hurt, 160);
  EXPECT_LT(hurt, 240);
}

TEST_F(InjuryCheckTest, ADesignatedHitterSetsDhInjured)
{
  state(runner)->game_position = 10;
  EXPECT_TRUE(check_in_game_injury(game, INJURY_KIND_RUNNING, runner));
  EXPECT_EQ(game->dh_injured, 1);
}

TEST_F(InjuryCheckTest, NoTypeOfTheCategoryMeansNoInjury)
{
  picked = nullptr;
  EXPECT_FALSE(check_in_game_injury(game, INJURY_KIND_RUNNING, runner));
  EXPECT_EQ(runner->injuries.count, 0);
  EXPECT_EQ(game->injured_player, nullptr);
  EXPECT_FALSE(state(runner)->must_leave());
}

TEST_F(InjuryCheckTest, AReinjuryExtendsHisCurrentInjuryAndLastsLonger)
{
  auto* now = new PLAYER_INJURY;
  now->injury_id = leg->id;
  now->length = 5;
  now->days_left = 3;
  runner->injuries.add(now);
  auto* past = new PLAYER_INJURY;
  past->injury_id = leg->id;
  runner->injury_history.add(past);
  for (uint32 seed = 1; seed <= 20; ++seed) {
    get_thread_rng()->seed(seed);
    now->length = 5;
    now->days_left = 3;
    game->injured_player = nullptr;
    calls = CALLS();
    ASSERT_TRUE(check_in_game_injury(game, INJURY_KIND_RUNNING, runner));
    ASSERT_EQ(runner->injuries.count, 1) << "the same record";
    const int days = calls.pick_days[0];
    const int added = now->days_left - 3;
    EXPECT_EQ(now->length - 5, added);
    EXPECT_GE(added, static_cast<int>(std::lround(days * 1.11))) << days;
    EXPECT_LE(added, static_cast<int>(std::lround(days * 1.30))) << days;
  }
}

TEST_F(InjuryCheckTest, TheDoctorPreventsOrLengthens)
{
  struct CASE {
    const char* what;
    bool coaching;
    bool doctor;
    int legs;
    bool prevented;
    int extra_percent;
  };
  const CASE cases[] = {
      {"a great doctor always prevents", true, true, 850, true, 0},
      {"a doctor of 100 does nothing", true, true, 100, false, 0},
      {"a doctor of 0 adds a fifth", true, true, 0, false, 20},
      {"a doctor of 50 adds a tenth", true, true, 50, false, 10},
      {"the arms rating does not guard a leg", true, true, 100, false, 0},
      {"no coaching system: no doctor", false, true, 0, false, 0},
      {"no doctor", true, false, 0, false, 0},
  };
  for (const CASE& c : cases) {
    db.world->use_coaches = c.coaching ? 1 : 0;
    has_doctor = c.doctor;
    doctor = DOCTOR_PREVENTION();
    doctor.legs = c.legs;
    doctor.arms = 0;
    for (uint32 seed = 1; seed <= 10; ++seed) {
      heal(runner);
      get_thread_rng()->seed(seed);
      const bool hurt = check_in_game_injury(game, INJURY_KIND_RUNNING, runner);
      EXPECT_EQ(hurt, !c.prevented) << c.what;
      if (!hurt) {
        EXPECT_EQ(runner->injuries.count, 0) << c.what;
        EXPECT_FALSE(state(runner)->must_leave()) << c.what;
        continue;
      }
      const int days = calls.pick_days[0];
      EXPECT_EQ(current(runner)->length, days + static_cast<int>(std::lround(c.extra_percent * days / 100.0)))
          << c.what << " " << days;
    }
  }
}

TEST_F(InjuryCheckTest, CareerEndingReinjuries)
{
  leg->any_age = 1;  // can end a career
  auto* past = new PLAYER_INJURY;
  past->injury_id = leg->id;
  runner->injury_history.add(past);
  struct CASE {
    const char* what;
    int long_level;
    int effect;
    bool ends;
  };
  const CASE cases[] = {
      {"ends a career a third of the time", 1, 0, true},
      {"below -2 no career ends", -3, 0, false},
      {"a day-to-day type is ordinary", 1, 1, false},
  };
  for (const CASE& c : cases) {
    db.world->injury_frequency_long = static_cast<int8>(c.long_level);
    leg->day_to_day_effect = c.effect;
    int ended = 0, hurt = 0;
    for (uint32 seed = 1; seed <= 60; ++seed) {
      heal(runner);
      get_thread_rng()->seed(seed);
      if (!check_in_game_injury(game, INJURY_KIND_RUNNING, runner))
        continue;
      ++hurt;
      const PLAYER_INJURY* injury = current(runner);
      if (!runner->injury_career_ending)
        continue;
      ++ended;
      EXPECT_EQ(injury->length, 600);
      EXPECT_EQ(injury->days_left, 600);
      EXPECT_EQ(injury->career_ended, -1);
      EXPECT_EQ(injury->day_to_day, 0);
      EXPECT_TRUE(contains(calls.logs[0], "This is a CAREER ENDING injury!")) << calls.logs[0];
      EXPECT_EQ(calls.history[0], "Injured (Hamstring Strain),career-ending injury!");
      EXPECT_EQ(calls.news, 1) << "always news";
    }
    EXPECT_GT(hurt, 0) << c.what;
    EXPECT_EQ(ended > 0, c.ends) << c.what;
    if (c.ends) {
      EXPECT_GT(ended, hurt / 6) << c.what;
      EXPECT_LT(ended, hurt / 2 + 1) << c.what;
    }
  }
}

TEST_F(InjuryCheckTest, DayToDayInjuriesFollowTheirEffect)
{
  for (int effect : {1, 2, 3}) {
    leg->day_to_day_effect = effect;
    for (uint32 seed = 1; seed <= 30; ++seed) {
      heal(runner);
      get_thread_rng()->seed(seed);
      ASSERT_TRUE(check_in_game_injury(game, INJURY_KIND_RUNNING, runner));
      const PLAYER_INJURY* injury = current(runner);
      const bool dtd = stays_day_to_day(effect, injury->length);
      EXPECT_EQ(injury->day_to_day != 0, dtd) << effect << " " << injury->length;
      EXPECT_EQ(injury->dtd_effect, dtd ? effect : 0);
      EXPECT_EQ(contains(calls.logs[0], "This is a day-to-day injury expected to last"), dtd);
      EXPECT_EQ(contains(calls.history[0], ",day-to-day for "), dtd) << calls.history[0];
      EXPECT_EQ(contains(calls.history[0], ",out for "), !dtd) << calls.history[0];
    }
  }
}

TEST_F(InjuryCheckTest, DelayedDiagnosisAndTheStopRequestOfAnUnattendedGame)
{
  db.world->delayed_injuries = 1;
  game->quick_sim = 1;
  struct CASE {
    const char* what;
    bool wanted, plain, quiet, stepping;
    int stop_kind;  // -1 no request
  };
  const CASE cases[] = {
      {"the manager wants to know", true, false, false, false, 3},
      {"as a plain message", true, true, false, false, 0},
      {"do not disturb", true, false, true, false, -1},
      {"his settings say no", false, false, false, false, -1},
      {"the game page steps the game", true, false, false, true, -1},
  };
  for (const CASE& c : cases) {
    stop_wanted = c.wanted;
    plain_stops = c.plain;
    quiet = c.quiet;
    game->page_stepping = c.stepping ? 1 : 0;
    int pending = 0, diagnosed = 0;
    for (uint32 seed = 1; seed <= 40; ++seed) {
      heal(runner);
      get_thread_rng()->seed(seed);
      ASSERT_TRUE(check_in_game_injury(game, INJURY_KIND_RUNNING, runner));
      EXPECT_TRUE(game->pbp_lines.count == 0) << "a quick game narrates nothing";
      if (!current(runner)->pending) {
        ++diagnosed;
        EXPECT_EQ(calls.mails, c.quiet || c.stepping ? 0 : 1) << c.what;
        EXPECT_TRUE(calls.stops.empty());
        continue;
      }
      ++pending;
      EXPECT_TRUE(calls.history.empty()) << "no diagnosis yet";
      ASSERT_EQ(calls.logs.size(), 1u);
      EXPECT_TRUE(contains(calls.logs[0], "running the bases.  The diagnosis is not yet known. ")) << calls.logs[0];
      if (c.stop_kind < 0) {
        EXPECT_TRUE(calls.stops.empty()) << c.what;
        continue;
      }
      ASSERT_EQ(calls.stops.size(), 1u) << c.what;
      EXPECT_EQ(calls.stop_kinds[0], c.stop_kind);
      EXPECT_EQ(calls.stop_values[0], c.stop_kind == 3 ? 5 : 0);
      const int length = current(runner)->length;
      const char* degree = length < 15 ? " mild " : length < 31 ? " moderate " : " severe ";
      EXPECT_TRUE(contains(calls.stops[0], degree)) << calls.stops[0];
      EXPECT_TRUE(contains(calls.stops[0], "leg), but the diagnosis is not yet complete.")) << calls.stops[0];
      EXPECT_TRUE(contains(calls.stops[0], team(0)->get_name_text(true)->c_str())) << calls.stops[0];
    }
    EXPECT_GT(pending, 0) << c.what;
    EXPECT_GT(diagnosed, 0) << c.what;
  }
}

TEST_F(InjuryCheckTest, ThrowingInjuriesOverTwoMonthsAreShortened)
{
  PLAYER* thrower = game->sides[1].defense_by_position[8];
  ASSERT_NE(thrower, nullptr);
  thrower->prone_overall = thrower->prone_back = thrower->prone_arm = 250;
  thrower->age = 39;
  INJURY_SERVICES::injury_effect = [](const PLAYER*, int) { return 3; };
  bool long_one = false;
  for (uint32 seed = 1; seed <= 3000 && !long_one; ++seed) {
    heal(thrower);
    get_thread_rng()->seed(seed);
    if (!check_in_game_injury(game, INJURY_KIND_THROWING, thrower))
      continue;
    EXPECT_EQ(calls.pick_categories[0], INJURY_CATEGORY_ARM);
    const int days = calls.pick_days[0];
    EXPECT_EQ(current(thrower)->length, days > 60 ? 60 + (days - 60) / 2 : days);
    EXPECT_EQ(current(thrower)->side, 1) << "his throwing arm";
    long_one = days > 60;
  }
  EXPECT_TRUE(long_one);
}

TEST_F(InjuryCheckTest, AWatchedGameMayShowAScareWithoutAnInjury)
{
  // Injuries of every length are ruled out (factor 0 only for the long ones
  // and 0.1 for short ones with a hardly prone player), scares are not.
  db.world->injury_frequency_short = -2;
  db.world->injury_frequency_long = -4;
  PLAYER* fielder = game->sides[1].defense_by_position[6];
  fielder->prone_overall = 0;
  int scares = 0;
  for (uint32 seed = 1; seed <= 200; ++seed) {
    clear_pbp(game);
    get_thread_rng()->seed(seed);
    calls = CALLS();
    EXPECT_FALSE(check_in_game_injury(game, INJURY_KIND_DEFENSIVE_PLAY, fielder));
    if (calls.pick_days.empty())
      continue;
    ++scares;
    EXPECT_EQ(calls.pick_categories[0], INJURY_CATEGORY_COLLISION);
    EXPECT_FALSE(calls.pick_career[0]);
    EXPECT_EQ(calls.pick_players[0], nullptr);
    EXPECT_GE(calls.pick_days[0], 4);
    EXPECT_LE(calls.pick_days[0], 17);
    const std::vector<std::string> lines = pbp();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[3] == "and it is not serious, he can remain in the game..." ||
                contains(lines[3], "is able to shake it off..."))
        << lines[3];
  }
  EXPECT_GT(scares, 3);
  EXPECT_EQ(fielder->injuries.count, 0);
  EXPECT_FALSE(state(fielder)->must_leave());
  EXPECT_EQ(game->injured_player, nullptr);
  EXPECT_TRUE(game->game_notes.is_empty());

  // No scare in a quick game, nor below "Very Low" short injuries.
  for (int variant = 0; variant < 2; ++variant) {
    game->quick_sim = variant == 0 ? 1 : 0;
    db.world->injury_frequency_short = variant == 0 ? -2 : -3;
    calls = CALLS();
    for (uint32 seed = 1; seed <= 200; ++seed) {
      get_thread_rng()->seed(seed);
      check_in_game_injury(game, INJURY_KIND_DEFENSIVE_PLAY, fielder);
    }
    EXPECT_TRUE(calls.pick_days.empty()) << variant;
  }
}

TEST_F(InjuryCheckTest, TheTrainerLooksAtTheThrowingArm)
{
  INJURY_TYPE elbow;
  elbow.kind = BODY_ELBOW;
  runner->throws = 2;
  narrate_trainer_visit(game, runner, &elbow, true);
  std::vector<std::string> lines = pbp();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "the trainer examines his left elbow...");
  clear_pbp(game);
  INJURY_TYPE back;
  back.kind = BODY_BACK;
  narrate_trainer_visit(game, runner, &back, false);
  lines = pbp();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "the trainer examines his back...");
  EXPECT_NE(lines[3], "and they have to take him out of the ballgame...");
}

TEST_F(InjuryCheckTest, APitcherGetsHisRoleAndHisThrowingSide)
{
  PLAYER* pitcher = game->pitcher;
  ASSERT_NE(pitcher, nullptr);
  pitcher->role = 11;
  pitcher->throws = 2;
  pitcher->prone_overall = pitcher->prone_back = pitcher->prone_arm = 250;
  pitcher->age = 40;
  game->available_pitchers[1] = 9;
  bool hurt = false;
  for (uint32 seed = 1; seed <= 400 && !hurt; ++seed) {
    get_thread_rng()->seed(seed);
    hurt = check_in_game_injury(game, INJURY_KIND_PITCHING, pitcher);
  }
  ASSERT_TRUE(hurt);
  EXPECT_EQ(calls.pick_categories.back(), INJURY_CATEGORY_ARM);
  EXPECT_EQ(current(pitcher)->side, 2);
  EXPECT_EQ(std::string(game->game_notes.c_str()).rfind("SP <a href=", 0), 0u) << game->game_notes.c_str();
  EXPECT_STREQ(game->injury_activity.c_str(), "throwing a pitch");
}
