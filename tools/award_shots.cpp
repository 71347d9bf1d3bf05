// Looks a sample player up in the real main window against the bundled sample service and
// saves the Badges, Ribbons and Medals tabs as PNGs, with one award of each tab clicked, so
// the tabs and their panels can be checked by eye in every language.
//
// usage: award-shots OUTPUT-FOLDER [LANGUAGE-FILE] [NICKNAME] [BADGE-IMAGE RIBBON MEDAL]
//        (defaults: english.xml, "Havoc_Ranger", the activation's badge 0, ribbon 0, medal 0)
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/main_form.h"
#include "common/clock.h"
#include "common/ui/modal_window.h"
#include "common/home_folder.h"
#include "sample_service.h"
#include "stats/award_panels.h"
#include "session/session.h"

using namespace kelmora;

namespace {

void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) QFile::copy(from + u'/' + name, to + u'/' + name);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: award-shots OUTPUT-FOLDER [LANGUAGE-FILE] [NICKNAME] [BADGE-IMAGE RIBBON MEDAL]\n", stderr);
        return 2;
    }
    const QString out = args.value(0);
    const QString language = args.value(1, QStringLiteral("english.xml"));
    const QString nick = args.value(2, QStringLiteral("Havoc_Ranger"));
    QDir().mkpath(out);

    sample::SampleService service;
    if (service.start() <= 0) return 1;
    QTemporaryDir home;
    CopyFolder(QStringLiteral(KELMORA_SOURCE_DIR "/lng"), home.filePath(QStringLiteral("lng")));
    CopyFolder(QStringLiteral(KELMORA_SOURCE_DIR "/data"), home.filePath(QStringLiteral("data")));
    QFile ini(home.filePath(QStringLiteral("Settings.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[General]\nshowpaypalform=0\nupdatecheck=0\n[Languages]\nlng=%1\n[Services]\nStatsBaseUrl=%2\n")
                  .arg(language, QString::fromStdString(service.baseUrl()))
                  .toUtf8());
    ini.close();
    SetProgramFolder(home.path());
    SetNonInteractive(true);

    const SystemClock clock;
    TMainForm form({}, clock);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.FormActivate();

    QEventLoop loop;
    QObject::connect(&form.session().lookup, &LookupController::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    form.session().lookup.StartLookup(nick);
    loop.exec();
    form.FormActivate();  // the panels refresh on activation

    AwardPanels& panels = form.session().awardPanels;
    if (args.size() >= 6) {
        panels.ShowBadge(args[3].toInt());
        const int ribbon = args[4].toInt(), medal = args[5].toInt();
        panels.ShowRibbon(ribbon, form.session().awards.ribbonShown.at(ribbon));
        panels.ShowMedal(medal, form.session().awards.medalShown.at(medal));
    }
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("Tabmain"));
    const char* names[] = {"badges", "ribbons", "medals"};
    for (int t = 0; t < 3; ++t) {
        tabs->setCurrentIndex(3 + t);
        QApplication::processEvents();
        const QString path = QStringLiteral("%1/%2-%3.png").arg(out, QLatin1String(names[t]), QFileInfo(language).baseName());
        form.grab().save(path);
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
