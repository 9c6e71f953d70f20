// TEXT_FILE: line ends, UTF-8 with its Latin-1 fall-back, UTF-16 in both
// byte orders, buffer limits, and writing both kinds of file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "folder.h"
#include "ruft_string.h"
#include "text_file.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public TEMP_FOLDER_TEST {
protected:
    TextFileTest() : TEMP_FOLDER_TEST("varo_text_") {}

    // Every line of a file through read_line.
    std::vector<std::string> lines(const char* name)
    {
        std::vector<std::string> out;
        TEXT_FILE* file = folder.open_text_file(name, TEXT_FILE_READ);
        if (file == nullptr)
            return out;
        RUFT_STRING line;
        while (file->read_line(line))
            out.push_back(line.c_str());
        close_text_file(file);
        EXPECT_EQ(file, nullptr);
        return out;
    }
};

using LINES = std::vector<std::string>;

TEST_F(TextFileTest, ReadsLinesOfEveryKind)
{
    struct CASE {
        const char* what;
        std::string bytes;
        LINES expected;
    } cases[] = {
        {"CR LF and lone CR", "a\r\nb\rc", {"a", "b", "c"}},
        {"LF after a CR that was followed by text", "a\rb\nc", {"a", "b", "c"}},
        {"empty lines stay", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}},
        {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBFok\n", {"ok"}},
        {"UTF-8 to Latin-1 and escape runs", "\xC3\xA9\xE4\xB8\xAD!", {"\xE9\x01,4e2d\x01!"}},
        {"broken sequence: Latin-1 from there on", "caf\xE9 ok\n\xC3\xA9", {"caf\xE9 ok", "\xC3\xA9"}},
        {"a file that starts with a 3-byte character", "\xEF\xBC\x81x", {"\x01,ff01\x01x"}},
        {"UTF-16 little-endian", std::string("\xFF\xFE" "a\0\r\0-N\n\0b\0", 12), {"a", "\x01,4e2d\x01", "b"}},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0a\0\r\0\x0A\0b", 10), {"a", "b"}},
    };
    for (const CASE& c : cases) {
        put("in.txt", c.bytes);
        EXPECT_EQ(lines("in.txt"), c.expected) << c.what;
    }
}

TEST_F(TextFileTest, ReadTextKeepsToTheBuffer)
{
    put("long.txt", "0123456789\nnext");
    TEXT_FILE* file = folder.open_text_file("long.txt", TEXT_FILE_READ);
    ASSERT_NE(file, nullptr);
    char buffer[16];
    EXPECT_TRUE(file->read_text(buffer, true, 8));
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_TRUE(file->read_text(buffer, true, 8));
    EXPECT_STREQ(buffer, "789");
    EXPECT_TRUE(file->read_text(buffer, true, 16));
    EXPECT_STREQ(buffer, "next");
    EXPECT_FALSE(file->read_text(buffer, true, 16));
    EXPECT_FALSE(file->read_text(nullptr, true, 16));
    close_text_file(file);

    // A wide character that does not fit is read by the next call, not lost.
    put("wide.txt", std::string("\xFF\xFE" "a\0-N-N", 8));
    file = folder.open_text_file("wide.txt", TEXT_FILE_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->read_text(buffer, false, 10));
    EXPECT_STREQ(buffer, "a\x01,4E2D\x01");
    EXPECT_TRUE(file->read_text(buffer, false, 10));
    EXPECT_STREQ(buffer, "\x01,4E2D\x01");
    close_text_file(file);

    // A line far longer than the line buffer comes whole through read_whole_line.
    std::string big(5000, 'x');
    put("big.txt", big + "\xE4\xB8\xAD\nafter\n");
    file = folder.open_text_file("big.txt", TEXT_FILE_READ);
    ASSERT_NE(file, nullptr);
    RUFT_STRING line;
    ASSERT_TRUE(file->read_whole_line(line));
    EXPECT_EQ(std::string(line.c_str()), big + "\x01,4e2d\x01");
    ASSERT_TRUE(file->read_whole_line(line));
    EXPECT_STREQ(line.c_str(), "after");
    close_text_file(file);
}

TEST_F(TextFileTest, ReadCharMergesLineEnds)
{
    put("chars.txt", "a\r\nb\r");
    TEXT_FILE* file = folder.open_text_file("chars.txt", TEXT_FILE_READ);
    ASSERT_NE(file, nullptr);
    std::string got;
    char c;
    while (file->read_char(&c))
        got += c;
    EXPECT_EQ(got, "a\nb\n");
    close_text_file(file);
}

TEST_F(TextFileTest, WritesUtf8AndUtf16)
{
    TEXT_FILE* file = folder.open_text_file("plain.txt", TEXT_FILE_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->write_string("caf\xE9 \x01,4e2d\x01\n"));
    EXPECT_FALSE(file->write_string(nullptr));
    close_text_file(file);
    EXPECT_EQ(get("plain.txt"), "caf\xC3\xA9 \xE4\xB8\xAD\n");
    EXPECT_EQ(lines("plain.txt"), LINES({"caf\xE9 \x01,4e2d\x01"}));

    file = folder.open_text_file("wide.txt", TEXT_FILE_WRITE, true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->write_string("x\n\x01,4E2D\x01"));
    close_text_file(file);
    EXPECT_EQ(get("wide.txt"), std::string("\xFF\xFE" "x\0\r\0-N", 8));
}

TEST_F(TextFileTest, AppendKeepsTheFileKind)
{
    put("log.txt", "one\n");
    TEXT_FILE* file = folder.open_text_file("log.txt", TEXT_FILE_APPEND);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->write_string("two\n"));
    close_text_file(file);
    EXPECT_EQ(get("log.txt"), "one\ntwo\n");

    // An absent file is made; asked for UTF-16 it gets the mark.
    file = folder.open_text_file("new16.txt", TEXT_FILE_APPEND, true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->write_string("a"));
    close_text_file(file);
    file = folder.open_text_file("new16.txt", TEXT_FILE_APPEND, false);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->unicode);
    EXPECT_TRUE(file->write_string("b"));
    close_text_file(file);
    EXPECT_EQ(get("new16.txt"), std::string("\xFF\xFE" "a\0b\0", 6));

    // Big-endian files cannot be appended to.
    put("be.txt", std::string("\xFE\xFF\0a", 4));
    EXPECT_EQ(folder.open_text_file("be.txt", TEXT_FILE_APPEND), nullptr);
    EXPECT_EQ(folder.open_text_file("be.txt", 3), nullptr);
    EXPECT_EQ(folder.open_text_file("missing.txt", TEXT_FILE_READ), nullptr);
}

TEST_F(TextFileTest, OperationsRefuseTheWrongMode)
{
    put("r.txt", "text\n");
    TEXT_FILE* reader = folder.open_text_file("r.txt", TEXT_FILE_READ);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->write_string("x"));
    EXPECT_FALSE(reader->write_char('x'));
    close_text_file(reader);

    TEXT_FILE* writer = folder.open_text_file("w.txt", TEXT_FILE_WRITE);
    ASSERT_NE(writer, nullptr);
    char c;
    char buffer[8];
    RUFT_STRING line("unchanged");
    EXPECT_FALSE(writer->read_char(&c));
    EXPECT_FALSE(writer->read_text(buffer, true, sizeof(buffer)));
    EXPECT_FALSE(writer->read_line(line));
    EXPECT_STREQ(line.c_str(), "unchanged");
    close_text_file(writer);
    close_text_file(writer);  // null: nothing
}

}  // namespace
