// translate(), the gui_translations.xml reader and loading the program's own
// translation file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "folder.h"
#include "support/temp_home.h"
#include "thread_pool.h"
#include "trace_log.h"
#include "translation.h"

namespace {

namespace fs = std::filesystem;

std::string wrap(const std::string& categories) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRANSLATION_DATA version=\"t1\">" +
         categories + "</TRANSLATION_DATA>";
}

std::string interface_texts(const std::string& hcs) {
  return wrap("<HARD_CODED_STRINGS>" + hcs + "</HARD_CODED_STRINGS>");
}

// Parses a document into store with the Spanish column and activates it.
bool parse_into(TRANSLATION_STORE* store, const std::string& xml, int column = LANGUAGE_SPANISH) {
  VARO_TRANSLATION_PARSER parser(store, column);
  const bool ok = parser.parse_buffer(xml.data(), static_cast<int32>(xml.size()));
  store->active = true;
  return ok;
}

std::string tr(const TRANSLATION_STORE& store, int type, const char* text,
               const char* comment = nullptr) {
  const char* out = translate_with_store(&store, type, text, comment);
  return out ? out : "<null>";
}

int error_reports = 0;
std::string last_error_text;
void count_error(const char* text, const char*) {
  ++error_reports;
  last_error_text = text ? text : "";
}

class Translation : public ::testing::Test {
 protected:
  void SetUp() override {
    temp = make_temp_home("varo_translation_");
    ASSERT_FALSE(temp.empty());
    reset_trace_state();
    gs_trace_mode = false;
    trace_only_in_trace_mode = false;
    empty_if_untranslated = false;
    error_reports = 0;
    set_utility_error_handler(count_error);
  }
  void TearDown() override {
    set_utility_error_handler(nullptr);
    empty_if_untranslated = false;
    std::error_code ignored;
    fs::remove_all(temp, ignored);
  }

  // A custom-data folder whose "text" sub-folder holds the given file bytes
  // (none when contents is null).
  FOLDER custom_data_with(const char* contents) {
    fs::create_directories(temp + "/cust/text");
    if (contents != nullptr) {
      std::ofstream(temp + "/cust/text/gui_translations.xml", std::ios::binary) << contents;
    }
    FOLDER folder;
    EXPECT_TRUE(folder.set_path((temp + "/cust").c_str()));
    return folder;
  }

  std::string temp;
};

TEST_F(Translation, WithoutLoadedLanguageTheTextComesBackUnchanged) {
  translation_store.clear();
  const char* text = "Save";
  EXPECT_EQ(translate(1, text, "button"), text);  // the very pointer
  EXPECT_EQ(translate(1, nullptr, nullptr), nullptr);

  empty_if_untranslated = true;
  EXPECT_STREQ(translate(1, text, "button"), "");
  EXPECT_STREQ(translate(1, nullptr, nullptr), "");
}

TEST_F(Translation, SeparatorsAroundTheCoreAreKept) {
  TRANSLATION_STORE store;
  parse_into(&store, interface_texts("<HCS><EN>Play Ball</EN><ES>A jugar</ES></HCS>"));
  EXPECT_EQ(tr(store, 1, "  Play Ball!"), "  A jugar!");
  EXPECT_EQ(tr(store, 1, "(Play Ball)\n"), "(A jugar)\n");
  EXPECT_EQ(tr(store, 1, "Play Ball"), "A jugar");
  // Only separators, or nothing at all: unchanged.
  const char* dashes = "-- ";
  EXPECT_EQ(translate_with_store(&store, 1, dashes, nullptr), dashes);
  EXPECT_EQ(tr(store, 1, ""), "");
  // A longer or shorter text is a different text.
  EXPECT_EQ(tr(store, 1, "Play Balls"), "Play Balls");
  EXPECT_EQ(tr(store, 1, "Play Bal"), "Play Bal");

  empty_if_untranslated = true;
  EXPECT_EQ(tr(store, 1, "Play Balls"), "");
  EXPECT_EQ(tr(store, 1, "Play Ball"), "A jugar");
}

TEST_F(Translation, OnlyAsciiLettersFoldCase) {
  TRANSLATION_STORE store;
  parse_into(&store, interface_texts("<HCS><EN>Play Ball</EN><ES>A jugar</ES></HCS>"
                                     "<HCS><EN>PLÄY BALL</EN><ES>Umlaut</ES></HCS>"));
  EXPECT_EQ(tr(store, 1, "play ball"), "A jugar");
  EXPECT_EQ(tr(store, 1, "PLAY BALL"), "A jugar");
  const std::string lower_umlaut = internal("Pläy Ball");
  EXPECT_EQ(tr(store, 1, lower_umlaut.c_str()), lower_umlaut);
  EXPECT_EQ(tr(store, 1, internal("PLÄY ball").c_str()), "Umlaut");
}

