// Playoff series results and news: the series score, the MVP scores and
// choice, the next-round sentence, and the news of a deciding game (mails,
// award, storyline, achievements) for league, tournament and association
// playoffs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "date_texts.h"
#include "game.h"
#include "game_records.h"
#include "human_manager.h"
#include "league.h"
#include "mail_message.h"
#include "player.h"
#include "player_subrecords.h"
#include "playoffs.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "series_results.h"
#include "substitutions.h"
#include "test_game_steps_fixture.h"
#include "support/sim_test_support.h"
#include "team.h"
#include "team_results.h"
#include "game_steps.h"
#include "game_end.h"
#include "text_engine.h"
#include "world.h"

namespace {

std::string str(const RUFT_STRING& s) { return s.c_str(); }

// ---- Pure parts

TEST(SeriesResultsPure, ScoreTextPutsTheLargerNumberFirst)
{
  EXPECT_EQ(str(series_score_text(4, 2)), "4-2");
  EXPECT_EQ(str(series_score_text(1, 4)), "4-1");
  EXPECT_EQ(str(series_score_text(0, 1)), "1-0");
}

TEST(SeriesResultsPure, MvpScoresOfBattingAndPitchingLines)
{
  BATTING_STATS bat;
  bat.ab = 4;
  bat.h = 2;
  bat.hr = 1;
  bat.rbi = 3;  // integer half 1
  bat.r = 1;    // integer half 0
  bat.ops = 1.5;
  bat.wpa = 0.25;
  // (1.5 x 0.5 + 0.65) x (4 + 1 + 1 + 0) + 1 = 1.4 x 6 + 1
  EXPECT_NEAR(series_mvp_batting_score(bat), 9.4, 1e-9);
  bat.ab = 3;  // three at bats score nothing
  EXPECT_EQ(series_mvp_batting_score(bat), 0.0);

  PITCHING_STATS pitch;
  pitch.ip = 7;
  pitch.ipf = 2;
  pitch.w = 1;
  pitch.sho = 1;
  pitch.s = 0;
  pitch.er = 0;
  pitch.wpa = 0.5;
  // 7 / 2 + 8 + 7 + 0 + 2
  EXPECT_NEAR(series_mvp_pitching_score(pitch), 20.0, 1e-9);
  pitch.ip = 3;  // three innings (and two outs) score nothing
  EXPECT_EQ(series_mvp_pitching_score(pitch), 0.0);
  pitch.ip = 2;
  pitch.ipf = 6;  // outs beyond the innings count as whole innings
  pitch.er = 2;
  EXPECT_NEAR(series_mvp_pitching_score(pitch), 4 / 2 + 8 + 7 + 4 * (0 - 2) + 2.0, 1e-9);
}

TEST(SeriesResultsPure, MvpIsTheLargestPositiveScoreAndALaterTieWins)
{
  PLAYER a, b, c;
  auto batter = [](PLAYER* p, int hits, bool winner) {
    SERIES_MVP_CANDIDATE x;
    x.player = p;
    x.series_winner = winner;
    x.batting.ab = 10;
    x.batting.h = hits;
    return x;
  };
  // b's 3 hits doubled (winner) equal a's 6 hits: the later one wins.
  std::vector<SERIES_MVP_CANDIDATE> list = {batter(&a, 6, false), batter(&b, 3, true), batter(&c, 2, false)};
  double score = 0;
  EXPECT_EQ(choose_series_mvp(list, &score), &b);
  EXPECT_NEAR(score, 0.65 * 12, 1e-9);
  list = {batter(&a, 0, true), batter(&b, 0, false)};
  EXPECT_EQ(choose_series_mvp(list), nullptr);
  EXPECT_EQ(choose_series_mvp({}), nullptr);
}

TEST(SeriesResultsPure, MvpNamedByTheFixturesLength)
{
  PLAYER mvp, pog;
  PLAYOFF_FIXTURE x;
  struct ROW {
    int best_of;  // -1: no fixture
    bool has_mvp;
    PLAYER* expected;
  } rows[] = {
      {1, true, &pog}, {1, false, &pog},   {0, true, &mvp},  {0, false, &pog},      {2, false, &pog},
      {3, true, &mvp}, {7, false, nullptr}, {-1, true, &mvp}, {-1, false, nullptr},
  };
  for (const ROW& r : rows) {
    x.best_of = static_cast<uint8>(r.best_of < 0 ? 0 : r.best_of);
    EXPECT_EQ(series_mvp_named(r.has_mvp ? &mvp : nullptr, &pog, r.best_of < 0 ? nullptr : &x), r.expected)
        << r.best_of << " " << r.has_mvp;
  }
}

TEST(SeriesResultsPure, PayrollInTheLowestThird)
{
  struct ROW {
    std::vector<int64_t> payrolls;
    int champion;
    bool expected;
  } rows[] = {
      {{90, 80, 70, 60, 50, 40}, 4, true},   // index 4 of 6 >= 4
      {{90, 80, 70, 60, 50, 40}, 3, false},  // index 3
      {{10, 90, 80, 70, 60, 50}, 0, true},   // smallest payroll, first in the list
      {{50, 60, 70}, 0, true},               // 3 teams: index 2 >= 2
      {{50, 60, 70}, 1, false},
      {{50}, 0, true},  // one team: 0 >= 0
      {{50, 60}, 5, false},
  };
  for (const ROW& r : rows)
    EXPECT_EQ(payroll_in_lowest_third(r.payrolls, r.champion), r.expected) << r.champion;
}

TEST(SeriesResultsPure, AchievementKeys)
{
  EXPECT_EQ(str(series_season_key(2024)), "2024");
  EXPECT_EQ(str(series_round_key(2024, 2)), "2024_2");
}

// ---- A world with a playoff league

struct MAIL {
  int importance, message_type, hype, sender_type;
  int32 sender_id;
  std::vector<int32> teams;
  int32 league0, league1;
  std::string subject, body;
};
struct TEXT_CALL {
  int category;
  std::vector<int> kinds;
};
struct RECORD {
  std::vector<MAIL> mails;
  std::vector<TEXT_CALL> texts;
  std::vector<std::pair<int, int32>> storylines;  // code, team
  std::map<int32, int64_t> payrolls;
};
RECORD* record = nullptr;

class SeriesResultsTest : public testing::Test {
 protected:
  void SetUp() override
  {
    make_two_team_world(db, unused);
    install_substitution_services();
    const char* names[] = {"Three", "Four", "Five", "Six"};
    for (int t = 3; t <= 6; ++t) {
      auto* team = new TEAM(names[t - 3]);
      team->league_id = 3;
      db.add_team(team, false);
      team->team_id = t;
    }
    for (int i = 0; i < 12; ++i)
      db.add_player(new PLAYER);
    for (int id = 1; id <= 10; ++id)
      player(id)->team_id = id <= 5 ? 1 : 2;
    DIVISION* division = league()->add_sub_league()->add_division();
    for (int32 id = 1; id <= 6; ++id)
      division->team_ids.push_back(id);
    db.world->current_date = CALENDAR_DATE(12, 10, 2024);
    league()->season_year = 2024;
    league()->rules_financials = 0;
    for (int t = 0; t < 2; ++t) {
      db.add_human_manager(new HUMAN_MANAGER);
      team(t + 1)->human_id = t + 1;
    }
    record = &rec;
    saved_text = SERIES_RESULT_SERVICES::text;
    saved_file = SERIES_RESULT_SERVICES::file_message;
    saved_payroll = SERIES_RESULT_SERVICES::team_payroll;
    saved_association = SERIES_RESULT_SERVICES::association_final;
    saved_start = SERIES_RESULT_SERVICES::next_round_start;
    saved_storyline = TEAM_RESULTS_SERVICES::storyline_event;
    saved_series = TEAM_RESULTS_SERVICES::series_result;
    SERIES_RESULT_SERVICES::text = [](GAME*, int category, const TEXT_OBJECT_PAIR* pairs, int count) {
      TEXT_CALL call{category, {}};
      for (int i = 0; i < count; ++i)
        call.kinds.push_back(pairs[i].object ? pairs[i].kind : 0);
      record->texts.push_back(call);
      RUFT_STRING text;
      text.format("C%d", category);
      return text;
    };
    SERIES_RESULT_SERVICES::file_message = [](GAME*, MAIL_MESSAGE* m) {
      MAIL mail{m->importance, m->message_type, m->hype, m->sender_type, m->sender_id, {}, m->league_id_0,
                m->league_id_1, m->subject.c_str(), m->body.c_str()};
      for (int32 id : m->team_ids)
        if (id)
          mail.teams.push_back(id);
      record->mails.push_back(mail);
      delete m;
      return true;
    };
    SERIES_RESULT_SERVICES::team_payroll = [](TEAM* t) { return record->payrolls[t->team_id]; };
    TEAM_RESULTS_SERVICES::storyline_event = [](GAME*, int code, LEAGUE*, TEAM* t) {
      record->storylines.emplace_back(code, t ? t->team_id : 0);
    };
  }
  void TearDown() override
  {
    delete game;
    SERIES_RESULT_SERVICES::text = saved_text;
    SERIES_RESULT_SERVICES::file_message = saved_file;
    SERIES_RESULT_SERVICES::team_payroll = saved_payroll;
    SERIES_RESULT_SERVICES::association_final = saved_association;
    SERIES_RESULT_SERVICES::next_round_start = saved_start;
    TEAM_RESULTS_SERVICES::storyline_event = saved_storyline;
    TEAM_RESULTS_SERVICES::series_result = saved_series;
    record = nullptr;
    current_database = nullptr;
  }

