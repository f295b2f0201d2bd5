/*
 * Keeps top-level windows inside the available area of their screen. A window's frame is taken
 * from the window manager once it is known, and estimated before that. The room, meaning the area
 * less the frame, bounds resizing in `KeepOnScreen` and the minimum that `ControlsMinimum` works
 * out from a dialog's children. `FitEveryWindowOnShow` installs an application-wide filter that
 * calls `KeepOnScreen` as each window or dialog is shown.
 */
#include "app/qt/window_fit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWindow>
#include <algorithm>

namespace tavra {
namespace {

// The frame around `w`: known once the window manager has framed it; before that a
// title bar and thin borders are assumed.
QMargins FrameOf(const QWidget* w) {
  const QWindow* handle = w->windowHandle();
  const QMargins known = handle ? handle->frameMargins() : QMargins();
  // A frameless window keeps its known margins, null or not, and gets no estimate.
  if (!known.isNull() || (w->windowFlags() & Qt::FramelessWindowHint)) return known;
  const int border = 4;
  const int title = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
  // The estimate, for example: a title-bar metric of 18 gives max(18, 24) + 4 = 28 on top and 4 on
  // the other sides.
  return QMargins(border, std::max(title, 24) + border, border, border);
}

class ShowFitter : public QObject {
 public:
  // The filter sits on the application object, so it sees the Show event of every widget; it is
  // deleted with `owner`.
  explicit ShowFitter(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      const Qt::WindowType type = w->windowType();
      // Only real windows and dialogs are fitted; popups, tooltips and child widgets pass by.
      if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) KeepOnScreen(w);
    }
    // The event is never consumed, so the show goes on as usual.
    return false;
  }
};

}  // namespace

QRect AvailableArea(const QWidget* w) {
  const QScreen* screen = w->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen the area is unbounded, so nothing is ever shrunk or moved.
  if (!screen) return QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return screen->availableGeometry();
}

QRect WindowRoom(const QWidget* w) {
  return AvailableArea(w).marginsRemoved(FrameOf(w));
}

void KeepOnScreen(QWidget* w) {
  const QMargins frame = FrameOf(w);
  const QRect area = AvailableArea(w);
  const QSize room = area.marginsRemoved(frame).size();
  // The minimum is capped first, since a resize below it would not take effect.
  if (w->minimumWidth() > room.width() || w->minimumHeight() > room.height())
    w->setMinimumSize(w->minimumSize().boundedTo(room));
  const QSize client = w->size().boundedTo(room);
  // The window with its frame; a window's position is its frame's.
  QRect outer(w->pos(), client.grownBy(frame));
  // Only a window that had to shrink is re-centred, on its visible parent window or else on the
  // area.
  if (client != w->size()) {
    w->resize(client);
    const QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    outer.moveCenter(parent && parent->isVisible() ? parent->frameGeometry().center()
                                                   : area.center());
  }
  // Inside the area: the right and bottom edges first, so that the top-left corner wins.
  outer.moveRight(std::min(outer.right(), area.right()));
  outer.moveBottom(std::min(outer.bottom(), area.bottom()));
  outer.moveLeft(std::max(outer.left(), area.left()));
  outer.moveTop(std::max(outer.top(), area.top()));
  if (outer.topLeft() != w->pos()) w->move(outer.topLeft());
}

void CentreOnScreen(QWidget* w) {
  // The frame is included, so the framed window, not just its client area, is centred.
  QRect outer(QPoint(0, 0), w->size().grownBy(FrameOf(w)));
  outer.moveCenter(AvailableArea(w).center());
  w->move(outer.topLeft());
}

QSize ControlsMinimum(const QWidget* dialog, const QWidget* list,
                      std::initializer_list<const QWidget*> skip) {
  QRect extent;
  for (const QObject* child : dialog->children()) {
    if (!child->isWidgetType()) continue;
    const auto* w = static_cast<const QWidget*>(child);
    if (w->isWindow() || w == list || std::find(skip.begin(), skip.end(), w) != skip.end())
      continue;
    QRect r = w->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(w))
      r.setWidth(std::max(r.width(), label->sizeHint().width()));
    // The extent is the union of the children's geometries, each label widened to its text's size
    // hint.
    extent |= r;
  }
  if (const auto* table = qobject_cast<const QTableView*>(list)) {
    const int lines = 3;
    const int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height() +
                       lines * table->verticalHeader()->defaultSectionSize();
    // The list adds a strip 100 px wide that is as tall as its frame, header and three lines.
    extent |= QRect(table->x(), table->y(), 100, height);
  }
  // The controls' margin on the left, again on the right and at the bottom.
  const int margin = std::max(0, extent.left());
  const QSize needed(extent.right() + 1 + margin, extent.bottom() + 1 + margin);
  return needed.boundedTo(WindowRoom(dialog).size());
}

void FitEveryWindowOnShow(QObject* owner) {
  new ShowFitter(owner);
}

}  // namespace tavra