TEST_F(Translation, CommentsChooseBetweenEntriesOfOneText) {
  TRANSLATION_STORE store;
  parse_into(&store, interface_texts(
                         "<HCS><EN>Save</EN><DC>verb</DC><ES>Guardar</ES></HCS>"
                         "<HCS><EN>Save</EN><ES>Salvamento</ES></HCS>"
                         "<HCS><EN>Name</EN><DC>team name shown on the standings</DC>"
                         "<ES>Nombre del equipo</ES></HCS>"));
  EXPECT_EQ(tr(store, 1, "Save", "verb"), "Guardar");
  EXPECT_EQ(tr(store, 1, "Save", "VERB"), "Guardar");
  EXPECT_EQ(tr(store, 1, "Save", "noun"), "Salvamento");
  EXPECT_EQ(tr(store, 1, "Save", nullptr), "Salvamento");
  EXPECT_EQ(tr(store, 1, "Save", ""), "Salvamento");
  // Comments agree over the shorter length.
  EXPECT_EQ(tr(store, 1, "Name", "team name"), "Nombre del equipo");
  // An entry with a comment is never taken without one.
  EXPECT_EQ(tr(store, 1, "Name", nullptr), "Name");
}

TEST_F(Translation, TextTypesFitAsTheRulesSay) {
  TRANSLATION_STORE store;
  parse_into(&store, wrap("<TEAM_NAMES>"
                          "<HCS><EN>Boston</EN><ES>Boston-2</ES></HCS>"
                          "<HCS><EN>Dallas</EN><DC>city name</DC><ES>Dallas-2</ES></HCS>"
                          "</TEAM_NAMES><PERSON_LAST_NAMES>"
                          "<HCS><EN>Jordan</EN><ES>Jordan-6</ES></HCS>"
                          "<HCS><EN>Smith</EN><ES>Herrero</ES></HCS>"
                          "</PERSON_LAST_NAMES><PERSON_FIRST_NAMES>"
                          "<HCS><EN>Jordan</EN><ES>Jordan-5</ES></HCS>"
                          "</PERSON_FIRST_NAMES>"));
  struct CASE {
    int type;
    const char* text;
    const char* comment;
    const char* expected;
  } cases[] = {
      {1, "Boston", nullptr, "Boston-2"},  // any type serves interface texts
      {1, "Boston", "anything", "Boston-2"},
      {1, "Dallas", "city", "Dallas-2"},  // agreeing comment, other type
      {5, "Boston", nullptr, "Boston"},   // names only take names
      {6, "Jordan", nullptr, "Jordan-6"},
      {5, "Jordan", nullptr, "Jordan-5"},  // the exact type wins
      {5, "Smith", nullptr, "Herrero"},    // first and last names stand in for each other
      {2, "Jordan", nullptr, "Jordan-6"},  // first fitting entry in file order
  };
  for (const CASE& c : cases)
    EXPECT_EQ(tr(store, c.type, c.text, c.comment), c.expected) << c.type << " " << c.text;
}

TEST_F(Translation, LastNameSuffixesAreLookedUpWithoutAndKept) {
  TRANSLATION_STORE store;
  parse_into(&store, wrap("<PERSON_LAST_NAMES><HCS><EN>Smith</EN><ES>Herrero</ES></HCS>"
                          "</PERSON_LAST_NAMES>"));
  EXPECT_EQ(tr(store, 6, "Smith Jr."), "Herrero Jr.");
  EXPECT_EQ(tr(store, 6, "Smith sr."), "Herrero sr.");
  EXPECT_EQ(tr(store, 6, "Smith III"), "Herrero III");
  EXPECT_EQ(tr(store, 6, "Smith iii"), "Smith iii");  // " III" only in exact case
  EXPECT_EQ(tr(store, 1, "Smith Jr."), "Smith Jr.");   // only last names are cut
}

TEST_F(Translation, LongTextsMatchOnTheirFirstHundredBytes) {
  const std::string original(120, 'x');
  TRANSLATION_STORE store;
  parse_into(&store, interface_texts("<HCS><EN>" + original + "</EN><ES>long</ES></HCS>"));
  EXPECT_EQ(tr(store, 1, std::string(105, 'X').c_str()), "long");
  EXPECT_EQ(tr(store, 1, (std::string(100, 'x') + "!").c_str()), "long!");
  // Below 100 bytes the length must agree.
  EXPECT_EQ(tr(store, 1, std::string(99, 'x').c_str()), std::string(99, 'x'));
}

