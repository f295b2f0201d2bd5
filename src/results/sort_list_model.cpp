/*
 * Keeps a list's cells in flat storage: all texts in one character string, a place and two colours
 * per cell, and per row only the index of its first cell, in display order. AppendCells fills all
 * of these for every append path, and also for the rows laid out again when columns are added.
 * Sorting reorders only the row indices. Each change ends in Changed, which reaches the listener
 * only while redrawing is on; DeleteAllRows announces a removal regardless.
 */
#include "results/sort_list_model.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/record_fields.h"
#include "results/list_compare.h"

namespace tavra {
namespace {

// Copies `n` units. A cell is a few units long, so the copies of up to eight units are
// fixed-size moves, two that may overlap, instead of a call.
void CopyUnits(char16_t* out, const char16_t* in, size_t n) {
  // With n = 6 the two moves copy units 0..3 and 2..5. The branch for 2..3 does the same with
  // two-unit moves, and n = 0 copies nothing.
  if (n >= 4 && n <= 8) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 4, in + n - 4, 8);
  } else if (n >= 2 && n < 4) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 2, in + n - 2, 4);
  } else if (n == 1) {
    *out = *in;
  } else if (n > 8) {
    std::memcpy(out, in, n * sizeof(char16_t));
  }
}

}  // namespace

bool SortListModel::SetColumnSpec(std::u16string_view columnText) {
  const size_t oldColumns = columns_.size();
  for (size_t pos = 0; pos < columnText.size();) {
    size_t end = columnText.find(u';', pos);
    if (end == std::u16string_view::npos) end = columnText.size();
    const std::u16string_view entry = columnText.substr(pos, end - pos);
    const size_t comma = entry.find(u',');
    // An entry without a comma stops the walk and drops every entry after it; a trailing ';' or an
    // empty text adds nothing.
    if (comma == std::u16string_view::npos) break;
    columns_.push_back(
        {std::u16string(entry.substr(0, comma)), ParseLeadingInt(entry.substr(comma + 1))});
    ++m_nColumns;
    pos = end + 1;
  }
  if (columns_.size() != oldColumns && !rows_.empty()) {
    // Rows appended before get empty cells in the new columns: the rows are laid out again.
    const std::u16string chars = std::move(chars_);
    const std::vector<CellPlace> cells = std::move(cells_);
    const std::vector<Color> fore = std::move(textColors_), back = std::move(backColors_);
    const std::vector<uint32_t> rows = std::move(rows_);
    ClearCells();
    std::vector<std::u16string_view> texts(oldColumns);
    for (uint32_t first : rows) {
      for (size_t c = 0; c < oldColumns; ++c) texts[c] = CellText(chars.data(), cells[first + c]);
      const size_t at = cells_.size();
      AppendCells(texts);
      std::copy_n(fore.begin() + first, oldColumns,
                  textColors_.begin() + static_cast<ptrdiff_t>(at));
      std::copy_n(back.begin() + first, oldColumns,
                  backColors_.begin() + static_cast<ptrdiff_t>(at));
    }
  }
  Changed();
  return true;
}

ListRow SortListModel::Row(int row) const {
  // Precondition: `row` lies in 0..RowCount()-1.
  const size_t first = rows_[static_cast<size_t>(row)];
  const size_t n = static_cast<size_t>(m_nColumns);
  return {CellTexts(chars_.data(), cells_.data() + first, n),
          std::span<const Color>(textColors_.data() + first, n),
          std::span<const Color>(backColors_.data() + first, n)};
}

int SortListModel::AppendRow(std::vector<std::u16string> texts) {
  std::vector<std::u16string_view> views(texts.begin(), texts.end());
  return AppendRow(std::span<const std::u16string_view>(views));
}

int SortListModel::AppendRow(std::span<const std::u16string_view> texts) {
  // A last column of -1 colours no cell, so every cell keeps the defaults AppendCells gave it.
  return AppendRow(texts, -1, m_crText, m_crBack);
}

void SortListModel::AppendCells(std::span<const std::u16string_view> texts) {
  const size_t n = static_cast<size_t>(m_nColumns);
  const size_t given = std::min(n, texts.size());
  // Each array grows once for the row: a result line appends sixteen short texts.
  size_t total = 0;
  for (size_t c = 0; c < given; ++c) total += texts[c].size();
  const size_t first = cells_.size();
  // Pushed before cells_ grows, so the entry names the row's first cell: with 16 columns the third
  // row starts at cell 32.
  rows_.push_back(static_cast<uint32_t>(first));
  cells_.resize(first + n);
  size_t at = chars_.size();
  chars_.resize(at + total);
  for (size_t c = 0; c < given; ++c) {
    const std::u16string_view text = texts[c];
    cells_[first + c] = {static_cast<uint32_t>(at), static_cast<uint32_t>(text.size())};
    CopyUnits(chars_.data() + at, text.data(), text.size());
    at += text.size();
  }
  // Missing texts point at the end of the row's characters with length 0, so they add no
  // characters.
  for (size_t c = given; c < n; ++c) cells_[first + c] = {static_cast<uint32_t>(at), 0};
  textColors_.resize(cells_.size(), m_crText);
  backColors_.resize(cells_.size(), m_crBack);
}

