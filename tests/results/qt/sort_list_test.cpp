// The sortable list's view: header clicks, the sort mark, and the cells' colours as
// painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "results/qt/sort_header_ctrl.h"
#include "results/qt/sort_list_ctrl.h"

namespace tavra {
namespace {

// Fixture: three rows in four columns, the last of width 0, shown in a 400×200 CSortListCtrl with
// 18-pixel rows; tests change the model, then check its row order, the header's sort state or the
// rendered pixels.
class QtSortList : public ::testing::Test {
 protected:
  void SetUp() override {
    list.SetColumnSpec(u"车次,60;里程,60;发时,60;排序,0");
    list.AppendRow({u"T109", u"1463", u"20:05", u"3"});
    list.AppendRow({u"D705", u"12", u"21:21", u"1"});
    list.AppendRow({u"K1", u"497", u"08:15", u"2"});
    view = std::make_unique<CSortListCtrl>(list);
    view->SetRowHeight(18);
    view->resize(400, 200);
    view->show();
    // Lets the shown view lay out its header and rows before any tests read positions from them.
    QApplication::processEvents();
  }
  // Reads the model rather than the view, so it gives the order the model holds after a sort.
  std::vector<std::u16string> Column(int c) const {
    std::vector<std::u16string> texts;
    for (int r = 0; r < list.RowCount(); ++r)
      texts.emplace_back(list.Row(r).texts[static_cast<size_t>(c)]);
    return texts;
  }
  void ClickHeader(int column) {
    CSortHeaderCtrl* h = view->header();
    // Aims at the middle of the section as placed in the header's viewport, where the click is
    // delivered.
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                    h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
  }
  QImage Paint() {
    // Renders the whole view, header included, into an offscreen image, so pixel checks do not
    // depend on the screen.
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    return image;
  }
  // The colour in the middle of a cell's left margin (left of any centred text).
  QColor CellColor(const QImage& image, int row, int column) {
    // The x of +2 stays left of centred text and the y of +9 is half the 18-pixel row; viewport
    // points are mapped into the view because the image holds the whole view.
    const QPoint at = view->viewport()->mapTo(
        view.get(),
        QPoint(view->columnViewportPosition(column) + 2, view->rowViewportPosition(row) + 9));
    return image.pixelColor(at);
  }

