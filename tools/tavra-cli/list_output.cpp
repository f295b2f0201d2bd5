/*
 * Prints a list's picked lines as an aligned table, as tab-separated lines or as csv. For a table,
 * PrintTable trims each cell, writes it as UTF-8 into one buffer and measures it. FitColumns then
 * chooses the shown columns for the terminal's width, and the whole table goes out in one write.
 * PrintTable returns a note naming the hidden columns. StyleFor and ColourWanted settle the style
 * before printing, and WholeList gives the default pick.
 */
#include "list_output.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "csv_writer.h"
#include "data/record_fields.h"
#include "list_columns.h"
#include "platform/utf8.h"
#include "steady_output.h"
#include "table_fit.h"
#include "text_width.h"

namespace tavra::cli {
namespace {

// A cell holding only this or nothing leaves its column counted as empty.
constexpr std::u16string_view kNotCarried = u"－";

// The escape sequence that shows a cell's text colour, or none for the usual black.
std::string ColourStart(Color text) {
  // Red and blue use the basic escape codes, black and the default colour use none, and any other
  // colour is split as 0xRRGGBB into a 24-bit code: 0x008000 becomes "\x1b[38;2;0;128;0m".
  if (text == kRed) return "\x1b[31m";
  if (text == kBlue) return "\x1b[34m";
  if (text == kBlack || text == kDefaultColor) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "\x1b[38;2;%u;%u;%um", text >> 16 & 0xFF, text >> 8 & 0xFF,
                text & 0xFF);
  return buf;
}

// The names of `columns` of `list`, separated by blanks.
std::string Names(const SortListModel& list, const LinePick& pick, const std::vector<size_t>& at) {
  // at holds positions in pick.columns, not list column numbers.
  std::string names;
  for (size_t k : at) {
    if (!names.empty()) names += ' ';
    AppendUtf8(names, list.Columns()[static_cast<size_t>(pick.columns[k])].name);
  }
  return names;
}

std::string PrintTable(std::FILE* out, const SortListModel& list, const LinePick& pick,
                       const PrintStyle& style) {
  const size_t n = pick.columns.size();
  std::vector<FitColumn> fits(n);
  std::vector<std::u16string_view> names(n);
  for (size_t k = 0; k < n; ++k) {
    names[k] = list.Columns()[static_cast<size_t>(pick.columns[k])].name;
    fits[k].width = DisplayWidth(names[k]);
    // The first picked column gets priority 0 whatever its name.
    fits[k].priority = k == 0 ? 0 : ColumnPriority(names[k]);
    // Each column starts as empty and loses that once any cell holds text other than blanks or
    // kNotCarried.
    fits[k].empty = true;
  }
  // Each cell is trimmed, written as UTF-8 and measured once, for the column widths and
  // again for its padding.
  const size_t cellCount = pick.lines.size() * n;
  std::vector<std::u16string_view> cells(cellCount);
  size_t chars = 0;
  for (size_t r = 0; r < pick.lines.size(); ++r) {
    const CellTexts texts = list.Row(pick.lines[r]).texts;
    for (size_t k = 0; k < n; ++k) {
      cells[r * n + k] = Trim(texts[static_cast<size_t>(pick.columns[k])]);
      chars += cells[r * n + k].size();
    }
  }
  // A UTF-16 unit never needs more than 3 UTF-8 bytes, so 3 * chars bounds the text of all cells.
  const auto utf8 = std::make_unique_for_overwrite<char[]>(3 * chars + 1);
  std::vector<char*> cellEnd(cellCount);
  std::vector<int> cellWidths(cellCount);
  char* end = utf8.get();
  // The cells are in row-major order, so k counts the column and wraps to 0 after n.
  for (size_t at = 0, k = 0; at < cellCount; ++at, k = k + 1 == n ? 0 : k + 1) {
    // Only each cell's end is kept; its start is the previous cell's end.
    end = cellEnd[at] = WriteMeasured(end, cells[at], cellWidths[at]);
    fits[k].width = std::max(fits[k].width, cellWidths[at]);
    fits[k].empty = fits[k].empty && (cells[at].empty() || cells[at] == kNotCarried);
  }
  // With --wide, FitColumns gets a width of 0 in place of the terminal's.
  const int width = style.wide ? 0 : TerminalWidth(DescriptorOf(out));
  const ColumnFit fit = FitColumns(fits, width);
  const std::vector<size_t>& shown = fit.shown;

  // Columns are separated by two blanks, and the colour is reset before the padding so blanks stay
  // uncoloured; width is this cell's own display width, and the padding fills it up to its
  // column's width.
  auto cell = [&](std::string& line, std::string_view text, int width, size_t s,
                  const std::string& start) {
    if (s > 0) line += "  ";
    line += start;
    line += text;
    if (!start.empty()) line += "\x1b[0m";
    // The last column needs no padding.
    if (s + 1 < shown.size()) line.append(static_cast<size_t>(fits[shown[s]].width - width), ' ');
  };
  std::string line;  // the whole table, written at once
  // Twice the cell bytes is an estimate that leaves room for the padding and colour codes.
  line.reserve(static_cast<size_t>(end - utf8.get()) * 2);
  for (size_t s = 0; s < shown.size(); ++s)
    cell(line, Utf16ToUtf8(names[shown[s]]), DisplayWidth(names[shown[s]]), s, "");
  line += '\n';
  const std::string plain;
  for (size_t r = 0; r < pick.lines.size(); ++r) {
    const ListRow row = list.Row(pick.lines[r]);
    for (size_t s = 0; s < shown.size(); ++s) {
      const size_t at = r * n + shown[s];
      const size_t c = static_cast<size_t>(pick.columns[shown[s]]);
      // The first cell starts at the buffer's start.
      const char* start = at == 0 ? utf8.get() : cellEnd[at - 1];
      cell(line, std::string_view(start, static_cast<size_t>(cellEnd[at] - start)), cellWidths[at],
           s, style.colour ? ColourStart(row.textColors[c]) : plain);
    }
    line += '\n';
  }
  std::fwrite(line.data(), 1, line.size(), out);
  // A note is returned only when FitColumns hid some column.
  if (fit.emptyOnes.empty() && fit.noRoom.empty()) return "";
  // One line that fits: the columns by name, else those without room by name, else a count.
  const std::string noRoom = Names(list, pick, fit.noRoom);
  const size_t empty = fit.emptyOnes.size();
  // " and " appears only when there are columns both without room and empty.
  const std::string join = !noRoom.empty() && empty ? " and " : "";
  // The first note names every hidden column, the second counts the empty ones, and the fallback
  // after the loop only counts; the first whose display width fits is returned. With "km" lacking
  // room and two empty columns A and B, the first note reads "--wide shows km (no room) and A B
  // (empty)".
  for (const std::string& note :
       {"--wide shows " + (noRoom.empty() ? "" : noRoom + (empty ? " (no room)" : "")) + join +
            (empty ? Names(list, pick, fit.emptyOnes) + " (empty)" : ""),
        "--wide shows " + noRoom + join + std::to_string(empty) + " empty columns"})
    if (DisplayWidth(Utf8ToUtf16(note)) <= width) return note;
  return "--wide shows " + std::to_string(fit.noRoom.size() + empty) + " hidden columns";
}

}  // namespace

