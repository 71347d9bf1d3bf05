/*
 * Keeps at most one Qt translator installed for the whole process and swaps it when the locale
 * changes. The locale and its translator live together in one function-local static; a call
 * compares with it first, then takes the old translator down before the next is loaded.
 */
#include "common/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kelmora {

namespace {

struct Installed {
    QString locale = QStringLiteral("en");
    std::unique_ptr<QTranslator> translator;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

bool UseQtTranslations(const QString& locale) {
    Installed& current = Current();
    const QString wanted = locale.trimmed().isEmpty() ? QStringLiteral("en") : locale.trimmed();
    if (wanted == current.locale) return true;
    if (current.translator) {
        QCoreApplication::removeTranslator(current.translator.get());
        current.translator.reset();
    }
    current.locale = wanted;
    // English is the language of Qt's source texts, so it needs no translator; "en_GB" ends here
    // too.
    if (wanted.startsWith(QLatin1String("en"))) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + wanted, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
    return true;
}

}  // namespace kelmora
