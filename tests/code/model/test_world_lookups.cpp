// World lookups and their caches, registration of places, languages and
// ethnicities, league-event queries, the evaluation weights and teardown.
#include <gtest/gtest.h>

#include <string>

#include "league_event.h"
#include "person_name.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "world.h"

namespace {

LEAGUE* make_league(int32 id, int level, int32 rating, bool deleted = false)
{
  auto* league = new LEAGUE;
  league->league_id = id;
  league->league_level = static_cast<uint8>(level);
  league->avg_rating_overall = rating;
  league->deleted = deleted ? 1 : 0;
  return league;
}

// A world of several leagues (one id twice: deleted first, live later), a
// tournament, and nations, states and cities registered through the world.
class WorldLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    world.leagues.add(minor);
    world.leagues.add(major);
    world.leagues.add(nullptr);
    world.leagues.add(old_five);
    world.leagues.add(live_five);
    auto* tournament = new TOURNAMENT;
    tournament->league_id = 20;
    world.tournaments[20] = tournament;
  }

  NATION* add_nation(int32 id, const char* name)
  {
    auto* nation = new NATION;
    nation->id = id;
    nation->name.set(name);
    EXPECT_TRUE(world.add_nation(nation));
    return nation;
  }

  WORLD world;
  LEAGUE* minor = make_league(2, 2, 90);
  LEAGUE* major = make_league(1, 1, 50);
  LEAGUE* old_five = make_league(5, 3, 10, true);
  LEAGUE* live_five = make_league(5, 3, 10);
};

TEST_F(WorldLookupsTest, GetLeagueFindsByIdAndAnswersNoneForAbsentIds)
{
  for (int32 id : {0, -1, -20}) {
    EXPECT_EQ(world.get_league(id), nullptr) << id;
    EXPECT_TRUE(world.league_map.empty()) << id;
  }
  EXPECT_EQ(world.get_league(7), nullptr);
  EXPECT_EQ(world.get_league(1), major);
  EXPECT_EQ(world.get_league(2), minor);
  EXPECT_EQ(world.league_map.at(1), major);
  EXPECT_EQ(world.league_map.at(2), minor);
}

TEST_F(WorldLookupsTest, LiveLeagueWinsOverADeletedOneOfTheSameId)
{
  EXPECT_EQ(world.get_league(5), live_five);
  EXPECT_EQ(world.league_map.at(5), live_five);

  // With only deleted leagues of an id, the last of them answers, uncached.
  auto* first_deleted = make_league(6, 1, 0, true);
  auto* last_deleted = make_league(6, 1, 0, true);
  world.leagues.add(first_deleted);
  world.leagues.add(last_deleted);
  EXPECT_EQ(world.get_league(6), last_deleted);
  EXPECT_EQ(world.league_map.count(6), 0u);
  world.cache_league(first_deleted);
  EXPECT_EQ(world.league_map.count(6), 0u);
}

TEST_F(WorldLookupsTest, TournamentsAreFoundThroughTheirMapOnly)
{
  TOURNAMENT* tournament = world.find_tournament(20);
  ASSERT_NE(tournament, nullptr);
  EXPECT_EQ(world.get_league(20), tournament);
  EXPECT_EQ(world.league_map.count(20), 0u);
  EXPECT_EQ(world.find_tournament(1), nullptr);  // a plain league is no tournament
  EXPECT_EQ(world.find_tournament(0), nullptr);

  // A tournament-marked league in the league list is not a tournament of the world.
  auto* listed = make_league(21, 1, 0);
  listed->is_tournament = 1;
  world.leagues.add(listed);
  EXPECT_EQ(world.find_tournament(21), nullptr);
}

TEST_F(WorldLookupsTest, MainLeaguePrefersTopLevelThenBestOfAnyLevel)
{
  // Level 1 with the lower rating beats level 2 with the higher one.
  EXPECT_EQ(world.get_main_league(), major);
  EXPECT_EQ(world.main_league, major);

  // After caching, the main league answers even once deleted, until cleared.
  major->deleted = 1;
  EXPECT_EQ(world.get_league(1), major);
  world.clear_league_cache();
  EXPECT_EQ(world.main_league, nullptr);
  EXPECT_EQ(world.get_league(1), major);  // only a deleted one is left: it answers
  EXPECT_EQ(world.league_map.count(1), 0u);

  // No live level-1 league: the best live league of any level.
  EXPECT_EQ(world.get_main_league(), minor);
}