  LEAGUE* league() { return db.world->get_league(3); }

  // Back to the state of SetUp for the next row of a table.
  void reset()
  {
    delete game;
    game = nullptr;
    scheduled = nullptr;
    PLAYOFFS_STRUCT& p = playoffs();
    p.reset_progress();
    p.use_custom = p.reseed = p.fixed_start_dates = false;
    for (int i = 0; i < db.world->scheduled_games.count; ++i)
      delete static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(i));
    db.world->scheduled_games.remove_all();
    for (int i = 0; i < 2; ++i)
      manager(i)->achievements.clear();
    for (int id = 1; id <= 12; ++id) {
      PLAYER* p_ = player(id);
      for (PTRARRAY* list : {&p_->awards, &p_->game_batting, &p_->game_pitching}) {
        for (int k = 0; k < list->count; ++k) {
          if (list == &p_->awards)
            delete static_cast<PLAYER_AWARD*>(list->get(k));
          else if (list == &p_->game_batting)
            delete static_cast<BASIC_BATTING_STATS*>(list->get(k));
          else
            delete static_cast<BASIC_PITCHING_STATS*>(list->get(k));
        }
        list->remove_all();
      }
    }
    league()->rules_financials = 0;
    league()->is_tournament = 0;
    league()->parent_league_id = 0;
    SERIES_RESULT_SERVICES::association_final = saved_association;
    RECORD fresh;
    fresh.payrolls = rec.payrolls;
    rec = fresh;
  }
  PLAYOFFS_STRUCT& playoffs() { return league()->playoffs; }
  TEAM* team(int id) { return db.get_team(id); }
  PLAYER* player(int id) { return db.get_player_by_id(id); }
  HUMAN_MANAGER* manager(int index) { return static_cast<HUMAN_MANAGER*>(db.human_managers.get(index)); }

