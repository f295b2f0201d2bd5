// The main query dialog: its layouts, the mode box's other entries, the keyboard rule,
// typing assistance while loading and after, and queries through the buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "resources/dialog_templates.h"
#include "resources/fixed_texts.h"
#include "results/qt/sort_list_ctrl.h"
#include "support/qt/qt_test_support.h"

namespace tavra::test {
namespace {

using namespace res;

// The controls a user sees: the layouts switch exactly these.
std::vector<int> ShownInputs(CQueryDlg& d) {
  // The ids are checked in the fixed order of this list, so the result is that order filtered by
  // visibility; the layout tests compare whole vectors, so reordering this list changes every
  // expectation.
  std::vector<int> shown;
  for (int id : {kIdcFromStation, kIdcToStation, kIdcFromLabel, kIdcToLabel, kIdcReverse,
                 kIdcTrainNo, kIdcTrainLabel, kIdcStation, kIdcStationLabel})
    if (d.Control(id)->isVisible()) shown.push_back(id);
  return shown;
}

// qobject_cast yields nullptr when the control is not a QComboBox, and callers dereference the
// result unchecked, so pass only combo ids.
QComboBox* Combo(CQueryDlg& d, int id) {
  return qobject_cast<QComboBox*>(d.Control(id));
}

// Picks a mode entry as a user does and lets the posted mode command run.
void ChooseMode(CQueryDlg& d, std::u16string_view entry) {
  QComboBox* mode = Combo(d, kIdcMode);
  const int index =
      mode->findText(QString::fromUtf16(entry.data(), static_cast<qsizetype>(entry.size())));
  // An ASSERT in a void helper returns only from the helper; the calling test goes on after a
  // missing entry, with the failure recorded.
  ASSERT_GE(index, 0);
  mode->setCurrentIndex(index);
  // setCurrentIndex alone emits no activated signal, and the dialog reacts to activated as it
  // would to a user's pick, so the signal is emitted by hand.
  Q_EMIT mode->activated(index);
  // Without this the posted command has not run yet and the layout checks would still see the
  // previous mode.
  QApplication::processEvents();
}

void TypeInto(QWidget* w, const QString& text) {
  // Keys must reach the combo's line edit, where text is edited, not the combo itself; other
  // widgets get them directly.
  QWidget* target = qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->lineEdit() : w;
  // One key press per character, as a keyboard or input method delivers them.
  for (QChar c : text) {
    // ASCII characters carry the key code of their upper case, e.g. 'b' becomes Qt::Key_B, while
    // characters such as 北 go as Key_unknown with only their text, as an input method delivers
    // them.
    QKeyEvent press(QEvent::KeyPress,
                    c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                    Qt::NoModifier, QString(c));
    // sendEvent delivers synchronously, so the widget's text and any offered names are updated
    // before the next character.
    QApplication::sendEvent(target, &press);
  }
}

// click() emits clicked synchronously, so the query or reverse has finished when this returns.
void Click(CQueryDlg& d, int id) {
  qobject_cast<QAbstractButton*>(d.Control(id))->click();
}

// The label reads "共:N"; tests compare the whole string, e.g. "共:1" for one row.
QString Count(CQueryDlg& d) {
  return qobject_cast<QLabel*>(d.Control(kIdcCount))->text();
}

class QtQueryDlg : public ::testing::Test {
 protected:
  // The dialog's timer handler is called directly with its own id instead of waiting for the timer
  // to fire.
  void Open(LoadMode mode = LoadMode::Now) {
    t = std::make_unique<TestApp>(SmallNetwork(), mode);
    d = OpenDialog(*t->app);
    d->OnTimer(d->TimerId());
  }
  // Declared first, the scripted boxes are built before the app and dialog and destroyed after
  // them, so they cover the whole test.
  ScriptedBoxes boxes;
  std::unique_ptr<TestApp> t;
  std::unique_ptr<CQueryDlg> d;
};

TEST_F(QtQueryDlg, ModeBoxEntriesAndTheThreeLayouts) {
  Open();
  QComboBox* mode = Combo(*d, kIdcMode);
  QStringList entries;
  for (int i = 0; i < mode->count(); ++i) entries << mode->itemText(i);
  EXPECT_EQ(entries,
            QStringList({"站站查询", "车次查询", "车站查询", "在线升级", "软件推荐", "关于"}));
  EXPECT_EQ(mode->currentText(), "站站查询");
  EXPECT_EQ(d->windowTitle(), "Tavra时刻表");

  const std::vector<int> stations = {kIdcFromStation, kIdcToStation, kIdcFromLabel, kIdcToLabel,
                                     kIdcReverse};
  EXPECT_EQ(ShownInputs(*d), stations);
  // Initial focus in the station layout is on the departure box.
  EXPECT_EQ(d->focusWidget(), Combo(*d, kIdcFromStation));

  ChooseMode(*d, texts::kModeStation);
  EXPECT_EQ(ShownInputs(*d), (std::vector<int>{kIdcStation, kIdcStationLabel}));
  EXPECT_EQ(d->focusWidget(), Combo(*d, kIdcStation));

  ChooseMode(*d, texts::kModeTrainNumber);
  EXPECT_EQ(ShownInputs(*d), (std::vector<int>{kIdcTrainNo, kIdcTrainLabel}));
  EXPECT_EQ(d->focusWidget(), d->Control(kIdcTrainNo));

  ChooseMode(*d, texts::kModeStationToStation);
  EXPECT_EQ(ShownInputs(*d), stations);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(QtQueryDlg, AboutBoxClosedWithOkLeavesReverseHidden) {
  Open();
  bool ok = false;
  int aboutRuns = 0;
  // The hook's result decides what follows: false leaves the mode box on the about entry and the
  // layout untouched, true returns to station-to-station without the reverse button.
  t->app->m_hooks.runAboutBox = [&] {
    ++aboutRuns;
    return ok;
  };
  ChooseMode(*d, texts::kModeTrainNumber);

  ChooseMode(*d, kModeAbout);  // cancelled: nothing changes
  EXPECT_EQ(aboutRuns, 1);
  EXPECT_EQ(Combo(*d, kIdcMode)->currentText(), "关于");
  EXPECT_EQ(ShownInputs(*d), (std::vector<int>{kIdcTrainNo, kIdcTrainLabel}));

  ok = true;
  // The recommend entry runs the same about hook, hence the second count.
  ChooseMode(*d, kModeRecommend);
  EXPECT_EQ(aboutRuns, 2);
  EXPECT_EQ(Combo(*d, kIdcMode)->currentText(), "站站查询");
  EXPECT_EQ(ShownInputs(*d),
            (std::vector<int>{kIdcFromStation, kIdcToStation, kIdcFromLabel, kIdcToLabel}));

  // Only an explicit pick of station-to-station shows the reverse button again.
  ChooseMode(*d, texts::kModeStationToStation);  // chosen again: reverse is back
  EXPECT_TRUE(d->Control(kIdcReverse)->isVisible());
}

TEST_F(QtQueryDlg, UpdateEntryAsksFirstAndReportsTheResult) {
  Open();
  // With no update hook installed yet, no question box appears.
  ChooseMode(*d, kModeUpdate);  // no update check yet: no question that leads nowhere
  EXPECT_TRUE(boxes.shown.empty());

  int result = 0, checks = 0;
  t->app->m_hooks.runUpdateCheck = [&] {
    ++checks;
    return result;
  };
  // Answers are used in order: No skips the check, then three Yes answers run it with results 0,
  // -1 and 2.
  boxes.answers = {false, true, true, true};
  ChooseMode(*d, kModeUpdate);  // No
  EXPECT_EQ(checks, 0);
  ChooseMode(*d, kModeUpdate);  // Yes, up to date
  result = -1;
  ChooseMode(*d, kModeUpdate);  // Yes, network failed
  result = 2;
  ChooseMode(*d, kModeUpdate);  // Yes, the check spoke itself
  EXPECT_EQ(checks, 3);
  const std::u16string ask(kAskUpdate);
  // Six boxes: four questions, plus one report each for 0 and -1; result 2 adds nothing here.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{ask, ask, u"你的版本已是最新!", ask,
                                                        u"网络连接失败!", ask}));
  for (const ShownBox& b : boxes.shown) EXPECT_EQ(b.caption, u"提示");
  // shown[0] is the first question and shown[2] the up-to-date report.
  EXPECT_EQ(boxes.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(boxes.shown[2].buttons, QMessageBox::Ok);
  // The layout stays as it was.
  EXPECT_TRUE(d->Control(kIdcReverse)->isVisible());
}

TEST_F(QtQueryDlg, QueryWithUpdateEntryStandingTakesTheTrainNumberPath) {
  Open();
  // The update entry stays selected, yet the query reads the train number box: first empty, which
  // gives a hint, then "t109", which gives one row.
  ChooseMode(*d, kModeUpdate);
  Click(*d, kIdcQuery);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"请输入要查询的车次"});
  qobject_cast<QLineEdit*>(d->Control(kIdcTrainNo))->setText("t109");
  Click(*d, kIdcQuery);
  EXPECT_EQ(d->list()->list().RowCount(), 1);
  EXPECT_EQ(Count(*d), "共:1");
}