TEST_F(Translation, PlaceholderMismatchesAreRepaired) {
  TRANSLATION_STORE store;
  parse_into(&store, interface_texts(
                         "<HCS><EN>%d games for %s</EN><ES>%s: %d Spiele</ES></HCS>"
                         "<HCS><EN>Win 50%</EN><ES>Gana 50%</ES></HCS>"
                         "<HCS><EN>100%% done</EN><ES>Listo</ES></HCS>"
                         "<HCS><EN>%s batting</EN><ES>%s al bate</ES></HCS>"));
  EXPECT_EQ(tr(store, 1, "%d games for %s"), "[?]: [?] Spiele%d%s");
  EXPECT_EQ(tr(store, 1, "Win 50%"), "Gana 50%");  // the last character is never read
  EXPECT_EQ(tr(store, 1, "100%% done"), "Listo");
  EXPECT_EQ(tr(store, 1, "%s batting"), "%s al bate");
  EXPECT_NE(get_pending_trace_text().find("Error, tokens in original and translated strings "
                                          "don't match!\tOriginal\t %d games for %s"),
            std::string::npos);
}

TEST_F(Translation, TranslationsThatWouldMisreadArgumentsAreDropped) {
  // "%%" empties both placeholder lists, which would let these through.
  TRANSLATION_STORE store;
  parse_into(&store, interface_texts(
                         "<HCS><EN>%s: 100%%</EN><ES>%s %s 100%%</ES></HCS>"
                         "<HCS><EN>%d%%</EN><ES>%n%%</ES></HCS>"
                         "<HCS><EN>%d of %s (%%) total</EN><ES>%d de %s (%%) en total</ES></HCS>"));
  EXPECT_EQ(tr(store, 1, "%s: 100%%"), "%s: 100%%");
  EXPECT_EQ(tr(store, 1, "%d%%"), "%d%%");
  EXPECT_EQ(tr(store, 1, "%d of %s (%%) total"), "%d de %s (%%) en total");
  EXPECT_NE(get_pending_trace_text().find("unsafe format"), std::string::npos);
}

TEST_F(Translation, ReaderKeepsOnlyCompleteEntries) {
  TRANSLATION_STORE store;
  const bool ok = parse_into(
      &store,
      "<TRANSLATION_DATA version=\"7.2\">"
      "<HCS><EN>Orphan</EN><ES>Huerfano</ES></HCS>"  // outside every category
      "<HARD_CODED_STRINGS>"
      "<HCS><EN>No translation</EN><DC>x</DC></HCS>"
      "<HCS><EN></EN><ES>sin original</ES></HCS>"
      "<HCS><EN>Korean only</EN><KR>k</KR></HCS>"  // no Spanish text for this load
      "<HCS><en>Two{nl}lines</en><dc>a{nl}b</dc><es>Dos{nl}líneas</es></HCS>"
      "<HCS><EN>Split</EN><ES>Par<![CDATA[tido]]></ES></HCS>"
      "<UNKNOWN_TAG/>"
      "</HARD_CODED_STRINGS></TRANSLATION_DATA>");
  EXPECT_TRUE(ok);
  EXPECT_STREQ(store.version.c_str(), "7.2");
  EXPECT_EQ(store.get_entry_count(), 2);
  EXPECT_EQ(tr(store, 1, "Orphan"), "Orphan");
  EXPECT_EQ(tr(store, 1, "Two\nlines", "a\nb"), internal("Dos\nlíneas"));
  EXPECT_EQ(tr(store, 1, "Split"), "Partido");
  EXPECT_NE(get_pending_trace_text().find("Error, type not set! Original: Orphan - Translated: "
                                          "Huerfano"),
            std::string::npos);
}

TEST_F(Translation, UnknownTagsAreLoggedOnlyInTraceMode) {
  TRANSLATION_STORE store;
  parse_into(&store, wrap("<ODD/>"));
  EXPECT_EQ(get_pending_trace_text().find("Unknown tag"), std::string::npos);
  gs_trace_mode = true;
  parse_into(&store, wrap("<ODD/>"));
  gs_trace_mode = false;
  EXPECT_NE(get_pending_trace_text().find("VARO_TRANSLATION_PARSER: Unknown tag ODD"),
            std::string::npos);
}

