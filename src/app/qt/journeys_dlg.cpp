/*
 * Lists the journeys between two stations as a sortable tree. The constructor finds and prices
 * them, writes a summary line, fills one top item per journey with one child per leg, sorts by
 * departure, and sizes the window to the columns plus a page of lines. Each cell keeps a numeric
 * sort key in a data role beside its text. Item compares by that key, so columns sort by number
 * while legs keep their order. A double-click on a leg passes its boarding and alighting calls to
 * onShowStops when that callback is set.
 */
#include "app/qt/journeys_dlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <numeric>

#include "app/qt/window_fit.h"
#include "app/query_core.h"
#include "data/record_fields.h"
#include "fares/fare_text.h"
#include "journeys/journey_texts.h"
#include "platform/qt/qt_text.h"

namespace tavra {
namespace {

// On a journey's train cell this key is the journey's index in m_answer, which the double-click
// handler reads back.
constexpr int kSortRole = Qt::UserRole;
constexpr int kLegRole = Qt::UserRole + 1;  // leg items: the leg's index, -1 for journeys
constexpr int kPageLines = 24;              // lines the window opens tall enough for

// Texts without the blanks the list columns pad them with.
QString Q(std::u16string_view text) {
  return ToQString(Trim(text));
}

// A price as a sort key: the amount, or the largest number for a class not carried, so
// those sort last.
double PriceKey(std::u16string_view text) {
  // Trimming first lets a padded dash match. A blank or dash cell gets the largest double, so it
  // follows every fare in ascending order.
  text = Trim(text);
  return text.empty() || text == u"－" ? std::numeric_limits<double>::max() : ReadAmount(text);
}

// Journeys sort by the number kept for each column; legs keep their order under their
// journey whatever the column.
class Item : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int leg = data(0, kLegRole).toInt(), otherLeg = other.data(0, kLegRole).toInt();
    // The leg index is compared in reverse when the header sorts descending. This cancels the
    // view's own reversal, so legs always read 0, 1, 2 under their journey.
    if (leg >= 0 || otherLeg >= 0) {
      const bool ascending =
          !treeWidget() || treeWidget()->header()->sortIndicatorOrder() == Qt::AscendingOrder;
      return ascending ? leg < otherLeg : leg > otherLeg;
    }
    const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant a = data(c, kSortRole), b = other.data(c, kSortRole);
    // Keyed cells compare as numbers: keys 9 and 10 sort 9 first, though the texts "9" and "10"
    // would not. Cells without a key, such as station names, compare by text.
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    return text(c) < other.text(c);
  }
};

void SetCell(QTreeWidgetItem* item, int column, const QString& text, double key) {
  item->setText(column, text);
  item->setData(column, kSortRole, key);
}

template <typename Prices>
void SetPrices(QTreeWidgetItem* item, const Prices& p) {
  // The same member names exist on a journey's prices and on a ResultRow, so this template serves
  // both journey items and leg items.
  const std::pair<int, const std::u16string*> cells[] = {
      {CJourneysDlg::kHardSeat, &p.hardSeat},
      {CJourneysDlg::kSecondClass, &p.secondClass},
      {CJourneysDlg::kFirstClass, &p.firstClass},
      {CJourneysDlg::kHardSleeper, &p.hardSleeper},
      {CJourneysDlg::kSoftSleeper, &p.softSleeper}};
  for (const auto& [column, text] : cells) SetCell(item, column, Q(*text), PriceKey(*text));
}