TEST_F(QtQueryDlg, EmptyInputsAreReportedInHintBoxes) {
  Open();
  // Reverse with both boxes empty reports the same hint as the query.
  Click(*d, kIdcReverse);
  Click(*d, kIdcQuery);
  ChooseMode(*d, texts::kModeStation);
  Click(*d, kIdcQuery);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].text, u"发站或到站信息为空，请输入发站或到站");
  EXPECT_EQ(boxes.shown[1].text, u"发站或到站信息为空，请输入发站或到站");
  EXPECT_EQ(boxes.shown[2].text, u"车站信息为空，请输入车站");
  for (const ShownBox& b : boxes.shown) {
    EXPECT_EQ(b.caption, u"提示");
    EXPECT_EQ(b.buttons, QMessageBox::Ok);
  }
}

TEST_F(QtQueryDlg, EnterAndEscapeDoNothing) {
  Open();
  QLineEdit* from = Combo(*d, kIdcFromStation)->lineEdit();
  from->setFocus();
  TypeInto(Combo(*d, kIdcFromStation), "北京");
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
    QTest::keyClick(from, Qt::Key(key));
  QApplication::processEvents();
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(d->list()->list().RowCount(), 0);
  // A count of 0 shows Enter inserted nothing into the combo's item list.
  EXPECT_EQ(Combo(*d, kIdcFromStation)->count(), 0);  // Enter added no item
  EXPECT_EQ(from->text(), "北京");
  // Other keys still reach the inputs.
  QTest::keyClick(from, Qt::Key_Backspace);
  EXPECT_EQ(from->text(), "北");
}