  // A structure of `rounds` rounds (best_of games each) at round `round`
  // with the series 1 v 2 standing wins0-wins1 and a paired series 3 v 4.
  PLAYOFF_FIXTURE* set_up(int rounds, int round, int best_of, int wins0, int wins1, int mode = 0)
  {
    PLAYOFFS_STRUCT& p = playoffs();
    p.max_round = static_cast<uint8>(rounds);
    p.round = static_cast<uint8>(round);
    p.play_off_mode = static_cast<uint8>(mode);
    for (int r = 0; r < rounds; ++r)
      p.get_round(r)->best_of = static_cast<uint8>(best_of);
    auto fixture = [&](int32 a, int32 b, int r0, int r1) {
      auto* x = new PLAYOFF_FIXTURE;
      x->team_id0 = a;
      x->team_id1 = b;
      x->best_of = static_cast<uint8>(best_of);
      x->round = static_cast<uint8>(round);
      x->result0 = static_cast<uint8>(r0);
      x->result1 = static_cast<uint8>(r1);
      x->played = static_cast<uint8>(r0 + r1);
      p.fixtures.add(x);
      return x;
    };
    PLAYOFF_FIXTURE* x = fixture(1, 2, wins0, wins1);
    fixture(3, 4, 1, 1);
    return x;
  }

