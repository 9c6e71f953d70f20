// A test fixture with its own temporary folder: HOME points at it, so the
// folders that resolve from HOME stay inside it; `folder` is set to it; and
// it is removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "folder.h"

class TEMP_FOLDER_TEST : public ::testing::Test {
protected:
    // The folder is made as /tmp/<prefix>XXXXXX.
    explicit TEMP_FOLDER_TEST(const char* prefix_in) : prefix(prefix_in) {}

    void SetUp() override
    {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        setenv("HOME", root.c_str(), 1);
        ASSERT_TRUE(folder.set_path(root.c_str()));
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string path_of(const std::string& relative) const { return root + "/" + relative; }
    void put(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(path_of(relative), std::ios::binary) << bytes;
    }
    std::string get(const std::string& relative) const
    {
        std::ifstream in(path_of(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string prefix;
    std::string root;
    FOLDER folder;
};
