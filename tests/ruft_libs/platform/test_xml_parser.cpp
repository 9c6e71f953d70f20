// XML_PARSER: callbacks across blocks, text conversion, attribute limits and
// the error report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "folder.h"
#include "message.h"
#include "text_encoding.h"
#include "xml_parser.h"

namespace {

// Logs every callback as text, so two runs can be compared as a whole.
class RECORDER : public XML_PARSER {
public:
    std::string log;
    std::vector<std::vector<std::string>> attributes;  // per start tag: the values
    std::string text;                                  // all character data joined
    int errors = 0;
    std::string message, context;
    int32 line = 0;

    void start_element(const char* name, const char** atts) override
    {
        log += "<";
        log += name;
        std::vector<std::string> values;
        for (int i = 0; atts[i]; i += 2) {
            log += " " + std::string(atts[i]) + "=" + atts[i + 1];
            values.push_back(atts[i + 1]);
        }
        attributes.push_back(values);
        log += ">";
    }
    void end_element(const char* name) override { log += "</" + std::string(name) + ">"; }
    void character_data(const char* t, int32 length) override
    {
        EXPECT_EQ(static_cast<size_t>(length), std::strlen(t));
        log.append(t, static_cast<size_t>(length));
        text.append(t, static_cast<size_t>(length));
    }
    void error(const char* m, const char* c, int32 l) override
    {
        ++errors;
        message = m;
        context = c;
        line = l;
    }
};

class XmlParser : public ::testing::Test {
protected:
    std::string dir;
    FOLDER folder;

    void SetUp() override
    {
        char tmpl[] = "/tmp/varo_xml_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(var, dir.c_str(), 1);
        ASSERT_TRUE(folder.set_path(dir.c_str()));
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    void put(const char* name, const std::string& content)
    {
        FILE* f = fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(content.data(), 1, content.size(), f);
        fclose(f);
    }
};

std::string big_document(int items)
{
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list kind=\"test\">\n";
    for (int i = 0; i < items; ++i)
        doc += "  <item id=\"" + std::to_string(i) + "\" name=\"n\xC3\xA9" + std::to_string(i) +
               "\">text " + std::to_string(i) + " &amp; more</item>\n";
    doc += "</list>\n";
    return doc;
}

TEST_F(XmlParser, FileAcrossBlocksGivesTheSameCallbacksAsOneBuffer)
{
    std::string doc = big_document(2000);
    ASSERT_GT(doc.size(), 3u * XML_PARSER_BLOCK_SIZE);
    put("big.xml", doc);

    RECORDER from_file, from_buffer, from_device;
    ASSERT_TRUE(from_file.parse_file(&folder, "big.xml"));
    ASSERT_TRUE(from_buffer.parse_buffer(doc.data(), static_cast<int32>(doc.size())));
    MESSAGE m;
    m.write(doc.data(), static_cast<int32>(doc.size()));
    m.seek(0, false);
    ASSERT_TRUE(from_device.parse(&m));

    EXPECT_EQ(from_file.errors + from_buffer.errors + from_device.errors, 0);
    EXPECT_EQ(from_file.log, from_buffer.log);
    EXPECT_EQ(from_device.log, from_buffer.log);
    EXPECT_NE(from_file.log.find("<item id=1999 name=n\xE9" "1999>text 1999 & more</item>"),
              std::string::npos);
    EXPECT_FALSE(from_file.had_error());
}

TEST_F(XmlParser, DocumentCutShortParsesUpToItsLastToken)
{
    RECORDER r;
    const char doc[] = "<a><b x=\"1\">hello</b><c>wor";
    ASSERT_TRUE(r.parse_buffer(doc, static_cast<int32>(std::strlen(doc))));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.log, "<a><b x=1>hello</b><c>wor");
    // The parser can be used again for a new document.
    ASSERT_TRUE(r.parse_buffer("<z/>", 4));
    EXPECT_NE(r.log.find("<z></z>"), std::string::npos);