  // The game (home team 2) that team 1 (away) wins 5-2 or loses 2-5, with
  // the rest of the series scheduled after it.
  GAME* play(bool away_wins, int type = GT_PLAYOFF, int remaining = 2)
  {
    for (int i = 0; i <= remaining; ++i) {
      auto* g = new SCHEDULED_GAME;
      g->game_id = 100 + i;
      g->league_id = 3;
      g->away_team = 1;
      g->home_team = 2;
      g->game_type = static_cast<uint16>(type);
      g->day = static_cast<uint8>(12 + i);
      g->month = 10;
      g->year = 2024;
      db.world->scheduled_games.add(g);
    }
    scheduled = static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(db.world->scheduled_games.count - 1 -
                                                                           remaining));
    scheduled->runs0 = static_cast<uint8>(away_wins ? 5 : 2);
    scheduled->runs1 = static_cast<uint8>(away_wins ? 2 : 5);
    game = new GAME(scheduled, GAME_SETTINGS(), &db, false);
    for (int id = 1; id <= 10; ++id)
      game->sides[id <= 5 ? 0 : 1].game_roster.add(player(id));
    game->game_over = 1;
    return game;
  }

  // A game line of the running game (or another game id) for the player.
  void batting_line(int id, int ab, int h, int hr, int32 game_id = 100)
  {
    auto* line = new BASIC_BATTING_STATS;
    line->game_id = game_id;
    line->year = 2024;
    line->league_id = 3;
    line->team_id = player(id)->team_id;
    line->ab = static_cast<int16>(ab);
    line->pa = static_cast<int16>(ab);
    line->h = static_cast<int16>(h);
    line->hr = static_cast<uint8>(hr);
    player(id)->game_batting.add(line);
  }
  void pitching_line(int id, int ip, int w, int32 game_id = 100)
  {
    auto* line = new BASIC_PITCHING_STATS;
    line->game_id = game_id;
    line->year = 2024;
    line->league_id = 3;
    line->ip = static_cast<int16>(ip);
    line->w = static_cast<uint8>(w);
    player(id)->game_pitching.add(line);
  }

  const HUMAN_MANAGER_ACHIEVEMENT* achievement(int index, int id)
  {
    for (const HUMAN_MANAGER_ACHIEVEMENT& a : manager(index)->achievements)
      if (a.id == id)
        return &a;
    return nullptr;
  }
  std::vector<int> achievement_ids(int index)
  {
    std::vector<int> ids;
    for (const HUMAN_MANAGER_ACHIEVEMENT& a : manager(index)->achievements)
      ids.push_back(a.id);
    return ids;
  }
  const PLAYER_AWARD* award(int id)
  {
    return player(id)->awards.count > 0 ? static_cast<const PLAYER_AWARD*>(player(id)->awards.get(0)) : nullptr;
  }
  std::vector<int> categories()
  {
    std::vector<int> list;
    for (const TEXT_CALL& c : rec.texts)
      list.push_back(c.category);
    return list;
  }

  DATABASE db{"Series Test"};
  SCHEDULED_GAME unused;
  SCHEDULED_GAME* scheduled = nullptr;
  GAME* game = nullptr;
  RECORD rec;
  RUFT_STRING (*saved_text)(GAME*, int, const TEXT_OBJECT_PAIR*, int) = nullptr;
  bool (*saved_file)(GAME*, MAIL_MESSAGE*) = nullptr;
  int64_t (*saved_payroll)(TEAM*) = nullptr;
  bool (*saved_association)(GAME*, LEAGUE*, SERIES_ASSOCIATION*) = nullptr;
  CALENDAR_DATE (*saved_start)(GAME*, PLAYOFFS_STRUCT*) = nullptr;
  void (*saved_storyline)(GAME*, int, LEAGUE*, TEAM*) = nullptr;
  void (*saved_series)(GAME*) = nullptr;
};

TEST_F(SeriesResultsTest, GameThatDoesNotDecideTheSeriesIsOnlyCounted)
{
  PLAYOFF_FIXTURE* x = set_up(4, 0, 7, 1, 1);
  play(true);
  record_series_result(game);
  EXPECT_EQ(x->result0, 2);
  EXPECT_FALSE(x->finished);
  EXPECT_TRUE(scheduled->played);
  EXPECT_TRUE(rec.mails.empty());
  EXPECT_TRUE(manager(0)->achievements.empty());
  EXPECT_TRUE(game->headline.is_empty());
}

TEST_F(SeriesResultsTest, InstalledIntoTheTeamResults)
{
  install_series_results();
  EXPECT_EQ(TEAM_RESULTS_SERVICES::series_result, &record_series_result);
  PLAYOFF_FIXTURE* x = set_up(4, 0, 7, 3, 0);
  play(true);
  update_team_results(game);
  EXPECT_TRUE(x->finished);
  EXPECT_EQ(rec.mails.size(), 1u);
}

