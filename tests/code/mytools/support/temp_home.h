// Helpers shared by the tests of the game's tool library.
#pragma once

#include <stdlib.h>

#include <string>

#include "ruft_string.h"

// Makes /tmp/<prefix>XXXXXX and points HOME at it, XDG_CONFIG_HOME at its
// "config" and XDG_DATA_HOME at its "data" sub-folder. Empty when the folder
// cannot be made (nothing is set then).
inline std::string make_temp_home(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    return pattern;
}

// UTF-8 text in the internal encoding of RUFT_STRING.
inline std::string internal(const char* utf8)
{
    RUFT_STRING s;
    s.set_from_encoding(utf8, TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
    return s.c_str();
}