int SortListModel::AppendRow(std::span<const std::u16string_view> texts, int last, Color text,
                             Color back) {
  AppendCells(texts);
  const size_t first = rows_.back();
  // With 16 columns, last = 14 colours cells 0..14, last = -1 colours none, and any last of 15 or
  // more colours the whole row.
  const size_t colored = static_cast<size_t>(std::clamp(last + 1, 0, m_nColumns));
  std::fill_n(textColors_.begin() + static_cast<ptrdiff_t>(first), colored,
              text == kDefaultColor ? m_crText : text);
  std::fill_n(backColors_.begin() + static_cast<ptrdiff_t>(first), colored,
              back == kDefaultColor ? m_crBack : back);
  Changed();
  return RowCount() - 1;
}

void SortListModel::SetCellColors(int row, int column, Color text, Color back) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= m_nColumns) return;
  const size_t cell = rows_[static_cast<size_t>(row)] + static_cast<size_t>(column);
  textColors_[cell] = text == kDefaultColor ? m_crText : text;
  backColors_[cell] = back == kDefaultColor ? m_crBack : back;
  Changed();
}

void SortListModel::SetRowColors(int row, int first, int last, Color text, Color back) {
  if (row < 0 || row >= RowCount()) return;
  // With 6 columns, first = -3 and last = 99 colour cells 0..5. A range wholly outside the columns
  // ends with first > last and changes nothing.
  first = std::max(first, 0);
  last = std::min(last, m_nColumns - 1);
  if (first > last) return;
  const auto at = static_cast<ptrdiff_t>(rows_[static_cast<size_t>(row)]);
  std::fill(textColors_.begin() + at + first, textColors_.begin() + at + last + 1,
            text == kDefaultColor ? m_crText : text);
  std::fill(backColors_.begin() + at + first, backColors_.begin() + at + last + 1,
            back == kDefaultColor ? m_crBack : back);
  Changed();
}

void SortListModel::SortByColumn(int column, bool ascending) {
  if (column < 0 || column >= m_nColumns) return;
  m_nSortColumn = column;
  m_bAscending = ascending;
  const size_t c = static_cast<size_t>(column);
  // Each row's sort key is worked out once; the rows are their first cells, so the sort
  // moves one number per row.
  const size_t n = rows_.size();
  std::vector<CellSortKey> keys(n);
  std::vector<std::u16string_view> cell(n);
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    cell[i] = CellText(chars_.data(), cells_[rows_[i] + c]);
    keys[i] = MakeCellSortKey(cell[i]);
    order[i] = i;
  }
  // Stable, so that rows with equal keys keep the order the query produced them in.
  auto before = [&](size_t x, size_t y) {
    // Rows whose key is marked last go after the others in both directions: when only one of the
    // two is marked, x comes first exactly when y is the marked one.
    if (keys[x].last != keys[y].last) return keys[y].last;
    const int d = CompareCellTextsWithKeys(cell[x], keys[x], cell[y], keys[y]);
    return ascending ? d < 0 : d > 0;
  };
  // A query often lists its rows in one or two runs already in order (a station's
  // departures, then the trains ending there): two such runs are merged, not sorted.
  auto runEnd = [&](size_t from) {
    while (from < n && !before(order[from], order[from - 1])) ++from;
    return from;
  };
  // runEnd stops at the first row that sorts strictly before its predecessor, so equal rows
  // continue a run. If the first run covers all rows, nothing moves. If the rest is one more run,
  // the two are merged; otherwise all rows are sorted. Keys 1 3 5 2 4 give runs 1 3 5 and 2 4,
  // which are merged.
  const size_t firstRun = n > 0 ? runEnd(1) : 0;
  if (firstRun < n && runEnd(firstRun + 1) == n)
    std::inplace_merge(order.begin(), order.begin() + static_cast<ptrdiff_t>(firstRun), order.end(),
                       before);
  else if (firstRun < n)
    std::stable_sort(order.begin(), order.end(), before);
  std::vector<uint32_t> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = rows_[order[i]];
  rows_ = std::move(sorted);
  Changed();
}

void SortListModel::OnColumnClick(int column) {
  if (!m_bSortEnabled) return;
  // Another column, or this column sorted descending, sorts ascending; only a click on the column
  // already sorted ascending sorts descending.
  SortByColumn(column, !(column == m_nSortColumn && m_bAscending));
}

void SortListModel::Reserve(size_t rows, size_t chars) {
  // `chars` is per row, so the character reserve is rows times chars; the cell arrays get one
  // entry per column of each row.
  const size_t cells = rows * static_cast<size_t>(m_nColumns);
  chars_.reserve(rows * chars);
  cells_.reserve(cells);
  textColors_.reserve(cells);
  backColors_.reserve(cells);
  rows_.reserve(rows);
}

void SortListModel::ClearCells() {
  chars_.clear();
  cells_.clear();
  textColors_.clear();
  backColors_.clear();
  rows_.clear();
}

void SortListModel::DeleteAllRows() {
  // Taken before clearing, so a removal is announced while redrawing is off; clearing an already
  // empty list announces only while redrawing is on.
  const bool removed = !rows_.empty();
  ClearCells();
  m_nSortColumn = -1;
  m_bAscending = true;
  if ((redraw_ || removed) && onChange_) onChange_();
}

void SortListModel::SetRedraw(bool on) {
  redraw_ = on;
  Changed();
}

void SortListModel::SetDefaultColors(Color text, Color back) {
  // Nothing is announced; only cells appended later, or later coloured with kDefaultColor, take
  // the new values.
  m_crText = text;
  m_crBack = back;
}

void SortListModel::Changed() {
  if (redraw_ && onChange_) onChange_();
}

}  // namespace tavra