// A sweep in a round before the final: the next-round mail, the MVP's award,
// achievement 52 (and 53 in the semi-final); the deciding game stays, the
// rest of the series is cancelled.
TEST_F(SeriesResultsTest, SweepBeforeTheFinal)
{
  struct ROW {
    int round;
    std::vector<int> achievements;
  } rows[] = {{0, {ACH_SERIES_SWEEP}}, {2, {ACH_SERIES_SWEEP, ACH_REACHED_FINAL}}};
  for (const ROW& r : rows) {
    reset();
    PLAYOFF_FIXTURE* x = set_up(4, r.round, 7, 3, 0);
    play(true);
    batting_line(3, 12, 7, 2);
    pitching_line(7, 8, 1);  // a loser's pitcher: not doubled
    record_series_result(game);

    EXPECT_TRUE(x->finished);
    EXPECT_EQ(x->winner, 1);
    EXPECT_TRUE(game->series_sweep);
    EXPECT_FALSE(scheduled->deleted);
    EXPECT_TRUE(static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(1))->deleted);
    EXPECT_TRUE(static_cast<SCHEDULED_GAME*>(db.world->scheduled_games.get(2))->deleted);

    ASSERT_EQ(rec.mails.size(), 1u) << r.round;
    const MAIL& m = rec.mails[0];
    EXPECT_EQ(m.importance, 1);
    EXPECT_EQ(m.message_type, 3);
    EXPECT_EQ(m.hype, 3);
    EXPECT_EQ(m.sender_type, 5);
    EXPECT_EQ(m.sender_id, 3);
    EXPECT_EQ(m.league0, 3);
    EXPECT_EQ(m.teams, (std::vector<int32>{1, 2}));
    EXPECT_EQ(m.subject, "C779");
    EXPECT_EQ(m.body, "C778");
    EXPECT_EQ(str(game->headline), "C779");
    EXPECT_EQ(str(game->recap_text), "C778");
    ASSERT_EQ(rec.texts.size(), 2u);
    // Subject: winner, loser, game, MVP, score; body adds the sentence.
    EXPECT_EQ(rec.texts[0].kinds, (std::vector<int>{8, 8, 1, 2, 9}));
    EXPECT_EQ(rec.texts[1].kinds, (std::vector<int>{8, 8, 1, 2, 9, 9}));

    const PLAYER_AWARD* a = award(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->award_id, AWARD_PLAYOFF_SERIES_MVP);
    EXPECT_EQ(a->league_id, 3);
    EXPECT_EQ(a->position, 4 - r.round - 1);
    EXPECT_EQ(a->year, 2024);
    EXPECT_EQ(award(7), nullptr);

    EXPECT_EQ(achievement_ids(0), r.achievements);
    EXPECT_TRUE(manager(1)->achievements.empty());
    const HUMAN_MANAGER_ACHIEVEMENT* sweep = achievement(0, ACH_SERIES_SWEEP);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(str(sweep->key), r.round == 0 ? "2024_0" : "2024_2");
    EXPECT_EQ(str(sweep->text), "Versus " + str(team_name_tag(team(2))));
    if (const HUMAN_MANAGER_ACHIEVEMENT* semi = achievement(0, ACH_REACHED_FINAL)) {
      EXPECT_EQ(str(semi->key), "2024");
    }
  }
}

// The final: the championship mail, storyline 32 and 54 or 55, with 56 for a
// low payroll under financial rules.
TEST_F(SeriesResultsTest, FinalWonWithAndWithoutASweep)
{
  struct ROW {
    int loser_wins;
    bool financials;
    int64_t champion_payroll;
    std::vector<int> achievements;
  } rows[] = {
      {0, false, 10, {ACH_CHAMPIONSHIP_SWEEP}},
      {2, false, 10, {ACH_CHAMPIONSHIP}},
      {0, true, 10, {ACH_CHAMPIONSHIP_SWEEP, ACH_CHAMPIONSHIP_PAYROLL}},
      {2, true, 10, {ACH_CHAMPIONSHIP, ACH_CHAMPIONSHIP_PAYROLL}},
      {2, true, 95, {ACH_CHAMPIONSHIP}},
  };
  for (const ROW& r : rows) {
    reset();
    league()->rules_financials = r.financials ? 1 : 0;
    // The league's six teams need divisions for get_teams.
    rec.payrolls = {{1, r.champion_payroll}, {2, 90}, {3, 80}, {4, 70}, {5, 60}, {6, 50}};
    set_up(3, 2, 7, 3, r.loser_wins);
    play(true);
    record_series_result(game);

    ASSERT_EQ(rec.mails.size(), 1u);
    const MAIL& m = rec.mails[0];
    EXPECT_EQ(m.importance, 3);
    EXPECT_EQ(m.sender_id, 1);
    EXPECT_EQ(m.league0, 3);
    EXPECT_EQ(m.league1, 0);  // the loser's league is the same
    EXPECT_EQ(m.teams, (std::vector<int32>{1, 2}));
    EXPECT_EQ(categories(), (std::vector<int>{STC_CHAMPION_SUBJECT, STC_CHAMPION_BODY}));
    EXPECT_EQ(rec.texts[0].kinds[3], 11);  // the champion's league
    EXPECT_EQ(rec.storylines, (std::vector<std::pair<int, int32>>{{STORYLINE_CHAMPIONSHIP, 1}}));
    EXPECT_EQ(achievement_ids(0), r.achievements) << r.loser_wins << r.financials << r.champion_payroll;
    if (const HUMAN_MANAGER_ACHIEVEMENT* a = achievement(0, r.achievements[0])) {
      EXPECT_EQ(str(a->key), "2024_2");
      EXPECT_EQ(str(a->text), " Versus " + str(team_name_tag(team(2))));
    }
  }
}

