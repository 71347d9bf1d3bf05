// The main window's search button, the search window's double click, the Top Ten box and the
// Unlocks page, wired together in the program against the sample service.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/main_form.h"
#include "community/ui/playersearch_window.h"
#include "session/session.h"
#include "stats/ui/unlocks_page.h"
#include "support/program_fixture.h"

namespace kelmora {
namespace {

class CommunityWiring : public test::ProgramFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        settings().WriteInteger(QStringLiteral("General"), QStringLiteral("HttpTimeOut"), 3000);
        startProgram();
    }
    QComboBox* nickBox() { return main().findChild<QComboBox*>(QStringLiteral("Ed_Username")); }
    std::vector<std::string> pidsLookedUp() const {
        std::vector<std::string> out;
        for (const auto& r : service_.requestLog()) {
            const auto t = r.target;
            if (t.rfind("/ASP/getplayerinfo.aspx?pid=", 0) == 0 && t.find("info=mtm-") == std::string::npos)
                out.push_back(t.substr(28, t.find('&') - 28));
        }
        return out;
    }
};

TEST_F(CommunityWiring, SearchButtonAndDoubleClickLookUpByPid) {
    nickBox()->setEditText(QStringLiteral("ranger"));
    main().findChild<QPushButton*>(QStringLiteral("Bu_Playersearch"))->click();
    settle();
    TPlayersearch& search = program_->playersearch();
    ASSERT_TRUE(search.isVisible());
    auto* list = search.findChild<QTreeWidget*>(QStringLiteral("LV_Players"));
    ASSERT_EQ(list->topLevelItemCount(), 4);
    const QString pid = list->topLevelItem(2)->text(2);
    const QString nick = list->topLevelItem(2)->text(1);
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(2), 1);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(nickBox()->currentText(), nick);  // the lookup ran by PID, the box shows the nickname
    settle();
    EXPECT_EQ(pidsLookedUp(), std::vector<std::string>{pid.toStdString()});
    EXPECT_EQ(main().session().state.history.value(0), pid);

    nickBox()->setEditText(QStringLiteral("45012873"));
    main().findChild<QPushButton*>(QStringLiteral("Bu_Playersearch"))->click();
    ASSERT_FALSE(sink_.messages.isEmpty());
    EXPECT_EQ(sink_.messages.back().type, MessageType::Information);
    EXPECT_EQ(sink_.messages.back().text, main().session().language.msg(Msg::EnterSearchText));
}

TEST_F(CommunityWiring, LookupRefreshesTopTenAndFillsTheUnlocksPage) {
    main().findChild<QComboBox*>(QStringLiteral("CB_Topten"))->setCurrentIndex(3);
    nickBox()->setEditText(QStringLiteral("Havoc_Ranger"));
    main().Ed_EingabeClick();
    settle();
    auto* topTen = main().findChild<QTreeWidget*>(QStringLiteral("LV_Topten"));
    EXPECT_EQ(topTen->headerItem()->text(3), main().session().language.msg(Msg::Kills));
    EXPECT_EQ(topTen->topLevelItem(0)->text(1), "GeneralHavoc");
    // Havoc_Ranger has every unlock.
    for (const char* picture : {"Im_11", "Im_77", "Im_555"})
        EXPECT_FALSE(main().findChild<QLabel*>(QString::fromLatin1(picture))->isHidden()) << picture;

    main().findChild<UnlocksPage*>()->Im_11Click(QStringLiteral("Image70"));
    EXPECT_TRUE(main().findChild<QLabel*>(QStringLiteral("La_Weaponname"))->text().startsWith(QLatin1String("L96A1")));
    main().FormActivate();  // every activation brings the DAO-12 back
    EXPECT_TRUE(main().findChild<QLabel*>(QStringLiteral("La_Weaponname"))->text().startsWith(QLatin1String("DAO-12 (")));
    // The first activation applies the language file; the combat list keeps its "Kills".
    EXPECT_EQ(topTen->headerItem()->text(3), main().session().language.msg(Msg::Kills));

    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
        auto* tabs = main().findChild<QTabWidget*>(QStringLiteral("Tabmain"));
        for (int page : {0, 6}) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            main().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_page%1.png").arg(page));
        }
    }
    Q_EMIT topTen->itemDoubleClicked(topTen->topLevelItem(1), 0);
    EXPECT_EQ(nickBox()->currentText(), topTen->topLevelItem(1)->text(1));
    settle();
}

}  // namespace
}  // namespace kelmora
