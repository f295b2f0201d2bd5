// The query dialog as a desktop window: its size on the screen, the smallest size that
// still shows every control, the tab order and the keyboard's shortcuts.
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include "app/qt/query_dlg.h"
#include "app/qt/window_fit.h"
#include "resources/dialog_templates.h"
#include "results/qt/sort_list_ctrl.h"

namespace tavra {
namespace {

// Our own keys, beside the dialog's specified controls; shown as the query button's tooltip.
constexpr char kKeysTooltip[] =
    "F5  再次查询\n"
    "回车或空格  所选车次的经停站\n"
    "菜单键或 Shift+F10  列表的菜单\n"
    "Esc  关闭其他窗口\n"
    "Ctrl+Q  退出";

}  // namespace

void CQueryDlg::SetUpKeyboard() {
  // Tab follows the reading order: mode, stations (or train number), 查询, 反向, the list.
  QWidget* order[] = {m_controls.mode,
                      m_controls.from,
                      m_controls.to,
                      m_controls.trainNo,
                      m_controls.station,
                      Control(res::kIdcQuery),
                      Control(res::kIdcReverse),
                      m_list};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  // Also from the windows this one opens that are no modal dialogs.
  quit->setContext(Qt::ApplicationShortcut);
  connect(quit, &QShortcut::activated, this, [this] { done(QDialog::Rejected); });
  auto* again = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(again, &QShortcut::activated, this, &CQueryDlg::OnQueryAgain);
  Control(res::kIdcQuery)->setToolTip(QString::fromUtf8(kKeysTooltip));
}

void CQueryDlg::OnQueryAgain() {
  auto* query = qobject_cast<QAbstractButton*>(Control(res::kIdcQuery));
  if (query->isEnabled()) query->click();
}

int CQueryDlg::ColumnsWidth() const {
  int width = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < m_list->model()->columnCount(); ++c)
    if (!m_list->isColumnHidden(c)) width += m_list->columnWidth(c);
  return width;
}

void CQueryDlg::FitWindowToList() {
  // The handheld's dialog filled its small screen; here the window opens wide enough for
  // every column and tall enough for a page of trains, as far as the screen has room.
  const QRect listRect = DluToPixels(res::QueryDialogTemplate().Find(res::kIdcList)->rect, m_units);
  const int margin = DluToPixelsX(1, m_units);
  QSize size(std::max(width(), listRect.x() + ColumnsWidth() + margin), height());
  size.setHeight(std::max(height(), listRect.y() + m_list->horizontalHeader()->sizeHint().height() +
                                        24 * m_list->verticalHeader()->defaultSectionSize() +
                                        margin));
  const QRect room = WindowRoom(this);
  // The count label needs room for the longest count; the hidden mode-command button none.
  const QLabel* count = m_controls.count;
  const int countRight = count->x() +
                         count->fontMetrics().horizontalAdvance(QStringLiteral("共:8888")) +
                         2 * count->indent() + margin;
  QSize least = ControlsMinimum(this, m_list, {m_modeCommand, count});
  least.setWidth(std::min(std::max(least.width(), countRight), room.width()));
  setMinimumSize(least);
  size = size.boundedTo(room.size()).expandedTo(least);
  if (size != this->size()) resize(size);
  CentreOnScreen(this);
  m_nFittedWidth = width();
}

void CQueryDlg::OnColumnsWidened() {
  // Wider columns widen the window too, within the room, unless the user sized it.
  if (!isVisible() || width() != m_nFittedWidth) return;
  const QRect listRect = m_list->geometry();
  const int wanted = listRect.x() + ColumnsWidth() + DluToPixelsX(1, m_units);
  const QRect room = WindowRoom(this);
  const int fitted = std::min(wanted, room.width());
  if (fitted <= width()) return;
  resize(fitted, height());
  KeepOnScreen(this);
  m_nFittedWidth = width();
}

}  // namespace tavra
