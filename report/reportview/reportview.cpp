// reportview: a small host for the report library, standing in for the
// application.  It loads libqlxfile.so at run time, as the application
// loads its library, reaches the exports by their ordinals, sets the paging
// rules and shows one page, the page count or the result of a search.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qlxfile.h"
#include "win16/file_dialog.h"
#include "win16/module.h"
#include "win16/stdio_file.h"
#include "win16/text.h"
#include "win16/ui.h"

namespace {

const char kUsage[] =
    "usage: reportview [options] REPORT\n"
    "       reportview [options] --open-dialog\n"
    "  --open-dialog       choose the report in the Open Report dialog, then open it\n"
    "  --page N            show page N (default 1); 'last' is the last page\n"
    "  --count             show the page count and the state of the index\n"
    "  --find TEXT         search for TEXT from the page (--page) on\n"
    "  --backward          search toward page 1\n"
    "  --range N           pages to search beyond the first (default: all)\n"
    "  --match-case        letter case counts in the search\n"
    "  --max-page-size N   most lines of a page (default 66)\n"
    "  --trap-line N       lines above a break that go to the new page (default 0)\n"
    "  --hole-lines N      an empty line after line N begins a page (default 65535)\n"
    "  --lead-chars N      leading characters dropped from every line (default 0)\n"
    "  --header-length N   pad lines to N and test them for a page header\n"
    "  --header-prefix T   with --header-length: a header is a line beginning with T\n"
    "  --batch             no long-line warning\n"
    "  --library PATH      the report library (default: ../lib/libqlxfile.so beside\n"
    "                      this program, or $QLXFILE_LIBRARY)\n";

// The types come from qlxfile.h through decltype, which does not evaluate its operand, so the
// program needs no link to the library and still gets checked signatures. The pointers lead into
// the loaded module and are good only until FreeModule.
struct Exports {
  decltype(&QLXFILEOPEN) open;
  decltype(&QLXFILECLOSE) close;
  decltype(&QLXFILEGETLINE) getLine;
  decltype(&QLXFILEGOTOPAGE) goToPage;
  decltype(&QLXFILEGETTOTALPAGES) totalPages;
  decltype(&QLXFILEGETNOLINESINPAGE) linesInPage;
  decltype(&QLXFILEFINDPAGEWITHSTRING) find;
  decltype(&QLXFILEISINDEXALLBUILT) indexAllBuilt;
  decltype(&QLXFILEGETINDEXBUILTSOFAR) indexBuiltSoFar;
  decltype(&QLXFILESETMAXPAGESIZE) setMaxPageSize;
  decltype(&QLXFILESETTRAPLINE) setTrapLine;
  decltype(&QLXFILESETHOLEPAGELINES) setHolePageLines;
  decltype(&QLXFILESETTESTPAGEHEADERFUNCTION) setHeaderTest;
  decltype(&QLXFILESETPAGEHEADERLENGTH) setHeaderLength;
  decltype(&QLXFILESETLEADCTRLCHARS) setLeadChars;
  decltype(&QLXFILESETBATCHMODE) setBatchMode;
  decltype(&QLXFILEOPENDIALOG) openDialog;
};

// The cast takes the ordinal's function to have the type of the field it fills; nothing checks
// this at run time, so a wrong ordinal in BindAll would call one export with the arguments of
// another.
template <typename Function>
bool Bind(void* module, win16::WORD ordinal, Function& function) {
  function = reinterpret_cast<Function>(win16::GetProcAddress(module, win16::MAKEINTRESOURCE(ordinal)));
  return function != nullptr;
}

// The ordinals are those stated in qlxfile.h. The chain stops at the first export that is missing,
// and main then gives up before any pointer is used.
bool BindAll(void* module, Exports& x) {
  return Bind(module, 19, x.open) && Bind(module, 12, x.close) && Bind(module, 5, x.getLine) &&
         Bind(module, 13, x.goToPage) && Bind(module, 6, x.totalPages) && Bind(module, 15, x.linesInPage) &&
         Bind(module, 18, x.find) && Bind(module, 21, x.indexAllBuilt) && Bind(module, 8, x.indexBuiltSoFar) &&
         Bind(module, 3, x.setMaxPageSize) && Bind(module, 7, x.setTrapLine) &&
         Bind(module, 2, x.setHolePageLines) && Bind(module, 22, x.setHeaderTest) &&
         Bind(module, 20, x.setHeaderLength) && Bind(module, 9, x.setLeadChars) && Bind(module, 14, x.setBatchMode) &&
         Bind(module, 23, x.openDialog);
}

// Kept outside Options because the library hands the header test nothing but the line. It must be
// set before Run installs the test.
std::string headerPrefix;

// Compares only as many bytes as the prefix has: with the prefix "PAGE", the line "PAGE 12" gives
// 1 and "PAG" gives 0.
uint16_t BeginsWithPrefix(const char* line) {
  return std::strncmp(line, headerPrefix.c_str(), headerPrefix.size()) == 0 ? 1 : 0;
}

// Keeps the program's directory with its slash: /opt/bin/reportview gives
// /opt/bin/../lib/libqlxfile.so. Without a slash, find_last_of returns npos, npos + 1 wraps to 0,
// and the path is then relative to the current directory.
std::string DefaultLibrary() {
  if (const char* named = std::getenv("QLXFILE_LIBRARY"); named != nullptr && *named != 0) return named;
  const std::string program = win16::ProgramFileName();
  if (program.empty()) return "libqlxfile.so";
  return program.substr(0, program.find_last_of('/') + 1) + "../lib/libqlxfile.so";
}

// Accepts only text that is a number to its end: "12x" stops at x and an empty text leaves end at
// the start, so both fail. The minus is tested because strtoul would negate the value instead of
// refusing it. A number too large for strtoul comes back as ULONG_MAX, above the limits used here.
// The value is overwritten even on failure.
bool ParseNumber(const char* text, unsigned long limit, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text, &end, 10);
  return end != text && *end == 0 && value <= limit && text[0] != '-';
}

