#pragma once
// Message and question boxes of the desktop program.
#include <QMessageBox>
#include <functional>

#include "platform/user_messages.h"

class QWidget;

namespace tavra {

class QtUserMessages : public UserMessages {
 public:
  // What Yes to a question does.
  enum class YesMeans {
    kGoOn,
    // The program ends (it opens a page and closes): No is the default button, and the
    // box takes no key press in its first kKeyGuardMs, so a key typed before the box
    // appeared cannot answer it.
    kEndProgram,
  };
  static constexpr int kKeyGuardMs = 500;

  // Boxes are modal to `parent` and centred on it.
  explicit QtUserMessages(QWidget* parent, YesMeans yes = YesMeans::kGoOn)
      : parent_(parent), yes_(yes) {}

  void Message(std::u16string_view text, std::u16string_view caption) override;
  bool Question(std::u16string_view text, std::u16string_view caption) override;
  // Captioned with the application's name.
  void AppMessage(std::u16string_view text) override;

  // Runs a fully configured box and returns the button that closed it. The default shows
  // it modally; tests answer it without showing it. An empty runner restores the default.
  using BoxRunner = std::function<QMessageBox::StandardButton(QMessageBox&)>;
  static void SetBoxRunner(BoxRunner runner);

 private:
  QMessageBox::StandardButton Run(QMessageBox::Icon icon, std::u16string_view text,
                                  const QString& caption, QMessageBox::StandardButtons buttons);
  QWidget* parent_;
  YesMeans yes_;
};

}  // namespace tavra