TEST_F(Translation, ProgramFileLoadsForSpanishAndKorean) {
  const std::string source = std::string(VARO_SOURCE_DIR) + "/data/gui_translations.xml";
  std::ifstream in(source, std::ios::binary);
  ASSERT_TRUE(in.good()) << source;
  const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const FOLDER cust = custom_data_with(contents.c_str());

  // English loads nothing: the texts stay as written.
  TRANSLATION_STORE english;
  EXPECT_FALSE(load_translations_from(&english, cust, LANGUAGE_ENGLISH));
  EXPECT_FALSE(english.active);

  TRANSLATION_STORE spanish;
  ASSERT_TRUE(load_translations_from(&spanish, cust, LANGUAGE_SPANISH));
  EXPECT_TRUE(spanish.active);
  EXPECT_FALSE(spanish.version.is_empty());
  EXPECT_EQ(tr(spanish, 1, "Save", "button"), "Guardar");
  EXPECT_EQ(tr(spanish, 1, "Save", "pitching statistic"), "Salvamento");
  EXPECT_EQ(tr(spanish, 1, "Attention"), internal("Atención"));
  EXPECT_EQ(tr(spanish, 1, "Success: unzipped %s files"),
            internal("Éxito: se descomprimieron %s archivos"));
  EXPECT_EQ(tr(spanish, 1, "Installing game data\nThis can take a few minutes", "progress"),
            "Instalando los datos del juego\nEsto puede tardar unos minutos");
  EXPECT_EQ(tr(spanish, 1, " PM", "time of day"), " p. m.");
  EXPECT_EQ(tr(spanish, 2, "New York"), "Nueva York");
  EXPECT_EQ(tr(spanish, 1, "Not in the file"), "Not in the file");
  EXPECT_NE(get_pending_trace_text().find("VARO_TRANSLATION::load_data: Successfully loaded"),
            std::string::npos);

  TRANSLATION_STORE korean;
  ASSERT_TRUE(load_translations_from(&korean, cust, LANGUAGE_KOREAN));
  EXPECT_EQ(tr(korean, 1, "Save", "button"), internal("저장"));
  EXPECT_EQ(tr(korean, 1, "Close"), "Close");  // no Korean text for it

  // The program-wide store and translate().
  translation_store.clear();
  ASSERT_TRUE(load_translations_from(&translation_store, cust, LANGUAGE_SPANISH));
  EXPECT_STREQ(translate(1, "Cancel", nullptr), "Cancelar");
  translation_store.clear();
  EXPECT_STREQ(translate(1, "Cancel", nullptr), "Cancel");
}

TEST_F(Translation, MissingOrBrokenFilesLeaveTheProgramInEnglish) {
  const std::string good = wrap("<HARD_CODED_STRINGS><HCS><EN>Save</EN><ES>Guardar</ES></HCS>"
                                "</HARD_CODED_STRINGS>");
  struct CASE {
    const char* name;
    const char* contents;  // null: no file
    bool reports_error;    // an XML error reaches the user
  } cases[] = {
      {"missing file", nullptr, false},
      {"empty file", "", false},
      {"malformed", "<TRANSLATION_DATA><HARD_CODED_STRINGS><HCS><EN>Save</EN><ES>Guardar</ES>"
                    "</HCS></WRONG></TRANSLATION_DATA>", true},
      {"cut short", "<TRANSLATION_DATA><HARD_CODED_STRINGS><HCS><EN>Save</EN><ES>Guardar</ES>"
                    "</HCS><HCS><EN>Cancel</EN>", false},
      {"not XML", "\x89PNG\r\n\x1a\n binary", true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(temp + "/cust", ignored);
    const FOLDER cust = custom_data_with(c.contents);
    error_reports = 0;
    TRANSLATION_STORE store;
    EXPECT_FALSE(load_translations_from(&store, cust, LANGUAGE_SPANISH));
    EXPECT_FALSE(store.active);
    EXPECT_EQ(error_reports, c.reports_error ? 1 : 0);
    EXPECT_EQ(tr(store, 1, "Save"), "Save");
  }
  EXPECT_EQ(last_error_text, "XML parsing error in VARO_TRANSLATION_PARSER");

  // No "text" folder at all.
  FOLDER bare;
  ASSERT_TRUE(bare.set_path(temp.c_str()));
  TRANSLATION_STORE store;
  EXPECT_FALSE(load_translations_from(&store, bare, LANGUAGE_SPANISH));
  EXPECT_FALSE(store.active);

  // And the same folder with a good file loads.
  const FOLDER cust = custom_data_with(good.c_str());
  EXPECT_TRUE(load_translations_from(&store, cust, LANGUAGE_SPANISH));
  EXPECT_EQ(tr(store, 1, "Save"), "Guardar");
}

}  // namespace
