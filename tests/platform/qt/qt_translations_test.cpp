// Qt's own buttons speak the program's language.
#include "platform/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTranslator>

#include "platform/qt/user_messages.h"

namespace tavra {
namespace {

TEST(QtTranslations, AQuestionsButtonsAndAMessagesButtonReadInChinese) {
  // A null translator means Qt's Chinese catalogue could not be loaded, so the test stops instead
  // of checking untranslated buttons.
  QTranslator* translator = InstallQtTranslations();
  ASSERT_NE(translator, nullptr) << "Qt's qtbase_zh_CN.qm is missing (qt6-translations-l10n)";
  QStringList texts;
  // The runner stands in for showing the box: it records each button's text and answers No, so
  // Question returns false and no window waits for a click.
  QtUserMessages::SetBoxRunner([&](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    return QMessageBox::No;
  });
  QtUserMessages messages(nullptr);
  EXPECT_FALSE(messages.Question(u"已有新版本,是否下载?", u"提示"));
  messages.Message(u"请输入车次", u"提示");
  QtUserMessages::SetBoxRunner({});
  // Resetting the runner and removing the translator leaves later tests with the normal box and
  // Qt's untranslated texts.
  QCoreApplication::removeTranslator(translator);
  delete translator;

  // Three texts: two from the question and one from the message.
  ASSERT_EQ(texts.size(), 3) << texts.join(u' ').toStdString();
  // Each with its accelerator: "是(&Y)".
  for (const char* text : {"是", "否", "确定"})
    EXPECT_FALSE(texts.filter(QString::fromUtf8(text)).isEmpty())
        << text << " is not among " << texts.join(u' ').toStdString();
}

}  // namespace
}  // namespace tavra
