// XML_PARSER on a generated 10 MB file against expat alone on the same bytes
// (same 32 KB blocks, handlers that only count).
#include <benchmark/benchmark.h>

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "folder.h"
#include "xml_parser.h"

namespace {

struct XML_FIXTURE {
    std::string dir;
    FOLDER folder;
    std::string doc;
    XML_FIXTURE()
    {
        char tmpl[] = "/tmp/varo_bench_xml_XXXXXX";
        if (mkdtemp(tmpl))
            dir = tmpl;
        folder.set_path(dir.c_str());
        // Player-like records with attributes, some accented text.
        doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<players>\n";
        for (int i = 0; doc.size() < 10 * 1024 * 1024; ++i) {
            doc += "  <player id=\"" + std::to_string(i) + "\" first=\"Jos\xC3\xA9\" last=\"Name" +
                   std::to_string(i % 977) + "\" team=\"" + std::to_string(i % 30) +
                   "\" bats=\"R\" throws=\"L\">\n    <note>Signed in " +
                   std::to_string(1990 + i % 30) + " from the draft pool</note>\n  </player>\n";
        }
        doc += "</players>\n";
        FILE* f = fopen((dir + "/players.xml").c_str(), "wb");
        if (f) {
            fwrite(doc.data(), 1, doc.size(), f);
            fclose(f);
        }
    }
    ~XML_FIXTURE()
    {
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0)
            std::abort();
    }
};

XML_FIXTURE& fixture()
{
    static XML_FIXTURE f;
    return f;
}

struct COUNTS {
    int64 elements = 0;
    int64 text = 0;
};

class COUNTING_PARSER : public XML_PARSER {
public:
    COUNTS counts;
    void start_element(const char*, const char**) override { ++counts.elements; }
    void end_element(const char*) override {}
    void character_data(const char*, int32 length) override { counts.text += length; }
    void error(const char*, const char*, int32) override {}
};

void XMLCALL raw_start(void* user, const XML_Char*, const XML_Char**)
{
    ++static_cast<COUNTS*>(user)->elements;
}
void XMLCALL raw_end(void*, const XML_Char*) {}
void XMLCALL raw_text(void* user, const XML_Char*, int len)
{
    static_cast<COUNTS*>(user)->text += len;
}

void BM_XmlParserFile(benchmark::State& state)
{
    XML_FIXTURE& fx = fixture();
    for (auto _ : state) {
        COUNTING_PARSER p;
        if (!p.parse_file(&fx.folder, "players.xml"))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(p.counts.elements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64>(fx.doc.size()));
}

void BM_ExpatAloneFile(benchmark::State& state)
{
    XML_FIXTURE& fx = fixture();
    std::string path = fx.dir + "/players.xml";
    std::vector<char> block(32768);
    for (auto _ : state) {
        COUNTS counts;
        XML_Parser p = XML_ParserCreate("utf-8");
        XML_SetUserData(p, &counts);
        XML_SetElementHandler(p, raw_start, raw_end);
        XML_SetCharacterDataHandler(p, raw_text);
        FILE* f = fopen(path.c_str(), "rb");
        size_t n;
        while (f && (n = fread(block.data(), 1, block.size(), f)) > 0)
            if (XML_Parse(p, block.data(), static_cast<int>(n), 0) == XML_STATUS_ERROR)
                state.SkipWithError("parse failed");
        if (f)
            fclose(f);
        XML_ParserFree(p);
        benchmark::DoNotOptimize(counts.elements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64>(fx.doc.size()));
}

void BM_XmlParserBuffer(benchmark::State& state)
{
    XML_FIXTURE& fx = fixture();
    for (auto _ : state) {
        COUNTING_PARSER p;
        if (!p.parse_buffer(fx.doc.data(), static_cast<int32>(fx.doc.size())))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(p.counts.elements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64>(fx.doc.size()));
}

void BM_ExpatAloneBuffer(benchmark::State& state)
{
    XML_FIXTURE& fx = fixture();
    for (auto _ : state) {
        COUNTS counts;
        XML_Parser p = XML_ParserCreate("utf-8");
        XML_SetUserData(p, &counts);
        XML_SetElementHandler(p, raw_start, raw_end);
        XML_SetCharacterDataHandler(p, raw_text);
        if (XML_Parse(p, fx.doc.data(), static_cast<int>(fx.doc.size()), 0) == XML_STATUS_ERROR)
            state.SkipWithError("parse failed");
        XML_ParserFree(p);
        benchmark::DoNotOptimize(counts.elements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64>(fx.doc.size()));
}

} // namespace

BENCHMARK(BM_XmlParserFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatAloneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParserBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatAloneBuffer)->Unit(benchmark::kMillisecond);
