/*
 * Message, Question and AppMessage all go through Run, which builds a box modal to the parent. Run
 * hands the box to the process-wide runner, or shows it with exec when no runner is set. When Yes
 * ends the program and No is offered, Run also attaches a KeyGuard: an application-wide event
 * filter that the box owns.
 */
#include "platform/qt/user_messages.h"

#include <QApplication>
#include <QElapsedTimer>

#include "platform/qt/qt_text.h"

namespace tavra {
namespace {

// A function-local static is built on first use and shared by every instance.
QtUserMessages::BoxRunner& Runner() {
  static QtUserMessages::BoxRunner runner;
  return runner;
}

// Swallows the key presses meant for `box` until it has been shown for `ms`.
class KeyGuard : public QObject {
 public:
  KeyGuard(QMessageBox* box, int ms) : QObject(box), box_(box), ms_(ms) {
    shown_.start();
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The timer restarts when the box is actually shown, so the guard time counts from its
    // appearance rather than its construction.
    if (watched == box_ && event->type() == QEvent::Show) shown_.restart();
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
      return false;
    const auto* w = qobject_cast<QWidget*>(watched);
    // Key events for any widget in the box's window, such as its buttons, are swallowed until ms_
    // has passed; later ones go through.
    return w && w->window() == box_ && shown_.elapsed() < ms_;
  }

 private:
  QMessageBox* box_;
  int ms_;
  QElapsedTimer shown_;
};

}  // namespace

void QtUserMessages::SetBoxRunner(BoxRunner runner) {
  Runner() = std::move(runner);
}

QMessageBox::StandardButton QtUserMessages::Run(QMessageBox::Icon icon, std::u16string_view text,
                                                const QString& caption,
                                                QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, ToQString(text), buttons, parent_);
  if ((buttons & QMessageBox::No) && yes_ == YesMeans::kEndProgram) {
    box.setDefaultButton(QMessageBox::No);
    new KeyGuard(&box, kKeyGuardMs);
  }
  if (Runner()) return Runner()(box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void QtUserMessages::Message(std::u16string_view text, std::u16string_view caption) {
  Run(QMessageBox::Information, text, ToQString(caption), QMessageBox::Ok);
}

bool QtUserMessages::Question(std::u16string_view text, std::u16string_view caption) {
  // Closing the box any other way than with Yes refuses.
  return Run(QMessageBox::Question, text, ToQString(caption), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void QtUserMessages::AppMessage(std::u16string_view text) {
  Run(QMessageBox::Warning, text, QApplication::applicationName(), QMessageBox::Ok);
}

}  // namespace tavra
