// A player's lines of a game in progress: the game lines are made once, the
// season rows by game type are found or made and count games, starts and
// relief appearances once; event counts, the end-of-game merge, stints,
// records against pitchers, the pitch list and the double-play rating.
#include <gtest/gtest.h>

#include <vector>

#include "database.h"
#include "league.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"
#include "world.h"

namespace {

template <class LINE>
std::vector<LINE*> rows_of(const PTRARRAY& list)
{
  std::vector<LINE*> out;
  for (int i = 0; i < list.count; ++i)
    out.push_back(static_cast<LINE*>(list.get(i)));
  return out;
}

// League 7 (level 2, season 2031; the world is in 2030), teams 1 and 2, a
// hitter (id 10, team 1) and a pitcher (id 11, team 1).
class PlayerGameLinesTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    db = new DATABASE(nullptr);
    db->world = new WORLD;
    db->world->current_date.set(1, 6, 2030);
    saved_current = current_database;
    current_database = db;
    league = new LEAGUE;
    league->league_id = 7;
    league->league_level = 2;
    league->season_year = 2031;
    db->world->leagues.add(league);
    for (int id = 1; id <= 2; ++id) {
      auto* t = new TEAM;
      t->league_id = 7;
      db->add_team(t, false);
    }
    hitter.id = 10;
    hitter.team_id = 1;
    hitter.position = 6;
    pitcher.id = 11;
    pitcher.team_id = 1;
    pitcher.position = 1;
    game = make_game(100, GT_REGULAR);
  }
  void TearDown() override
  {
    card_mode_game = false;
    delete db;
    current_database = saved_current;
  }

  static SCHEDULED_GAME make_game(int32 id, int type)
  {
    SCHEDULED_GAME g;
    g.game_id = id;
    g.league_id = 7;
    g.home_team = 1;
    g.away_team = 2;
    g.game_type = static_cast<uint16>(type);
    g.year = 2030;
    return g;
  }
  TEAM* team(int id) { return db->get_team(id); }

  DATABASE* db = nullptr;
  DATABASE* saved_current = nullptr;
  LEAGUE* league = nullptr;
  PLAYER hitter;
  PLAYER pitcher;
  SCHEDULED_GAME game;
};

TEST_F(PlayerGameLinesTest, GameLinesAreMadeOnceAndCountTheGameOnce)
{
  hitter.enter_game_position(&game, 6);
  for (int i = 0; i < 3; ++i)
    hitter.open_game_batting_line(&game, true, team(1));
  ASSERT_EQ(hitter.game_batting.count, 1);
  const BASIC_BATTING_STATS* line = hitter.current_game_batting_line;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->game_id, 100);
  EXPECT_EQ(line->league_id, 7);
  EXPECT_EQ(line->level_id, 2);
  EXPECT_EQ(line->year, 2031);
  EXPECT_EQ(line->team_id, 1);
  EXPECT_EQ(line->position, 6);
  EXPECT_EQ(line->g, 1);
  EXPECT_EQ(line->gs, 1);
  auto rows = rows_of<BASIC_BATTING_STATS>(hitter.career_batting);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], hitter.open_batting_row);
  EXPECT_EQ(rows[0]->split_id, 1);
  EXPECT_EQ(rows[0]->year, 2031);
  EXPECT_EQ(rows[0]->g, 1);
  EXPECT_EQ(rows[0]->gs, 1);
  EXPECT_EQ(hitter.stats_changed, 1);

  // A pitcher's second appearance with his line open adds no game.
  pitcher.open_game_pitching_line(&game, false, team(1));
  pitcher.open_game_pitching_line(&game, false, team(1));
  ASSERT_EQ(pitcher.game_pitching.count, 1);
  EXPECT_EQ(pitcher.current_game_pitching_line->g, 1);
  EXPECT_EQ(pitcher.current_game_pitching_line->ra, 1);
  ASSERT_EQ(pitcher.career_pitching.count, 1);
  EXPECT_EQ(pitcher.open_pitching_row->g, 1);
  EXPECT_EQ(pitcher.open_pitching_row->ra, 1);
  EXPECT_EQ(pitcher.open_pitching_row->gs, 0);

  // The next game is another game: a new line and one more game.
  SCHEDULED_GAME next = make_game(101, GT_REGULAR);
  hitter.open_game_batting_line(&next, false, team(1));
  EXPECT_EQ(hitter.game_batting.count, 2);
  EXPECT_EQ(hitter.current_game_batting_line->game_id, 101);
  EXPECT_EQ(hitter.career_batting.count, 1);
  EXPECT_EQ(rows[0]->g, 2);
  EXPECT_EQ(rows[0]->gs, 1);
}

