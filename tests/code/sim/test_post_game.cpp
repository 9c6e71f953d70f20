// Post-game credits: pitchers of record (short starts, defaults, ties),
// saves, holds, complete games and shutouts, career milestones, the final
// ticker line and the human managers' achievements of a finished game.
#include <string>
#include <vector>

#include "bases_outs.h"
#include "game_steps.h"
#include "human_manager.h"
#include "pitching_stats.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "substitutions.h"
#include "team.h"
#include "team_stats.h"
#include "test_game_fixture.h"

namespace {

int mode_one(const GAME*) { return 1; }
bool card_on() { return true; }
bool card_off() { return false; }

struct ACCOMPLISHMENT {
  int type;
  int32 player_id;
  int value;
};
std::vector<ACCOMPLISHMENT> accomplishments;
void record_accomplishment(LEAGUE*, int type, int32 player_id, int32, int, int value)
{
  accomplishments.push_back({type, player_id, value});
}

std::vector<std::vector<POST_GAME_PA>> scripted_pas(20);
void scripted_plate_appearances(const GAME*, const PLAYER* player, std::vector<POST_GAME_PA>* out)
{
  *out = player && player->id < 20 ? scripted_pas[static_cast<size_t>(player->id)] : std::vector<POST_GAME_PA>();
}

std::vector<int32> error_messages;
void count_error(const GAME*, const char*) { error_messages.push_back(1); }

}  // namespace

class PostGameTest : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    saved = SAVED{POST_GAME_SERVICES::database_mode, POST_GAME_SERVICES::card_mode,
                  POST_GAME_SERVICES::plate_appearances, POST_GAME_SERVICES::error_message,
                  POST_GAME_SERVICES::add_accomplishment, POST_GAME_SERVICES::season_record};
    POST_GAME_SERVICES::card_mode = card_off;
    POST_GAME_SERVICES::error_message = count_error;
    POST_GAME_SERVICES::add_accomplishment = record_accomplishment;
    accomplishments.clear();
    error_messages.clear();
    for (auto& list : scripted_pas)
      list.clear();
    for (int t = 0; t < 2; ++t) {
      managers[t] = new HUMAN_MANAGER;
      db.add_human_manager(managers[t]);
      db.get_team(t + 1)->human_id = managers[t]->id;
    }
    scheduled.year = 2031;
    scheduled.innings = 9;
    game = make_game();
  }
  void TearDown() override
  {
    delete game;
    POST_GAME_SERVICES::database_mode = saved.database_mode;
    POST_GAME_SERVICES::card_mode = saved.card_mode;
    POST_GAME_SERVICES::plate_appearances = saved.plate_appearances;
    POST_GAME_SERVICES::error_message = saved.error_message;
    POST_GAME_SERVICES::add_accomplishment = saved.add_accomplishment;
    POST_GAME_SERVICES::season_record = saved.season_record;
    GameFixture::TearDown();
  }

  // A pitcher of a side with his game line (players 1-5 pitch for the
  // visitors, 6-10 for the home team).
  BASIC_PITCHING_STATS* pitch(int id, int ip, int ipf = 0, int r = 0, bool starter = false)
  {
    PLAYER* p = player(id);
    if (!p->current_game_pitching_line) {
      p->current_game_pitching_line = new BASIC_PITCHING_STATS;
      p->game_pitching.add(p->current_game_pitching_line);
    }
    BASIC_PITCHING_STATS* line = p->current_game_pitching_line;
    line->ip = static_cast<int16>(ip);
    line->ipf = static_cast<uint8>(ipf);
    line->r = line->er = static_cast<int16>(r);
    GAME_PLAYER_STATE* state = game->find_player_state(p);
    state->started_game = state->starter_like = starter ? 1 : 0;
    game->pitchers_used[id <= 5 ? 0 : 1].add(p);
    return line;
  }
  BASIC_BATTING_STATS* bat(int id)
  {
    PLAYER* p = player(id);
    if (!p->current_game_batting_line) {
      p->current_game_batting_line = new BASIC_BATTING_STATS;
      p->game_batting.add(p->current_game_batting_line);
    }
    return p->current_game_batting_line;
  }
  void score(int away, int home)
  {
    scheduled.runs0 = static_cast<uint8>(away);
    scheduled.runs1 = static_cast<uint8>(home);
  }
  std::vector<std::string> ticker() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < db.world->live_ticker.count; ++i)
      out.push_back(static_cast<LIVE_TICKER_ITEM*>(db.world->live_ticker.get(i))->text.c_str());
    return out;
  }
  LEAGUE* league() { return db.world->get_league(3); }
  // Player 1 sits one win short of the career-win milestone and wins 4-1.
  void one_win_from_career_milestone()
  {
    league()->milestone_w_career = 100;
    auto* past = new BASIC_PITCHING_STATS;
    past->league_id = 3;
    past->split_id = 1;
    past->w = 99;
    player(1)->career_pitching.add(past);
    score(4, 1);
    pitch(1, 9, 0, 1, true);
    pitch(6, 8, 0, 4, true);
  }
  int count_of(int side, int id) const { return managers[side]->achievement_count(id); }

  struct SAVED {
    int (*database_mode)(const GAME*);
    bool (*card_mode)();
    void (*plate_appearances)(const GAME*, const PLAYER*, std::vector<POST_GAME_PA>*);
    void (*error_message)(const GAME*, const char*);
    void (*add_accomplishment)(LEAGUE*, int, int32, int32, int, int);
    void (*season_record)(GAME*, PLAYER*, int*, int*);
  } saved{};
  HUMAN_MANAGER* managers[2] = {};
  GAME* game = nullptr;
};

