// Every control name the core writes into the view model during a start, a first activation
// and a complete lookup against the sample service belongs to a widget of the real windows:
// a misspelt name in the core would otherwise be dropped without a trace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "app/main_form.h"
#include "common/ui/view_binder.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using test::WaitFor;

class ViewNames : public test::ProgramFixture {};

TEST_F(ViewNames, EveryNameWrittenDuringALookupResolvesToAWidgetOfTheRealWindows) {
    ASSERT_NO_FATAL_FAILURE(addRequirementTables());
    {
        IniFile ini = settings();
        ini.WriteInteger("Leaderboard", "Source", 0);
        ini.WriteString("Leaderboard", "Nick1", "Havoc_Ranger");
        ini.WriteString("Leaderboard", "Nick2", "GeneralHavoc");
    }
    TMainForm& main = startProgram();
    Session& session = main.session();
    ServiceAddresses& a = session.addresses;
    a.gameMonitor = a.bf2Monitor = a.serverList = serviceUrl();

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
    ASSERT_TRUE(session.state.LookupCompleted) << sink_.texts().join('\n').toStdString();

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
}

}  // namespace
}  // namespace kelmora