TEST_F(WorldLookupsTest, MainLeagueTiesGoToTheEarliestAndNewWorldsAreNotCached)
{
  auto* rival = make_league(8, 1, 50);
  world.leagues.add(rival);
  EXPECT_EQ(world.get_main_league(), major);  // equal rating: earlier in the list

  world.clear_league_cache();
  world.new_world = 1;
  EXPECT_EQ(world.get_main_league(), major);
  EXPECT_EQ(world.main_league, nullptr);
  rival->avg_rating_overall = 70;
  EXPECT_EQ(world.get_main_league(), rival);  // chosen again on every call
  world.new_world = 0;
  EXPECT_EQ(world.get_main_league(), rival);
  EXPECT_EQ(world.main_league, rival);
}

TEST_F(WorldLookupsTest, CachingALeagueForgetsTheMainLeagueAndRepointsItsEntry)
{
  EXPECT_EQ(world.get_main_league(), major);
  auto* replacement = make_league(2, 2, 0);
  world.leagues.add(replacement);
  world.cache_league(replacement);
  EXPECT_EQ(world.main_league, nullptr);
  EXPECT_EQ(world.league_map.at(2), replacement);
  EXPECT_EQ(world.get_league(2), replacement);
}

TEST_F(WorldLookupsTest, CachesFollowLeaguesAddedAndRemoved)
{
  EXPECT_EQ(world.get_main_league(), major);
  EXPECT_EQ(world.get_league(2), minor);
  auto* newcomer = make_league(9, 1, 99);
  world.leagues.add(newcomer);
  EXPECT_EQ(world.get_league(9), newcomer);  // found by the scan and cached
  EXPECT_EQ(world.main_league, nullptr);     // so the main league is chosen again
  EXPECT_EQ(world.get_main_league(), newcomer);

  ASSERT_TRUE(world.leagues.remove_at(world.leagues.index_of(minor)));
  delete minor;
  world.clear_league_cache();
  EXPECT_TRUE(world.league_map.empty());
  EXPECT_EQ(world.get_league(2), nullptr);
  EXPECT_EQ(world.get_league(9), newcomer);
  EXPECT_EQ(world.get_main_league(), newcomer);
}

TEST_F(WorldLookupsTest, NoCacheChangesDuringAParallelPass)
{
  THREAD_POOL pool;
  THREAD_POOL* saved = global_thread_pool;
  global_thread_pool = &pool;
  pool.pending_pieces = 1;
  EXPECT_EQ(world.get_league(2), minor);  // still found by the scan
  EXPECT_TRUE(world.league_map.empty());
  world.main_league = major;
  world.cache_league(minor);
  EXPECT_EQ(world.main_league, major);
  pool.pending_pieces = 0;
  world.cache_league(minor);
  EXPECT_EQ(world.league_map.at(2), minor);
  global_thread_pool = saved;
}