// ---- Pitchers of record.

TEST_F(PostGameTest, ShortStartRuleMovesTheWinToTheRightReliever)
{
  struct RELIEF {
    int ip, ipf, r;
    float wpa;
  };
  struct CASE {
    const char* name;
    int starter_ip, starter_ipf;
    int type;
    std::vector<RELIEF> relief;
    int expected;  // player id of the winner
  };
  const CASE cases[] = {
      {"4 2/3 innings: the reliever", 4, 2, GT_REGULAR, {{4, 1, 0, 0.1f}}, 7},
      {"5 whole innings: the starter keeps it", 5, 0, GT_REGULAR, {{4, 0, 0, 0.1f}}, 6},
      {"spring training: the starter keeps it", 3, 0, GT_SPRING, {{6, 0, 0, 0.1f}}, 6},
      {"first reliever 1 IP 1 R ends the scan", 4, 0, GT_REGULAR, {{1, 0, 1, 0.0f}, {4, 0, 0, 0.3f}}, 7},
      {"first reliever 1 IP 2 R: the scan goes on", 4, 0, GT_REGULAR, {{1, 0, 2, 0.0f}, {1, 0, 0, 0.0f}}, 8},
      {"four outs end it at once", 4, 0, GT_REGULAR, {{1, 1, 3, 0.0f}, {3, 0, 0, 0.9f}}, 7},
      {"equal whole innings replace", 4, 0, GT_REGULAR, {{0, 2, 1, 0.2f}, {0, 1, 3, 0.1f}}, 8},
      {"a worse later reliever does not replace", 4, 0, GT_REGULAR, {{1, 0, 2, 0.2f}, {0, 1, 3, 0.1f}}, 7},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    delete game;
    for (int id = 1; id <= 10; ++id)
      player(id)->current_game_pitching_line = nullptr;
    scheduled.game_type = static_cast<uint16>(c.type);
    game = make_game();
    score(1, 5);
    pitch(1, 8, 0, 5, true);
    pitch(6, c.starter_ip, c.starter_ipf, 0, true);
    int id = 7;
    for (const RELIEF& r : c.relief) {
      pitch(id, r.ip, r.ipf, r.r)->wpa = r.wpa;
      game->hold_situation_pitchers.push_back(id);
      ++id;
    }
    game->winning_pitcher = player(6);
    apply_short_start_rule(game);
    ASSERT_NE(game->winning_pitcher, nullptr);
    EXPECT_EQ(game->winning_pitcher->id, c.expected);
    // The new winner loses his hold opportunity.
    for (int32 hold : game->hold_situation_pitchers)
      EXPECT_NE(hold, c.expected == 6 ? -1 : c.expected);
  }
}

TEST_F(PostGameTest, DecisionsCompleteGamesAndScheduleIds)
{
  score(0, 3);
  BASIC_PITCHING_STATS* loser = pitch(1, 8, 0, 3, true);
  loser->ha = 4;
  BASIC_PITCHING_STATS* winner = pitch(6, 9, 0, 0, true);
  winner->k = 7;
  post_game_credits(game);
  EXPECT_EQ(game->winning_pitcher, player(6));
  EXPECT_EQ(game->losing_pitcher, player(1));
  EXPECT_EQ(winner->w, 1);
  EXPECT_EQ(winner->cg, 1);
  EXPECT_EQ(winner->sho, 1);
  EXPECT_EQ(winner->qs, 1);
  EXPECT_EQ(loser->l, 1);
  EXPECT_EQ(loser->cg, 1);
  EXPECT_EQ(loser->sho, 0);
  EXPECT_EQ(player(6)->morale_player_performance, 20);
  EXPECT_EQ(player(1)->morale_player_performance, -20);
  EXPECT_EQ(scheduled.winning_pitcher, 6);
  EXPECT_EQ(scheduled.losing_pitcher, 1);
  EXPECT_EQ(scheduled.save_pitcher, 0);
  EXPECT_TRUE(error_messages.empty());
}

