// Zip archives, digests and encodings, AES decryption, the kit log and JSON
// objects. Archives are built with libzip at run time.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config_file.h"
#include "crypt_kit.h"
#include "folder.h"
#include "json_kit.h"
#include "support/temp_home.h"
#include "zip_kit.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ZIP_ITEM {
  std::string name;
  std::string data;
  bool folder = false;
  bool executable = false;
};

// Writes a zip archive of the items (names as given, UTF-8).
void make_zip(const std::string& path, const std::vector<ZIP_ITEM>& items) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const ZIP_ITEM& item : items) {
    if (item.folder) {
      ASSERT_GE(zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << item.name;
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, item.data.data(), item.data.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << item.name << ": " << zip_strerror(archive);
    if (item.executable)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                       ZIP_OPSYS_UNIX, (0100755u) << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

class Kit : public ::testing::Test {
 protected:
  void SetUp() override {
    temp = make_temp_home("varo_kit_");
    ASSERT_FALSE(temp.empty());
  }
  void TearDown() override {
    KIT_LOG::set_active(nullptr);
    kit_set_verbose_logging(false);
    std::error_code ignored;
    fs::remove_all(temp, ignored);
  }
  std::string temp;
};

// ---- Zip ------------------------------------------------------------------------------

class RECORDER : public ZIP_PROGRESS_RECEIVER {
 public:
  bool file_starting(const char* name, int32 done, int32 total) override {
    names.push_back(name);
    last_done = done;
    last_total = total;
    return stop_at < 0 || done < stop_at;
  }
  void finished(int32 files, bool success) override {
    finished_files = files;
    finished_ok = success;
    ++finish_calls;
  }
  std::vector<std::string> names;
  int stop_at = -1;
  int32 last_done = -1, last_total = -1, finished_files = -1;
  bool finished_ok = false;
  int finish_calls = 0;
};

TEST_F(Kit, ZipListsAndUnpacksEveryEntry) {
  const std::string zip_path = temp + "/pack.zip";
  make_zip(zip_path, {{"readme.txt", "hello"},
                      {"sub/data.csv", "1,2\n3,4\n"},
                      {"sub/deep/", "", true},
                      {"bin/run.sh", "#!/bin/sh\n", false, true},
                      {"ünïcode.txt", "u"}});
  ZIP_ARCHIVE archive;
  ASSERT_TRUE(archive.open(zip_path.c_str())) << archive.get_last_error();
  ASSERT_EQ(archive.get_entry_count(), 5);
  ZIP_ENTRY_INFO info;
  ASSERT_TRUE(archive.get_entry(1, &info));
  EXPECT_STREQ(info.name.c_str(), "sub/data.csv");
  EXPECT_FALSE(info.is_folder);
  EXPECT_EQ(info.size, 8);
  ASSERT_TRUE(archive.get_entry(2, &info));
  EXPECT_TRUE(info.is_folder);
  ASSERT_TRUE(archive.get_entry(4, &info));
  EXPECT_EQ(std::string(info.name.c_str()), internal("ünïcode.txt"));
  EXPECT_FALSE(archive.get_entry(5, &info));

  // An existing file of the same name is replaced; the target is created.
  const std::string out = temp + "/out";
  fs::create_directories(out);
  std::ofstream(out + "/readme.txt") << "old contents, longer than the new";
  RECORDER progress;
  archive.set_progress_receiver(&progress);
  EXPECT_EQ(archive.unzip_all(out.c_str()), 4);
  EXPECT_EQ(read_file(out + "/readme.txt"), "hello");
  EXPECT_EQ(read_file(out + "/sub/data.csv"), "1,2\n3,4\n");
  EXPECT_TRUE(fs::is_directory(out + "/sub/deep"));
  EXPECT_EQ(read_file(out + "/ünïcode.txt"), "u");
  struct stat info_run {};
  ASSERT_EQ(stat((out + "/bin/run.sh").c_str(), &info_run), 0);
  EXPECT_NE(info_run.st_mode & 0100, 0u);
  EXPECT_EQ(progress.names.size(), 5u);
  EXPECT_EQ(progress.last_done, 4);
  EXPECT_EQ(progress.last_total, 5);
  EXPECT_EQ(progress.finished_files, 4);
  EXPECT_TRUE(progress.finished_ok);
  for (const auto& entry : fs::directory_iterator(out))  // no temporary files left
    EXPECT_EQ(entry.path().filename().string().find(".unzip-"), std::string::npos);

  // One entry into another folder keeps its sub-folders.
  const std::string single = temp + "/single";
  EXPECT_TRUE(archive.extract_entry(1, single.c_str()));
  EXPECT_EQ(read_file(single + "/sub/data.csv"), "1,2\n3,4\n");
  EXPECT_FALSE(archive.extract_entry(9, single.c_str()));
}

TEST_F(Kit, ZipProgressReceiverCanStopTheUnpacking) {
  const std::string zip_path = temp + "/pack.zip";
  make_zip(zip_path, {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
  ZIP_ARCHIVE archive;
  ASSERT_TRUE(archive.open(zip_path.c_str()));
  RECORDER progress;
  progress.stop_at = 2;
  archive.set_progress_receiver(&progress);
  EXPECT_LT(archive.unzip_all((temp + "/out").c_str()), 0);
  EXPECT_STRNE(archive.get_last_error(), "");
  EXPECT_TRUE(fs::exists(temp + "/out/b.txt"));
  EXPECT_FALSE(fs::exists(temp + "/out/c.txt"));
  EXPECT_EQ(progress.finished_files, 2);
  EXPECT_FALSE(progress.finished_ok);
  EXPECT_EQ(progress.finish_calls, 1);
}

TEST_F(Kit, ZipEntriesOutsideTheTargetAreRefused) {
  for (const char* bad : {"../evil.txt", "/abs_evil.txt", "sub/../../evil.txt", "C:evil.txt",
                          "..\\evil.txt", "\\abs_evil.txt", "sub/..", "sub\\..\\..\\evil.txt"}) {
    SCOPED_TRACE(bad);
    const std::string zip_path = temp + "/bad.zip";
    make_zip(zip_path, {{"good.txt", "g"}, {bad, "evil"}});
    const std::string out = temp + "/deep/out";
    ZIP_ARCHIVE archive;
    ASSERT_TRUE(archive.open(zip_path.c_str()));
    EXPECT_EQ(archive.unzip_all(out.c_str()), -1);
    EXPECT_NE(std::string(archive.get_last_error()).find("outside the target"), std::string::npos);
    EXPECT_FALSE(fs::exists(out + "/good.txt"));  // refused before writing anything
    EXPECT_FALSE(archive.extract_entry(1, out.c_str()));
    EXPECT_TRUE(archive.extract_entry(0, out.c_str()));
    for (const auto& entry : fs::recursive_directory_iterator(temp))
      EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos)
          << entry.path();
    std::error_code ignored;
    fs::remove_all(temp + "/deep", ignored);
  }
  for (const char* good : {"a..b/c.txt", "..hidden", "dir/./x.txt", "x/", "a/b..", "..."})
    EXPECT_TRUE(ZIP_ARCHIVE::is_safe_entry_name(good)) << good;
  EXPECT_FALSE(ZIP_ARCHIVE::is_safe_entry_name(""));
  EXPECT_FALSE(ZIP_ARCHIVE::is_safe_entry_name(nullptr));
}

TEST_F(Kit, ZipFailuresGiveAnErrorText) {
  ZIP_ARCHIVE archive;
  EXPECT_EQ(archive.unzip_all(temp.c_str()), -1);
  EXPECT_FALSE(archive.open((temp + "/missing.zip").c_str()));
  EXPECT_STRNE(archive.get_last_error(), "");
  std::ofstream(temp + "/not.zip") << "this is not an archive";
  EXPECT_FALSE(archive.open((temp + "/not.zip").c_str()));
  EXPECT_FALSE(archive.is_open());
  EXPECT_EQ(archive.get_entry_count(), 0);

  // A target that is a file cannot take the archive.
  make_zip(temp + "/ok.zip", {{"a.txt", "a"}});
  ASSERT_TRUE(archive.open((temp + "/ok.zip").c_str()));
  std::ofstream(temp + "/blocker") << "x";
  EXPECT_EQ(archive.unzip_all((temp + "/blocker").c_str()), -1);
}

// ---- Digests and encodings -------------------------------------------------------------------

TEST_F(Kit, DigestsAreUpperCaseHexByDefault) {
  HASH_KIT hash;
  RUFT_STRING out;
  struct CASE {
    const char* algorithm;
    const char* encoding;
    const char* text;
    const char* digest;
  } cases[] = {
      {"md5", "hex", "", "D41D8CD98F00B204E9800998ECF8427E"},
      {"MD5", "hex", "abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"sha1", "hex", "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"sha-1", "hex_lower", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"md5", "base64", "abc", "kAFQmDzST7DWlj99KOF/cg=="},
      {"sha1", "hex", nullptr, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
  };
  for (const CASE& c : cases) {
    ASSERT_TRUE(hash.set_algorithm(c.algorithm));
    ASSERT_TRUE(hash.set_encoding(c.encoding));
    ASSERT_TRUE(hash.hash_string(c.text, &out));
    EXPECT_STREQ(out.c_str(), c.digest) << c.algorithm << " " << (c.text ? c.text : "null");
  }
  EXPECT_FALSE(hash.set_algorithm("sha256-ish"));
  EXPECT_FALSE(hash.set_encoding("rot13"));
  EXPECT_FALSE(hash.set_charset("ebcdic"));

  // Texts are hashed as UTF-8 unless asked for the one-byte form.
  RUFT_STRING utf8_digest, ansi_digest;
  hash.set_algorithm("md5");
  hash.set_encoding("hex");
  hash.hash_string("\xe9", &utf8_digest);  // é in the internal encoding
  ASSERT_TRUE(hash.set_charset("ansi"));
  hash.hash_string("\xe9", &ansi_digest);
  EXPECT_STRNE(utf8_digest.c_str(), ansi_digest.c_str());
}

TEST_F(Kit, TextsEncodeAsHexOfTheirBytes) {
  RUFT_STRING out;
  ASSERT_TRUE(HASH_KIT::encode_string("A\"\\\xe9", "ansi", "hex", &out));
  EXPECT_STREQ(out.c_str(), "41225CE9");
  ASSERT_TRUE(HASH_KIT::encode_string("A\"\\\xe9", "utf-8", "hex", &out));
  EXPECT_STREQ(out.c_str(), "41225CC3A9");
  ASSERT_TRUE(HASH_KIT::encode_string("\x01,4e2d\x01", "ansi", "hex", &out));
  EXPECT_STREQ(out.c_str(), "3F");  // beyond one byte
  EXPECT_FALSE(HASH_KIT::encode_string("x", "klingon", "hex", &out));

  std::string bytes;
  EXPECT_TRUE(kit_decode_bytes("00fF10", "hex", &bytes));
  EXPECT_EQ(bytes, std::string("\x00\xff\x10", 3));
  EXPECT_TRUE(kit_decode_bytes("kAFQmDzST7DWlj99KOF/cg==", "base64", &bytes));
  EXPECT_EQ(bytes.size(), 16u);
  for (const char* bad : {"0G", "123", "zz"}) EXPECT_FALSE(kit_decode_bytes(bad, "hex", &bytes));
  EXPECT_FALSE(kit_decode_bytes("abc", "base64", &bytes));
}

// ---- AES ---------------------------------------------------------------------------------------------

constexpr const char* KEY = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr const char* IV = "F0E0D0C0B0A090807060504030201000";
// "Hello, VARO! ÄÖÜ" (UTF-8) enciphered with KEY and IV, PKCS#7 padding.
constexpr const char* CIPHER = "f12f8d15352035c5c122e5b8e33ab39b580f19ab095e6c5685c2f6ed2fbe6a5d";

CRYPT_KIT configured(const char* key = KEY, const char* iv = IV) {
  CRYPT_KIT crypt;
  EXPECT_TRUE(crypt.set_algorithm("aes") && crypt.set_cipher_mode("cbc") &&
              crypt.set_key_length(256) && crypt.set_padding_scheme(0) &&
              crypt.set_encoding_mode("hex"));
  EXPECT_TRUE(crypt.set_encoded_iv(iv));
  EXPECT_TRUE(crypt.set_encoded_key(key));
  return crypt;
}

TEST_F(Kit, AesDecryptsHexTexts) {
  CRYPT_KIT crypt = configured();
  RUFT_STRING out;
  ASSERT_TRUE(crypt.decrypt_string_encoded(CIPHER, &out)) << crypt.get_last_error();
  EXPECT_EQ(std::string(out.c_str()), internal("Hello, VARO! ÄÖÜ"));

  decrypt_string(&out, &crypt, CIPHER);
  EXPECT_EQ(std::string(out.c_str()), internal("Hello, VARO! ÄÖÜ"));

  // Round trip of a text with characters beyond one byte.
  const std::string text = internal("Schlüssel 中文");
  RUFT_STRING cipher, back;
  ASSERT_TRUE(crypt.encrypt_string_encoded(text.c_str(), &cipher));
  EXPECT_EQ(cipher.get_length() % 32, 0);
  ASSERT_TRUE(crypt.decrypt_string_encoded(cipher.c_str(), &back));
  EXPECT_EQ(std::string(back.c_str()), text);
}

TEST_F(Kit, AesFailuresLeaveNoText) {
  CRYPT_KIT wrong_key =
      configured("ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  CRYPT_KIT good = configured();
  CRYPT_KIT bare;
  struct CASE {
    const char* name;
    CRYPT_KIT* crypt;
    const char* text;
  } cases[] = {
      {"no key material", &bare, CIPHER},
      {"wrong key", &wrong_key, CIPHER},
      {"not hex", &good, "zz2f8d15352035c5c122e5b8e33ab39b"},
      {"odd length", &good, "f12"},
      {"not whole blocks", &good, "f12f8d15"},
      {"empty", &good, ""},
      {"null", &good, nullptr},
  };
  for (const CASE& c : cases) {
    RUFT_STRING out("stale");
    EXPECT_FALSE(c.crypt->decrypt_string_encoded(c.text, &out)) << c.name;
    EXPECT_STREQ(out.c_str(), "") << c.name;
    EXPECT_STRNE(c.crypt->get_last_error(), "") << c.name;
  }
  CRYPT_KIT crypt = configured();
  EXPECT_FALSE(crypt.set_algorithm("des"));
  EXPECT_FALSE(crypt.set_cipher_mode("ecb"));
  EXPECT_FALSE(crypt.set_key_length(100));
  EXPECT_FALSE(crypt.set_padding_scheme(3));
  EXPECT_FALSE(crypt.set_encoded_iv("0011"));  // too short: the old IV stays
  EXPECT_FALSE(crypt.set_encoded_key(IV));     // 16 bytes for a 256-bit key
  RUFT_STRING out;
  EXPECT_TRUE(crypt.decrypt_string_encoded(CIPHER, &out));
}

TEST_F(Kit, SharedCryptTakesItsKeyMaterialFromSettings) {
  // The final IV and key, stored enciphered with the bootstrap pair.
  const char* final_iv = "00112233445566778899AABBCCDDEEFF";
  const char* final_key = "FFEEDDCCBBAA99887766554433221100FFEEDDCCBBAA99887766554433221100";
  CRYPT_KIT bootstrap = configured();
  RUFT_STRING stored_iv, stored_key;
  ASSERT_TRUE(bootstrap.encrypt_string_encoded(final_iv, &stored_iv));
  ASSERT_TRUE(bootstrap.encrypt_string_encoded(final_key, &stored_key));
  CRYPT_KIT final_pair = configured(final_key, final_iv);
  RUFT_STRING secret;
  ASSERT_TRUE(final_pair.encrypt_string_encoded("news token", &secret));

  fs::create_directories(temp + "/cfg");
  std::ofstream(temp + "/cfg/app.cfg") << "crypt_bootstrap_iv\n\t" << IV
                                       << "\ncrypt_bootstrap_key\n\t" << KEY << "  \n"
                                       << "crypt_stored_iv\n\t" << stored_iv.c_str()
                                       << "\ncrypt_stored_key\n\t" << stored_key.c_str() << "\n";
  FOLDER folder;
  ASSERT_TRUE(folder.set_path((temp + "/cfg").c_str()));
  CONFIG_FILE config;
  config.set_file("app.cfg", false);
  CRYPT_KIT_SETTINGS settings;
  read_crypt_kit_settings(&config, folder, &settings);
  EXPECT_STREQ(settings.bootstrap_key.c_str(), KEY);  // trimmed

  ASSERT_TRUE(configure_crypt_kit(&shared_crypt, settings));
  RUFT_STRING out;
  decrypt_string(&out, &shared_crypt, secret.c_str());
  EXPECT_STREQ(out.c_str(), "news token");

  // Without stored values the bootstrap pair stays in force.
  CRYPT_KIT crypt;
  CRYPT_KIT_SETTINGS bootstrap_only = settings;
  bootstrap_only.stored_iv.clear();
  bootstrap_only.stored_key.clear();
  ASSERT_TRUE(configure_crypt_kit(&crypt, bootstrap_only));
  EXPECT_TRUE(crypt.decrypt_string_encoded(CIPHER, &out));

  // A damaged stored value changes nothing.
  CRYPT_KIT_SETTINGS damaged = settings;
  damaged.stored_key.set("00");
  EXPECT_FALSE(configure_crypt_kit(&crypt, damaged));
  EXPECT_TRUE(crypt.decrypt_string_encoded(CIPHER, &out));

  // No key material is built in.
  CRYPT_KIT empty;
  EXPECT_FALSE(configure_crypt_kit(&empty, CRYPT_KIT_SETTINGS()));
  EXPECT_FALSE(empty.has_key_material());
}

// ---- Kit log --------------------------------------------------------------------------------------------

TEST_F(Kit, KitLogRecordsTaggedEntriesAndFailures) {
  EXPECT_NE(std::string(kit_get_version()).find("libzip"), std::string::npos);
  const std::string path = temp + "/kit_error_log.txt";
  {
    KIT_LOG log;
    EXPECT_FALSE(log.log_entry("tag", "no file yet"));
    ASSERT_TRUE(log.set_log_file(path.c_str()));
    EXPECT_TRUE(log.log_entry("kit_log_obj", (std::string("Version: ") + kit_get_version()).c_str()));
    KIT_LOG::set_active(&log);

    ZIP_ARCHIVE archive;
    archive.open((temp + "/missing.zip").c_str());
    make_zip(temp + "/ok.zip", {{"a.txt", "a"}});
    archive.open((temp + "/ok.zip").c_str());  // successes only with verbose logging
    kit_set_verbose_logging(true);
    archive.open((temp + "/ok.zip").c_str());
  }
  EXPECT_EQ(KIT_LOG::get_active(), nullptr);  // a destroyed log is no longer used
  const std::string text = read_file(path);
  EXPECT_NE(text.find("kit_log_obj: Version: VARO kit"), std::string::npos);
  EXPECT_NE(text.find("zip: Unable to open archive"), std::string::npos);
  const size_t first = text.find("zip: " + temp + "/ok.zip");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("zip: " + temp + "/ok.zip", first + 1), std::string::npos);
}

// ---- JSON -------------------------------------------------------------------------------------------------

TEST_F(Kit, JsonReadsMembersOfEveryKind) {
  JSON_KIT_OBJECT root;
  ASSERT_TRUE(root.load(
      "{\"name\": \"Liga \\\"A\\\"\", \"factor\": .25000000, \"neg\": -.5, \"count\": 12,"
      " \"on\": true, \"nothing\": null, \"text_number\": \".75\", \"dot\": \".5 in a string\","
      " \"list\": [.5, -.25], \"city\": \"P\\u00e9rez\","
      " \"options\": {\"ratings\": {\"scale\": 80}}}"));
  RUFT_STRING s;
  ASSERT_TRUE(root.get_string("name", &s));
  EXPECT_STREQ(s.c_str(), "Liga \"A\"");
  ASSERT_TRUE(root.get_string("dot", &s));
  EXPECT_STREQ(s.c_str(), ".5 in a string");
  ASSERT_TRUE(root.get_string("city", &s));
  EXPECT_STREQ(s.c_str(), "P\xe9rez");
  double d = 0;
  ASSERT_TRUE(root.get_number("factor", &d));
  EXPECT_DOUBLE_EQ(d, 0.25);
  ASSERT_TRUE(root.get_number("neg", &d));
  EXPECT_DOUBLE_EQ(d, -0.5);
  ASSERT_TRUE(root.get_number("text_number", &d));
  EXPECT_DOUBLE_EQ(d, 0.75);
  ASSERT_TRUE(root.get_string("count", &s));  // numbers read as strings too
  EXPECT_DOUBLE_EQ(atof(s.c_str()), 12);
  int32 i = 0;
  ASSERT_TRUE(root.get_int("count", &i));
  EXPECT_EQ(i, 12);
  bool b = false;
  ASSERT_TRUE(root.get_bool("on", &b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(root.is_null_member("nothing"));

  // Missing members and wrong kinds leave the outputs alone.
  s.set("kept");
  EXPECT_FALSE(root.get_string("missing", &s));
  EXPECT_FALSE(root.get_string("options", &s));
  EXPECT_STREQ(s.c_str(), "kept");
  EXPECT_FALSE(root.get_bool("count", &b));
  EXPECT_FALSE(root.get_number("dot", &d));
  EXPECT_EQ(root.get_object("nothing"), nullptr);
  EXPECT_EQ(root.get_object("missing"), nullptr);
  EXPECT_EQ(root.get_object("count"), nullptr);

  JSON_KIT_OBJECT* options = root.get_object("options");
  ASSERT_NE(options, nullptr);
  JSON_KIT_OBJECT* ratings = options->get_object("ratings");
  delete options;
  ASSERT_NE(ratings, nullptr);
  ASSERT_TRUE(ratings->get_int("scale", &i));
  EXPECT_EQ(i, 80);
  delete ratings;
}

TEST_F(Kit, JsonWritesWhatItReadsBack) {
  JSON_KIT_OBJECT root;
  ASSERT_TRUE(root.add_object("options"));
  JSON_KIT_OBJECT* options = root.get_object("options");
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->update_string("league", internal("Liga \"Pérez\" \\ 中").c_str()));
  EXPECT_TRUE(options->update_number_text("factor", ".25000000"));
  EXPECT_FALSE(options->update_number_text("bad", "12abc"));
  EXPECT_TRUE(options->update_bool("dh", true));
  EXPECT_TRUE(options->update_int("teams", 30));
  EXPECT_TRUE(options->add_object("ratings"));
  delete options;

  RUFT_STRING text;
  root.emit(&text);
  JSON_KIT_OBJECT back;
  ASSERT_TRUE(back.load(text.c_str())) << text.c_str();
  JSON_KIT_OBJECT* read = back.get_object("options");
  ASSERT_NE(read, nullptr);
  RUFT_STRING league;
  ASSERT_TRUE(read->get_string("league", &league));
  EXPECT_EQ(std::string(league.c_str()), internal("Liga \"Pérez\" \\ 中"));
  double factor = 0;
  ASSERT_TRUE(read->get_number("factor", &factor));
  EXPECT_DOUBLE_EQ(factor, 0.25);
  EXPECT_FALSE(read->has_member("bad"));
  bool dh = false;
  ASSERT_TRUE(read->get_bool("dh", &dh));
  EXPECT_TRUE(dh);
  EXPECT_EQ(read->get_member_count(), 5);
  EXPECT_STREQ(read->get_member_name(0).c_str(), "dh");
  JSON_KIT_OBJECT* ratings = read->get_object("ratings");
  EXPECT_NE(ratings, nullptr);
  delete ratings;
  delete read;

  RUFT_STRING pretty;
  back.emit(&pretty, false);
  EXPECT_NE(std::string(pretty.c_str()).find('\n'), std::string::npos);
}

TEST_F(Kit, JsonRefusesTextsThatAreNoObject) {
  for (const char* bad : {"{\"a\": ", "[1, 2]", "not json", "", "{\"a\": 1} trailing"}) {
    JSON_KIT_OBJECT root;
    EXPECT_FALSE(root.load(bad)) << bad;
    EXPECT_EQ(root.get_member_count(), 0) << bad;
    EXPECT_TRUE(root.update_bool("usable", true)) << bad;  // an empty root remains
  }
  JSON_KIT_OBJECT root;
  EXPECT_FALSE(root.load(nullptr));
}

}  // namespace