    RECORDER empty;
    EXPECT_TRUE(empty.parse_buffer("", 0));
}

TEST_F(XmlParser, TextsArriveInTheInternalEncoding)
{
    RECORDER r;
    std::string doc = "<a v=\"\xC3\xA9\xC4\x80\">caf\xC3\xA9 \xC4\x80</a>";
    ASSERT_TRUE(r.parse_buffer(doc.data(), static_cast<int32>(doc.size())));

    char expect_value[64];
    ASSERT_GT(convert_text("\xC3\xA9\xC4\x80", TEXT_ENCODING_UTF8, expect_value,
                           TEXT_ENCODING_INTERNAL, 0, sizeof expect_value), 0);
    ASSERT_EQ(r.attributes.size(), 1u);
    EXPECT_EQ(r.attributes[0][0], expect_value);
    EXPECT_EQ(static_cast<uint8>(expect_value[0]), 0xE9);

    char expect_text[64];
    convert_text("caf\xC3\xA9 \xC4\x80", TEXT_ENCODING_UTF8, expect_text, TEXT_ENCODING_INTERNAL,
                 0, sizeof expect_text);
    EXPECT_EQ(r.text, expect_text);
    EXPECT_EQ(r.text.substr(0, 4), "caf\xE9");
}

TEST_F(XmlParser, AttributeLimits)
{
    // A 600-character value is cut to 511.
    RECORDER r;
    std::string doc = "<a v=\"" + std::string(600, 'x') + "\" w=\"" + std::string(300, 'y') +
                      "\xC3\xA9" + std::string(300, 'z') + "\"/>";
    ASSERT_TRUE(r.parse_buffer(doc.data(), static_cast<int32>(doc.size())));
    ASSERT_EQ(r.attributes[0].size(), 2u);
    EXPECT_EQ(r.attributes[0][0], std::string(511, 'x'));
    EXPECT_EQ(r.attributes[0][1].size(), 511u);
    EXPECT_EQ(static_cast<uint8>(r.attributes[0][1][300]), 0xE9);

    // Of 70 values the first 63 are converted, the rest stay UTF-8.
    RECORDER m;
    std::string many = "<a";
    for (int i = 0; i < 70; ++i)
        many += " k" + std::to_string(i) + "=\"\xC3\xA9\"";
    many += "/>";
    ASSERT_TRUE(m.parse_buffer(many.data(), static_cast<int32>(many.size())));
    ASSERT_EQ(m.attributes[0].size(), 70u);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(m.attributes[0][i], i < 63 ? std::string("\xE9") : std::string("\xC3\xA9"))
            << i;
}

TEST_F(XmlParser, MalformedXmlIsReportedWithItsLine)
{
    struct CASE {
        const char* doc;
        int32 line;
        const char* context;  // the text at the error starts with this
    } cases[] = {
        {"<a>\n<b>\n</a>", 3, "a>"},
        {"<a x=1/>", 1, "1/>"},
        {"<a>\n\n<<b/></a>", 3, "<b/>"},
        {"<a></a>\n<b/>", 2, "<b/>"},
        {"<a>&bogus;</a>", 1, "bogus;"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.doc);
        RECORDER r;
        EXPECT_FALSE(r.parse_buffer(c.doc, static_cast<int32>(std::strlen(c.doc))));
        EXPECT_EQ(r.errors, 1);
        EXPECT_EQ(r.line, c.line);
        EXPECT_FALSE(r.message.empty());
        EXPECT_NE(r.context.find(c.context), std::string::npos) << r.context;
        EXPECT_TRUE(r.had_error());
        EXPECT_EQ(r.get_error_line(), c.line);
        std::string expect_head = r.message + " at line " + std::to_string(c.line) + " \n\n";
        EXPECT_EQ(std::string(r.get_error_text()).substr(0, expect_head.size()), expect_head);
    }
}

TEST_F(XmlParser, MalformedFileFailsInALaterBlock)
{
    std::string doc = big_document(1500);
    size_t cut = doc.rfind("<item id=\"1400\"");
    ASSERT_NE(cut, std::string::npos);
    doc.insert(cut, "<broken attr=oops>");
    put("bad.xml", doc);
    int32 expect_line = 1;
    for (size_t i = 0; i < cut; ++i)
        expect_line += doc[i] == '\n';

    RECORDER r;
    EXPECT_FALSE(r.parse_file(&folder, "bad.xml"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.line, expect_line);
    EXPECT_EQ(r.context.substr(0, 5), "oops>");
    EXPECT_NE(r.log.find("<item id=1399"), std::string::npos);

    // A missing file fails without an error report.
    RECORDER m;
    EXPECT_FALSE(m.parse_file(&folder, "missing.xml"));
    EXPECT_EQ(m.errors, 0);
    EXPECT_FALSE(m.parse_file(nullptr, "big.xml"));
}

TEST(XmlParserReport, ErrorTextIsCutTo1023Characters)
{
    char buffer[2048];
    std::string context(3000, 'c');
    XML_PARSER::format_error(buffer, sizeof buffer, "syntax error", context.c_str(), 12);
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_EQ(std::string(buffer).substr(0, 26), "syntax error at line 12 \n\n");
    XML_PARSER::format_error(buffer, 10, "syntax error", "x", 1);
    EXPECT_EQ(std::strlen(buffer), 9u);
}

TEST(XmlParserReport, DefaultErrorReportsAndStops)
{
    EXPECT_EXIT(
        {
            XML_PARSER p;
            p.parse_buffer("<a></b>", 7);
        },
        ::testing::ExitedWithCode(1), "mismatched tag at line 1");
}

} // namespace
