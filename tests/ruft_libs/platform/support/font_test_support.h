// Test helpers of the font and text tests: a private font folder built from
// data/fonts/fonts.map (links to the installed stand-in font files), published
// as $FONTDATA, and a capture of the image debug channel.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "font_system.h"
#include "image.h"

class FONT_TEST_FOLDER {
public:
  // Links the map's files whose names pass `which` (all by default).
  explicit FONT_TEST_FOLDER(const std::function<bool(const std::string&)>& which = nullptr)
  {
    char pattern[] = "/tmp/varo_fonts_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
      return;
    root = made;
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    fonts = root + "/fonts";
    mkdir(fonts.c_str(), 0700);
    std::ifstream map(std::string(VARO_SOURCE_DIR) + "/data/fonts/fonts.map");
    std::string line;
    while (std::getline(map, line)) {
      size_t tab = line.find('\t');
      if (tab == std::string::npos)
        continue;
      std::string name = line.substr(0, tab), target = line.substr(tab + 1);
      if (access(target.c_str(), R_OK) != 0)
        continue;  // its font package is not installed
      ++available;
      if (!which || which(name))
        symlink(target.c_str(), (fonts + "/" + name).c_str());
    }
    FOLDER folder;
    if (folder.set_path(fonts.c_str()))
      register_path_alias("$FONTDATA", folder);
  }
  ~FONT_TEST_FOLDER()
  {
    FONT_SYSTEM::shutdown();
    if (!root.empty())
      std::system(("rm -rf '" + root + "'").c_str());
  }

  // True when every stand-in font of the map is installed.
  bool complete() const { return available == FONT_BUILTIN_COUNT; }

  void write_file(const std::string& name, const std::string& bytes) const
  {
    std::ofstream out(fonts + "/" + name, std::ios::binary);
    out << bytes;
  }
  std::string read_target(const std::string& name) const
  {
    std::ifstream in(fonts + "/" + name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  FOLDER folder() const
  {
    FOLDER f;
    f.set_path(fonts.c_str());
    return f;
  }

  std::string root, fonts;
  int available = 0;
};

// Captures what the image debug channel writes while it lives.
class IMAGE_CHANNEL_CAPTURE {
public:
  IMAGE_CHANNEL_CAPTURE() : old_flags(image_debug_stream.get_flags())
  {
    image_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE);
    testing::internal::CaptureStdout();
  }
  ~IMAGE_CHANNEL_CAPTURE()
  {
    if (!done)
      finish();
  }
  std::string finish()
  {
    done = true;
    std::string text = testing::internal::GetCapturedStdout();
    image_debug_stream.set_flags(old_flags);
    return text;
  }

private:
  uint16 old_flags;
  bool done = false;
};