TEST_F(WorldLookupsTest, NationsSortedOrNotAreFoundById)
{
  NATION* c = add_nation(3, "Cuba");
  NATION* a = add_nation(1, "Aruba");
  NATION* b = add_nation(2, "Brazil");
  NATION* d = add_nation(0, "Denmark");  // gets the highest id plus 1
  EXPECT_EQ(d->id, 4);
  EXPECT_EQ(world.nations_sorted, 0);

  struct CASE {
    int32 id;
    NATION* nation;
  };
  const CASE cases[] = {{1, a}, {2, b}, {3, c}, {4, d}, {0, nullptr}, {5, nullptr}, {-1, nullptr}};
  for (bool sorted : {false, true}) {
    if (sorted) {
      world.nations_sorted_by_name = 1;
      world.sort_nations_by_id();
      EXPECT_EQ(world.nations_sorted, 1);
      EXPECT_EQ(world.nations_sorted_by_name, 0);
      EXPECT_EQ(world.nations.get(0), d);  // descending ids
      EXPECT_EQ(world.nations.get(3), a);
    }
    for (const CASE& c : cases)
      EXPECT_EQ(world.get_nation(c.id), c.nation) << c.id << (sorted ? " sorted" : "");
  }
  EXPECT_STREQ(world.get_nation_name(2)->c_str(), "Brazil");
  EXPECT_STREQ(world.get_nation_name(9)->c_str(), "");
  c->abbreviation.set("CUB");
  c->demonym.set("Cuban");
  EXPECT_STREQ(world.get_nation_abbreviation(3)->c_str(), "CUB");
  EXPECT_STREQ(world.get_nation_demonym(3)->c_str(), "Cuban");
  EXPECT_STREQ(world.get_nation_demonym(1)->c_str(), "");
  EXPECT_EQ(world.find_nation_by_name("Aruba"), a);
  EXPECT_EQ(world.find_nation_by_name(nullptr), nullptr);

  // Adding a nation clears both sort marks.
  add_nation(9, "Estonia");
  EXPECT_EQ(world.nations_sorted, 0);
  EXPECT_EQ(world.get_nation(9)->id, 9);
}

TEST_F(WorldLookupsTest, RegisteredCitiesAreFoundThroughTheWorldAndTheirNation)
{
  NATION* usa = add_nation(1, "USA");
  NATION* japan = add_nation(2, "Japan");
  auto* ohio = new STATE;
  auto* tokyo_state = new STATE;
  EXPECT_TRUE(world.add_state(usa, ohio));
  EXPECT_TRUE(world.add_state(japan, tokyo_state));
  EXPECT_EQ(ohio->id, 1);
  EXPECT_EQ(tokyo_state->id, 2);
  EXPECT_EQ(tokyo_state->nation, japan);
  EXPECT_EQ(tokyo_state->nation_id, 2);

  auto* dayton = new CITY;
  dayton->population = 140;
  auto* akron = new CITY;
  akron->id = 7;
  akron->population = 190;
  auto* tokyo = new CITY;
  tokyo->population = 1000;
  world.states_sorted = 1;
  ASSERT_TRUE(world.add_city(usa, ohio, dayton));
  ASSERT_TRUE(world.add_city(usa, ohio, akron));
  ASSERT_TRUE(world.add_city(japan, tokyo_state, tokyo));
  EXPECT_EQ(dayton->id, 1);
  EXPECT_EQ(akron->id, 7);   // a positive id stays
  EXPECT_EQ(tokyo->id, 8);   // highest plus 1
  EXPECT_EQ(tokyo->nation, japan);
  EXPECT_EQ(tokyo->state, tokyo_state);
  EXPECT_EQ(usa->city_population, 330);
  EXPECT_EQ(usa->cities.count, 2);
  EXPECT_FALSE(usa->cities_sorted);

  EXPECT_EQ(world.find_city(7), akron);
  EXPECT_EQ(world.find_city(8), tokyo);
  EXPECT_EQ(world.find_city(8, japan), tokyo);
  EXPECT_EQ(world.find_city(8, usa), nullptr);
  EXPECT_EQ(world.find_city(0), nullptr);
  EXPECT_EQ(world.find_city(-3), nullptr);
  EXPECT_EQ(world.find_city(99), nullptr);

  // A city registered again under a taken id shadows the earlier one.
  auto* second_akron = new CITY;
  second_akron->id = 7;
  ASSERT_TRUE(world.add_city(usa, ohio, second_akron));
  EXPECT_EQ(world.find_city(7), second_akron);
  EXPECT_EQ(world.find_city(7, usa), second_akron);

  // Null arguments are refused and leave the lists alone.
  auto* orphan = new CITY;
  EXPECT_FALSE(world.add_city(nullptr, ohio, orphan));
  EXPECT_FALSE(world.add_city(usa, nullptr, orphan));
  EXPECT_FALSE(world.add_city(usa, ohio, nullptr));
  EXPECT_EQ(world.cities.count, 4);
  delete orphan;
  auto* lost_state = new STATE;
  EXPECT_FALSE(world.add_state(nullptr, lost_state));
  EXPECT_FALSE(world.add_state(usa, nullptr));
  EXPECT_EQ(world.states.count, 2);
  delete lost_state;
}

