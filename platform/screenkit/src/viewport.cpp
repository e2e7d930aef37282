#include "viewport.h"

#include <algorithm>

namespace screenkit::detail {

namespace {

// The first shown row (or column) of `span`, moved from `origin` as little
// as brings the cells from `first` to `last` in view: their far end, and
// their near end where they are more than the span.
int KeepInView(int origin, int first, int last, int span) {
  if (last >= origin + span) origin = last - span + 1;
  if (first < origin) origin = first;
  return origin;
}

// The first shown row (or column) of `span` out of `total` that shows the
// window from `first` to `last`, as near the top (or left) as it can be.
int Follow(int first, int last, int span, int total) {
  return std::clamp(KeepInView(0, first, last, span), 0, std::max(0, total - span));
}

std::string Range(const char* what, int first, int count, int total) {
  return std::string(what) + " " + std::to_string(first + 1) + "-" + std::to_string(first + count) + " of " +
         std::to_string(total);
}

}  // namespace

View ViewFor(int screenRows, int screenCols, int termRows, int termCols, const ScreenBox& focus,
             const CursorState& cursor, const ScreenBox& chosen) {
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
    view.top = KeepInView(view.top, cursor.row, cursor.row, view.rows);
    view.left = KeepInView(view.left, cursor.col, cursor.col, view.cols);
  } else if (chosen.valid) {
    // A field wider than the view is seen by its start.
    const auto seen = [](int first, int last, int span) { return last - first < span ? last : first; };
    view.top = KeepInView(view.top, chosen.top, seen(chosen.top, chosen.bottom, view.rows), view.rows);
    view.left = KeepInView(view.left, chosen.left, seen(chosen.left, chosen.right, view.cols), view.cols);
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
