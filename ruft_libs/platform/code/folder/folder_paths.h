// Helpers shared by the folder sources: text conversion for system calls and
// path joining. Internal to code/folder.
#pragma once

#include <string>

#include "folder.h"

namespace folder_detail {

// Internal encoding -> UTF-8 for system calls.
std::string to_utf8(const char* internal);
// UTF-8 from the system -> internal encoding.
std::string from_utf8(const char* utf8);
// A path and a name joined with one "/" (none added when the path ends with "/").
std::string join(const char* path, const char* name);
// The UTF-8 form of folder.get_full_path(name), without touching its work buffer.
std::string system_path(const FOLDER& folder, const char* name);

}  // namespace folder_detail