TEST_F(QtQueryDlg, TypingWhileLoadingOffersNothingAndSaysNothing) {
  // With loading never finished, no names are offered, but the core still records what was typed.
  Open(LoadMode::Never);
  QComboBox* from = Combo(*d, kIdcFromStation);
  TypeInto(from, "bj");
  EXPECT_EQ(from->count(), 0);
  EXPECT_FALSE(d->FromBox().DropDownVisible());
  EXPECT_EQ(from->currentText(), "bj");
  EXPECT_EQ(d->core().m_strFromStation, u"bj");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(QtQueryDlg, TypingOffersStationsAndKeepsTheTypedText) {
  Open();
  QComboBox* from = Combo(*d, kIdcFromStation);
  TypeInto(from, "b");
  // "b" matches two names; adding "jx" narrows them to one, and the typed text "bjx" stays with
  // the caret at its end, position 3.
  EXPECT_EQ(from->count(), 2);  // 北京, 北京西
  EXPECT_TRUE(d->FromBox().DropDownVisible());
  TypeInto(from, "jx");
  ASSERT_EQ(from->count(), 1);
  EXPECT_EQ(from->itemText(0), "北京西");
  EXPECT_EQ(from->currentText(), "bjx");
  EXPECT_EQ(from->lineEdit()->cursorPosition(), 3);
  // A digit first leaves the offered names as they were.
  from->lineEdit()->clear();
  TypeInto(from, "9");
  EXPECT_EQ(from->count(), 1);
  // Picking an offered name puts it into the box.
  Q_EMIT d->FromBox().completer()->activated(QStringLiteral("北京西"));
  EXPECT_EQ(from->currentText(), "北京西");

  ChooseMode(*d, texts::kModeStation);
  QComboBox* station = Combo(*d, kIdcStation);
  // Leading and trailing spaces are trimmed, so " s " becomes "s" with the caret at 1.
  TypeInto(station, " s ");
  EXPECT_EQ(station->count(), 1);
  EXPECT_EQ(station->currentText(), "s");  // trimmed, caret at the end
  EXPECT_EQ(station->lineEdit()->cursorPosition(), 1);
  station->lineEdit()->setText(" ");
  // setText does not emit textEdited, so the edit is signalled by hand; a blank text clears the
  // offered names and hides the drop-down.
  Q_EMIT station->lineEdit()->textEdited(" ");
  EXPECT_EQ(station->count(), 0);
  EXPECT_FALSE(d->StationBox().DropDownVisible());
}

TEST_F(QtQueryDlg, StationToStationQueryAndReverseThroughTheButtons) {
  Open();
  TypeInto(Combo(*d, kIdcFromStation), "北京");
  TypeInto(Combo(*d, kIdcToStation), "上海");
  Click(*d, kIdcQuery);
  const SortListModel& list = d->list()->list();
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.Row(0).texts[0], u" T109 ");
  EXPECT_EQ(Count(*d), "共:1");
  EXPECT_EQ(d->list()->model()->rowCount(), 1);
  EXPECT_EQ(d->list()->model()->index(0, 1).data().toString(), "北京");

  // Reverse swaps the boxes and queries again; the only box is the transfer question.
  Click(*d, kIdcReverse);  // 上海 -> 北京 has no train: a change is offered, and declined
  EXPECT_EQ(Combo(*d, kIdcFromStation)->currentText(), "上海");
  EXPECT_EQ(Combo(*d, kIdcToStation)->currentText(), "北京");
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(Count(*d), "共:0");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, u"两站之间无直达车，是否要进行中转站选择?");

  // A station that does not exist: the application's own box.
  Combo(*d, kIdcFromStation)->lineEdit()->setText("不存在");
  Click(*d, kIdcQuery);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, u"无此发站！");
  // An unknown station is reported under the caption "tavra", not the "提示" of the hint boxes.
  EXPECT_EQ(boxes.shown[1].caption, u"tavra");
}