TEST_F(PlayerGameLinesTest, SeasonRowsAndPitchingSplitByGameType)
{
  struct CASE {
    int type;
    bool card_level_12;
    int season_split;  // 0: no season row
    int pitching_line_split;
  };
  const CASE cases[] = {
      {GT_REGULAR, false, 1, 1},   {GT_EXHIBITION, false, 0, 20}, {GT_SPRING, false, 0, 19},
      {GT_PLAYOFF, false, 21, 21}, {GT_ALLSTAR, false, 0, 18},    {GT_TOURNAMENT, false, 1, 1},
      {GT_TOURNAMENT_PLAYOFF, false, 1, 21}, {GT_EXHIBITION, true, 1, 20}, {GT_PLAYOFF, true, 1, 21},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.card_level_12 ? " card level 12" : ""));
    card_mode_game = c.card_level_12;
    league->league_level = c.card_level_12 ? 12 : 2;
    PLAYER p;
    p.id = 20;
    p.team_id = 1;
    p.position = 1;
    SCHEDULED_GAME g = make_game(200 + c.type, c.type);
    p.open_game_batting_line(&g, true, team(1));
    p.open_game_pitching_line(&g, true, team(1));
    ASSERT_NE(p.current_game_batting_line, nullptr);
    ASSERT_NE(p.current_game_pitching_line, nullptr);
    EXPECT_EQ(p.current_game_pitching_line->split_id, c.pitching_line_split);
    EXPECT_EQ(p.current_game_pitching_line->gs, 1);
    if (c.season_split == 0) {
      EXPECT_EQ(p.career_batting.count, 0);
      EXPECT_EQ(p.career_pitching.count, 0);
      EXPECT_EQ(p.open_batting_row, nullptr);
      continue;
    }
    ASSERT_EQ(p.career_batting.count, 1);
    ASSERT_EQ(p.career_pitching.count, 1);
    const auto* b = static_cast<BASIC_BATTING_STATS*>(p.career_batting.get(0));
    const auto* q = static_cast<BASIC_PITCHING_STATS*>(p.career_pitching.get(0));
    EXPECT_EQ(b->split_id, c.season_split);
    EXPECT_EQ(q->split_id, c.season_split);
    EXPECT_EQ(q->level_id, c.card_level_12 ? 12 : 2);
    EXPECT_EQ(q->g, 1);
    EXPECT_EQ(q->gs, 1);
  }
}

TEST_F(PlayerGameLinesTest, SeasonRowIsFoundOrMadeWithTheNextStint)
{
  // His row with team 1 exists: it counts the game. Rows of stints 0 and 1
  // of the year and split exist: a row for team 2 gets stint 2.
  auto* own = new BASIC_BATTING_STATS;
  own->year = 2031;
  own->league_id = 7;
  own->level_id = 2;
  own->team_id = 1;
  own->split_id = 1;
  own->stint = 1;
  own->g = 40;
  auto* earlier = new BASIC_BATTING_STATS(*own);
  earlier->team_id = 5;
  earlier->stint = 0;
  auto* last_year = new BASIC_BATTING_STATS(*own);
  last_year->year = 2030;
  last_year->stint = 7;
  hitter.career_batting.add(earlier);
  hitter.career_batting.add(own);
  hitter.career_batting.add(last_year);
  EXPECT_EQ(hitter.find_batting_row(7, 2, 1, 1), own);
  EXPECT_EQ(hitter.find_batting_row(7, 1, 1, 1), nullptr);
  EXPECT_EQ(hitter.get_next_stint(7, 2031, 1), 2);
  EXPECT_EQ(hitter.get_next_stint(0, 2030, 1), 8);
  EXPECT_EQ(hitter.get_next_stint(7, 2031, 21), 0);

  hitter.open_game_batting_line(&game, false, team(1));
  EXPECT_EQ(hitter.career_batting.count, 3);
  EXPECT_EQ(own->g, 41);
  EXPECT_EQ(own->gs, 0);

  PLAYER traded;
  traded.position = 6;
  traded.career_batting.add(new BASIC_BATTING_STATS(*earlier));
  traded.career_batting.add(new BASIC_BATTING_STATS(*own));
  traded.open_game_batting_line(&game, true, team(2));
  ASSERT_EQ(traded.career_batting.count, 3);
  const auto* made = static_cast<BASIC_BATTING_STATS*>(traded.career_batting.get(2));
  EXPECT_EQ(made->team_id, 2);
  EXPECT_EQ(made->stint, 2);
  EXPECT_EQ(made->year, 2031);
  EXPECT_EQ(made->g, 1);
  EXPECT_EQ(made->gs, 1);

  // A pitcher's stints come from his pitching rows.
  auto* p_row = new BASIC_PITCHING_STATS;
  p_row->year = 2031;
  p_row->league_id = 7;
  p_row->split_id = 1;
  p_row->stint = 3;
  pitcher.career_pitching.add(p_row);
  EXPECT_EQ(pitcher.get_next_stint(7, 2031, 1), 4);
  EXPECT_EQ(pitcher.find_pitching_row(7, 0, 0, 1, 0), p_row);
  EXPECT_EQ(pitcher.find_pitching_row(7, 0, 0, 1, 2030), nullptr);
}