TEST_F(PostGameTest, SaveRulesOfTheFinisher)
{
  struct CASE {
    const char* name;
    int ip, ipf;
    bool save_entry, tying_entry;
    bool saved;
  };
  const CASE cases[] = {
      {"1/3 inning in a save situation", 0, 1, true, false, false},
      {"1/3 inning with the tying run near", 0, 1, true, true, true},
      {"one inning in a save situation", 1, 0, true, false, true},
      {"three innings without a save situation", 3, 0, false, false, true},
      {"two innings without a save situation", 2, 2, false, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    delete game;
    for (int id = 1; id <= 10; ++id)
      player(id)->current_game_pitching_line = nullptr;
    game = make_game();
    score(2, 4);
    pitch(1, 8, 0, 4, true);
    pitch(6, 6, 0, 2, true);
    BASIC_PITCHING_STATS* closer = pitch(7, c.ip, c.ipf);
    GAME_PLAYER_STATE* state = game->find_player_state(player(7));
    state->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] = c.save_entry;
    state->game_flags[GAME_FLAG_TYING_RUN_NEAR] = c.tying_entry;
    game->winning_pitcher = player(6);
    post_game_credits(game);
    EXPECT_EQ(closer->gf, 1);
    EXPECT_EQ(closer->s, c.saved ? 1 : 0);
    EXPECT_EQ(closer->svo, c.saved ? 1 : 0);
    EXPECT_EQ(scheduled.save_pitcher, c.saved ? 7 : 0);
    EXPECT_EQ(game->save_pitcher, c.saved ? player(7) : nullptr);
    scheduled.save_pitcher = 0;
  }
}

TEST_F(PostGameTest, HoldsShutdownsMeltdownsAndPitches)
{
  score(1, 4);
  pitch(1, 8, 0, 4, true);
  pitch(6, 6, 0, 1, true);
  BASIC_PITCHING_STATS* setup = pitch(7, 1, 0, 0);
  setup->wpa = 0.1f;
  BASIC_PITCHING_STATS* faded = pitch(8, 0, 0, 0);  // no out recorded
  faded->wpa = -0.2f;
  BASIC_PITCHING_STATS* closer = pitch(9, 1, 0, 0);
  game->hold_situation_pitchers = {7, 8, 9};
  game->find_player_state(player(9))->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] = 1;
  game->find_player_state(player(7))->pitch_count = 14;
  game->find_player_state(player(8))->pitch_count = NO_PITCH_COUNT;
  game->winning_pitcher = player(6);
  post_game_credits(game);
  EXPECT_EQ(setup->hld, 1);
  EXPECT_EQ(setup->sd, 1);
  EXPECT_EQ(setup->pi, 14);
  EXPECT_EQ(faded->hld, 0);  // no out
  EXPECT_EQ(faded->md, 1);
  EXPECT_EQ(faded->pi, 0);
  EXPECT_EQ(closer->hld, 0);  // the last pitcher and the saver
  EXPECT_EQ(closer->s, 1);
}

TEST_F(PostGameTest, MissingPitcherOfRecordIsReportedAndTheRestGoesOn)
{
  score(0, 2);
  pitch(6, 9, 0, 0, true);  // the visitors used nobody
  post_game_credits(game);
  EXPECT_EQ(error_messages.size(), 1u);
  EXPECT_EQ(game->winning_pitcher, player(6));
  EXPECT_EQ(player(6)->current_game_pitching_line->w, 0);  // credits skipped
  EXPECT_EQ(scheduled.winning_pitcher, 6);
  EXPECT_EQ(scheduled.losing_pitcher, 0);
}

TEST_F(PostGameTest, TieCreditsNoDecisionAndBothCompleteGames)
{
  score(0, 0);
  BASIC_PITCHING_STATS* away = pitch(1, 9, 0, 0, true);
  BASIC_PITCHING_STATS* home = pitch(6, 9, 0, 0, true);
  game->winning_pitcher = player(1);
  game->losing_pitcher = player(6);
  post_game_credits(game);
  EXPECT_EQ(game->winning_pitcher, nullptr);
  EXPECT_EQ(game->losing_pitcher, nullptr);
  for (const BASIC_PITCHING_STATS* line : {away, home}) {
    EXPECT_EQ(line->w + line->l, 0);
    EXPECT_EQ(line->cg, 1);
    EXPECT_EQ(line->sho, 1);
  }
  EXPECT_EQ(scheduled.winning_pitcher, 0);
  EXPECT_EQ(scheduled.losing_pitcher, 0);
  const std::vector<std::string> items = ticker();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], "Final - TIE");
}

