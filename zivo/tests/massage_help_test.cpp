// ZIVO's help: the help file found beside the program, the topic F1 gives in
// a window, and ZIVO's own help file with a topic for every label the
// program uses.
#include "dos/program_path.h"
#include "fnmenu.h"
#include "massage_help.h"
#include "screenkit/headless.h"
#include "screenkit/kit.h"
#include "zivo_headless_screen.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program of the build, and its path as DOS gives it to the program.
const std::string kProgram = dos::DosProgramPath(ZIVO_PATH);
const std::string kSourceDir = ZIVO_SOURCE_DIR;

class ZivoHelp : public ::testing::Test {
 protected:
  void SetUp() override { screenkit::headless::clear_queue(); }
  void TearDown() override {
    screenkit::headless::set_key_watch(nullptr);
    screenkit::headless::clear_queue();
    help_Close();
    if (halp) std::fclose(halp);
    halp = nullptr;
  }
};

// --- The help file's name and place -----------------------------------------

struct NameCase {
  const char* name;
  const char* program;
  const char* help;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class HelpFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(HelpFileName, TheLastThreeCharactersBecomeHlp) {
  EXPECT_EQ(help_file_name(GetParam().program), GetParam().help);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFileName,
    ::testing::Values(NameCase{"BesideTheProgram", "/opt/tabulon/bin/ZIVO.EXE", "/opt/tabulon/bin/ZIVO.hlp"},
                      NameCase{"DosPath", "C:\\TOOLS\\ZIVO.EXE", "C:\\TOOLS\\ZIVO.hlp"},
                      NameCase{"SevenCharactersAreEnough", "ABC.EXE", "ABC.hlp"},
                      NameCase{"ShorterStandsForZivoHere", "AB.EXE", "ZIVO.hlp"},
                      NameCase{"EmptyStandsForZivoHere", "", "ZIVO.hlp"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

const char kSmallHelp[] = "%%\n1,0:1\n1,3:7\n%%\n.1\nMain menu\nAbout the menu.\n.7\nOutput\nAbout Output.\n";

struct OpenCase {
  const char* name;
  const char* file;      // the help file in the program's directory; null for none
  const char* contents;
  int result;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenHelpFile : public ZivoHelp, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenHelpFile, FindsTheFileBesideTheProgramAndHandsItToTheReader) {
  const OpenCase& c = GetParam();
  fs::create_directories("bin");
  if (c.file) zivo_test::write_file(std::string("bin/") + c.file, c.contents);
  const std::string program = (fs::current_path() / "bin" / "ZIVO.EXE").string();
  EXPECT_EQ(open_help_file(program), c.result);
  EXPECT_EQ(halp != nullptr, c.result == 1);
  EXPECT_EQ(help_Lookup(1, 3), c.result == 1 ? 7 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenHelpFile,
    ::testing::Values(OpenCase{"NamedAsFormed", "ZIVO.hlp", kSmallHelp, 1},
                      OpenCase{"InAnyLetterCase", "zivo.HLP", kSmallHelp, 1},
                      OpenCase{"Missing", nullptr, "", 0},
                      OpenCase{"RefusedByTheReader", "ZIVO.hlp", "%%\n1,0:1\n", 0}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// --- F1 in a window -----------------------------------------------------------

std::vector<int> g_topics_shown;
int RecordTopic(const help_page* page) {
  g_topics_shown.push_back(page->topic);
  return 0;
}

struct ItemCase {
  const char* name;
  int item;  // the field under the cursor, from 0
  int topic;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class HelpOnTheMainMenu : public ZivoHelp, public ::testing::WithParamInterface<ItemCase> {};

// An index with 1,0:1 and 1,3:7: Output has its own topic, every other item
// the chapter's.
TEST_P(HelpOnTheMainMenu, F1GivesTheTopicOfTheLabelAndTheItem) {
  std::FILE* file = std::tmpfile();
  std::fputs(kSmallHelp, file);
  std::rewind(file);
  ASSERT_EQ(help_Init(file, RecordTopic, 4000, &hxd), 0);
  g_topics_shown.clear();

  menu_type menu = menu_Open();
  for (const char* item : {"@fd[Input ]", "@fd[ Define ]", "@fd[ Output ]", "@fd[ Help ]", "@fd[ Quit ]"})
    menu_Printf(menu, item, nullptr, &gmenu_funcs, "");
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetLabel(sed, kHelpMainMenu);
  sed_GotoField(sed, GetParam().item);
  screenkit::headless::push_keys({key::F1, key::Esc});
  win_Go(sed);
  obj_Close(sed);
  help_Close();
  std::fclose(file);

  EXPECT_EQ(g_topics_shown, std::vector<int>{GetParam().topic});
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpOnTheMainMenu,
                         ::testing::Values(ItemCase{"Input", 0, 1}, ItemCase{"Define", 1, 1},
                                           ItemCase{"Output", 2, 7}, ItemCase{"Help", 3, 1},
                                           ItemCase{"Quit", 4, 1}),
                         [](const ::testing::TestParamInfo<ItemCase>& info) {
                           return std::string(info.param.name);
                         });

// --- ZIVO's own help file -----------------------------------------------------

// The help file that the build puts beside the program, found as the
// program finds it.
class ZivoHelpFile : public ZivoHelp {
 protected:
  void SetUp() override {
    ZivoHelp::SetUp();
    ASSERT_EQ(open_help_file(kProgram), 1) << kProgram;
  }

  static help_page Topic(int topic) {
    help_page page;
    EXPECT_TRUE(help_ReadTopic(topic, &page)) << "topic " << topic;
    return page;
  }

  // The topic numbers that stand in the file's headers, in their order.
  static std::vector<int> HeadersOfTheFile() {
    std::ifstream in(help_file_name(kProgram), std::ios::binary);
    std::vector<int> topics;
    int dividers = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("%%")) ++dividers;
      if (dividers == 2 && line.size() > 1 && line[0] == '.' && std::isdigit(static_cast<unsigned char>(line[1])))
        topics.push_back(std::stoi(line.substr(1)));
    }
    return topics;
  }

  // The topic numbers that a topic's links lead to.
  static std::vector<int> LinksOf(const help_page& page) {
    static const std::regex kLink("(^|[^@])(@@)*@([0-9]+)\\[");
    std::vector<int> targets;
    for (auto it = std::sregex_iterator(page.text.begin(), page.text.end(), kLink); it != std::sregex_iterator();
         ++it)
      targets.push_back(std::stoi((*it)[3].str()));
    return targets;
  }
};

TEST_F(ZivoHelpFile, EveryWindowsLabelAndFieldHasATopic) {
  for (const HelpChapter& chapter : kHelpChapters) {
    for (int paragraph = 1; paragraph <= chapter.paragraphs; ++paragraph) {
      const int topic = help_Lookup(chapter.label, paragraph);
      ASSERT_GT(topic, 0) << "label " << chapter.label << ", paragraph " << paragraph;
      EXPECT_FALSE(Topic(topic).title.empty()) << "topic " << topic;
    }
  }
  EXPECT_GT(help_Lookup(kHelpMainMenu, kMainMenuHelpParagraph), 0);
}

TEST_F(ZivoHelpFile, EveryTopicIsFoundAndEveryLinkLeadsToOne) {
  const std::vector<int> headers = HeadersOfTheFile();
  ASSERT_FALSE(headers.empty());
  const std::set<int> present(headers.begin(), headers.end());
  for (int topic : headers) {
    const help_page page = Topic(topic);
    EXPECT_FALSE(page.title.empty()) << "topic " << topic;
    for (int target : LinksOf(page)) EXPECT_TRUE(present.count(target)) << "topic " << topic << " -> " << target;
  }
  // Asked for out of order, each is found again.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) EXPECT_EQ(Topic(*it).topic, *it);
}

// The reader leaves out what does not fit its text size, and the help
// window shows 22 rows of 78 columns: no topic may lose a line.
TEST_F(ZivoHelpFile, EveryTopicIsShownWhole) {
  std::map<int, help_page> read;
  for (int topic : HeadersOfTheFile()) read[topic] = Topic(topic);
  help_Close();
  std::rewind(halp);
  ASSERT_EQ(help_Init(halp, help_Xref, 1u << 20, &hxd), 0);
  for (const auto& [topic, page] : read) {
    EXPECT_EQ(page.text, Topic(topic).text) << "topic " << topic << " is cut";
    help_page shown = page;
    static std::vector<std::string> rows;
    rows.clear();
    screenkit::headless::set_key_watch([] {
      for (int row = 0; row < 25; ++row) rows.push_back(screenkit::headless::row_text(row));
    });
    screenkit::headless::push_keys({key::Esc});
    help_Xref(&shown);
    screenkit::headless::set_key_watch(nullptr);
    ASSERT_EQ(rows.size(), 25u);
    // The last text row and the right frame column stay clear of the text:
    // a topic that reached them would be cut.
    std::istringstream lines(page.text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) ++count;
    EXPECT_LE(count, 22) << "topic " << topic;
    for (int row = 1; row <= 22; ++row)
      EXPECT_EQ(rows[row].substr(78, 1), " ") << "topic " << topic << ", row " << row << ": " << rows[row];
  }
}

TEST_F(ZivoHelpFile, LinesFitTheReadersLines) {
  std::ifstream in(help_file_name(kProgram), std::ios::binary);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    EXPECT_LE(line.size() + 2, 99u) << "line " << number;
  }
}

// F1 on the main menu's Output item, a link followed, Backspace, Esc.
TEST_F(ZivoHelpFile, ShownOnTheScreenWithItsLinksAndBackspace) {
  static std::vector<std::string> titles;
  titles.clear();
  screenkit::headless::set_key_watch([] { titles.push_back(screenkit::headless::row_text(0)); });
  // Topic 4 (Output) begins "Output asks ..." and its first link is Define.
  screenkit::headless::push_keys({key::Enter, key::Backspace, key::Esc});
  help_Show(kHelpMainMenu, 3);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_NE(titles[0].find(" Output: building the report file "), std::string::npos) << titles[0];
  EXPECT_NE(titles[1].find(" Define: the type of the input "), std::string::npos) << titles[1];
  EXPECT_NE(titles[2].find(" Output: building the report file "), std::string::npos) << titles[2];
  EXPECT_EQ(screenkit::headless::row_text(0), std::string(80, ' '));
}

// --- The labels the program's windows carry -----------------------------------

// Every help label that ZIVO's code gives a window, or asks help for, must
// be a chapter of the table above, so that the file has its topics.  The
// labels are found in the sources, named or written as numbers, where a
// window is given its label, asks for help, or is opened with a label.
TEST(ZivoHelpLabels, EveryLabelTheCodeUsesIsAChapterOfTheTable) {
  std::map<std::string, int> constants;
  std::vector<std::string> sources;
  for (const auto& entry : fs::directory_iterator(kSourceDir)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    sources.push_back(zivo_test::read_file(entry.path().string()));
  }
  static const std::regex kConstant(R"(constexpr\s+[\w:]+\s+(\w+)\s*=\s*(\d+)\s*;)");
  for (const std::string& text : sources)
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kConstant); it != std::sregex_iterator(); ++it)
      constants[(*it)[1].str()] = std::stoi((*it)[2].str());

  std::set<int> chapters;
  for (const HelpChapter& chapter : kHelpChapters) chapters.insert(chapter.label);
  static const std::regex kUse(R"((sed_SetLabel\s*\(\s*[^,()]+|open_editor\s*\(\s*[^,()]+|help_Show\s*\()\s*,?\s*([\w:]+))");
  for (const std::string& text : sources) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kUse); it != std::sregex_iterator(); ++it) {
      std::string label = (*it)[2].str();
      if (const std::size_t colons = label.rfind("::"); colons != std::string::npos) label = label.substr(colons + 2);
      const bool number = std::isdigit(static_cast<unsigned char>(label[0]));
      // A name that is neither passes on a label its caller chose (the
      // editors' shared window); the caller's own use is checked instead.
      if (!number && !constants.count(label)) continue;
      const int value = number ? std::stoi(label) : constants[label];
      EXPECT_TRUE(chapters.count(value)) << (*it)[0].str() << " uses label " << value;
    }
  }
}

}  // namespace