// The paging defaults equal the library's own, so Run can call the setters whether or not an
// option was given. The largest range is 0x7FFFFFFF because the library takes pages as signed
// 32-bit numbers.
struct Options {
  std::string report;
  std::string library = DefaultLibrary();
  unsigned long page = 1;
  bool lastPage = false;
  bool count = false;
  const char* find = nullptr;
  bool backward = false;
  bool matchCase = false;
  unsigned long range = 0x7FFFFFFF;
  unsigned long maxPageSize = 66, trapLine = 0, holeLines = 65535, leadChars = 0, headerLength = 0;
  bool batch = false;
  bool openDialog = false;
};

// Status 2 marks a wrong command line, as against 1 for a report, library or search that failed.
int Usage(const char* problem) {
  if (problem != nullptr) std::fprintf(stderr, "reportview: %s\n", problem);
  std::fputs(kUsage, stderr);
  return 2;
}

// 0 when the options are good, else the exit status of a usage error.
int ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Advances i past the argument it returns, so the loop does not see it again. It takes the
    // next argument whatever it looks like: "--find --count" searches for the text "--count".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto number = [&](unsigned long limit, unsigned long& into) {
      const char* text = value();
      return text != nullptr && ParseNumber(text, limit, into);
    };
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (option == "--page") {
      const char* text = value();
      if (text != nullptr && std::strcmp(text, "last") == 0) options.lastPage = true;
      else if (text == nullptr || !ParseNumber(text, 0x7FFFFFFF, options.page)) return Usage("--page wants a page number or 'last'");
      else if (options.page == 0) return Usage("pages count from 1: --page wants 1 or more, or 'last'");
    } else if (option == "--count") {
      options.count = true;
    } else if (option == "--find") {
      if ((options.find = value()) == nullptr) return Usage("--find wants a text");
    } else if (option == "--backward") {
      options.backward = true;
    } else if (option == "--match-case") {
      options.matchCase = true;
    } else if (option == "--open-dialog") {
      options.openDialog = true;
    } else if (option == "--batch") {
      options.batch = true;
    } else if (option == "--range") {
      if (!number(0x7FFFFFFF, options.range)) return Usage("--range wants a number");
    } else if (option == "--max-page-size") {
      if (!number(65535, options.maxPageSize)) return Usage("--max-page-size wants 0 to 65535");
    } else if (option == "--trap-line") {
      if (!number(65535, options.trapLine)) return Usage("--trap-line wants 0 to 65535");
    } else if (option == "--hole-lines") {
      if (!number(65535, options.holeLines)) return Usage("--hole-lines wants 0 to 65535");
    } else if (option == "--lead-chars") {
      // The library stores this count in a signed 16-bit field, hence 32767 and not 65535.
      if (!number(32767, options.leadChars)) return Usage("--lead-chars wants 0 to 32767");
    } else if (option == "--header-length") {
      // This limit and the line buffer in ShowPage belong together: the library may write the
      // header length plus a terminator, 1024 + 1 = 1025 bytes. Raise both or neither.
      if (!number(1024, options.headerLength)) return Usage("--header-length wants 0 to 1024");
    } else if (option == "--header-prefix") {
      const char* text = value();
      if (text == nullptr) return Usage("--header-prefix wants a text");
      // The library passes lines in code page 1252, so the prefix must be in the same bytes for
      // strncmp to match letters beyond ASCII.
      headerPrefix = win16::Utf8ToAnsi(text);
    } else if (option == "--library") {
      const char* text = value();
      if (text == nullptr) return Usage("--library wants a path");
      options.library = text;
    } else if (!option.empty() && option[0] == '-') {
      return Usage(("unknown option " + option).c_str());
    } else if (options.report.empty()) {
      options.report = option;
    } else {
      return Usage("one report at a time");
    }
  }
  // Checked after the loop, since the report and --open-dialog may come in either order.
  if (options.openDialog && !options.report.empty()) return Usage("--open-dialog chooses the report; name none");
  if (options.report.empty() && !options.openDialog) return Usage("no report named");
  return 0;
}