TEST_F(PostGameTest, FinalTickerLineNamesBothPitchersOfRecord)
{
  player(6)->set_first_name("Bob", &db);
  player(6)->set_last_name("Jones", &db);
  player(1)->set_first_name("Al", &db);
  player(1)->set_last_name("Alex", &db);
  static const PLAYER* winner_seen = nullptr;
  winner_seen = player(6);
  POST_GAME_SERVICES::season_record = [](GAME*, PLAYER* p, int* w, int* l) {
    *w = p == winner_seen ? 5 : 4;
    *l = p == winner_seen ? 4 : 7;
  };
  score(1, 2);
  pitch(1, 8, 0, 2, true);
  pitch(6, 9, 0, 1, true);
  post_game_credits(game);
  const std::vector<std::string> items = ticker();
  ASSERT_FALSE(items.empty());
  const std::string& last = items.back();
  EXPECT_EQ(last.rfind("Final - WP: ", 0), 0u) << last;
  EXPECT_EQ(last, "Final - WP: B. Jones (5-4), LP: A. Alex (4-7)");
}

// ---- Career milestones.

TEST_F(PostGameTest, MilestoneStepsAndCrossings)
{
  struct CASE {
    int kind, setting, before, in_game;
    bool card;
    bool reached;
    int shown;
  };
  const CASE cases[] = {
      {MILESTONE_HITS, 500, 499, 3, false, true, 500},
      {MILESTONE_HITS, 500, 500, 1, false, false, 0},
      {MILESTONE_HITS, 1500, 998, 3, false, false, 0},  // below the setting
      {MILESTONE_HITS, 500, 999, 2, true, true, 1000},  // card mode: steps of 1000
      {MILESTONE_HITS, 500, 499, 2, true, false, 0},
      {MILESTONE_HOME_RUNS, 150, 249, 2, false, false, 0},
      {MILESTONE_HOME_RUNS, 100, 249, 2, false, true, 250},
      {MILESTONE_STOLEN_BASES, 100, 49, 1, false, false, 0},
      {MILESTONE_WINS, 200, 249, 1, false, true, 250},
      {MILESTONE_SAVES, 300, 299, 1, false, true, 300},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " total " << c.before + c.in_game);
    const int step = milestone_step(c.kind, c.setting, c.card);
    int shown = 0;
    EXPECT_EQ(milestone_reached(c.kind, c.before + c.in_game, c.setting, step, c.in_game, &shown), c.reached);
    if (c.reached) {
      EXPECT_EQ(shown, c.shown);
    }
  }
}

TEST_F(PostGameTest, CareerHitMilestoneIncludesThisGame)
{
  POST_GAME_SERVICES::database_mode = mode_one;
  league()->milestone_hits_career = 500;
  auto* past = new BASIC_BATTING_STATS;
  past->league_id = 3;
  past->split_id = 1;
  past->h = 499;
  player(7)->career_batting.add(past);
  BASIC_BATTING_STATS* line = bat(7);
  line->pa = 4;
  line->ab = 4;
  line->h = 3;
  score(0, 1);
  pitch(1, 8, 0, 1, true);
  pitch(6, 9, 0, 0, true);
  post_game_credits(game);
  bool hit_milestone = false;
  for (const ACCOMPLISHMENT& a : accomplishments)
    if (a.type == 10 && a.player_id == 7) {
      hit_milestone = true;
      EXPECT_EQ(a.value, 500);
    }
  EXPECT_TRUE(hit_milestone);
  EXPECT_EQ(game->milestone_player, player(7));
  EXPECT_EQ(count_of(1, ACH_MILESTONE), 1);
  EXPECT_EQ(count_of(0, ACH_MILESTONE), 0);
}

TEST_F(PostGameTest, CareerWinMilestoneGoesToTheWinnersManager)
{
  one_win_from_career_milestone();
  post_game_credits(game);
  ASSERT_FALSE(accomplishments.empty());
  EXPECT_EQ(accomplishments[0].type, 14);
  EXPECT_EQ(accomplishments[0].value, 100);
  EXPECT_EQ(count_of(0, ACH_MILESTONE), 1);
  EXPECT_EQ(game->milestone_player, player(1));
}