TEST_F(SeriesResultsTest, BestOfOneRoundNamesThePlayerOfTheGameWithoutAwardOrSweep)
{
  set_up(4, 0, 1, 0, 0);
  play(false, GT_PLAYOFF, 0);
  batting_line(3, 12, 7, 2);
  game->player_of_the_game = player(8);
  game->playoff_series = playoffs().get_fixture(0);
  record_series_result(game);
  EXPECT_TRUE(game->series_sweep);
  ASSERT_EQ(rec.mails.size(), 1u);
  EXPECT_EQ(rec.texts[0].kinds[3], 2);  // an MVP is named
  EXPECT_EQ(award(3), nullptr);
  EXPECT_EQ(award(8), nullptr);
  EXPECT_TRUE(manager(1)->achievements.empty());  // no 52 in a one-game round
}

TEST_F(SeriesResultsTest, MvpCountsOnlyPlayoffLinesAgainstTheOpponentAboveTheMinimums)
{
  set_up(4, 0, 7, 3, 0);
  play(true);
  // A regular-season game between the teams and a playoff game against
  // another team do not count in the postseason split.
  auto* regular = new SCHEDULED_GAME;
  regular->game_id = 50;
  regular->league_id = 3;
  regular->away_team = 1;
  regular->home_team = 2;
  regular->game_type = GT_REGULAR;
  db.world->scheduled_games.add(regular);
  auto* other = new SCHEDULED_GAME;
  other->game_id = 51;
  other->league_id = 3;
  other->away_team = 1;
  other->home_team = 3;
  other->game_type = GT_PLAYOFF;
  db.world->scheduled_games.add(other);
  batting_line(2, 20, 15, 5, 50);
  batting_line(5, 20, 15, 5, 51);
  batting_line(4, 3, 3, 3);   // three at bats: nothing
  pitching_line(1, 3, 1);     // three innings: nothing
  record_series_result(game);
  EXPECT_EQ(player(2)->awards.count, 0);
  EXPECT_EQ(player(5)->awards.count, 0);
  EXPECT_EQ(player(4)->awards.count, 0);
  EXPECT_EQ(player(1)->awards.count, 0);
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_EQ(rec.texts[0].kinds[3], 0);  // no MVP named

  // A winner's pitcher with 4 innings in the series game outscores a
  // loser's batter with 4 at bats.
  reset();
  set_up(4, 0, 7, 3, 0);
  play(true);
  pitching_line(1, 4, 1);
  batting_line(7, 4, 2, 0);
  record_series_result(game);
  ASSERT_NE(award(1), nullptr);
  EXPECT_EQ(award(7), nullptr);
}

TEST_F(SeriesResultsTest, SeriesOfAParentedLeagueOrWithoutAManagerGivesNoAchievements)
{
  league()->parent_league_id = 9;
  set_up(3, 2, 7, 3, 0);
  play(true);
  record_series_result(game);
  EXPECT_TRUE(manager(0)->achievements.empty());
  EXPECT_TRUE(rec.storylines.empty());
  EXPECT_EQ(rec.mails.size(), 1u);
}

TEST_F(SeriesResultsTest, TournamentAndAssociationFinalsAndTheirOtherRounds)
{
  struct ROW {
    bool association;
    bool final_round;
    std::vector<int> categories;
  } rows[] = {
      {false, true, {STC_CHAMPION_SUBJECT, STC_TOURNAMENT_BODY}},
      {false, false, {}},
      {true, true, {STC_ASSOCIATION_SUBJECT, STC_ASSOCIATION_BODY}},
      {true, false, {}},
  };
  for (const ROW& r : rows) {
    reset();
    if (r.association) {
      SERIES_RESULT_SERVICES::association_final = [](GAME*, LEAGUE*, SERIES_ASSOCIATION* out) {
        out->name.set("Grand Association");
        return true;
      };
    } else {
      league()->is_tournament = 1;
    }
    set_up(3, r.final_round ? 2 : 0, 7, 3, 1);
    play(true, r.association ? GT_PLAYOFF : GT_TOURNAMENT_PLAYOFF);
    batting_line(3, 12, 7, 2);
    record_series_result(game);
    EXPECT_EQ(categories(), r.categories) << r.association << r.final_round;
    EXPECT_EQ(player(3)->awards.count, 0);  // no series MVP here
    EXPECT_TRUE(manager(0)->achievements.empty());
    if (!r.final_round)
      continue;
    ASSERT_EQ(rec.mails.size(), 1u);
    EXPECT_EQ(rec.mails[0].importance, 3);
    EXPECT_EQ(rec.mails[0].sender_id, 1);
    EXPECT_EQ(rec.texts[1].kinds.back(), r.association ? 9 : 0);  // the name; a tournament record when one exists
  }
}