TEST_F(PlayerGameLinesTest, StarterAndRelieverCountTheirAppearances)
{
  pitcher.open_game_pitching_line(&game, true, team(1));
  EXPECT_EQ(pitcher.current_game_pitching_line->gs, 1);
  EXPECT_EQ(pitcher.current_game_pitching_line->ra, 0);
  EXPECT_EQ(pitcher.open_pitching_row->gs, 1);
  EXPECT_EQ(pitcher.open_pitching_row->ra, 0);
  pitcher.close_game_lines(nullptr);
  SCHEDULED_GAME next = make_game(101, GT_REGULAR);
  pitcher.open_game_pitching_line(&next, false, team(1));
  const auto* row = static_cast<BASIC_PITCHING_STATS*>(pitcher.career_pitching.get(0));
  EXPECT_EQ(pitcher.career_pitching.count, 1);
  EXPECT_EQ(row->g, 2);
  EXPECT_EQ(row->gs, 1);
  EXPECT_EQ(row->ra, 1);
}

TEST_F(PlayerGameLinesTest, PlayoffGamesKeepTheirOwnRows)
{
  SCHEDULED_GAME playoff = make_game(300, GT_PLAYOFF);
  hitter.open_game_batting_line(&game, true, team(1));
  hitter.close_game_lines(nullptr);
  hitter.open_game_batting_line(&playoff, true, team(1));
  ASSERT_EQ(hitter.career_batting.count, 2);
  const auto* regular = static_cast<BASIC_BATTING_STATS*>(hitter.career_batting.get(0));
  const auto* post = static_cast<BASIC_BATTING_STATS*>(hitter.career_batting.get(1));
  EXPECT_EQ(regular->split_id, 1);
  EXPECT_EQ(post->split_id, 21);
  EXPECT_EQ(regular->g, 1);
  EXPECT_EQ(post->g, 1);
  // Events of a playoff game go to the playoff row and never to a versus row.
  BASIC_BATTING_STATS single;
  single.pa = single.ab = single.h = 1;
  hitter.opposing_pitcher_throws = 1;
  hitter.add_batting_event(single, &playoff);
  EXPECT_EQ(post->h, 1);
  EXPECT_EQ(regular->h, 0);
  EXPECT_EQ(hitter.open_batting_vs_right, nullptr);
  EXPECT_EQ(hitter.career_batting.count, 2);
}

TEST_F(PlayerGameLinesTest, FieldingCountsOneGameAtEachPosition)
{
  // Short, then second, then short again; then DH.
  hitter.enter_game_position(&game, 6);
  hitter.open_game_fielding_line(&game, true, team(1));
  hitter.enter_game_position(&game, 4);
  hitter.open_game_fielding_line(&game, true, team(1));
  hitter.enter_game_position(&game, 6);
  hitter.open_game_fielding_line(&game, true, team(1));
  hitter.enter_game_position(&game, 10);
  hitter.open_game_fielding_line(&game, true, team(1));
  ASSERT_TRUE(hitter.current_game_fielding_line);
  EXPECT_EQ(hitter.current_game_fielding_line->position, 6);
  EXPECT_EQ(hitter.current_game_fielding_line->gs, 1);
  ASSERT_EQ(hitter.career_fielding.count, 2);
  const auto* ss = hitter.find_fielding_row(7, 2, 1, 6);
  const auto* second = hitter.find_fielding_row(7, 2, 1, 4);
  ASSERT_TRUE(ss && second);
  EXPECT_EQ(ss->g, 1);
  EXPECT_EQ(ss->gs, 1);
  EXPECT_EQ(second->g, 1);
  EXPECT_EQ(hitter.find_fielding_row(7, 2, 1, 10), nullptr);

  // No season fielding row outside split-1 games; the game line is made.
  PLAYER p;
  SCHEDULED_GAME exhibition = make_game(400, GT_EXHIBITION);
  p.enter_game_position(&exhibition, 3);
  p.open_game_fielding_line(&exhibition, false, team(1));
  EXPECT_TRUE(p.current_game_fielding_line);
  EXPECT_EQ(p.career_fielding.count, 0);
}