// A record-exempt pitcher takes no part in milestones, the win milestone
// included (the win itself still counts).
TEST_F(PostGameTest, RecordExemptWinnerGetsNoMilestone)
{
  one_win_from_career_milestone();
  POST_GAME_SERVICES::record_exempt = [](const GAME*, const PLAYER* p) { return p && p->id == 1; };
  post_game_credits(game);
  POST_GAME_SERVICES::record_exempt = nullptr;
  EXPECT_TRUE(accomplishments.empty());
  EXPECT_EQ(count_of(0, ACH_MILESTONE), 0);
  EXPECT_EQ(player(1)->current_game_pitching_line->w, 1);
}

TEST_F(PostGameTest, ExhibitionGivesNoMilestone)
{
  scheduled.game_type = GT_EXHIBITION;
  one_win_from_career_milestone();
  post_game_credits(game);
  EXPECT_TRUE(accomplishments.empty());
  EXPECT_EQ(player(1)->current_game_pitching_line->w, 1);
}

// ---- award_manager_achievement and the gates.

TEST_F(PostGameTest, GameTypeGates)
{
  struct CASE {
    int type;
    bool card;
    int level;
    bool achievements, streaks;
  };
  const CASE cases[] = {
      {GT_REGULAR, false, 1, true, true},       {GT_EXHIBITION, false, 1, false, false},
      {GT_SPRING, false, 1, false, false},      {GT_PLAYOFF, false, 1, true, false},
      {GT_ALLSTAR, false, 1, false, false},     {GT_TOURNAMENT, false, 1, true, true},
      {GT_TOURNAMENT_PLAYOFF, false, 1, true, false}, {GT_PROSPECTS, false, 1, false, false},
      {GT_PLAYOFF, true, 1, true, true},        {GT_REGULAR, true, 12, false, true},
      {GT_PLAYOFF, true, 12, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " card " << c.card << " level " << c.level);
    scheduled.game_type = static_cast<uint16>(c.type);
    POST_GAME_SERVICES::card_mode = c.card ? card_on : card_off;
    league()->league_level = static_cast<uint8>(c.level);
    EXPECT_EQ(game_counts_for_achievements(game), c.achievements);
    EXPECT_EQ(game_counts_for_streaks(game), c.streaks);
  }
}

TEST_F(PostGameTest, AwardKeysFuturesGameAndCardNotes)
{
  scheduled.game_id = 412;
  RUFT_STRING text("Great day.");
  RUFT_STRING key;
  award_manager_achievement(game, managers[0], player(2), 1, &text, &key);
  EXPECT_STREQ(key.c_str(), "2031_412");
  ASSERT_EQ(managers[0]->achievements.size(), 1u);
  EXPECT_STREQ(managers[0]->achievements[0].key.c_str(), "2031_412");
  EXPECT_STREQ(managers[0]->achievements[0].text.c_str(), "Great day.");
  RUFT_STRING none;
  award_manager_achievement(game, managers[0], player(2), 0, &text, &none);  // id 0: nothing
  EXPECT_EQ(count_of(0, 1), 1);

  scheduled.game_type = GT_PROSPECTS;  // only the all-star MVP counts
  award_manager_achievement(game, managers[0], nullptr, 1, &text, &none);
  EXPECT_EQ(count_of(0, 1), 1);
  award_manager_achievement(game, managers[0], nullptr, ACH_ALL_STAR_MVP, &text, &none);
  EXPECT_EQ(count_of(0, ACH_ALL_STAR_MVP), 1);

  scheduled.game_type = GT_REGULAR;
  POST_GAME_SERVICES::card_mode = card_on;
  award_manager_achievement(game, nullptr, nullptr, 1, &text, &none);
  EXPECT_STREQ(game->game_notes.c_str(), "Hit Machine (Great day.). ");
  league()->league_level = 12;
  award_manager_achievement(game, managers[0], nullptr, 1, &text, &none);
  EXPECT_EQ(count_of(0, 1), 1);
}

TEST_F(PostGameTest, PlayResolutionNotesReachTheManager)
{
  install_manager_achievements();
  game->post_game_note(1, player(7), 16, RUFT_STRING("walk-off"), RUFT_STRING());
  EXPECT_EQ(count_of(1, 16), 1);
  EXPECT_EQ(count_of(0, 16), 0);
}

// ---- Achievements of the post-game credits.