TEST_F(SeriesResultsTest, GroupStageOfRoundRobinGetsNoNews)
{
  set_up(3, 0, 7, 0, 0, PLAYOFF_MODE_ROUND_ROBIN);
  play(true);
  record_series_result(game);
  EXPECT_TRUE(rec.mails.empty());
}

TEST_F(SeriesResultsTest, BuiltInTextsNameTheTeamsScoreAndMvpWithoutATextEngine)
{
  SERIES_RESULT_SERVICES::text = saved_text;
  TEXT_ENGINE* saved_engine = text_engine;
  text_engine = nullptr;
  set_up(3, 2, 7, 3, 2);
  play(true);
  batting_line(3, 12, 7, 2);
  record_series_result(game);
  text_engine = saved_engine;
  ASSERT_EQ(rec.mails.size(), 1u);
  const std::string winner = str(team_name_tag(team(1)));
  const std::string loser = str(team_name_tag(team(2)));
  EXPECT_EQ(rec.mails[0].subject, winner + " win the championship");
  EXPECT_EQ(rec.mails[0].body, "The " + winner + " beat the " + loser + " 4-2 to win the championship. " +
                                   str(person_name_tag(player(3))) + " was named the series MVP.");
}

// ---- The next-round sentence

class NextRoundSentenceTest : public SeriesResultsTest {
 protected:
  void name_rounds()
  {
    playoffs().get_round(0)->name.set("Division Series");
    playoffs().get_round(1)->name.set("League Championship");
    playoffs().get_round(2)->name.set("Final");
  }
  std::string sentence() { return str(next_round_sentence(game, &playoffs(), league(), 1)); }
  std::string tag(int id) { return str(team_name_tag(team(id))); }
  std::string name(int id) { return team(id)->get_name_text(true)->c_str(); }
};

TEST_F(NextRoundSentenceTest, ByModeAndPairedSeries)
{
  const std::string later = " The League Championship schedule will be announced after the Division Series finishes.";
  struct ROW {
    int mode;
    bool custom_reseed;
    int pair_r0, pair_r1;
    bool pair_finished;
    std::string expected;  // "#A": announced-later sentence; "#S": the starting one
  } rows[] = {
      {PLAYOFF_MODE_MODIFIED_DOUBLE, false, 0, 0, false, "#A"},
      {PLAYOFF_MODE_ROUND_ROBIN, false, 0, 0, false, "#A"},
      {PLAYOFF_MODE_DOUBLE, false, 0, 0, false, "#A"},
      {PLAYOFF_MODE_DIVISION_WINNERS, true, 0, 0, false, "#A"},
      {PLAYOFF_MODE_LADDER, false, 3, 3, false, "#S"},
      {0, false, 3, 3, false, "W That series is tied at 3 games apiece."},
      {0, false, 1, 1, false, "W That series is tied at 1 game each."},
      {0, false, 0, 0, false, "W That series has not started yet."},
      {0, false, 1, 3, false, "W {N4} leads the series 3 games to 1."},
      {0, false, 1, 0, false, "W {N3} leads the series 1 game to 0."},
      {1, false, 4, 2, true, "P {N3} won their series against the {T4} 4 games to 2."},
      {1, false, 1, 0, true, "P {N3} won their series against the {T4}."},
  };
  for (const ROW& r : rows) {
    reset();
    set_up(3, 0, 7, 4, 0, r.mode);
    name_rounds();
    playoffs().use_custom = r.custom_reseed;
    playoffs().reseed = r.custom_reseed;
    PLAYOFF_FIXTURE* pair = playoffs().get_fixture(1);
    pair->result0 = static_cast<uint8>(r.pair_r0);
    pair->result1 = static_cast<uint8>(r.pair_r1);
    pair->finished = r.pair_finished;
    pair->winner = r.pair_finished ? 3 : 0;
    play(true);
    std::string expected = r.expected;
    if (expected == "#A") {
      expected = "The League Championship matchups and schedule will be announced after the Division Series finishes.";
    } else if (expected == "#S") {
      expected = "The schedule for the next round will be announced once all matchups have been finalized.";
    } else {
      const std::string head = expected[0] == 'W'
                                   ? "The " + tag(1) + " don't know who they will face in the next round. They will "
                                                       "play the winner of the " + tag(3) + " - " + tag(4) +
                                         " series. "
                                   : "The " + tag(1) + " will play against the " + tag(3) + " in the next round. ";
      expected = head + expected.substr(2) + later;
      for (int id : {3, 4}) {
        const std::string plain = "{N" + std::to_string(id) + "}";
        const std::string tagged = "{T" + std::to_string(id) + "}";
        if (auto at = expected.find(plain); at != std::string::npos)
          expected.replace(at, plain.size(), name(id));
        if (auto at = expected.find(tagged); at != std::string::npos)
          expected.replace(at, tagged.size(), tag(id));
      }
    }
    EXPECT_EQ(sentence(), expected) << r.mode << " " << r.pair_r0 << "-" << r.pair_r1;
  }
}