TEST_F(WorldLookupsTest, ContinentsRegionsAndStatesGetTheNextIdOfTheirKind)
{
  EXPECT_FALSE(world.add_continent(nullptr));
  EXPECT_FALSE(world.add_region(nullptr));
  EXPECT_FALSE(world.add_nation(nullptr));
  auto* europe = new CONTINENT;
  europe->id = 4;
  auto* asia = new CONTINENT;
  ASSERT_TRUE(world.add_continent(europe));
  ASSERT_TRUE(world.add_continent(asia));
  EXPECT_EQ(asia->id, 5);
  auto* region = new REGION;
  region->id = -2;
  ASSERT_TRUE(world.add_region(region));
  EXPECT_EQ(region->id, 1);
  NATION* nation = add_nation(0, "First");
  EXPECT_EQ(nation->id, 1);  // ids are counted per kind
  auto* state = new STATE;
  world.states_sorted = 1;
  ASSERT_TRUE(world.add_state(nation, state));
  EXPECT_EQ(world.states_sorted, 0);
}

TEST(WorldLanguages, AddLanguageRenamesKnownIdsAndRecognisesNames)
{
  hispanic_language_id = japanese_language_id = korean_language_id = -1;
  language_zero_present = 0;
  WORLD world;
  world.add_language(2, nullptr, 0, 0);
  EXPECT_EQ(world.languages.count, 0);
  world.add_language(1, "HISPANIC", 0, 0);
  world.add_language(2, "Japanese", 400, 2000);
  world.add_language(3, "Korean", 0, 0);
  world.add_language(4, "Dutch", 0, 0);
  EXPECT_EQ(hispanic_language_id, 1);
  EXPECT_EQ(japanese_language_id, 2);
  EXPECT_EQ(korean_language_id, 3);
  EXPECT_EQ(language_zero_present, 0);
  EXPECT_EQ(default_language_id(), -1);
  WORLD_LANGUAGE* japanese = world.find_language(2);
  ASSERT_NE(japanese, nullptr);
  EXPECT_EQ(japanese->first_names.initial_size, 500);
  EXPECT_EQ(japanese->last_names.initial_size, PTRARRAY_MAX_INITIAL_SIZE);
  EXPECT_EQ(japanese->first_names.grow_step, 100);

  world.add_language(4, "Netherlands", 0, 0);  // same id: only renamed
  EXPECT_EQ(world.languages.count, 4);
  EXPECT_STREQ(world.find_language(4)->name.c_str(), "Netherlands");
  world.add_language(0, "U.S. (Modern)", 0, 0);
  EXPECT_EQ(language_zero_present, 1);
  EXPECT_EQ(default_language_id(), 0);
  language_zero_present = 0;
  hispanic_language_id = japanese_language_id = korean_language_id = -1;
}

TEST(WorldLanguages, AddEthnicityOverwritesSharesOfAKnownId)
{
  WORLD world;
  world.add_ethnicity(nullptr);
  auto* first = new PERSON_ETHNICITY;
  first->id = 3;
  first->asian = 900;
  world.add_ethnicity(first);
  auto* update = new PERSON_ETHNICITY;
  update->id = 3;
  update->african = 100;
  update->asian = 800;
  update->hispanic = 100;
  world.add_ethnicity(update);  // copied, not taken over
  ASSERT_EQ(world.ethnicities.count, 1);
  EXPECT_EQ(world.ethnicities.get(0), first);
  EXPECT_EQ(first->african, 100);
  EXPECT_EQ(first->asian, 800);
  EXPECT_EQ(first->hispanic, 100);
}