TEST_F(PostGameTest, EveryInningNeedsNineInningsAndSparesTheHomeTeamsLastHalf)
{
  struct CASE {
    const char* name;
    int innings;
    int side;
    bool last_zero;
    int expected;
  };
  const CASE cases[] = {
      {"visitors in nine", 9, 0, false, 1},
      {"visitors, nothing in the ninth", 9, 0, true, 0},
      {"home team, no bottom of the ninth", 9, 1, true, 1},
      {"only eight innings", 8, 0, false, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    managers[c.side]->achievements.clear();
    scheduled.innings = static_cast<uint8>(c.innings);
    for (int t = 0; t < 2; ++t)
      for (int n = 0; n < SCHEDULED_GAME_SCORE_INNINGS; ++n)
        scheduled.score[t][n] = 0;
    for (int n = 1; n <= c.innings; ++n)
      scheduled.score[c.side][n] = 1;
    if (c.last_zero)
      scheduled.score[c.side][c.innings] = 0;
    give_team_achievements(game, c.side);
    EXPECT_EQ(count_of(c.side, ACH_BALANCED_OFFENSE), c.expected);
  }
}

TEST_F(PostGameTest, TeamFeatsOfTheMainBlock)
{
  score(16, 0);
  scheduled.score[0][3] = 10;  // 24 (10-14 in one inning)
  scheduled.score[0][5] = 6;   // 23
  scheduled.hits1 = 0;
  pitch(1, 5, 0, 0, true);
  pitch(2, 4, 0, 0);
  game->double_plays[0] = 5;
  game->outfield_assists[0] = 2;
  game->home_steal_runner[0] = player(3);
  give_team_achievements(game, 0);
  EXPECT_EQ(count_of(0, 24), 1);
  EXPECT_EQ(count_of(0, 23), 1);
  EXPECT_EQ(count_of(0, 30), 1);   // 16 runs in a shutout
  EXPECT_EQ(count_of(0, 227), 0);  // not a plain shared shutout with 10+ runs
  EXPECT_EQ(count_of(0, ACH_SHARED_NO_HITTER), 1);
  EXPECT_EQ(count_of(0, 26), 1);   // 15-19 runs in a win
  EXPECT_EQ(count_of(0, 225), 1);
  EXPECT_EQ(count_of(0, 229), 1);
  EXPECT_EQ(count_of(0, ACH_STEALING_HOME), 1);
  EXPECT_EQ(count_of(0, ACH_FIRST_WIN), 0);  // first-time ones need database mode 1
  EXPECT_TRUE(managers[1]->achievements.empty());

  POST_GAME_SERVICES::database_mode = mode_one;
  game->managed_steps = 20;
  give_team_achievements(game, 0);
  EXPECT_EQ(count_of(0, ACH_FIRST_WIN), 1);
  give_team_achievements(game, 0);
  EXPECT_EQ(count_of(0, ACH_FIRST_WIN), 1);  // only once

  game->quick_sim = 1;  // a quick game gives nothing of the main block
  managers[0]->achievements.clear();
  give_team_achievements(game, 0);
  EXPECT_EQ(count_of(0, 24), 0);
}

TEST_F(PostGameTest, ComebackAndBatterFeats)
{
  score(6, 5);
  scheduled.score[1][1] = 5;
  scheduled.score[0][7] = 6;
  BASIC_BATTING_STATS* b = bat(2);
  b->pa = 5;
  b->ab = 5;
  b->h = 4;
  b->d = 1;
  b->t = 1;
  b->hr = 1;
  b->sb = 3;
  b->rbi = 5;
  game->find_player_state(player(2))->started_game = 1;
  POST_GAME_SERVICES::plate_appearances = scripted_plate_appearances;
  scripted_pas[2] = {{6, {}, 1, 6, true}, {7, {}, 3, 6, false}, {8, {}, 5, 6, false},
                     {9, {true, true, true}, 7, 6, false}, {3, {}, 9, 6, false}};
  give_team_achievements(game, 0);
  EXPECT_EQ(count_of(0, 77), 1);  // down 0-5, won
  EXPECT_EQ(count_of(0, 1), 1);   // four hits
  EXPECT_EQ(count_of(0, 10), 1);  // five RBI
  EXPECT_EQ(count_of(0, 73), 1);  // three steals
  EXPECT_EQ(count_of(0, 235), 1);  // three extra-base hits
  EXPECT_EQ(count_of(0, ACH_GRAND_SLAM), 1);
  EXPECT_EQ(count_of(0, ACH_NATURAL_CYCLE), 1);
  EXPECT_EQ(count_of(0, ACH_CYCLE), 1);
  EXPECT_EQ(count_of(0, ACH_ALL_HITS), 1);  // the only starter hit
  EXPECT_EQ(count_of(0, ACH_LEADOFF_HOME_RUN), 0);
}

TEST_F(PostGameTest, SeriesSweepDependsOnTheNextGame)
{
  const auto saved_next = POST_GAME_SERVICES::next_game_of_team;
  POST_GAME_SERVICES::database_mode = mode_one;
  score(2, 5);
  TEAM* home = db.get_team(2);
  for (int i = 0; i < 2; ++i) {
    GAME_RESULT r;
    r.opponent_id = 1;
    r.home = 1;
    r.runs_scored = 4;
    r.runs_allowed = 1;
    home->record_finished_game(r, 0);
  }
  static int32 next_home = 0;
  static int32 next_away = 0;
  POST_GAME_SERVICES::next_game_of_team = [](const GAME*, const TEAM*, int32* h, int32* a) {
    *h = next_home;
    *a = next_away;
    return next_home != 0;
  };
  next_home = 2;
  next_away = 1;  // a fourth game at the same park follows
  give_team_achievements(game, 1);
  EXPECT_EQ(count_of(1, ACH_FIRST_SWEEP), 0);
  next_home = 1;
  next_away = 2;  // on the road next
  give_team_achievements(game, 1);
  EXPECT_EQ(count_of(1, ACH_FIRST_SWEEP), 1);
  POST_GAME_SERVICES::next_game_of_team = saved_next;
}

// Without a hook of its own the sweep reads the world's schedule: the
// team's earliest game neither played nor cancelled decides.
TEST_F(PostGameTest, SeriesSweepReadsTheScheduleByDefault)
{
  POST_GAME_SERVICES::database_mode = mode_one;
  score(2, 5);
  TEAM* home = db.get_team(2);
  for (int i = 0; i < 2; ++i) {
    GAME_RESULT r;
    r.opponent_id = 1;
    r.home = 1;
    r.runs_scored = 4;
    r.runs_allowed = 1;
    home->record_finished_game(r, 0);
  }
  auto add_game = [&](int32 away, int32 h, int day, bool played, bool deleted) {
    auto* g = new SCHEDULED_GAME;
    g->game_id = 900 + db.world->scheduled_games.count;
    g->away_team = away;
    g->home_team = h;
    g->year = 2031;
    g->month = 7;
    g->day = static_cast<uint8>(day);
    g->played = played;
    g->deleted = deleted;
    db.world->scheduled_games.add(g);
    return g;
  };
  add_game(1, 2, 1, true, false);   // played
  add_game(2, 1, 2, false, true);   // cancelled
  add_game(3, 4, 3, false, false);  // other teams
  SCHEDULED_GAME* fourth = add_game(1, 2, 4, false, false);
  add_game(2, 1, 5, false, false);
  give_team_achievements(game, 1);
  EXPECT_EQ(count_of(1, ACH_FIRST_SWEEP), 0);  // a fourth game at home follows
  fourth->played = true;
  give_team_achievements(game, 1);
  EXPECT_EQ(count_of(1, ACH_FIRST_SWEEP), 1);  // on the road next
}

TEST_F(PostGameTest, FourStrikeoutInningCountsOnlyTheFirstPitcher)
{
  POST_GAME_SERVICES::plate_appearances = scripted_plate_appearances;
  // Inning 4 against the visitors: three by pitcher 6, one by reliever 7.
  scripted_pas[1] = {{1, {}, 4, 6, false}};
  scripted_pas[2] = {{1, {}, 4, 6, false}};
  scripted_pas[3] = {{1, {}, 4, 6, false}};
  scripted_pas[4] = {{1, {}, 4, 7, false}};
  give_four_strikeout_innings(game, 0);
  EXPECT_EQ(count_of(1, ACH_HI_DEF_INNING), 0);
  scripted_pas[4] = {{1, {}, 4, 6, false}};
  give_four_strikeout_innings(game, 0);
  EXPECT_EQ(count_of(1, ACH_HI_DEF_INNING), 1);
  EXPECT_EQ(count_of(0, ACH_HI_DEF_INNING), 0);
}

TEST_F(PostGameTest, FirstQualityStartAndSaveOfThePitcherPass)
{
  POST_GAME_SERVICES::database_mode = mode_one;
  score(1, 3);
  pitch(1, 8, 0, 4, true);
  pitch(6, 7, 0, 1, true);
  pitch(7, 2, 0, 0);
  game->find_player_state(player(7))->game_flags[GAME_FLAG_SAVE_SITUATION_ENTRY] = 1;
  game->winning_pitcher = player(6);
  post_game_credits(game);
  EXPECT_EQ(count_of(1, ACH_FIRST_QUALITY_START), 1);
  EXPECT_EQ(count_of(1, ACH_FIRST_SAVE), 1);
  EXPECT_EQ(count_of(0, ACH_FIRST_QUALITY_START), 0);
  ASSERT_FALSE(managers[1]->achievements.empty());
  for (const HUMAN_MANAGER_ACHIEVEMENT& a : managers[1]->achievements)
    EXPECT_EQ(std::string(a.text.c_str()).find("%teamname"), std::string::npos);
}

TEST_F(PostGameTest, StreakAchievementBands)
{
  struct CASE {
    int kind, length, id;
  };
  const CASE cases[] = {{PG_STREAK_HITTING, 19, 0},  {PG_STREAK_HITTING, 20, 203}, {PG_STREAK_HITTING, 50, 243},
                        {PG_STREAK_HOME_RUN, 6, 201}, {PG_STREAK_ON_BASE, 60, 250}, {PG_STREAK_SCORELESS, 45, 264},
                        {PG_STREAK_QUALITY_START, 12, 260}, {PG_STREAK_RUN, 8, 0}};
  for (const CASE& c : cases)
    EXPECT_EQ(streak_achievement_id(c.kind, c.length), c.id) << c.kind << " " << c.length;
  EXPECT_TRUE(give_streak_achievement(game, managers[0], player(2), PG_STREAK_HITTING, 31));
  EXPECT_EQ(count_of(0, 204), 1);
  EXPECT_FALSE(give_streak_achievement(game, nullptr, player(2), PG_STREAK_HITTING, 31));
}

TEST_F(PostGameTest, InstalledAsTheStepsCredits)
{
  install_post_game();
  score(0, 2);
  BASIC_PITCHING_STATS* loser = pitch(1, 8, 0, 2, true);
  BASIC_PITCHING_STATS* winner = pitch(6, 9, 0, 0, true);
  ASSERT_NE(GAME_STEP_SERVICES::run_credits, nullptr);
  GAME_STEP_SERVICES::run_credits(game);
  EXPECT_EQ(winner->w, 1);
  EXPECT_EQ(loser->l, 1);
  GAME_STEP_SERVICES::run_credits = nullptr;
}

TEST_F(PostGameTest, FinalLineRecordsCountTheStoredSeasonAndThisGame)
{
  league()->season_year = 2031;
  player(6)->team_id = 2;
  auto* season = new BASIC_PITCHING_STATS;
  season->year = 2031;
  season->league_id = 3;
  season->split_id = 1;
  season->w = 4;
  season->l = 3;
  player(6)->career_pitching.add(season);
  auto* last_year = new BASIC_PITCHING_STATS;
  last_year->year = 2030;
  last_year->league_id = 3;
  last_year->split_id = 1;
  last_year->w = 12;
  player(6)->career_pitching.add(last_year);
  score(1, 2);
  pitch(1, 8, 0, 2, true);
  pitch(6, 9, 0, 1, true);
  post_game_credits(game);
  int wins = 0, losses = 0;
  POST_GAME_SERVICES::season_record(game, player(6), &wins, &losses);
  EXPECT_EQ(wins, 5);
  EXPECT_EQ(losses, 3);
  POST_GAME_SERVICES::season_record(game, player(1), &wins, &losses);
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(losses, 1);
}

// Each side's lead-off hitter leads off the first inning whatever ids the
// clubs carry: the side is the home club's by its id, not by an id of 2.
TEST_F(PostGameTest, LeadOffPlateAppearanceFindsTheSideByTheHomeClub)
{
  const int32 ids[][2] = {{1, 2}, {2, 7}, {9, 4}};
  const int32 kept[2] = {game->teams[0]->team_id, game->teams[1]->team_id};
  PLAYER* lead_off[2] = {player(1), player(6)};
  for (int side = 0; side < 2; ++side) {
    game->slot_history[side][0].remove_all();
    game->slot_history[side][0].add(lead_off[side]);
    auto* row = new SHORT_BATTING_STATS;
    row->game_id = scheduled.game_id;
    row->inning = 1;
    row->result = 9;
    lead_off[side]->at_bat_lines.add(row);
  }
  for (const auto& pair : ids) {
    SCOPED_TRACE(std::to_string(pair[0]) + " at " + std::to_string(pair[1]));
    for (int side = 0; side < 2; ++side) {
      game->teams[side]->team_id = pair[side];
      game->find_player_state(lead_off[side])->game_team_id = pair[side];
    }
    for (int side = 0; side < 2; ++side) {
      std::vector<POST_GAME_PA> pas;
      POST_GAME_SERVICES::plate_appearances(game, lead_off[side], &pas);
      ASSERT_EQ(pas.size(), 1u);
      EXPECT_TRUE(pas[0].leading_off) << side;
    }
  }
  for (int side = 0; side < 2; ++side) {
    game->teams[side]->team_id = kept[side];
    game->slot_history[side][0].remove_all();
    for (int i = 0; i < lead_off[side]->at_bat_lines.count; ++i)
      delete static_cast<SHORT_BATTING_STATS*>(lead_off[side]->at_bat_lines.get(i));
    lead_off[side]->at_bat_lines.remove_all();
  }
}
