#include "model_test_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database.h"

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

std::string without_save_time(std::string bytes)
{
  if (bytes.size() >= 111)
    std::memset(bytes.data() + 87, 0, 24);
  return bytes;
}

std::string sha256_hex(const std::string& bytes)
{
  static const uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
      0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
      0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
      0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
      0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
      0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
      0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
      0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
      0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
  std::string data = bytes;
  const uint64_t bit_length = static_cast<uint64_t>(bytes.size()) * 8;
  data += static_cast<char>(0x80);
  while (data.size() % 64 != 56)
    data += '\0';
  for (int i = 7; i >= 0; --i)
    data += static_cast<char>((bit_length >> (8 * i)) & 0xff);
  for (size_t block = 0; block < data.size(); block += 64) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      const auto* p = reinterpret_cast<const unsigned char*>(data.data() + block + 4 * i);
      w[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    for (int i = 16; i < 64; ++i) {
      const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                          k[i] + w[i];
      const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      hh = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
  }
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (uint32_t word : h)
    for (int shift = 28; shift >= 0; shift -= 4)
      hex += digits[(word >> shift) & 0xf];
  return hex;
}