bool ColourWanted(std::FILE* out, ColourChoice choice) {
  // Any choice other than Auto gives colour only for Always.
  if (choice != ColourChoice::Auto) return choice == ColourChoice::Always;
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  // A NO_COLOR that is set but empty counts as unset.
  return isatty(DescriptorOf(out)) && (noColour == nullptr || *noColour == '\0') &&
         (term == nullptr || std::strcmp(term, "dumb") != 0);
}

LinePick WholeList(const SortListModel& list) {
  LinePick pick;
  for (int r = 0; r < list.RowCount(); ++r) pick.lines.push_back(r);
  for (size_t c = 0; c < list.Columns().size(); ++c)
    if (list.Columns()[c].width > 0) pick.columns.push_back(static_cast<int>(c));
  return pick;
}

PrintStyle StyleFor(const Options& options, std::FILE* out) {
  // Only the table format ever gets colour.
  return {options.format, options.format == Format::Table && ColourWanted(out, options.colour),
          options.header, options.wide};
}

std::string PrintLines(std::FILE* out, const SortListModel& list, const LinePick& pick,
                       const PrintStyle& style) {
  if (style.format == Format::Table) return PrintTable(out, list, pick, style);
  const bool csv = style.format == Format::Csv;
  std::vector<std::string> fields(pick.columns.size());
  auto print = [&] {
    if (csv) {
      std::fputs(CsvRecord(fields).c_str(), out);
      return;
    }
    std::string line;
    // Fields are joined by tabs as they are, with nothing escaped.
    for (size_t k = 0; k < fields.size(); ++k) (line += k ? "\t" : "") += fields[k];
    std::fprintf(out, "%s\n", line.c_str());
  };
  // csv always starts with a header; tsv does so only when the header option is given.
  if (csv || style.header) {
    for (size_t k = 0; k < fields.size(); ++k) {
      const std::u16string& name = list.Columns()[static_cast<size_t>(pick.columns[k])].name;
      // csv names the column by ColumnKey of its name, tsv by the name itself.
      fields[k] = csv ? ColumnKey(name) : Utf16ToUtf8(name);
    }
    print();
  }
  for (int r : pick.lines) {
    const CellTexts texts = list.Row(r).texts;
    for (size_t k = 0; k < fields.size(); ++k) {
      const std::u16string_view text = texts[static_cast<size_t>(pick.columns[k])];
      // csv trims each cell; tsv keeps the list's text exactly.
      fields[k] = Utf16ToUtf8(csv ? Trim(text) : text);
    }
    print();
  }
  return "";
}

}  // namespace tavra::cli
