// The report library's benchmark driver: makes the reports, and measures
// one operation per run through the exports of the loaded library, as the
// application calls them.  The run script compares the figures with wc and
// grep.
//
//   qlxfile_bench generate FILE MEGABYTES formfeed|plain
//   qlxfile_bench last FILE MAXPAGESIZE      whole index, to the last page
//   qlxfile_bench moves FILE MAXPAGESIZE     moves to indexed pages
//   qlxfile_bench search FILE MAXPAGESIZE TEXT [anycase]
//
// Each measuring run prints "seconds=S pages=P peak_kib=K".
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "qlxfile.h"
#include "win16/module.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Library {
  decltype(&QLXFILEOPEN) open;
  decltype(&QLXFILECLOSE) close;
  decltype(&QLXFILEGOTOPAGE) goToPage;
  decltype(&QLXFILEGETINDEXBUILTSOFAR) builtSoFar;
  decltype(&QLXFILEGETNOLINESINPAGE) linesInPage;
  decltype(&QLXFILEGETLINE) getLine;
  decltype(&QLXFILEFINDPAGEWITHSTRING) find;
  decltype(&QLXFILESETMAXPAGESIZE) setMaxPageSize;
  decltype(&QLXFILESETBATCHMODE) setBatchMode;
};

template <typename Function>
void Bind(void* module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(win16::GetProcAddress(module, name));
  if (function == nullptr) {
    std::fprintf(stderr, "qlxfile_bench: no %s\n", name);
    std::exit(1);
  }
}

Library Load() {
  void* module = win16::LoadModule(QLXFILE_PATH);
  if (module == nullptr) {
    std::fprintf(stderr, "qlxfile_bench: cannot load %s\n", QLXFILE_PATH);
    std::exit(1);
  }
  Library x{};
  Bind(module, "QLXFILEOPEN", x.open);
  Bind(module, "QLXFILECLOSE", x.close);
  Bind(module, "QLXFILEGOTOPAGE", x.goToPage);
  Bind(module, "QLXFILEGETINDEXBUILTSOFAR", x.builtSoFar);
  Bind(module, "QLXFILEGETNOLINESINPAGE", x.linesInPage);
  Bind(module, "QLXFILEGETLINE", x.getLine);
  Bind(module, "QLXFILEFINDPAGEWITHSTRING", x.find);
  Bind(module, "QLXFILESETMAXPAGESIZE", x.setMaxPageSize);
  Bind(module, "QLXFILESETBATCHMODE", x.setBatchMode);
  return x;
}

long PeakKib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Report lines of some 80 characters in pages of 60 lines; the last page
// alone holds the text "END OF REPORT".
int Generate(const char* path, long megabytes, bool formFeeds) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return 1;
  const long long bytes = megabytes * 1000000LL;
  std::mt19937 random(7);
  static const char* const kNames[] = {"ACME TOOLS", "NORTH MILLS", "KENDAL & SONS", "WHITBY SUPPLY", "LUDLOW LTD"};
  long long written = 0;
  char line[256];
  for (long page = 1; written < bytes; ++page) {
    if (page > 1 && formFeeds) written += std::fputs("\f", out);
    written += std::fprintf(out, "SALES REPORT%52sPAGE %8ld\r\n", "", page);
    for (int i = 1; i < 60; ++i) {
      const int length = std::snprintf(line, sizeof line, "%6u  %-20s %10u.%02u %10u.%02u  %-12s %8u\r\n",
                                       static_cast<unsigned>(random() % 999999), kNames[random() % 5],
                                       static_cast<unsigned>(random() % 9999999), static_cast<unsigned>(random() % 100),
                                       static_cast<unsigned>(random() % 9999999), static_cast<unsigned>(random() % 100),
                                       (i % 7) ? "OPEN" : "CLOSED", static_cast<unsigned>(random() % 99999999));
      std::fwrite(line, 1, static_cast<std::size_t>(length), out);
      written += length;
    }
  }
  std::fputs("END OF REPORT\r\n\x1a", out);
  return std::fclose(out) == 0 ? 0 : 1;
}

uint16_t OpenReport(const Library& x, const char* path, const char* maxPageSize) {
  uint16_t handle = 0;
  if (!x.open(&handle, path, 0)) {
    std::fprintf(stderr, "qlxfile_bench: cannot open %s\n", path);
    std::exit(1);
  }
  x.setMaxPageSize(handle, static_cast<uint16_t>(std::atoi(maxPageSize)));
  x.setBatchMode(handle, 1);
  return handle;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "generate") == 0)
    return Generate(argv[2], std::atol(argv[3]), std::strcmp(argv[4], "formfeed") == 0);
  if (argc < 4) {
    std::fprintf(stderr, "usage: qlxfile_bench generate|last|moves|search FILE ...\n");
    return 2;
  }
  const Library x = Load();
  const std::string mode = argv[1];
  const auto start = Clock::now();
  const uint16_t handle = OpenReport(x, argv[2], argv[3]);
  if (mode == "last") {
    x.goToPage(handle, 0x7FFFFFFF);  // beyond the end: the whole index
    const uint32_t pages = x.builtSoFar(handle);
    x.goToPage(handle, pages);
    std::printf("seconds=%.3f pages=%u peak_kib=%ld\n", Since(start), pages, PeakKib());
  } else if (mode == "moves") {
    x.goToPage(handle, 0x7FFFFFFF);
    const uint32_t pages = x.builtSoFar(handle);
    // Moves to pages spread over the whole report, each followed by reading
    // the page's first line, as a viewer does.
    constexpr int kMoves = 2000;
    std::mt19937 random(11);
    char line[1025];
    double slowest = 0;
    const auto movesStart = Clock::now();
    for (int i = 0; i < kMoves; ++i) {
      const uint32_t page = 1 + static_cast<uint32_t>(random() % pages);
      const auto one = Clock::now();
      x.goToPage(handle, page);
      x.getLine(handle, line, sizeof line, 0);
      const double took = Since(one);
      if (took > slowest) slowest = took;
    }
    std::printf("seconds=%.6f slowest=%.6f pages=%u peak_kib=%ld\n", Since(movesStart) / kMoves, slowest, pages,
                PeakKib());
  } else if (mode == "search" && argc >= 5) {
    uint32_t found = 0;
    const uint16_t matchCase = argc >= 6 && std::strcmp(argv[5], "anycase") == 0 ? 0 : 1;
    const bool ok = x.find(handle, argv[4], 0, 1, 0, matchCase, 0x7FFFFFFF, 1, &found);
    std::printf("seconds=%.3f pages=%u found=%d peak_kib=%ld\n", Since(start), ok ? found : 0, ok ? 1 : 0,
                PeakKib());
  } else {
    return 2;
  }
  x.close(handle);
  return 0;
}
