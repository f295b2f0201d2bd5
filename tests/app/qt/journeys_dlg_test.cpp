// The journeys window: opened from its button beside the station boxes whatever the list
// shows and however the specified transfer question was answered; its list, sort, double
// click, and its place on the screen.
#include "app/qt/journeys_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include "app/qt/transfer_dlg.h"
#include "resources/dialog_templates.h"
#include "resources/fixed_texts.h"
#include "results/qt/sort_list_ctrl.h"
#include "support/qt/qt_test_support.h"

namespace tavra::test {
namespace {

using namespace res;

class QtJourneysDlg : public ::testing::Test {
 protected:
  QtJourneysDlg() : t(SampleDataDir()), d(OpenDialog(*t.app)) {
    QElapsedTimer clock;
    clock.start();
    while (!d->Control(kIdcQuery)->isEnabled() && clock.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Typed into the station boxes one key at a time, then the query button.
  void Query(const QString& from, const QString& to) {
    for (const auto& [id, text] :
         {std::pair{kIdcFromStation, from}, std::pair{kIdcToStation, to}}) {
      qobject_cast<QComboBox*>(d->Control(id))->lineEdit()->clear();
      for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, int(Qt::Key_unknown), Qt::NoModifier, QString(c));
        QApplication::sendEvent(qobject_cast<QComboBox*>(d->Control(id))->lineEdit(), &press);
      }
    }
    qobject_cast<QAbstractButton*>(d->Control(kIdcQuery))->click();
  }
  // The window the journeys button opens.
  CJourneysDlg* ClickJourneys() {
    const auto before = d->findChildren<CJourneysDlg*>();
    d->JourneysButton()->click();
    for (CJourneysDlg* w : d->findChildren<CJourneysDlg*>())
      if (!before.contains(w)) return w;
    return nullptr;
  }

  ScriptedBoxes boxes;
  TestApp t;
  std::unique_ptr<CQueryDlg> d;
};

TEST_F(QtJourneysDlg, OpensOnAnEmptyListWithLegsSortsAndFitsTheScreen) {
  ASSERT_TRUE(d->Control(kIdcQuery)->isEnabled());
  QPushButton* button = d->JourneysButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_FALSE(button->isEnabled());  // no stations typed yet

  Query(QStringLiteral("杨村"), QStringLiteral("郑州"));  // no direct train; the question: No
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{std::u16string(texts::kOfferTransfer)});
  EXPECT_EQ(d->list()->list().RowCount(), 0);
  ASSERT_TRUE(button->isEnabled());
  CJourneysDlg* w = ClickJourneys();
  ASSERT_NE(w, nullptr);
  QTreeWidget* tree = w->tree();
  ASSERT_GT(w->journeys().size(), 3u);
  ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(w->journeys().size()));
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = tree->topLevelItem(i);
    const int journey = item->data(CJourneysDlg::kTrain, Qt::UserRole).toInt();
    EXPECT_EQ(item->childCount(), static_cast<int>(w->journeys()[journey].rows.size()));
    EXPECT_EQ(item->child(0)->text(CJourneysDlg::kFrom), QStringLiteral("杨村"));
  }

  // By lowest fare, then by changes: journeys in order, legs kept in theirs.
  for (int column : {int(CJourneysDlg::kLowest), int(CJourneysDlg::kChanges)}) {
    tree->sortByColumn(column, Qt::AscendingOrder);
    double previous = -1;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const double key = tree->topLevelItem(i)->data(column, Qt::UserRole).toDouble();
      EXPECT_LE(previous, key) << column;
      previous = key;
      EXPECT_EQ(tree->topLevelItem(i)->child(0)->text(CJourneysDlg::kFrom), QStringLiteral("杨村"));
    }
  }

  // A double click on a leg asks for its train's stop list.
  int board = -1;
  w->onShowStops = [&](int boardCall, int) { board = boardCall; };
  QTreeWidgetItem* top = tree->topLevelItem(0);
  Q_EMIT tree->itemDoubleClicked(top->child(top->childCount() - 1), 0);
  const Journey& j = w->journeys()[top->data(CJourneysDlg::kTrain, Qt::UserRole).toInt()];
  EXPECT_EQ(board, j.plan.rides.back().boardCall);

  // Wider than the screen's room by its columns, the window still lies within it.
  QApplication::processEvents();
  const QRect room = w->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(w->frameGeometry())) << room.width() << "x" << room.height();
  if (const char* shot = std::getenv("TAVRA_JOURNEYS_SCREENSHOT")) w->grab().save(shot);
}

TEST_F(QtJourneysDlg, StillOfferedWhateverTheTransferDialogWasAnswered) {
  for (bool pick : {false, true}) {
    boxes.answers = {true};
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<CTransferDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (pick && dialog->m_list->list().RowCount() > 0) {
        dialog->m_combo->setEditText(
            QString::fromStdU16String(std::u16string(dialog->m_list->list().Row(0).texts[0]))
                .trimmed());
        dialog->m_ok->click();
      }
      if (dialog->isVisible()) dialog->m_cancel->click();
    });
    Query(QStringLiteral("天津"), QStringLiteral("郑州"));
    EXPECT_EQ(d->core().m_transferOutcome,
              pick ? QueryCore::TransferOutcome::Listed : QueryCore::TransferOutcome::Cancelled);
    ASSERT_TRUE(d->JourneysOffered()) << pick;
    CJourneysDlg* w = ClickJourneys();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->journeys().empty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("换乘方案 天津—郑州"));
    w->close();
  }
}

}  // namespace
}  // namespace tavra::test