TEST_F(QtQueryDlg, TabFollowsTheReadingOrderAndTheShortcutsWork) {
  Open();
  std::vector<QWidget*> visited = {Combo(*d, kIdcMode)};
  visited.front()->setFocus();
  // Six Tab presses visit seven widgets, the last wrapping back to the mode box.
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    visited.push_back(d->focusWidget());
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{Combo(*d, kIdcMode), Combo(*d, kIdcFromStation),
                                            Combo(*d, kIdcToStation), d->Control(kIdcQuery),
                                            d->Control(kIdcReverse), d->list(),
                                            Combo(*d, kIdcMode)}));  // the list lets Tab go
  EXPECT_TRUE(d->Control(kIdcQuery)->toolTip().contains("F5"));
  EXPECT_TRUE(d->Control(kIdcQuery)->toolTip().contains("Ctrl+Q"));

  d->activateWindow();
  // F5 and Ctrl+Q need the dialog to be the active window before the keys are sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  TypeInto(Combo(*d, kIdcFromStation), "北京");
  TypeInto(Combo(*d, kIdcToStation), "上海");
  QTest::keyClick(d.get(), Qt::Key_F5);  // the query again
  EXPECT_EQ(d->list()->list().RowCount(), 1);
  QTest::keyClick(d.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(boxes.shown.empty());
}

