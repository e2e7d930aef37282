// The help reader on a small help file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "headless_fixture.h"

namespace {

// The index stands between the two %% lines, one chapter,paragraph:topic per line, where paragraph
// 0 speaks for the whole chapter. A topic starts at a dot and a number, with its title on the next
// line that is no comment. Topic 40 is in the index only, and the stray lines check that the
// reader skips them.
const char kHelpFile[] =
    "Preamble line, not read\r\n"
    "%% index\r\n"
    "! a comment\r\n"
    "1,0:1\r\n"
    " 1, 3:7\r\n"
    "not an entry\r\n"
    "2,1:3\r\n"
    "4,0:40\r\n"
    "%%\r\n"
    "between, not read\r\n"
    ".1\r\n"
    ".! a comment before the title\r\n"
    "Main menu\r\n"
    "See @3[the Define menu] for more.\r\n"
    ".! a comment in the text\r\n"
    "Line two with 100%% and @@.\r\n"
    ".3 anything after the number\r\n"
    "Define\r\n"
    "Back to @1[the main menu] or @7[Output].\r\n"
    ".\r\n"
    "not part of topic 3\r\n"
    ".7\r\n"
    "Output\r\n"
    "Output text\r\n";

class ScreenkitHelp : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    file_ = std::tmpfile();
    std::fputs(kHelpFile, file_);
    std::rewind(file_);
    shown_.clear();
  }
  void TearDown() override {
    // The base class closes the help first; the file under it is closed only after that.
    HeadlessScreen::TearDown();
    if (file_) std::fclose(file_);
  }

  // A display routine that records the topics and follows a script.
  static int Recorder(const help_page* page) {
    shown_.push_back(*page);
    // An empty script answers 0, which ends help_Show.
    if (script_.empty()) return 0;
    int next = script_.front();
    script_.erase(script_.begin());
    return next;
  }

  std::FILE* file_ = nullptr;
  // These two are static because Recorder is handed over as a plain function and has no fixture
  // object to reach them through.
  static inline std::vector<help_page> shown_;
  static inline std::vector<int> script_;
};

// A missing or unfinished index gives 3 and a null file 2, while two %% lines with nothing between
// them are a whole index.
TEST_F(ScreenkitHelp, RefusesFilesWithoutAWholeIndex) {
  struct Case {
    const char* text;
    int result;
  } cases[] = {{"no index at all\r\n", 3}, {"%%\r\n1,0:1\r\n", 3}, {"%%\r\n%%\r\n", 0}};
  for (const Case& c : cases) {
    std::FILE* f = std::tmpfile();
    std::fputs(c.text, f);
    std::rewind(f);
    EXPECT_EQ(help_Init(f, help_Xref, 4000, nullptr), c.result) << c.text;
    help_Close();
    std::fclose(f);
  }
  EXPECT_EQ(help_Init(nullptr, help_Xref, 4000, nullptr), 2);
}

TEST_F(ScreenkitHelp, SecondInitIsRefused) {
  ASSERT_EQ(help_Init(file_, Recorder, 4000, nullptr), 0);
  EXPECT_EQ(help_Init(file_, Recorder, 4000, nullptr), 2);
}

TEST_F(ScreenkitHelp, IndexGivesTheParagraphsTopicOrTheChapters) {
  ASSERT_EQ(help_Init(file_, Recorder, 4000, nullptr), 0);
  // The entry for 1,3 is written with blanks in the file and is still found; 1,2 has no entry and
  // falls back to 1,0. Chapter 2 has no paragraph 0, so 2,2 gives 0.
  EXPECT_EQ(help_Lookup(1, 3), 7);
  EXPECT_EQ(help_Lookup(1, 2), 1);
  EXPECT_EQ(help_Lookup(2, 1), 3);
  EXPECT_EQ(help_Lookup(2, 2), 0);
  EXPECT_EQ(help_Lookup(38, 1), 0);
}