QString Summary(const JourneyAnswer& a, int asked) {
  // Damage is reported before any error, since there are then no journeys to count.
  if (a.damage.Found()) return Q(DamagedDataMessage(a.damage));
  switch (a.error) {
    case JourneyError::None:
      break;
    case JourneyError::UnknownFrom:
      return QStringLiteral("无此发站！");
    case JourneyError::UnknownTo:
      return QStringLiteral("无此到站！");
    case JourneyError::SameStation:
      return QStringLiteral("发站与到站相同");
    case JourneyError::SameCity:
      return QStringLiteral("两站同在一城，不提供换乘方案");
    case JourneyError::BadOption:
      return QStringLiteral("无法查询换乘方案");
  }
  const qsizetype n = static_cast<qsizetype>(a.journeys.size());
  // With 4 journeys found and 3 changes asked, this reads 共4个方案，最多换乘3次.
  if (!a.widened) return QStringLiteral("共%1个方案，最多换乘%2次").arg(n).arg(asked);
  // Widened but still nothing found: only the outer limit kMaxChanges is named.
  if (a.changesNeeded < 0 || n == 0) return QStringLiteral("换乘%1次以内无方案").arg(kMaxChanges);
  // Names the changes asked, then the count and the changes the shown journeys need.
  return QStringLiteral("换乘%1次以内无方案；共%2个方案，换乘%3次")
      .arg(asked)
      .arg(n)
      .arg(a.changesNeeded);
}

}  // namespace

CJourneysDlg::CJourneysDlg(const TimetableData& data, std::u16string from, std::u16string to,
                           QWidget* parent)
    : QDialog(parent) {
  const JourneyOptions options;
  // The answer is kept in m_answer, so the summary, the tree and the double-click handler all work
  // from the same journeys.
  m_answer = FindJourneys(data, from, to, options);
  setWindowTitle(QStringLiteral("换乘方案 %1—%2").arg(Q(from), Q(to)));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  m_summary = new QLabel(Summary(m_answer, options.maxChanges), this);
  m_summary->setWordWrap(true);
  m_tree = new QTreeWidget(this);
  layout->addWidget(m_summary);
  layout->addWidget(m_tree);
  m_tree->setColumnCount(kColumnCount);
  m_tree->setHeaderLabels({QStringLiteral("车次"), QStringLiteral("发站"), QStringLiteral("发时"),
                           QStringLiteral("换乘站"), QStringLiteral("到站"), QStringLiteral("到时"),
                           QStringLiteral("换乘"), QStringLiteral("等候"), QStringLiteral("历时"),
                           QStringLiteral("里程"), QStringLiteral("最低票价"),
                           QStringLiteral("硬座"), QStringLiteral("二等座"),
                           QStringLiteral("一等座"), QStringLiteral("硬卧上中下"),
                           QStringLiteral("软卧上/下")});
  m_tree->setRootIsDecorated(true);
  m_tree->setAlternatingRowColors(true);
  Fill();
  // Sorting is switched on only after Fill, so items are not re-sorted one by one as they are
  // inserted.
  m_tree->setSortingEnabled(true);
  m_tree->sortByColumn(kDepart, Qt::AscendingOrder);
  // Columns are sized to their contents before FitToScreen, which sums their widths.
  for (int c = 0; c < kColumnCount; ++c) m_tree->resizeColumnToContents(c);
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    const int leg = item->data(0, kLegRole).toInt();
    // The parent's train-cell key is its index set in Fill, so the lookup stays right after any
    // re-sort.
    const int journey = item->parent() ? item->parent()->data(kTrain, kSortRole).toInt() : -1;
    // Journey items carry -1 and have no parent, so only leg rows act.
    if (leg < 0 || journey < 0 || !onShowStops) return;
    const Ride& ride =
        m_answer.journeys[static_cast<size_t>(journey)].plan.rides[static_cast<size_t>(leg)];
    onShowStops(ride.boardCall, ride.alightCall);
  });
  FitToScreen();
}