TEST(WorldLanguages, PickNameSearchesTheCumulativeWeights)
{
  WORLD_LANGUAGE language;
  language.id = 4;
  PTRARRAY list;
  EXPECT_EQ(language.pick_name(list, 10), nullptr);

  PERSON_NAME names[3];
  const int64 cumulative[] = {10, 30, 60};
  for (int i = 0; i < 3; ++i) {
    names[i].origins.push_back({9, 5, 1});  // another language's pair is ignored
    names[i].origins.push_back({4, 0, cumulative[i]});
    list.add(&names[i]);
  }
  struct CASE {
    int32 r;
    int index;
  };
  const CASE cases[] = {{1, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {60, 2}, {99, 2}};
  for (const CASE& c : cases)
    EXPECT_EQ(language.pick_name_at(list, c.r), &names[c.index]) << c.r;
  for (int i = 0; i < 50; ++i) {
    PERSON_NAME* drawn = language.pick_name(list, 60);
    EXPECT_TRUE(drawn == &names[0] || drawn == &names[1] || drawn == &names[2]);
  }

  PTRARRAY single;
  single.add(&names[1]);
  for (int32 r : {1, 30, 59})
    EXPECT_EQ(language.pick_name_at(single, r), &names[1]);

  PTRARRAY holes;
  holes.add(&names[0]);
  holes.add(nullptr);
  holes.add(&names[2]);
  EXPECT_EQ(language.pick_name_at(holes, 40), nullptr);
  list.remove_all();
  single.remove_all();
  holes.remove_all();
}

class WorldEventsTest : public ::testing::Test {
 protected:
  LEAGUE_EVENT* add(int16 type, int32 league, int day, int month, int year, bool handled = false,
                    bool cancelled = false)
  {
    auto* event = new LEAGUE_EVENT(CALENDAR_DATE(day, month, year), type, league, "");
    event->event_over = handled ? 1 : 0;
    event->deleted = cancelled ? 1 : 0;
    world.league_events.add(event);
    return event;
  }
  void SetUp() override { world.current_date.set(10, 4, 2030); }
  WORLD world;
};

TEST_F(WorldEventsTest, FindLeagueEventTakesTheLatestLiveOneThenCancelledOnes)
{
  LEAGUE_EVENT* early = add(LE_OPENING_DAY, 1, 1, 4, 2030);
  LEAGUE_EVENT* late = add(LE_OPENING_DAY, 1, 1, 4, 2031, true);  // handled still counts
  LEAGUE_EVENT* cancelled = add(LE_OPENING_DAY, 1, 1, 4, 2032, false, true);
  world.league_events.add(nullptr);
  LEAGUE_EVENT* other = add(LE_OPENING_DAY, 2, 1, 4, 2029);
  EXPECT_EQ(world.find_league_event(LE_OPENING_DAY, 1, false), late);
  EXPECT_EQ(world.find_league_event(LE_OPENING_DAY, 0, false), other);
  EXPECT_EQ(world.find_league_event(LE_PLAYOFFS, 0, true), nullptr);
  late->deleted = 1;
  EXPECT_EQ(world.find_league_event(LE_OPENING_DAY, 1, false), early);
  early->deleted = 1;
  EXPECT_EQ(world.find_league_event(LE_OPENING_DAY, 1, false), nullptr);
  EXPECT_EQ(world.find_league_event(LE_OPENING_DAY, 1, true), cancelled);
}

TEST_F(WorldEventsTest, IsEventTodayMatchesTypeLeagueAndDay)
{
  add(LE_BATTER_OF_MONTH, 1, 10, 4, 2030);   // above 100: not an ordinary type
  add(LE_SEASON_ENDS, 1, 10, 4, 2030, true);  // handled
  add(LE_PLAYOFFS, 1, 10, 4, 2030, false, true);  // cancelled
  add(LE_OPENING_DAY, 2, 11, 4, 2030);
  EXPECT_FALSE(world.is_event_today(-1, 0, false));
  EXPECT_TRUE(world.is_event_today(LE_BATTER_OF_MONTH, 1, false));
  EXPECT_TRUE(world.is_event_today(-1, 0, true));  // the handled one now counts
  EXPECT_FALSE(world.is_event_today(LE_SEASON_ENDS, 2, true));
  EXPECT_FALSE(world.is_event_today(LE_PLAYOFFS, 1, true));
  EXPECT_FALSE(world.is_event_today(LE_OPENING_DAY, 2, false));
  world.current_date.set(11, 4, 2030);
  EXPECT_TRUE(world.is_event_today(-1, 2, false));
  EXPECT_TRUE(world.is_event_today(LE_OPENING_DAY, 0, false));
  world.current_date.set(12, 4, 2030);
  add(100, 3, 12, 4, 2030);  // the highest ordinary type
  EXPECT_TRUE(world.is_event_today(-1, 3, false));
}

TEST_F(WorldEventsTest, IsEventUpcomingNeedsALaterDateWithinTheLimit)
{
  world.current_date.set_date_time(10, 4, 2030, 12, 0, 0);
  LEAGUE_EVENT* same = add(LE_PLAYOFFS, 1, 10, 4, 2030);
  same->start_date.set_date_time(10, 4, 2030, 12, 0, 0);
  EXPECT_FALSE(world.is_event_upcoming(LE_PLAYOFFS, 1, 0));  // equal is not later

  LEAGUE_EVENT* eight = add(LE_SEASON_ENDS, 1, 18, 4, 2030);
  eight->start_date.set_date_time(18, 4, 2030, 12, 0, 0);
  EXPECT_FALSE(world.is_event_upcoming(LE_SEASON_ENDS, 1, 7));
  EXPECT_TRUE(world.is_event_upcoming(LE_SEASON_ENDS, 1, 8));
  EXPECT_TRUE(world.is_event_upcoming(LE_SEASON_ENDS, 0, 0));
  EXPECT_FALSE(world.is_event_upcoming(LE_SEASON_ENDS, 2, 0));
  EXPECT_FALSE(world.is_event_upcoming(-1, 0, 0));  // no wildcard here
  eight->event_over = 1;
  EXPECT_FALSE(world.is_event_upcoming(LE_SEASON_ENDS, 1, 0));
  eight->event_over = 0;
  eight->deleted = 1;
  EXPECT_FALSE(world.is_event_upcoming(LE_SEASON_ENDS, 1, 0));
}

TEST(WorldWeights, NormalizePercentages)
{
  struct CASE {
    uint8 in[4];
    uint8 out[4];
  };
  const CASE cases[] = {
      {{0, 0, 0, 0}, {25, 10, 5, 60}},
      {{40, 30, 20, 10}, {40, 30, 20, 10}},
      {{50, 50, 50, 50}, {25, 25, 25, 25}},
      {{1, 1, 1, 0}, {33, 33, 33, 0}},        // no correction to 100
      {{200, 200, 200, 200}, {25, 25, 25, 25}},  // the sum exceeds a byte
      {{1, 1, 0, 2}, {25, 25, 0, 50}},
      {{3, 0, 0, 5}, {38, 0, 0, 63}},          // 37.5 and 62.5 round away from zero
  };
  WORLD world;
  for (const CASE& c : cases) {
    world.current_year_stats_weight = c.in[0];
    world.previous_year_stats_weight = c.in[1];
    world.two_years_ago_stats_weight = c.in[2];
    world.ratings_weight = c.in[3];
    world.normalize_percentages();
    const uint8 got[4] = {world.current_year_stats_weight, world.previous_year_stats_weight,
                          world.two_years_ago_stats_weight, world.ratings_weight};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(got[i], c.out[i]) << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2])
                                  << "," << int(c.in[3]) << " at " << i;
  }
}

