// Every control name the core writes into the view model during a start, a first activation
// and a complete lookup against the sample service belongs to a widget of the real windows:
// a misspelt name in the core would otherwise be dropped without a trace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/main_form.h"
#include "app/program.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"
#include "common/ui/modal_window.h"
#include "common/ui/view_binder.h"
#include "sample_service.h"
#include "stats/session.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

class QuietSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages << text; }
    QStringList messages;
};

using test::WaitFor;

TEST(ViewNames, EveryNameWrittenDuringALookupResolvesToAWidgetOfTheRealWindows) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("KELMORA_HOME", home.path().toLocal8Bit());
    SetProgramFolder(home.path());
    SetNonInteractive(true);
    QDir(home.path()).mkpath("lng");
    QDir(home.path()).mkpath("data");
    ASSERT_TRUE(QFile::copy(KELMORA_SOURCE_DIR "/lng/english.xml", home.filePath("lng/english.xml")));
    for (const char* file : {"bareqs.csv", "rireqs.csv", "mereqs.csv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/data/") + QLatin1String(file),
                                home.filePath(QStringLiteral("data/") + QLatin1String(file))));
    {
        IniFile ini(SettingsPath());
        ini.WriteBool("General", "showpaypalform", false);
        ini.WriteString("Languages", "lng", "english.xml");
        ini.WriteInteger("Leaderboard", "Source", 0);
        ini.WriteString("Leaderboard", "Nick1", "Havoc_Ranger");
        ini.WriteString("Leaderboard", "Nick2", "GeneralHavoc");
    }
    sample::SampleService service;
    ASSERT_GT(service.start(), 0);
    QuietSink sink;
    auto program = std::make_unique<Program>(QStringList(), &sink);
    TMainForm& main = program->mainForm();
    Session& session = main.session();
    ServiceAddresses& a = session.addresses;
    a.stats = a.gameMonitor = a.bf2Monitor = a.serverList = QString::fromStdString(service.baseUrl());
    a.update = QStringLiteral("http://127.0.0.1:1");

    QSet<QString> written;
    QObject::connect(&session.view, &ViewModel::changed, &main,
                     [&](const QString& control, ViewField, int, int) { written.insert(control); });

    // First activation: language, award panels, personal leaderboard.
    main.show();
    main.FormActivate();
    EXPECT_TRUE(WaitFor([&] { return session.dispatcher.inFlight() == 0; }));
    // A complete lookup: overview, tables, progress window, rank panel, awards, unlocks, Top Ten.
    main.findChild<QComboBox*>("CB_Topten")->setCurrentIndex(3);
    main.findChild<QComboBox*>("Ed_Username")->setEditText("Havoc_Ranger");
    main.Ed_EingabeClick();
    EXPECT_TRUE(WaitFor([&] { return session.state.LookupCompleted && session.dispatcher.inFlight() == 0; }));
    QApplication::processEvents();
    ASSERT_TRUE(session.state.LookupCompleted) << sink.messages.join('\n').toStdString();

    for (const QString& control : session.view.controls()) written.insert(control);
    written.remove(QString());
    // The run reached every area whose names are checked.
    for (const char* expected : {"Load/La_status", "La_Globalpoints", "LV_Army", "LV_personalleaderboard",
                                 "LV_Topten", "PB_rank", "Im_11"})
        EXPECT_TRUE(written.contains(QLatin1String(expected))) << expected;

    ViewBinder& binder = main.binder();
    QStringList missing;
    for (const QString& control : written) {
        // "List.columnN" is a part of the list, drawn by the list's own widget.
        const qsizetype dot = control.indexOf(u'.');
        if (!binder.find(dot > 0 ? control.left(dot) : control)) missing << control;
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    EXPECT_TRUE(binder.unknownNames().isEmpty()) << binder.unknownNames().join(", ").toStdString();

    program.reset();
    service.stop();
    SetNonInteractive(false);
    SetProgramFolder(QString());
}

}  // namespace
}  // namespace kelmora
