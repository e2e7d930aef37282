// What an editor leaves in the settings is what the conversion needs: the
// conversion run on the editor's result writes the same bytes as the zivo
// program run from the command line with the same numbers.
#include "massage_convert.h"
#include "massage_settings.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "zivo_editor_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zivo_test;

std::string quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The batch run's output file, or a note of its failure.
std::string batch_output(const std::vector<std::string>& args) {
  std::string command = quoted(ZIVO_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " </dev/null >zivo.out 2>zivo.err";
  const int raw = std::system(command.c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return "batch run failed: " + read_file("zivo.err");
  return read_file("batch.prn");
}

// Lines of different lengths with CR LF, an empty one among them.
std::string long_lines() {
  return pattern(300) + "\r\n" + pattern(120) + "\r\n\r\n" + pattern(50) + "\r\n" + pattern(700) + "\r\n" + pattern(9);
}

// A fixed-length input with line ends and a tab inside, which show as 0xFA.
std::string fixed_records(std::size_t size) {
  std::string text = pattern(size);
  for (std::size_t i = 37; i + 1 < size; i += 37) text.replace(i, 2, "\r\n");
  text[5] = '\t';
  return text;
}

class EditorAndBatch : public EditorSession {};

TEST_F(EditorAndBatch, WriteTheSameReportText) {
  struct Case {
    const char* name;
    std::string input;
    std::int16_t type;
    // Runs the editors as the Define menu does; false when one was not
    // accepted.
    std::function<bool(EditorAndBatch&)> define;
    std::function<int()> convert;
    std::vector<std::string> typeWord;
  } cases[] = {
      {"No returns of 80", fixed_records(700), kTypeNoReturns,
       [](EditorAndBatch& t) { return t.run(ask_no_returns, Keys().add(key::Tab, 8).add(key::Enter).add(key::F3)) == 1; },
       go_no_returns, {"NR", "80"}},
      {"No returns of 300 in sub-records", fixed_records(1000), kTypeNoReturns,
       [](EditorAndBatch& t) {
         if (t.run(ask_no_returns, Keys().add(key::Tab, 30).add(key::Enter).add(key::F3)) != 1) return false;
         nowptr = inrec;
         inrec[no_return_width] = '\0';
         return t.run(get_subrecs, Keys().add(key::Tab, 10).add(key::Enter).add(key::Tab, 15).add(key::Enter).add(key::F3)) == 1;
       },
       go_no_returns, {"NR", "0", "100", "150", "50"}},
      {"Long records", long_lines(), kTypeLongRecords,
       [](EditorAndBatch& t) {
         return t.run(ask_long_recs, Keys().add(key::Tab, 10).add(key::Enter).add(key::Tab, 15).add(key::Enter).add(key::F3)) == 1;
       },
       [] { return go_long_recs(kRecordMax); }, {"LONG", "100", "150", "50"}},
      {"Cut off header three lines on", long_lines(), kTypeCutHeader,
       [](EditorAndBatch& t) {
         return t.run(ask_cut, Keys().add(key::F6, 3).add(key::Right, 5).add(key::Enter).add(key::F3)) == 1;
       },
       [] { return go_cut(cutplace); }, {"CUT", "431"}},
      {"Cut off header at a line's start", long_lines(), kTypeCutHeader,
       [](EditorAndBatch& t) { return t.run(ask_cut, Keys().add(key::F6).add(key::Enter).add(key::F3)) == 1; },
       [] { return go_cut(cutplace); }, {"CUT", "302"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_input(c.input, c.type);
    ASSERT_TRUE(c.define(*this));
    outfile = "editor.prn";
    EXPECT_EQ(c.convert(), 1);
    const std::string fromEditor = read_file("editor.prn");
    EXPECT_GT(fromEditor.size(), 1u);

    std::vector<std::string> args = {infile, "batch.prn"};
    args.insert(args.end(), c.typeWord.begin(), c.typeWord.end());
    EXPECT_EQ(fromEditor, batch_output(args));
  }
}

}  // namespace