void CJourneysDlg::Fill() {
  for (size_t n = 0; n < m_answer.journeys.size(); ++n) {
    const Journey& j = m_answer.journeys[n];
    const JourneyPlan& p = j.plan;
    auto* item = new Item(m_tree);
    // -1 marks a journey item, both for Item's comparison and for the double-click handler.
    item->setData(0, kLegRole, -1);
    QStringList trains, changes, waits;
    for (size_t leg = 0; leg < j.rows.size(); ++leg) {
      trains << Q(j.rows[leg].trainText);
      if (leg == 0) continue;
      // A change at one station shows its name. A change between two stations shows "A→B".
      const QString x = Q(j.rows[leg - 1].toName), y = Q(j.rows[leg].fromName);
      changes << (x == y ? x : x + QStringLiteral("→") + y);
      // waits[leg - 1] is the wait before this leg, so three legs have two waits.
      waits << QString::number(p.waits[leg - 1]);
    }
    // Keyed by the journey's index, so sorting by the train column restores the planner's order.
    SetCell(item, kTrain, trains.join(QStringLiteral(" / ")), static_cast<double>(n));
    // front() and back() assume every journey has at least one row.
    item->setText(kFrom, Q(j.rows.front().fromName));
    SetCell(item, kDepart, ToQString(JourneyClock(p.depart)), p.depart);
    item->setText(kChange, changes.join(QStringLiteral("、")));
    item->setText(kTo, Q(j.rows.back().toName));
    SetCell(item, kArrive, ToQString(JourneyArrivalText(p)), p.Arrival());
    SetCell(item, kChanges, QString::number(p.Changes()), p.Changes());
    // The key is the total wait: waits of 15 and 40 show "15, 40" and sort as 55.
    SetCell(item, kWait, waits.join(QStringLiteral(", ")),
            std::accumulate(p.waits.begin(), p.waits.end(), 0));
    SetCell(item, kTotal, ToQString(JourneyDurationText(p.minutes)), p.minutes);
    SetCell(item, kKm, QString::number(p.km), p.km);
    SetCell(item, kLowest, Q(j.prices.lowest), PriceKey(j.prices.lowest));
    SetPrices(item, j.prices);
    for (size_t leg = 0; leg < j.rows.size(); ++leg) {
      const ResultRow& r = j.rows[leg];
      auto* child = new Item(item);
      child->setData(0, kLegRole, static_cast<int>(leg));
      child->setText(kTrain, Q(r.trainText));
      child->setText(kFrom, Q(r.fromName));
      child->setText(kDepart, Q(r.departText));
      child->setText(kTo, Q(r.toName));
      child->setText(kArrive, Q(r.arriveText));
      if (leg > 0) child->setText(kWait, QString::number(p.waits[leg - 1]));
      child->setText(kTotal, Q(r.durationText));
      child->setText(kKm, Q(r.distanceText));
      // Legs carry their own fares. Journey-only columns such as changes and lowest stay empty and
      // unkeyed on legs.
      SetPrices(child, r);
    }
    item->setExpanded(true);
  }
}

void CJourneysDlg::FitToScreen() {
  // The width adds both frame edges, the vertical scroll bar and each column.
  int width = 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < kColumnCount; ++c) width += m_tree->columnWidth(c);
  const QMargins margins = layout()->contentsMargins();
  // Whichever is larger of the first row's height and the font's height.
  const int line = std::max(m_tree->sizeHintForRow(0), fontMetrics().height());
  // The height adds the summary, the header, 24 lines, the margins and the one spacing between
  // summary and tree.
  const QSize wanted(width + margins.left() + margins.right(),
                     m_summary->sizeHint().height() + m_tree->header()->sizeHint().height() +
                         kPageLines * line + margins.top() + margins.bottom() +
                         layout()->spacing());
  const QSize room = WindowRoom(this).size();
  // Both the minimum and the opening size are bounded by the screen room, so a wide table opens no
  // larger than the screen and scrolls instead.
  setMinimumSize(minimumSizeHint().boundedTo(room));
  resize(wanted.boundedTo(room));
}

void CJourneysDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepOnScreen(this);  // the frame is known now
}

}  // namespace tavra