// Every window lies within the screen's available area, and none can be made smaller
// than its controls need.
TEST_F(QtQueryDlg, WindowsFitTheScreenAndKeepTheirControlsWhole) {
  Open();
  const QRect area = d->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(d->frameGeometry())) << d->frameGeometry().width();
  // As wide as the columns need, or as the screen allows.
  EXPECT_TRUE(d->list()->horizontalScrollBar()->maximum() == 0 ||
              d->frameGeometry().width() > area.width() * 9 / 10);

  // 150x100 is below what the controls need; the checks show the window keeps every listed control
  // inside it.
  d->resize(150, 100);
  for (int id : {kIdcMode, kIdcQuery, kIdcReverse, kIdcFromStation, kIdcToStation}) {
    EXPECT_LE(d->Control(id)->geometry().right(), d->width()) << id;
    EXPECT_LE(d->Control(id)->geometry().bottom(), d->height()) << id;
  }
  // The list keeps room for at least one full row.
  EXPECT_GE(d->list()->viewport()->height(), d->list()->verticalHeader()->defaultSectionSize());

  // Even a plain child dialog asked for 2000x1200 ends up inside the available area.
  QDialog big(d.get());
  big.resize(2000, 1200);
  big.show();
  EXPECT_TRUE(area.contains(big.frameGeometry()));
}

TEST(QtQueryDlgSample, BeijingToShanghaiAndAStationQueryOnTheSampleTimetable) {
  ScriptedBoxes boxes;
  TestApp t(SampleDataDir());
  auto d = OpenDialog(*t.app);
  QElapsedTimer clock;
  clock.start();
  // The sample timetable loads in the background; events run in 20 ms slices until the query
  // button is enabled, for at most 5 seconds.
  while (!d->Control(kIdcQuery)->isEnabled() && clock.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(d->Control(kIdcQuery)->isEnabled());
  // Kept to show later that queries only widen the window.
  const QSize opened = d->size();

  TypeInto(Combo(*d, kIdcFromStation), "北京");
  TypeInto(Combo(*d, kIdcToStation), "上海");
  Click(*d, kIdcQuery);
  const SortListModel& list = d->list()->list();
  ASSERT_GT(list.RowCount(), 0);
  EXPECT_EQ(Count(*d), QStringLiteral("共:%1").arg(list.RowCount()));
  for (int r = 0; r < list.RowCount(); ++r) {
    EXPECT_EQ(list.Row(r).texts[1], u"北京");
    EXPECT_EQ(list.Row(r).texts[3], u"上海");
  }
  // Every text fits its column: nothing is cut off.
  const QFontMetrics metrics(d->list()->font());
  // Each of the 15 columns of each row is measured with the list's font against the column width.
  for (int c = 0; c < 15; ++c)
    for (int r = 0; r < list.RowCount(); ++r)
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdU16String(
                    std::u16string(list.Row(r).texts[static_cast<size_t>(c)]))),
                d->list()->columnWidth(c))
          << "column " << c << " row " << r;

  ChooseMode(*d, texts::kModeStation);
  TypeInto(Combo(*d, kIdcStation), "北京");
  Click(*d, kIdcQuery);
  ASSERT_GT(list.RowCount(), 0);
  // A station query sorts on a key column that stays hidden.
  EXPECT_EQ(list.SortColumn(), texts::kSortKeyColumn);
  EXPECT_TRUE(d->list()->isColumnHidden(texts::kSortKeyColumn));
  EXPECT_TRUE(boxes.shown.empty());
  // The window keeps its height and only widens for wider columns, within the screen; the
  // count label stands apart from the reverse button.
  EXPECT_EQ(d->height(), opened.height());
  EXPECT_GE(d->width(), opened.width());
  EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry()));
  // QRect::right is left + width - 1, so this leaves at least one blank pixel: with the button's
  // right edge at 200 the label must start at 202 or beyond.
  EXPECT_GT(d->Control(kIdcCount)->geometry().left(),
            d->Control(kIdcReverse)->geometry().right() + 1);
}

}  // namespace
}  // namespace tavra::test