TEST_F(PlayerGameLinesTest, AllStarBattingLineTakesTheTeamOfItsList)
{
  SCHEDULED_GAME allstar = make_game(500, GT_ALLSTAR);
  team(1)->roster[17] = 10;
  hitter.open_game_batting_line(&allstar, true, nullptr);
  pitcher.open_game_batting_line(&allstar, true, nullptr);
  EXPECT_EQ(hitter.current_game_batting_line->team_id, 1);
  EXPECT_EQ(pitcher.current_game_batting_line->team_id, 2);
  EXPECT_EQ(hitter.career_batting.count, 0);
}

TEST_F(PlayerGameLinesTest, EventsReachSeasonVersusAndGameLines)
{
  hitter.open_game_batting_line(&game, true, team(1));
  BASIC_BATTING_STATS homer;
  homer.pa = homer.ab = homer.h = homer.hr = 1;
  homer.rbi = 2;
  hitter.opposing_pitcher_throws = 2;
  hitter.add_batting_event(homer, &game);
  hitter.opposing_pitcher_throws = 1;
  hitter.add_batting_event(homer, &game);
  ASSERT_TRUE(hitter.open_batting_vs_left && hitter.open_batting_vs_right);
  EXPECT_EQ(hitter.open_batting_vs_left->split_id, 2);
  EXPECT_EQ(hitter.open_batting_vs_right->split_id, 3);
  // Only the first versus row opened counts the start.
  EXPECT_EQ(hitter.open_batting_vs_left->gs, 1);
  EXPECT_EQ(hitter.open_batting_vs_right->gs, 0);
  EXPECT_EQ(hitter.open_batting_vs_right->g, 1);
  EXPECT_EQ(hitter.open_batting_vs_left->hr, 1);
  EXPECT_EQ(hitter.open_batting_row->hr, 2);
  EXPECT_EQ(hitter.open_batting_row->rbi, 4);
  EXPECT_EQ(hitter.open_batting_row->g, 1);
  EXPECT_EQ(hitter.current_game_batting_line->hr, 2);

  // A pitching event keeps the row's identity and stint.
  auto* row = new BASIC_PITCHING_STATS;
  row->year = 2031;
  row->league_id = 7;
  row->level_id = 2;
  row->team_id = 1;
  row->split_id = 1;
  row->stint = 1;
  pitcher.career_pitching.add(row);
  pitcher.open_game_pitching_line(&game, true, team(1));
  ASSERT_EQ(pitcher.open_pitching_row, row);
  BASIC_PITCHING_STATS out;
  out.ipf = 1;
  out.bf = 1;
  for (int i = 0; i < 4; ++i)
    pitcher.add_pitching_event(out, &game, i % 2 == 0);
  EXPECT_EQ(row->stint, 1);
  EXPECT_EQ(row->team_id, 1);
  EXPECT_EQ(row->ip, 1);
  EXPECT_EQ(row->ipf, 1);
  EXPECT_EQ(row->bf, 4);
  EXPECT_EQ(pitcher.current_game_pitching_line->ip, 1);
  ASSERT_TRUE(pitcher.open_pitching_vs_left && pitcher.open_pitching_vs_right);
  EXPECT_EQ(pitcher.open_pitching_vs_left->bf, 2);
  EXPECT_EQ(pitcher.open_pitching_vs_left->gs, 1);
  EXPECT_EQ(pitcher.open_pitching_vs_right->gs, 0);
  EXPECT_EQ(pitcher.open_pitching_vs_right->ra, 0);
}