// One reading of the flag words both answers, so "exact" and "yes" go together.
void ShowIndexState(const Exports& x, uint16_t handle) {
  const bool complete = x.indexAllBuilt(handle) != 0;
  std::printf("pages: %lu (%s)\nindexed so far: %lu\nindex complete: %s\n",
              static_cast<unsigned long>(x.totalPages(handle)), complete ? "exact" : "estimate",
              static_cast<unsigned long>(x.indexBuiltSoFar(handle)), complete ? "yes" : "no");
}

// The move comes first: it tells whether the page exists, and only then are the page's lines
// counted and read.
int ShowPage(const Exports& x, uint16_t handle, uint32_t page) {
  if (!x.goToPage(handle, page)) {
    std::fprintf(stderr, "reportview: the report has no page %lu\n", static_cast<unsigned long>(page));
    return 1;
  }
  const uint16_t lines = x.linesInPage(handle, page);
  char line[1025];
  for (uint16_t number = 0; number < lines; ++number) {
    // A result of 0 means there is no such line and ends the page early. Both 1 and 2 carry text,
    // 2 being a line that starts a new page.
    if (x.getLine(handle, line, sizeof line, number) == 0) break;
    std::printf("%s\n", win16::AnsiToUtf8(line).c_str());
  }
  return 0;
}

// The library does not say why a report did not open; the same stream,
// opened here, does.
std::string WhyNotOpened(const std::string& path) {
  // With its terminator such a path fills 260 bytes.
  constexpr std::size_t kLongestPath = 259;
  if (path.size() > kLongestPath) return "the path is longer than 259 characters";
  win16::CStdioFile file;
  win16::CFileException cause;
  // If the stream opens here after all, no reason can be given; the empty text makes Run leave out
  // the colon as well.
  if (file.Open(path.c_str(), win16::CFile::modeRead | win16::CFile::typeBinary, &cause)) {
    file.Close();
    return "";
  }
  // This cause and the next are tested before strerror, whose general wording for EFBIG and EINVAL
  // would not tell the user what is wrong with the report.
  if (cause.m_cause == win16::CFileException::invalidFile && cause.m_lOsError == EFBIG)
    return "it is 4 GiB or larger, and a report must be smaller than 4 GiB";
  if (cause.m_cause == win16::CFileException::invalidFile && cause.m_lOsError == EINVAL)
    return "it is a device or a pipe, not a file";
  return std::strerror(static_cast<int>(cause.m_lOsError));
}