  SortListModel list;
  std::unique_ptr<CSortListCtrl> view;
};

TEST_F(QtSortList, HeaderClicksSortUpThenDownAndAnotherColumnStartsUp) {
  // Column 1 sorts as numbers: 12 < 497 < 1463, where a text sort would put 1463 before 497.
  ClickHeader(1);
  EXPECT_EQ(Column(1), (std::vector<std::u16string>{u"12", u"497", u"1463"}));  // numeric
  EXPECT_EQ(view->header()->m_nSortColumn, 1);
  EXPECT_TRUE(view->header()->m_bAscending);
  ClickHeader(1);
  EXPECT_EQ(Column(1), (std::vector<std::u16string>{u"1463", u"497", u"12"}));
  EXPECT_FALSE(view->header()->m_bAscending);
  ClickHeader(1);
  EXPECT_EQ(Column(1), (std::vector<std::u16string>{u"12", u"497", u"1463"}));
  // This fourth click leaves column 1 descending before column 2 is clicked.
  ClickHeader(1);
  ClickHeader(2);  // after a descending sort, another column starts ascending
  EXPECT_EQ(Column(2), (std::vector<std::u16string>{u"08:15", u"20:05", u"21:21"}));
  EXPECT_EQ(view->header()->m_nSortColumn, 2);
  EXPECT_TRUE(view->header()->m_bAscending);
  // The view shows the new order.
  EXPECT_EQ(view->model()->index(0, 0).data().toString(), "K1");
}

TEST_F(QtSortList, DisabledSortingIgnoresHeaderClicks) {
  // With sorting off the click changes neither the order nor the header, which keeps -1 for no
  // sorted column.
  list.AllowSort(false);
  ClickHeader(1);
  EXPECT_EQ(Column(0), (std::vector<std::u16string>{u"T109", u"D705", u"K1"}));
  EXPECT_EQ(view->header()->m_nSortColumn, -1);
}

TEST_F(QtSortList, ProgramSortShowsTheMarkAndHiddenColumnsStayHidden) {
  // Column 3 holds 3, 1 and 2, so ascending gives D705, K1, T109; a sort from code also sets the
  // header's mark column.
  list.SortByColumn(3, true);
  EXPECT_EQ(Column(0), (std::vector<std::u16string>{u"D705", u"K1", u"T109"}));
  EXPECT_EQ(view->header()->m_nSortColumn, 3);
  // A width of 0 in the column spec hides column 3, and sorting by it does not show it.
  EXPECT_TRUE(view->isColumnHidden(3));
  EXPECT_FALSE(view->isColumnHidden(2));
}

TEST_F(QtSortList, CellsArePaintedInTheirColoursAndSelectedRowsInHighlight) {
  // Arguments are row, column, text colour and background: row 1, column 0 gets red text on white.
  list.SetCellColors(1, 0, kRed, kWhite);
  list.SetCellColors(2, 1, kBlue, Rgb(255, 255, 0));
  const QImage image = Paint();
  EXPECT_EQ(CellColor(image, 2, 1), QColor(255, 255, 0));
  EXPECT_EQ(CellColor(image, 1, 0), QColor(255, 255, 255));

  // Red text is drawn: some pixel of the cell is reddish.
  bool red = false;
  // The top-left corner of row 1, column 0 in view coordinates; the scan covers the column's width
  // and the 18-pixel row.
  const int x0 =
      view->viewport()->mapTo(view.get(), QPoint(view->columnViewportPosition(0), 0)).x();
  const int y0 = view->viewport()->mapTo(view.get(), QPoint(0, view->rowViewportPosition(1))).y();
  for (int x = x0; x < x0 + view->columnWidth(0); ++x)
    for (int y = y0; y < y0 + 18; ++y) {
      const QColor c = image.pixelColor(x, y);
      red = red || (c.red() > 200 && c.green() < 100 && c.blue() < 100);
    }
  EXPECT_TRUE(red);

  // Selecting row 2 replaces its yellow background with the palette's highlight, while row 1 keeps
  // its white.
  view->selectRow(2);
  const QImage selected = Paint();
  const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(CellColor(selected, 2, 1), highlight);
  EXPECT_EQ(CellColor(selected, 1, 0), QColor(255, 255, 255));
}

TEST_F(QtSortList, ColumnsFitTheirTextsAndNeverShrink) {
  const int before = view->columnWidth(1);
  // The 25-digit text is wider than the 60 pixels the spec gave, so column 1 widens to at least
  // its advance.
  list.AppendRow({u"Z1", u"1234567890123456789012345", u"", u""});
  EXPECT_GT(view->columnWidth(1), before);
  EXPECT_GE(view->columnWidth(1),
            QFontMetrics(view->font()).horizontalAdvance("1234567890123456789012345"));
  const int wide = view->columnWidth(1);
  // Emptying the model leaves the widened column as it was.
  list.DeleteAllRows();
  EXPECT_EQ(view->columnWidth(1), wide);
  EXPECT_EQ(view->model()->rowCount(), 0);
}

// A query empties the list with redrawing off and shows a message box before it lists
// again: the view must show no row of the old list, and no cell in black.
TEST_F(QtSortList, AnEmptiedListShowsNoOldRowsAndANewListNoSortMark) {
  ClickHeader(1);
  for (int i = 0; i < 20; ++i) list.AppendRow({u"Z1", u"5", u"10:00", u"9"});
  // The delete must reach the view even with redraw off: no rows remain, and the first row's place
  // paints in the Base colour.
  list.SetRedraw(false);
  list.DeleteAllRows();
  EXPECT_EQ(view->model()->rowCount(), 0);
  const QImage image = Paint();
  const QPoint firstRow = view->viewport()->mapTo(view.get(), QPoint(5, 9));
  EXPECT_EQ(image.pixelColor(firstRow), view->palette().color(QPalette::Base));

  list.AppendRow({u"K2", u"7", u"11:00", u"1"});
  // Turning redraw back on shows the one new row, and the old list's sort mark is gone.
  list.SetRedraw(true);
  EXPECT_EQ(view->model()->rowCount(), 1);
  EXPECT_EQ(view->header()->m_nSortColumn, -1);
  ClickHeader(1);  // the first click on a column of the new list sorts it ascending
  EXPECT_TRUE(view->header()->m_bAscending);
}

TEST_F(QtSortList, ReturnAndSpaceActAsAClickAndTheMenuKeysOpenTheMenu) {
  std::vector<int> clicked;
  view->onRowClick = [&](int row) { clicked.push_back(row); };
  int menus = 0;
  // With a custom menu policy each menu request emits customContextMenuRequested, which is counted
  // here.
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view.get(), &QWidget::customContextMenuRequested, [&] { ++menus; });
  view->setCurrentIndex(view->model()->index(2, 0));
  QTest::keyClick(view.get(), Qt::Key_Return);
  view->setCurrentIndex(view->model()->index(1, 0));
  QTest::keyClick(view.get(), Qt::Key_Space);
  // Keypad Enter also acts as a click, on row 1 again, giving the third entry.
  QTest::keyClick(view.get(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicked, (std::vector<int>{2, 1, 1}));
  // The Menu key and Shift+F10 each request one menu.
  QTest::keyClick(view.get(), Qt::Key_Menu);
  QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(menus, 2);
}

TEST(QtSortHeader, MarkTriangleCornersAndTheReservedTextRoom) {
  const QRect section(100, 0, 60, 24);  // e = 6, right edge 160, bottom 24
  // With e = 6: the up mark's apex is at right − 2e = 148, y = e = 6, and its base at y = bottom −
  // e − 1 = 17 runs from right − e = 154 to 140; the shadow is its left edge.
  const auto up = CSortHeaderCtrl::SortMarkStrokes(section, true);
  EXPECT_EQ(up.highlight, (std::vector<QPoint>{{148, 6}, {154, 17}, {140, 17}}));
  EXPECT_EQ(up.shadow, (std::vector<QPoint>{{141, 17}, {148, 5}}));
  // The down mark's apex is at the bottom (147, 18) and its top edge at y = 6 runs from 141 to
  // 153; the highlight is its right side, the shadow its left and top.
  const auto down = CSortHeaderCtrl::SortMarkStrokes(section, false);
  EXPECT_EQ(down.highlight, (std::vector<QPoint>{{153, 6}, {147, 18}}));
  EXPECT_EQ(down.shadow, (std::vector<QPoint>{{146, 18}, {141, 6}, {153, 6}}));

  CSortHeaderCtrl header;
  header.SetSortMark(2, true);
  // Text is inset by e = 6 on each side; marked column 2 gives up 18 more on the right, the mark's
  // room, hence −24.
  EXPECT_EQ(header.TextRect(section, 1), section.adjusted(6, 0, -6, 0));
  EXPECT_EQ(header.TextRect(section, 2), section.adjusted(6, 0, -24, 0));
}

TEST(QtSortHeader, TheMarkIsPaintedOnTheSortedSectionOnly) {
  SortListModel list;
  list.SetColumnSpec(u"车次,80;里程,80");
  list.AppendRow({u"T1", u"5"});
  CSortListCtrl view(list);
  view.resize(300, 120);
  view.show();
  QApplication::processEvents();
  CSortHeaderCtrl* h = view.header();
  auto markPixels = [&](int section) {
    QImage image(h->size(), QImage::Format_RGB32);
    h->render(&image);
    const QColor dark = h->palette().color(QPalette::Dark);
    const int right = h->sectionViewportPosition(section) + h->sectionSize(section);
    // Counts pixels of the palette's Dark colour in the strip from right − 3e − 2 to right − e,
    // between e and height − e, where SortMarkStrokes places the mark.
    const int e = h->height() / 4;
    int n = 0;
    for (int x = right - 3 * e - 2; x < right - e; ++x)
      for (int y = e; y < h->height() - e; ++y) n += image.pixel(x, y) == dark.rgb();
    return n;
  };
  // Before any sort no section has a mark; after a descending sort of column 0 only section 0
  // shows one.
  EXPECT_EQ(markPixels(0), 0);
  list.SortByColumn(0, false);
  EXPECT_GT(markPixels(0), 3);
  EXPECT_EQ(markPixels(1), 0);
}

}  // namespace
}  // namespace tavra
