#pragma once
// Qt's own texts (the standard buttons, 是/否/确定) in the program's language, Chinese.
class QTranslator;

namespace tavra {

// Installs Qt's Chinese translation (qtbase_zh_CN from Qt's translations folder, Debian's
// qt6-translations-l10n) in the running application, which owns it. Returns it, or nullptr
// when it is not there: the standard buttons then stay in English.
QTranslator* InstallQtTranslations();

}  // namespace tavra
