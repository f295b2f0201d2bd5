/*
 * Loads qtbase_zh_CN from Qt's translations folder and installs it in the application, which
 * becomes its parent.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavra {

QTranslator* InstallQtTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // If loading or installing fails, the translator is freed and nullptr returned.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace tavra
