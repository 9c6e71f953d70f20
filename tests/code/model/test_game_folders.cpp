// The folders of a saved game, the report-site alias and the default files.
#include <gtest/gtest.h>

#include <string>

#include "database.h"
#include "game_files.h"
#include "support/model_test_support.h"

namespace {

class GameFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    database_app_services = DATABASE_APP_SERVICES();
    std::string cust = dirs.cust_data();
    write_file_bytes(cust + "/ballcaps/default_ballcap_texture.png", "cap");
    write_file_bytes(cust + "/ballcaps/readme.txt", "shared readme");
    for (int i = 0; i < REPORT_IMAGE_COUNT; ++i)
      write_file_bytes(cust + "/templates/images/" + get_report_image_name(i), "image v1");
    write_file_bytes(cust + "/templates/scripts/sorttable.js", "sort v1");
    write_file_bytes(cust + "/templates/scripts/datecheck.js", "date v1");
    write_file_bytes(cust + "/pictures/default_player_photo.png", "photo v1");
    write_file_bytes(cust + "/pictures/default_profile_picture.png", "profile v1");
  }
  void TearDown() override { database_app_services = DATABASE_APP_SERVICES(); }
  std::string game(const std::string& rest) const
  {
    return dirs.saved_games() + "/League.lg/" + rest;
  }
  MODEL_TEST_FOLDERS dirs;
};

}  // namespace

TEST_F(GameFoldersTest, NoGameNameDoesNothing)
{
  for (const char* name : {"", ".lg"}) {
    DATABASE db(name);
    db.game_folder_name.set(name);
    EXPECT_TRUE(db.prepare_game_folders());
    EXPECT_EQ(db.game_folder, nullptr);
    EXPECT_EQ(db.config_file, nullptr);
  }
}

TEST_F(GameFoldersTest, BuildsTheLayoutAndPlacesTheDefaultFiles)
{
  DATABASE db("League");
  ASSERT_TRUE(db.prepare_game_folders());
  for (const char* sub :
       {"import_export", "temp", "ballcaps", "jerseys", "pants", "colors", "settings", "replays",
        "messages", "news/txt/leagues", "news/txt/teams", "news/txt/players",
        "news/html/real_time_sim", "news/html/players", "news/html/box_scores",
        "news/html/game_logs", "news/html/history", "news/html/images/team_logos",
        "news/html/images/wpa", "news/html/images/profile_pictures", "news/html/kml",
        "news/html/scripts"})
    EXPECT_TRUE(path_exists(game(sub))) << sub;
  EXPECT_TRUE(path_exists(dirs.cust_data() + "/backgrounds"));
  EXPECT_TRUE(path_exists(dirs.cust_data() + "/live_start"));
  EXPECT_TRUE(path_exists(dirs.cust_data() + "/logo_templates"));
  EXPECT_STREQ(db.get_folder(DBF_HTML)->get_path(), game("news/html").c_str());
  EXPECT_STREQ(team_logos_folder_global->get_path(), game("news/html/images/team_logos").c_str());

  EXPECT_EQ(read_file_bytes(game("ballcaps/readme.txt")), "shared readme");
  EXPECT_EQ(read_file_bytes(game("news/html/images/rating_bar_07.png")), "image v1");
  EXPECT_EQ(read_file_bytes(game("news/html/images/twitter_64.png")), "image v1");
  EXPECT_EQ(read_file_bytes(game("news/html/scripts/datecheck.js")), "date v1");
  EXPECT_EQ(read_file_bytes(game("news/html/images/person_pictures/default_player_photo.png")),
            "photo v1");

  // No photos folder of its own: the shared one is used and made.
  EXPECT_FALSE(path_exists(game("photos")));
  EXPECT_STREQ(db.get_folder(DBF_PHOTOS)->get_path(), (dirs.cust_data() + "/photos").c_str());

  // db.cfg lives in the settings folder.
  ASSERT_NE(db.config_file, nullptr);
  EXPECT_TRUE(db.config_file->write(*db.get_folder(DBF_SETTINGS), "bb_cards_enabled", "1"));
  db.config_file->save(*db.get_folder(DBF_SETTINGS));
  EXPECT_TRUE(path_exists(game("settings/db.cfg")));
}

TEST_F(GameFoldersTest, SecondCallEmptiesTempAndHonoursRefresh)
{
  DATABASE db("League");
  ASSERT_TRUE(db.prepare_game_folders());
  write_file_bytes(game("temp/old.txt"), "x");
  write_file_bytes(game("temp/.hidden"), "x");
  write_file_bytes(game("temp/sub/keep.txt"), "x");
  write_file_bytes(game("ballcaps/readme.txt"), "own readme");
  write_file_bytes(game("news/html/images/dot1.png"), "edited");
  write_file_bytes(game("photos/me.png"), "x");
  write_file_bytes(dirs.cust_data() + "/templates/images/dot1.png", "image v2");
  write_file_bytes(dirs.cust_data() + "/templates/scripts/sorttable.js", "sort v2");

  ASSERT_TRUE(db.prepare_game_folders());
  EXPECT_FALSE(path_exists(game("temp/old.txt")));
  EXPECT_TRUE(path_exists(game("temp/.hidden")));
  EXPECT_TRUE(path_exists(game("temp/sub/keep.txt")));
  EXPECT_EQ(read_file_bytes(game("news/html/images/dot1.png")), "edited");
  EXPECT_EQ(read_file_bytes(game("news/html/scripts/sorttable.js")), "sort v1");
  EXPECT_STREQ(db.get_folder(DBF_PHOTOS)->get_path(), game("photos").c_str());

  db.refresh_game_files = 1;
  ASSERT_TRUE(db.prepare_game_folders());
  EXPECT_EQ(read_file_bytes(game("news/html/images/dot1.png")), "image v2");
  EXPECT_EQ(read_file_bytes(game("news/html/scripts/sorttable.js")), "sort v2");
  EXPECT_EQ(read_file_bytes(game("ballcaps/readme.txt")), "own readme") << "never refreshed";
}

TEST_F(GameFoldersTest, ServerModeUsesItsOutputPath)
{
  database_app_services.server_mode = true;
  DATABASE without_path("League");
  EXPECT_FALSE(without_path.prepare_game_folders());

  database_app_services.server_html_output_path.set((dirs.root() + "/site").c_str());
  DATABASE with_path("League");
  EXPECT_TRUE(with_path.prepare_game_folders());
  EXPECT_TRUE(path_exists(dirs.root() + "/site/players"));
  EXPECT_TRUE(path_exists(dirs.root() + "/site/images/bb_cards"));
  EXPECT_FALSE(path_exists(game("news/html")));
}

TEST_F(GameFoldersTest, UnreachableGameFolderDeletesNothingElsewhere)
{
  // A plain file where the game folder should be: no folder below it can be made.
  write_file_bytes(dirs.saved_games() + "/Broken.lg", "not a folder");
  write_file_bytes(dirs.saved_games() + "/saved_games.dat", "list of games");
  DATABASE db("Broken");
  db.prepare_game_folders();
  EXPECT_EQ(read_file_bytes(dirs.saved_games() + "/saved_games.dat"), "list of games");
  EXPECT_EQ(read_file_bytes(dirs.saved_games() + "/Broken.lg"), "not a folder");
}