TEST_F(ScreenkitHelp, TopicsReadWithTitleAndTextWithoutComments) {
  ASSERT_EQ(help_Init(file_, Recorder, 4000, nullptr), 0);
  help_page page;
  ASSERT_TRUE(help_ReadTopic(1, &page));
  EXPECT_EQ(page.title, "Main menu");
  EXPECT_EQ(page.text, "See @3[the Define menu] for more.\nLine two with 100%% and @@.\n");
  ASSERT_TRUE(help_ReadTopic(3, &page));
  EXPECT_EQ(page.title, "Define");
  EXPECT_EQ(page.text, "Back to @1[the main menu] or @7[Output].\n");
  EXPECT_TRUE(help_ReadTopic(7, &page));
  EXPECT_TRUE(help_ReadTopic(1, &page));  // found again from the first
  // 5 is in neither the index nor the text, 40 only in the index: both fail.
  EXPECT_FALSE(help_ReadTopic(5, &page));
  EXPECT_FALSE(help_ReadTopic(40, &page));
}

TEST_F(ScreenkitHelp, TextStopsBeforeTheLineThatWouldReachTheSize) {
  ASSERT_EQ(help_Init(file_, Recorder, 40, nullptr), 0);
  help_page page;
  ASSERT_TRUE(help_ReadTopic(1, &page));
  // The first line counts 35 with its CR LF; the second would pass 40.
  EXPECT_EQ(page.text, "See @3[the Define menu] for more.\n");
}

// A read takes at most 99 bytes: the CR LF of a line of 98 characters comes
// in two reads, and is still one line end.
TEST_F(ScreenkitHelp, ALineEndSplitBetweenTwoReadsIsOneLineFeed) {
  const std::string long_line(98, 'x');
  const std::string text = "%%\r\n1,0:1\r\n%%\r\n.1\r\nTitle\r\n" + long_line + "\r\nnext\r\n";
  std::FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  ASSERT_EQ(help_Init(f, Recorder, 4000, nullptr), 0);
  help_page page;
  ASSERT_TRUE(help_ReadTopic(1, &page));
  EXPECT_EQ(page.text, long_line + "\nnext\n");
  std::fclose(f);
}

TEST_F(ScreenkitHelp, LinksAndBackspaceWalkTheTopics) {
  ASSERT_EQ(help_Init(file_, Recorder, 4000, nullptr), 0);
  // The links lead from 1 to 3 to 7, each -1 steps back one topic, to 3 and then 1, and 0 closes.
  script_ = {3, 7, -1, -1, 0};
  help_Show(1, 2);
  std::vector<int> topics;
  for (const help_page& page : shown_) topics.push_back(page.topic);
  EXPECT_EQ(topics, (std::vector<int>{1, 3, 7, 3, 1}));
}

TEST_F(ScreenkitHelp, NothingIsShownForAChapterWithoutATopicOrAMissingOne) {
  ASSERT_EQ(help_Init(file_, Recorder, 4000, nullptr), 0);
  help_Show(38, 1);
  help_Show(4, 1);  // topic 40 is not in the file
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ScreenkitHelp, HelpWindowShowsTitleTextLinksAndPrompt) {
  hxd_struct hxd{0x07, 0x0F, 0x70, 0x07, bd_xref};
  ASSERT_EQ(help_Init(file_, help_Xref, 4000, &hxd), 0);
  help_page page;
  ASSERT_TRUE(help_ReadTopic(1, &page));
  // Static, so that the key watch, which captures nothing, can fill them; rows is cleared because
  // it outlives the test.
  static std::vector<std::string> rows;
  static std::uint8_t link_attr;
  rows.clear();
  screenkit::headless::set_key_watch([] {
    for (int r : {0, 1, 2, 23, 24}) rows.push_back(screenkit::headless::row_text(r));
    // The border takes column 0 and "See " columns 1 to 4, so the link starts at column 5.
    link_attr = screenkit::headless::cell_attr(1, 5);
  });
  Keys({key::Esc});
  EXPECT_EQ(help_Xref(&page), 0);
  screenkit::headless::set_key_watch(nullptr);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_NE(rows[0].find(" Main menu "), std::string::npos);
  // 29 characters of shown text and 5 blanks: the link's @3[ and ] take no columns.
  EXPECT_EQ(rows[1].substr(1, 34), "See the Define menu for more.     ");
  EXPECT_EQ(rows[2].substr(1, 23), "Line two with 100% and ");
  EXPECT_EQ(rows[2].substr(24, 2), "@.");
  EXPECT_EQ(rows[3].substr(1, 60), HELP_PROMPT);
  EXPECT_EQ(static_cast<unsigned char>(rows[4][0]), 0xC8);
  EXPECT_EQ(link_attr, 0x70);  // the link under the cursor
  // Closed, the screen under it comes back.
  EXPECT_EQ(Row(1), std::string(80, ' '));
}