TEST(WorldClearing, RescheduledGamesAndScoreUpdates)
{
  WORLD world;
  for (int32 id : {1, 2, 3, 4}) {
    auto* game = new RESCHEDULED_GAME;
    game->game_id = id;
    game->league_id = id % 2 ? 10 : 20;
    world.rescheduled_games[id] = game;
  }
  world.rescheduled_games[9] = nullptr;
  world.clear_rescheduled_games(10);
  EXPECT_EQ(world.rescheduled_games.size(), 3u);
  EXPECT_EQ(world.rescheduled_games.count(2), 1u);
  EXPECT_EQ(world.rescheduled_games.count(9), 1u);
  world.clear_rescheduled_games(0);
  ASSERT_EQ(world.rescheduled_games.size(), 1u);  // the empty entry stays
  EXPECT_EQ(world.rescheduled_games.count(9), 1u);

  world.score_updates.add(new RUFT_STRING("1-0"));
  world.score_updates.add(nullptr);
  world.score_update_cursor = 1;
  world.clear_score_updates();
  EXPECT_EQ(world.score_updates.count, 0);
  EXPECT_EQ(world.score_update_cursor, -1);
}

TEST(WorldTeardown, ReleasesEveryListInOrderWithOneTraceLineEach)
{
  static int closing_calls = 0;
  closing_calls = 0;
  world_closing_hook = [] { ++closing_calls; };
  const int32 places_before = AUTO_COUNT<GEOGRAPHIC_BASE>::get_live_count();
  reset_trace_state();
  {
    WORLD world;
    auto* nation = new NATION;
    ASSERT_TRUE(world.add_nation(nation));
    world.nation_index.add(nation);
    auto* state = new STATE;
    ASSERT_TRUE(world.add_state(nation, state));
    ASSERT_TRUE(world.add_city(nation, state, new CITY));
    ASSERT_TRUE(world.add_continent(new CONTINENT));
    ASSERT_TRUE(world.add_region(new REGION));
    world.add_language(1, "Dutch", 0, 0);
    PERSON_NAME shared;  // names belong to the database, not the language
    world.find_language(1)->first_names.add(&shared);
    world.leagues.add(make_league(1, 1, 0));
    world.leagues.add(nullptr);
    auto* tournament = new TOURNAMENT;
    tournament->league_id = 3;
    world.tournaments[3] = tournament;
    world.league_events.add(new LEAGUE_EVENT);
    world.rescheduled_games[1] = new RESCHEDULED_GAME;
    world.score_updates.add(new RUFT_STRING("x"));
    set_geography_world(&world);
    EXPECT_GT(AUTO_COUNT<GEOGRAPHIC_BASE>::get_live_count(), places_before);
    world.get_league(1);
  }
  EXPECT_EQ(closing_calls, 1);
  EXPECT_EQ(AUTO_COUNT<GEOGRAPHIC_BASE>::get_live_count(), places_before);
  EXPECT_EQ(set_geography_world(nullptr), nullptr);  // cleared with its world

  const std::string trace = get_pending_trace_text().c_str();
  const char* order[] = {"Closing world object",  "Closing games_in_progress",
                         "Closing languages",     "Closing continents",
                         "Closing nations",       "Closing states",
                         "Closing cities",        "Closing regions",
                         "Closing associations",  "Closing leagues",
                         "Closing schedule",      "Closing league_events",
                         "Closing schools",       "Closing ethnicities",
                         "Running clear_score_updates", "Finished"};
  size_t at = 0;
  for (const char* line : order) {
    size_t found = trace.find(std::string("WORLD::~WORLD: ") + line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << trace;
    at = found + 1;
  }
  world_closing_hook = nullptr;
  reset_trace_state();
}

TEST(WorldTeardown, ClearGeographyEmptiesThePlacesOnly)
{
  WORLD world;
  auto* nation = new NATION;
  world.add_nation(nation);
  world.nation_index.add(nation);
  auto* state = new STATE;
  world.add_state(nation, state);
  world.add_city(nation, state, new CITY);
  world.leagues.add(make_league(1, 1, 0));
  world.clear_geography();
  EXPECT_EQ(world.nations.count, 0);
  EXPECT_EQ(world.nation_index.count, 0);
  EXPECT_EQ(world.states.count, 0);
  EXPECT_EQ(world.cities.count, 0);
  EXPECT_TRUE(world.city_map.empty());
  EXPECT_EQ(world.find_city(1), nullptr);
  EXPECT_EQ(world.leagues.count, 1);
}

}  // namespace