TEST_F(PlayerGameLinesTest, ClosingMergesWhatTheGameAddedOnce)
{
  hitter.enter_game_position(&game, 6);
  hitter.open_game_fielding_line(&game, true, team(1));
  hitter.open_game_batting_line(&game, true, team(1));
  BASIC_BATTING_STATS* row = hitter.open_batting_row;
  // One event through the event operation, the rest straight on the line.
  BASIC_BATTING_STATS walk;
  walk.pa = walk.bb = 1;
  hitter.add_batting_event(walk, &game);
  BASIC_BATTING_STATS* line = hitter.current_game_batting_line;
  line->pa += 3;
  line->ab += 3;
  line->h += 2;
  line->r += 1;
  BASIC_FIELDING_STATS fielded;
  fielded.po = 2;
  fielded.a = 3;
  fielded.ip = 8;
  fielded.ipf = 2;
  fielded.g = 1;
  hitter.close_game_lines(&fielded);
  EXPECT_EQ(row->pa, 4);
  EXPECT_EQ(row->bb, 1);
  EXPECT_EQ(row->ab, 3);
  EXPECT_EQ(row->h, 2);
  EXPECT_EQ(row->r, 1);
  EXPECT_EQ(row->g, 1);
  EXPECT_EQ(row->gs, 1);
  const BASIC_FIELDING_STATS* ss = hitter.find_fielding_row(7, 2, 1, 6);
  ASSERT_NE(ss, nullptr);
  EXPECT_EQ(ss->po, 2);
  EXPECT_EQ(ss->a, 3);
  EXPECT_EQ(ss->ip, 8);
  EXPECT_EQ(ss->ipf, 2);
  EXPECT_EQ(ss->g, 1);
  // Everything open is closed; the game line stays in his list.
  EXPECT_EQ(hitter.open_batting_row, nullptr);
  EXPECT_EQ(hitter.open_fielding_row, nullptr);
  EXPECT_FALSE(hitter.current_game_fielding_line);
  EXPECT_EQ(hitter.game_position, 0);
  EXPECT_EQ(hitter.game_batting.count, 1);
  // A second close merges nothing more.
  hitter.close_game_lines(&fielded);
  EXPECT_EQ(row->h, 2);
  EXPECT_EQ(ss->po, 2);

  // Pitching: outs carried, the appearance not counted twice.
  pitcher.open_game_pitching_line(&game, true, team(1));
  BASIC_PITCHING_STATS* p_row = pitcher.open_pitching_row;
  pitcher.current_game_pitching_line->ip = 6;
  pitcher.current_game_pitching_line->ipf = 2;
  pitcher.current_game_pitching_line->k = 7;
  p_row->ip = 10;
  p_row->ipf = 1;
  pitcher.close_game_lines(nullptr);
  EXPECT_EQ(p_row->ip, 17);
  EXPECT_EQ(p_row->ipf, 0);
  EXPECT_EQ(p_row->k, 7);
  EXPECT_EQ(p_row->g, 1);
  EXPECT_EQ(p_row->gs, 1);
}

TEST_F(PlayerGameLinesTest, RemovingRowsLeavesNoOpenRecordBehind)
{
  hitter.enter_game_position(&game, 6);
  hitter.open_game_fielding_line(&game, true, team(1));
  hitter.open_game_batting_line(&game, true, team(1));
  ASSERT_TRUE(hitter.open_batting_row && hitter.open_fielding_row);
  hitter.remove_stats(0, false, 0);
  EXPECT_EQ(hitter.career_batting.count, 0);
  EXPECT_EQ(hitter.open_batting_row, nullptr);
  EXPECT_EQ(hitter.open_fielding_row, nullptr);
  hitter.close_game_lines(nullptr);  // nothing left to merge into
  EXPECT_EQ(hitter.career_batting.count, 0);
}

