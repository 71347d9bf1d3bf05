/*
 * Lets the user pick a language file from the program's lng folder. load() reads the folder on
 * each call and lists the files by the names they give themselves, with the file name attached to
 * each item as data. store() returns that data, so the text on display can change freely without
 * touching the setting.
 */
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QVBoxLayout>

#include "common/home_folder.h"
#include "common/language_file.h"
#include "common/ui/web_address.h"
#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"
#include "dialogs/web_pages.h"
#include "session/session.h"

namespace kelmora {

using namespace options_ui;

LanguagesPage::LanguagesPage(Session& session, QWidget* parent) : OptionsPage(parent) {
    setObjectName(QStringLiteral("TS_languages"));
    auto* v = new QVBoxLayout(this);
    QGroupBox* group = Group("GB_languageoptions", QStringLiteral("Language Options"), this);
    auto* g = new QGridLayout(group);
    g->addWidget(Label("La_availablelanguages", QStringLiteral("Available languages:"), group), 0, 0);
    CB_languages = Named(new QComboBox(group), "CB_languages");
    g->addWidget(CB_languages, 0, 1);
    g->addWidget(
        Label("La_lngfolder", QStringLiteral("Language files are located in the /lng/ folder."), group), 1, 0,
        1, 2);
    // The session is captured by reference and must outlive this label. Its addresses and message
    // text are read at the click, not when the page is built.
    auto* more = new ClickableLabel(
        QStringLiteral("Download more language files..."),
        [&session] {
            OpenWebAddress(LanguageFilesPageUrl(session.addresses), session.messages,
                           session.language.text(Txt::NoLanguagePage));
        },
        group);
    more->setObjectName(QStringLiteral("LLa_morelanguages"));
    g->addWidget(more, 2, 0, 1, 2);
    g->addWidget(Label("La_translatedby", QStringLiteral("Translated by:"), group), 3, 0);
    g->addWidget(Label("LLa_autor", QStringLiteral("-"), group), 3, 1);
    g->addWidget(Label("La_creationdate", QStringLiteral("Creation date:"), group), 4, 0);
    g->addWidget(Label("La_langdate", QStringLiteral("-"), group), 4, 1);
    g->setColumnStretch(1, 1);
    v->addWidget(group);
    v->addStretch(1);
}

void LanguagesPage::load(const OptionsForm& f) {
    CB_languages->clear();
    const QDir folder(ProgramPath(QStringLiteral("lng")));
    const QStringList files = folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Each language by its own name; the file name stands in for a file that gives none, and
    // follows a name two files share.
    QStringList names;
    for (const QString& file : files) {
        const QString name = LanguageOwnNameOf(folder.filePath(file));
        names.append(name.isEmpty() ? file : name);
    }
    // names and files run in step, so one index serves both. If de.xml and de2.xml both call
    // themselves Deutsch, they appear as "Deutsch (de.xml)" and "Deutsch (de2.xml)". A name that
    // is already the file name is not given it twice.
    for (int i = 0; i < files.size(); ++i) {
        const QString shown = names.count(names[i]) > 1 && names[i] != files[i]
                                  ? QStringLiteral("%1 (%2)").arg(names[i], files[i])
                                  : names[i];
        CB_languages->addItem(shown, files[i]);
    }
    // The first file is the fallback: if f.language is not in the folder, it stays selected, and
    // store() returns it in place of the missing one.
    if (!files.isEmpty()) CB_languages->setCurrentIndex(0);
    const int current = files.indexOf(f.language);
    if (current >= 0) CB_languages->setCurrentIndex(current);
}

// Without language files nothing is selected, and the setting becomes an empty string.
void LanguagesPage::store(OptionsForm& f) const {
    // The list shows each language by its name; the setting names the file.
    f.language = CB_languages->currentIndex() >= 0 ? CB_languages->currentData().toString() : QString();
}

}  // namespace kelmora
