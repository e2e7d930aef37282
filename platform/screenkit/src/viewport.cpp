#include "viewport.h"

#include <algorithm>

namespace screenkit::detail {

namespace {

// The first shown row (or column) of `span` out of `total`, so that the
// window from `first` to `last` is seen: its far edge, and its near edge
// where it is larger than the span.
int Follow(int first, int last, int span, int total) {
  int origin = 0;
  if (last >= origin + span) origin = last - span + 1;
  if (first < origin) origin = first;
  return std::clamp(origin, 0, std::max(0, total - span));
}

int KeepInView(int origin, int at, int span) {
  if (at < origin) return at;
  if (at >= origin + span) return at - span + 1;
  return origin;
}

std::string Range(const char* what, int first, int count, int total) {
  return std::string(what) + " " + std::to_string(first + 1) + "-" + std::to_string(first + count) + " of " +
         std::to_string(total);
}

}  // namespace

View ViewFor(int screenRows, int screenCols, int termRows, int termCols, const ScreenBox& focus,
             const CursorState& cursor) {
  View view;
  view.rows = screenRows;
  view.cols = screenCols;
  if (termRows >= screenRows && termCols >= screenCols) return view;

  view.whole = false;
  const std::string size = std::to_string(screenCols) + "x" + std::to_string(screenRows);
  const std::string terminal = std::to_string(termCols) + "x" + std::to_string(termRows);
  view.shown = termRows >= 2 && termCols >= kNarrowestView;
  if (!view.shown) {
    view.rows = view.cols = 0;
    view.note = "Terminal " + terminal + " too small: " + size + " needed";
    return view;
  }
  // The last row is the note's.
  view.rows = std::min(screenRows, termRows - 1);
  view.cols = std::min(screenCols, termCols);
  if (focus.valid) {
    view.top = Follow(focus.top, focus.bottom, view.rows, screenRows);
    view.left = Follow(focus.left, focus.right, view.cols, screenCols);
  }
  if (cursor.visible) {
    view.top = KeepInView(view.top, cursor.row, view.rows);
    view.left = KeepInView(view.left, cursor.col, view.cols);
  }

  std::string shown;
  if (view.rows < screenRows) shown = Range("Rows", view.top, view.rows, screenRows);
  if (view.cols < screenCols)
    shown += (shown.empty() ? "" : ", ") + Range(shown.empty() ? "Columns" : "columns", view.left, view.cols, screenCols);
  const std::string whole = shown + " shown: the screen is " + size + ", the terminal " + terminal;
  view.note = static_cast<int>(whole.size()) <= termCols ? whole : shown + " shown";
  return view;
}

}  // namespace screenkit::detail