TEST_F(ScreenkitHelp, HelpWindowLayout) {
  hxd_struct hxd{0x07, 0x0F, 0x70, 0x07, bd_xref};
  ASSERT_EQ(help_Init(file_, help_Xref, 4000, &hxd), 0);
  help_page page;
  ASSERT_TRUE(help_ReadTopic(1, &page));
  // Enter on the only link: topic 3.
  Keys({key::Enter});
  EXPECT_EQ(help_Xref(&page), 3);
  ASSERT_TRUE(help_ReadTopic(3, &page));
  // Right to the second link, Enter: topic 7; typing 't' jumps to "the main menu".
  Keys({key::Right, key::Enter});
  EXPECT_EQ(help_Xref(&page), 7);
  Keys({key::End, key::OfChar('t'), key::Enter});
  EXPECT_EQ(help_Xref(&page), 1);
  Keys({key::Backspace});
  EXPECT_EQ(help_Xref(&page), -1);
  // "Back to " stands before the first link: a press on "Output".
  sedwin_MouseInit();
  // "Back to the main menu or Output." begins at column 1, which puts Output in columns 26 to 31;
  // the press lands on its last letter.
  screenkit::headless::push_mouse(1, 1 + 30);
  EXPECT_EQ(help_Xref(&page), 7);
}

TEST_F(ScreenkitHelp, ATopicLongerThanTheWindowCanBeMovedThrough) {
  help_page page;
  page.title = "Long";
  for (int i = 0; i < 30; ++i) page.text += "line " + std::to_string(i) + "\n";
  static std::vector<std::string> firsts;
  static std::vector<unsigned char> down_lights;
  firsts.clear();
  down_lights.clear();
  screenkit::headless::set_key_watch([] {
    // Row 1 is the first row of text; column 79 of row 22 is the right border beside the last one.
    firsts.push_back(screenkit::headless::row_text(1, 1, 7));
    down_lights.push_back(screenkit::headless::cell_char(22, 79));
  });
  Keys({key::Down, key::Down, key::End, key::PgUp, key::Esc});
  EXPECT_EQ(help_Xref(&page), 0);
  screenkit::headless::set_key_watch(nullptr);
  EXPECT_EQ(firsts, (std::vector<std::string>{"line 0 ", "line 1 ", "line 2 ", "line 8 ", "line 0 "}));
  EXPECT_EQ(down_lights.front(), 0x1F);
  EXPECT_EQ(down_lights[3], 0xBA);  // at the end: nothing more below
}

// A topic's text as its first row shows it while the help window waits, and
// the topic that the keys lead to.
struct TopicRun {
  std::string row;
  int next;
};
// Each run of the watch overwrites row, so it ends up with what stood before the last key. The
// page goes straight to help_Xref, with no help file open.
TopicRun ShowTopic(const char* text, std::initializer_list<unsigned> keys) {
  help_page page;
  page.title = "Topic";
  page.text = text;
  static std::string row;
  row.clear();
  screenkit::headless::set_key_watch([] { row = screenkit::headless::row_text(1, 1, 40); });
  screenkit::headless::push_keys(keys);
  const int next = help_Xref(&page);
  screenkit::headless::set_key_watch(nullptr);
  return TopicRun{row, next};
}

TEST_F(ScreenkitHelp, StrayConversionsInTheFileShowAsTheyStandAndLinksStillWork) {
  // A lone % stays, %% shrinks to one % even inside a link, and # is plain text there; the 36
  // characters shown are filled up to 40.
  const TopicRun run = ShowTopic("50% of %s and %d, then @3[a 100%% #link].\n", {key::Enter});
  EXPECT_EQ(run.next, 3);
  EXPECT_EQ(run.row, "50% of %s and %d, then a 100% #link.    ");
}

TEST_F(ScreenkitHelp, ALinkRightAfterAnEscapedAtSignLeadsToItsTopic) {
  // The first two @ make one shown @, and the third opens the link @3[first].
  const char* text = "mail @@@3[first] or @7[second]\n";
  const TopicRun first = ShowTopic(text, {key::Enter});
  EXPECT_EQ(first.next, 3);
  EXPECT_EQ(first.row, "mail @first or second" + std::string(19, ' '));
  EXPECT_EQ(ShowTopic(text, {key::Right, key::Enter}).next, 7);
}

}  // namespace