// Opens the report, sets the rules, settles the page, then does one of three things: a search,
// else the count, else the page. Once the report is open, each return is preceded by a close.
int Run(const Exports& x, const Options& options) {
  uint16_t handle = 0;
  if (!x.open(&handle, options.report.c_str(), static_cast<uint16_t>(options.report.size() + 1))) {
    const std::string why = WhyNotOpened(options.report);
    std::fprintf(stderr, "reportview: cannot open %s%s%s\n", options.report.c_str(), why.empty() ? "" : ": ",
                 why.c_str());
    return 1;
  }
  // The setters only store their values and do not reset the index, so they come before the first
  // move, which starts dividing the report into pages.
  x.setMaxPageSize(handle, static_cast<uint16_t>(options.maxPageSize));
  x.setTrapLine(handle, static_cast<uint16_t>(options.trapLine));
  x.setHolePageLines(handle, static_cast<uint16_t>(options.holeLines));
  x.setLeadChars(handle, static_cast<uint16_t>(options.leadChars));
  x.setBatchMode(handle, options.batch ? 1 : 0);
  if (options.headerLength != 0) {
    x.setHeaderLength(handle, static_cast<uint16_t>(options.headerLength));
    // An empty prefix would compare zero bytes and make every line a header, so the test is then
    // not installed.
    if (!headerPrefix.empty()) x.setHeaderTest(handle, BeginsWithPrefix);
  }
  uint32_t page = static_cast<uint32_t>(options.page);
  if (options.lastPage) {
    // Moving beyond the end builds the whole index; its last page is then
    // the count.
    x.goToPage(handle, 0x7FFFFFFF);
    page = x.indexBuiltSoFar(handle);
    // An incomplete index holds only the pages reached so far, and its count would pass for the
    // last page. The result of the move cannot tell, as no report is expected to have page
    // 0x7FFFFFFF.
    if (!x.indexAllBuilt(handle)) {
      std::fprintf(stderr, "reportview: the report cannot be read to its end; its last page is not known\n");
      x.close(handle);
      return 1;
    }
  }
  int status = 0;
  if (options.find != nullptr) {
    // Searched in the code page of the report's lines. The size passed on counts the terminator.
    const std::string text = win16::Utf8ToAnsi(options.find);
    uint32_t found = 0;
    // The search starts at the settled page, so --page last with --backward runs from the end of
    // the report toward page 1.
    if (x.find(handle, text.c_str(), static_cast<uint16_t>(text.size() + 1), page, 0, options.matchCase ? 1 : 0,
               static_cast<uint32_t>(options.range), options.backward ? 0 : 1, &found)) {
      std::printf("found on page %lu\n", static_cast<unsigned long>(found));
    } else {
      std::printf("not found\n");
      status = 1;
    }
  } else if (options.count) {
    // The result is not needed: the move is made for the indexing it causes. With --page last the
    // index is already complete here, so the count shown is exact.
    x.goToPage(handle, page);
    ShowIndexState(x, handle);
  } else {
    status = ShowPage(x, handle, page);
  }
  x.close(handle);
  return status;
}

}  // namespace

// The module must stay loaded until Run has returned, because the report and the bound pointers
// belong to it.
int main(int argc, char** argv) {
  Options options;
  if (const int usage = ParseOptions(argc, argv, options); usage != 0) return usage;
  void* library = win16::LoadModule(options.library.c_str());
  if (library == nullptr) {
    std::fprintf(stderr, "reportview: cannot load the report library %s\n", options.library.c_str());
    return 1;
  }
  Exports exports{};
  if (!BindAll(library, exports)) {
    std::fprintf(stderr, "reportview: %s lacks the report library's exports\n", options.library.c_str());
    return 1;
  }
  if (options.openDialog) {
    // Asked beforehand because the dialog export answers only yes or no, and a missing display
    // would look like a user who chose nothing.
    if (const char* why = win16::WhyNoDialogCanBeShown()) {
      std::fprintf(stderr, "reportview: no dialog can be shown: %s; name the report on the command line\n", why);
      win16::FreeModule(library);
      return 1;
    }
    // The export is not told the size of this buffer; qlxfile.h requires 260 bytes.
    char chosen[win16::MAX_PATH_BUFFER];
    if (!exports.openDialog(0, 0, 0, 0, chosen, 0)) {
      std::fprintf(stderr, "reportview: no report chosen\n");
      win16::FreeModule(library);
      return 1;
    }
    options.report = chosen;
    // Goes to stderr so that stdout carries only the page, the count or the search result.
    std::fprintf(stderr, "reportview: %s\n", chosen);
  }
  const int status = Run(exports, options);
  win16::FreeModule(library);
  return status;
}
