#include "model_test_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <openssl/evp.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database.h"
#include "saved_game_file.h"

namespace fs = std::filesystem;

NO_OPEN_DATABASE::NO_OPEN_DATABASE() : saved_current(current_database), saved_setup(setup_database)
{
  current_database = nullptr;
  setup_database = nullptr;
}

NO_OPEN_DATABASE::~NO_OPEN_DATABASE()
{
  current_database = saved_current;
  setup_database = saved_setup;
}

MODEL_TEST_FOLDERS::MODEL_TEST_FOLDERS()
{
  std::string pattern = (fs::temp_directory_path() / "varo_model_XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  root_path = made ? made : pattern;
  setenv("HOME", root_path.c_str(), 1);
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    setenv(var, (root_path + "/xdg").c_str(), 1);
  register_path_alias("$SAVEDGAMES", folder_at(saved_games()));
  register_path_alias("$MYCUSTDATA", folder_at(cust_data()));
  register_path_alias("$MYAPPDATA", folder_at(root_path + "/app_data"));
}

MODEL_TEST_FOLDERS::~MODEL_TEST_FOLDERS()
{
  std::error_code ignored;
  fs::remove_all(root_path, ignored);
}

FOLDER MODEL_TEST_FOLDERS::folder_at(const std::string& path)
{
  fs::create_directories(path);
  FOLDER folder;
  folder.set_path(path.c_str());
  return folder;
}

std::string read_file_bytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void write_file_bytes(const std::string& path, const std::string& bytes)
{
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool path_exists(const std::string& path) { return fs::exists(path); }

std::string without_save_time(std::string bytes)
{
  // The byte-order byte, the magic, five int32 constants, the name and the
  // game's day, month and year come first; then the six int32 save fields.
  constexpr size_t offset = 1 + 4 + 5 * 4 + SAVED_GAME_FILE_NAME_SIZE + 3 * 4;
  constexpr size_t size = 6 * 4;
  if (bytes.size() >= offset + size)
    std::memset(bytes.data() + offset, 0, size);
  return bytes;
}

std::string model_fixture_path(const std::string& name)
{
  return std::string(VARO_SOURCE_DIR) + "/tests/fixtures/model/" + name;
}

std::string golden_fixture(const std::string& name, const std::string& made)
{
  const std::string path = model_fixture_path(name);
  if (std::getenv("VARO_WRITE_FIXTURES"))
    write_file_bytes(path, made);
  return path_exists(path) ? read_file_bytes(path) : std::string();
}

std::string sha256_hex(const std::string& bytes)
{
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}