TEST_F(NextRoundSentenceTest, ByeScheduledStartAndMissingPair)
{
  set_up(3, 0, 7, 4, 0);
  name_rounds();
  PLAYOFF_FIXTURE* pair = playoffs().get_fixture(1);
  pair->team_id1 = 0;  // a bye
  pair->finished = true;
  pair->winner = 3;
  playoffs().fixed_start_dates = true;
  playoffs().round_dates.push_back(CALENDAR_DATE(10, 10, 2024));
  play(true);
  SERIES_RESULT_SERVICES::next_round_start = [](GAME*, PLAYOFFS_STRUCT*) { return CALENDAR_DATE(20, 10, 2024); };
  CALENDAR_DATE start(20, 10, 2024);
  const std::string expected = "The " + tag(1) + " will play against the " + tag(3) + " in the next round. " + name(3) +
                               " had a bye in the Division Series. The League Championship is scheduled to begin on " +
                               get_date_string(&start, 18) + ". ";
  EXPECT_EQ(sentence(), expected);

  // The winner in no series of the round: the starting sentence.
  playoffs().get_fixture(0)->round = 1;
  EXPECT_EQ(sentence(), "The schedule for the next round will be announced once all matchups have been finalized.");
}

// ---- A whole playoff game through the step

class SeriesResultsStepTest : public StepGameFixture {
 protected:
  void TearDown() override
  {
    GAME_STEP_SERVICES::run_credits = nullptr;
    GAME_STEP_SERVICES::team_results = nullptr;
    TEAM_RESULTS_SERVICES::series_result = saved_series;
    StepGameFixture::TearDown();
  }
  void (*saved_series)(GAME*) = TEAM_RESULTS_SERVICES::series_result;
};

TEST_F(SeriesResultsStepTest, DecidingFinalGameFilesTheChampionshipMailAndStaysPlayed)
{
  install_team_results();
  install_series_results();
  GAME_STEP_SERVICES::run_credits = nullptr;
  scheduled.game_type = GT_PLAYOFF;
  PLAYOFFS_STRUCT& p = league()->playoffs;
  p.max_round = 1;
  p.get_round(0)->best_of = 1;
  auto* x = new PLAYOFF_FIXTURE;
  x->team_id0 = 1;
  x->team_id1 = 2;
  x->best_of = 1;
  p.fixtures.add(x);
  get_thread_rng()->seed(11);
  GAME* game = set_up();
  ASSERT_EQ(game->playoffs, &p);
  play_to_end(game);
  ASSERT_TRUE(game->game_over);
  GAME::step(game, 0);
  const int winner = game->get_runs(0) > game->get_runs(1) ? 1 : 2;
  EXPECT_TRUE(x->finished);
  EXPECT_EQ(x->winner, winner);
  EXPECT_TRUE(game->series_sweep);
  EXPECT_TRUE(scheduled.played);
  EXPECT_FALSE(scheduled.deleted);
  ASSERT_EQ(db.messages.count, 1);
  const auto* m = static_cast<const MAIL_MESSAGE*>(db.messages.get(0));
  EXPECT_EQ(str(m->subject), str(team_name_tag(db.get_team(winner))) + " win the championship");
  EXPECT_EQ(m->game_id, scheduled.game_id);
  EXPECT_EQ(str(game->headline), str(m->subject));
  end_game(game);  // counts nothing twice
  EXPECT_EQ(x->played, 1);
  EXPECT_EQ(db.messages.count, 1);
  delete game;
}

}  // namespace
