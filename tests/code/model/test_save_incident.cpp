// Incident copies, the restore from the auto-save folder and the copy into it.
#include <gtest/gtest.h>

#include <filesystem>

#include "database.h"
#include "database_save.h"
#include "msgbox.h"
#include "support/model_test_support.h"

namespace fs = std::filesystem;

namespace {

int boxes_shown = 0;
int count_box(const char*, const char*, int)
{
  ++boxes_shown;
  return MSGBOX_ANSWER_OK;
}

class IncidentTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    db = new DATABASE("Incident");
    ASSERT_TRUE(db->prepare_game_folders());
    game = dirs.saved_games() + "/Incident.lg";
    boxes_shown = 0;
    set_msgbox_hook(count_box);
  }
  void TearDown() override
  {
    set_msgbox_hook(nullptr);
    delete db;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  std::vector<std::string> incident_folders()
  {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(game))
      if (entry.is_directory() && entry.path().filename().string().rfind("incident_", 0) == 0)
        found.push_back(entry.path().string());
    return found;
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
  std::string game;
};

}  // namespace

TEST_F(IncidentTest, IncidentCopyTakesBothSetsOfDatFilesOnly)
{
  write_file_bytes(game + "/world.dat", "current world");
  write_file_bytes(game + "/notes.txt", "not copied");
  write_file_bytes(game + "/auto-save/world.dat", "previous world");
  ASSERT_TRUE(db->save_db_incident_files());
  auto folders = incident_folders();
  ASSERT_EQ(folders.size(), 1u);
  const std::string& incident = folders[0];
  EXPECT_NE(incident.find("incident_"), std::string::npos);
  EXPECT_EQ(incident.find(':'), std::string::npos);
  EXPECT_EQ(read_file_bytes(incident + "/dat/world.dat"), "current world");
  EXPECT_FALSE(path_exists(incident + "/dat/notes.txt"));
  EXPECT_FALSE(path_exists(incident + "/dat/auto-save"));  // sub-folders are never copied
  EXPECT_EQ(read_file_bytes(incident + "/auto-save/world.dat"), "previous world");
}

TEST_F(IncidentTest, IncidentCopyWithoutAutoSaveFolder)
{
  write_file_bytes(game + "/teams.dat", "teams");
  ASSERT_TRUE(db->save_db_incident_files());
  auto folders = incident_folders();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(fs::is_empty(folders[0] + "/auto-save"));
}

TEST_F(IncidentTest, RestoreReplacesOnlyFilesWithACopy)
{
  write_file_bytes(game + "/world.dat", "damaged");
  write_file_bytes(game + "/kx.dat", "kept");
  write_file_bytes(game + "/auto-save/world.dat", "good");
  ASSERT_TRUE(db->restore_from_auto_save_folder());
  EXPECT_EQ(read_file_bytes(game + "/world.dat"), "good");
  EXPECT_EQ(read_file_bytes(game + "/kx.dat"), "kept");
  EXPECT_EQ(read_file_bytes(game + "/auto-save/world.dat"), "good");  // auto-save keeps its files
}

TEST_F(IncidentTest, RestoreWithoutOrWithEmptyAutoSave)
{
  EXPECT_FALSE(db->restore_from_auto_save_folder());
  EXPECT_EQ(boxes_shown, 1);
  fs::create_directories(game + "/auto-save");
  write_file_bytes(game + "/world.dat", "unchanged");
  EXPECT_TRUE(db->restore_from_auto_save_folder());
  EXPECT_EQ(read_file_bytes(game + "/world.dat"), "unchanged");
}

TEST_F(IncidentTest, CopyToAutoSaveSkipsTheStartFlag)
{
  write_file_bytes(game + "/world.dat", "w");
  write_file_bytes(game + "/" + FLAG_SAVE_STARTED_FILE_NAME, "s");
  write_file_bytes(game + "/" + FLAG_SAVE_COMPLETED_FILE_NAME, "c");
  db->copy_to_auto_save_folder();
  EXPECT_EQ(read_file_bytes(game + "/auto-save/world.dat"), "w");
  EXPECT_FALSE(path_exists(game + "/auto-save/" + FLAG_SAVE_STARTED_FILE_NAME));
  EXPECT_TRUE(path_exists(game + "/auto-save/" + FLAG_SAVE_COMPLETED_FILE_NAME));
  EXPECT_TRUE(path_exists(game + "/world.dat"));  // copied, not moved
}