TEST(PlayerGameLineSums, AddingLines)
{
  BASIC_PITCHING_STATS a, b;
  a.ip = 4;
  a.ipf = 2;
  a.k = 5;
  a.stint = 3;
  a.team_id = 1;
  a.li = 1.5f;
  b.ip = 1;
  b.ipf = 1;
  b.k = 2;
  b.split_id = 21;
  b.li = 0.5f;
  add_pitching_line(&a, &b);
  EXPECT_EQ(a.ip, 6);
  EXPECT_EQ(a.ipf, 0);
  EXPECT_EQ(a.k, 7);
  EXPECT_EQ(a.stint, 0);
  EXPECT_EQ(a.split_id, 21);
  EXPECT_EQ(a.team_id, 1);  // the other has no team
  EXPECT_FLOAT_EQ(a.li, 2.0f);
  // The other has a team and more innings: its identity is taken.
  BASIC_PITCHING_STATS c;
  c.team_id = 9;
  c.league_id = 4;
  c.year = 2029;
  c.game_id = 77;
  c.ip = 7;
  c.label.set("x");
  add_pitching_line(&a, &c);
  EXPECT_EQ(a.team_id, 9);
  EXPECT_EQ(a.league_id, 4);
  EXPECT_EQ(a.game_id, 77);
  EXPECT_EQ(a.ip, 13);
  EXPECT_STREQ(a.label.c_str(), "x");

  BASIC_BATTING_STATS x, y;
  x.team_id = 3;
  x.h = 1;
  y.team_id = 8;
  y.h = 2;
  y.ubr = 0.25f;
  y.gdp = 1;
  add_batting_line(&x, &y);
  EXPECT_EQ(x.team_id, 3);
  EXPECT_EQ(x.h, 3);
  EXPECT_EQ(x.gdp, 1);
  EXPECT_FLOAT_EQ(x.ubr, 0.25f);
  add_batting_line(&x, nullptr);  // nothing
  EXPECT_EQ(x.h, 3);
}

TEST(PlayerGameLineRecords, RecordsAgainstPitchers)
{
  PLAYER p;
  struct CASE {
    int32 opponent;
    int result;
    bool sacrifice;
  };
  const CASE cases[] = {{50, 1, false}, {50, 6, false}, {50, 9, false}, {51, 3, true}, {51, 2, false}, {50, 4, true}};
  for (const CASE& c : cases)
    p.add_individual_batting_event(false, c.opponent, c.result, c.sacrifice);
  p.add_individual_batting_event(true, 52, 9, false);
  ASSERT_EQ(p.individual_batting.count, 2);
  const auto* first = static_cast<INDIVIDUAL_BATTING_STATS*>(p.individual_batting.get(0));
  const auto* second = static_cast<INDIVIDUAL_BATTING_STATS*>(p.individual_batting.get(1));
  EXPECT_EQ(first->opponent_id, 50);
  EXPECT_EQ(first->ab, 3);
  EXPECT_EQ(first->h, 2);
  EXPECT_EQ(first->hr, 1);
  EXPECT_EQ(second->opponent_id, 51);
  EXPECT_EQ(second->ab, 0);
}

TEST(PlayerGameLineRatings, PitchListOrder)
{
  PLAYER p;
  PITCH_RATINGS& r = p.ratings.pitches;
  r.sinker = 50;
  r.cutter = 40;
  r.changeup = 60;
  r.knucklecurve = 30;
  p.ratings.pitching_misc.ground_fly = 60;
  p.build_game_pitch_list();
  using LIST = std::vector<std::pair<uint8, int16>>;
  EXPECT_EQ(p.game_pitch_list, (LIST{{7, 50}, {10, 40}, {6, 60}, {12, 30}}));
  r.fastball = 70;
  p.ratings.pitching_misc.ground_fly = 59;
  p.build_game_pitch_list();
  EXPECT_EQ(p.game_pitch_list, (LIST{{1, 70}, {6, 60}, {7, 50}, {10, 40}, {12, 30}}));
}

TEST(PlayerGameLineRatings, DoublePlayRatingByExperience)
{
  PLAYER p;
  SCHEDULED_GAME g;
  g.game_id = 1;
  p.ratings.fielding.turn_double_play = 80;
  p.ratings.fielding_experience[6] = 150;
  p.ratings.fielding_experience[4] = 101;
  EXPECT_EQ(p.get_game_double_play_rating(), 80);  // not in the field
  p.enter_game_position(&g, 6);
  EXPECT_EQ(p.get_game_double_play_rating(), 60);
  p.ratings.fielding.turn_double_play = 45;
  p.enter_game_position(&g, 4);
  EXPECT_EQ(p.get_game_double_play_rating(), 23);  // 22.725
  p.ratings.fielding.turn_double_play = 1;
  p.ratings.fielding_experience[4] = 100;
  EXPECT_EQ(p.get_game_double_play_rating(), 1);  // 0.5, half away from zero
  p.enter_game_position(&g, 10);
  EXPECT_EQ(p.get_game_double_play_rating(), 1);
}

}  // namespace
