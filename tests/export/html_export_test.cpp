// The statistics page: built from what a real lookup of a sample player put into the view
// model, validated against its DTD, and written safely.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "export/export_file.h"
#include "export/csv_export.h"
#include "export/html_export.h"
#include "history/stored_view.h"
#include "sample_service.h"
#include "stats/award_catalogue.h"
#include "session/session.h"
#include "support/program_home.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

class NoMessages : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages.append(text); }
    QStringList messages;
};

const ExportMoment kMoment{QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32)), QStringLiteral("CET")};

// A session after a completed lookup of a sample player against the sample service.
class PlayerPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));
        ASSERT_GT(service_.start(), 0);
        session_ = std::make_unique<Session>(sink_, clock_);
        LoadLanguageVariables(home_.path(), session_->language);
        session_->addresses.stats = QString::fromStdString(service_.baseUrl());
        session_->lookup.writeHistory = false;
    }
    void TearDown() override {
        session_.reset();
        SetProgramFolder(QString());
    }

    // `serviceUrl`: the lookup alone goes to that service (empty: the one in use).
    void lookUp(const QString& player, const QString& serviceUrl = QString()) {
        bool done = false;
        const QMetaObject::Connection watch = QObject::connect(
            &session_->lookup, &LookupController::finished, [&](const LookupResult& r) { done = done || r.completed(); });
        session_->lookup.StartLookup(player, serviceUrl);
        const bool completed = test::WaitFor([&] { return done; }, 10000);
        QObject::disconnect(watch);
        ASSERT_TRUE(completed) << "lookup of " << player.toStdString() << " did not complete";
        ASSERT_EQ(sink_.messages, QStringList());
    }

    QString page(bool images = true, bool ratios = true) const {
        HtmlPageOptions o;
        o.images = images;
        o.ratios = ratios;
        o.moment = kMoment;
        return BuildHtmlPage(ExportSources::Of(*session_), o).join(u'\n');
    }

    QString folder(const char* name) const { return home_.filePath(QLatin1String(name)) + u'/'; }

    QTemporaryDir home_;
    sample::SampleService service_;
    NoMessages sink_;
    test::TestClock clock_;
    std::unique_ptr<Session> session_;
};

// The lines between the first line holding `from` and the next line holding `to`.
QStringList Section(const QString& page, const QString& from, const QString& to) {
    const QStringList lines = page.split(u'\n');
    QStringList out;
    bool in = false;
    for (const QString& l : lines) {
        if (!in && l.contains(from)) {
            in = true;
            continue;
        }
        if (in && l.contains(to)) break;
        if (in) out.append(l);
    }
    return out;
}

QStringList Matching(const QStringList& lines, const QString& part) {
    QStringList out;
    for (const QString& l : lines)
        if (l.contains(part)) out.append(l);
    return out;
}

TEST_F(PlayerPage, LaysOutTheShownPlayer) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    const QString p = page();
    const QStringList lines = p.split(u'\n');
    EXPECT_EQ(lines.value(0), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    EXPECT_TRUE(lines.value(1).startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    EXPECT_TRUE(p.contains("<title>Kelmora 0.96 - J\u00e4ger</title>"));
    EXPECT_TRUE(p.contains("<tr><td>Nickname</td><td>J\u00e4ger</td></tr>"));
    EXPECT_TRUE(p.contains("<tr><td>Rank (PID)</td><td> 2nd Lieutenant (45502349)</td></tr>"));
    EXPECT_EQ(lines.back(), "</html>");

    // The sections in page order.
    qsizetype at = 0;
    for (const char* heading : {">Player<", ">Kit</th><th>Weapon", ">General<", ">Teamwork<", ">Combat<",
                                ">Map</th>", ">Vehicle</th>", ">Weapon</th><th>Time", ">Expansion<", ">Army<",
                                ">Kit</th><th>Time", ">Theatre<", ">Usage<", ">Misc<", ">Badges<", ">Ribbons<",
                                ">Medals<", "Generated with "}) {
        const qsizetype next = p.indexOf(QLatin1String(heading), at);
        EXPECT_GT(next, at) << heading << " missing or out of order";
        if (next > at) at = next;
    }

    // One row per list row, in the list's display order, the time cell unwrapped.
    const QStringList maps = Matching(Section(p, "<tr><th>Map</th><th>Time", "</table>"), "<td");
    ASSERT_EQ(maps.size(), session_->view.rowCount(QStringLiteral("LV_Maps")));
    EXPECT_TRUE(maps[0].startsWith("<tr><td>" + session_->view.cell("LV_Maps", 0, 0) + "</td><td nowrap=\"nowrap\">" +
                                   session_->view.cell("LV_Maps", 0, 1) + "</td>"))
        << maps[0].toStdString();
    EXPECT_TRUE(p.contains("<tr><td>Country</td><td nowrap=\"nowrap\">AT</td></tr>"));

    // Favourites as pictures with their codes and names.
    const QString kit = session_->state.FavouriteCodes[2];
    ASSERT_FALSE(kit.isEmpty());
    EXPECT_TRUE(p.contains("<img src=\"images/favs/kit_" + kit + ".jpg\" alt=\"" +
                           session_->view.hint("Im_favalpha3") + "\" width=\"64\" height=\"64\" border=\"0\" />"));

    // Jäger shows level 1 of three badges and level 2 of four: all level-1 pictures first,
    // each level in table order.
    const QStringList bf2 = Matching(Section(p, "<tr><td>Bf2</td>", "</td>"), "images/awards/");
    QStringList sources;
    for (const QString& l : bf2) sources.append(l.section(u'"', 1, 1));
    EXPECT_EQ(sources, QStringList({"images/awards/1031120_1.png", "images/awards/1191819_1.png",
                                    "images/awards/1220118_1.png", "images/awards/1031105_2.png",
                                    "images/awards/1031119_2.png", "images/awards/1031121_2.png",
                                    "images/awards/1190507_2.png"}));
    EXPECT_TRUE(bf2.value(0).contains("alt=\"Basic Anti-Tank Combat Badge\" width=\"100\" height=\"100\" />"));
    const QStringList ribbons = Matching(Section(p, ">Ribbons<", "</table>"), "images/awards/");
    EXPECT_EQ(ribbons.size(), 6);

    // Every table of labels and values under section headings declares one and the same
    // label column, so the values of all of them start at the same place.
    QStringList labelColumns;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("<table class=\"stat\"")) continue;
        const qsizetype end = lines.indexOf("</table>", i);
        bool headed = false;
        for (qsizetype j = i; j < end; ++j) headed = headed || lines[j].contains("<th colspan=\"2\">");
        if (headed) labelColumns.append(lines.value(i + 1));
        else EXPECT_FALSE(lines.value(i + 1).contains("<col")) << lines.value(i + 2).toStdString();
    }
    ASSERT_EQ(labelColumns.size(), 7);  // player, general, teamwork, combat, badges, ribbons, medals
    EXPECT_TRUE(labelColumns[0].startsWith("<col width=\"")) << labelColumns[0].toStdString();
    EXPECT_EQ(labelColumns.count(labelColumns[0]), 7) << labelColumns.join('|').toStdString();
}

TEST_F(PlayerPage, GradesRatiosOnlyWhenAsked) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    // 262 wins, 221 losses: 1.19.
    EXPECT_TRUE(page().contains("<tr><td>Wins / Losses </td><td>262 / 221 (<span class=\"ratiogood\">1.19</span>)"));
    const QString bare = page(true, false);
    EXPECT_FALSE(bare.contains("<span"));
    EXPECT_TRUE(bare.contains("<tr><td>Wins / Losses </td><td>262 / 221 (1.19)</td></tr>"));
}

TEST_F(PlayerPage, WithoutImagesListsNames) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    const QString p = page(false, true);
    EXPECT_FALSE(p.contains("images/awards/"));
    EXPECT_FALSE(p.contains("images/favs/"));
    // Names are separated by ", " in the Bf2 badge row and by "," alone everywhere else; the
    // last name of a list has nothing after it.
    const QStringList bf2 = Section(p, "<tr><td>Bf2</td>", "</td>").mid(1);
    ASSERT_EQ(bf2.size(), 7);
    EXPECT_EQ(bf2[0], "Basic Anti-Tank Combat Badge, ");
    EXPECT_TRUE(bf2[5].endsWith(", "));
    EXPECT_FALSE(bf2[6].endsWith(u',') || bf2[6].endsWith(u' ')) << bf2[6].toStdString();
    const QStringList ribbons = Section(p, ">Ribbons<", "</tr>");
    ASSERT_EQ(ribbons.size(), 9) << ribbons.join('|').toStdString();  // the row, the cell, six names, "</td>"
    EXPECT_EQ(ribbons.value(2), "Ground Defense Ribbon,") << ribbons.join('|').toStdString();
    EXPECT_TRUE(ribbons.value(6).endsWith(u','));
    EXPECT_FALSE(ribbons.value(7).endsWith(u',')) << ribbons.value(7).toStdString();
    EXPECT_EQ(ribbons.value(8), "</td>");
    // A list of one name is that name alone.
    for (int r = 0; r < awards::kRibbonCount; ++r)
        session_->state.record.awards.ribbonShown[size_t(r)] = awards::kRibbons[r].code == QLatin1String("3040109");
    const QStringList single = Section(page(false, true), ">Ribbons<", "</tr>");
    EXPECT_EQ(single, QStringList({"<tr><td>Bf2</td>", "<td>", awards::RibbonName(awards::FindAward("3040109")->index), "</td>"}));
    const QString favourites = Section(p, ">Kit</th><th>Weapon", "</tr>").join(u'\n');
    for (const char* overlay : {"Im_favalpha1", "Im_favalpha2", "Im_favalpha3", "Im_favalpha4"})
        EXPECT_TRUE(p.contains(">" + session_->view.hint(overlay) + "</td>")) << overlay;
}

TEST_F(PlayerPage, TextsAreEscapedAndKeptWhateverTheirLetters) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    // What the top bar would show for a hostile nickname with letters outside Latin-1.
    session_->state.record.identity.heading = "A&B<i>\"\u03a9mega\" \u6f22, Sergeant (7)";
    session_->state.record.tables.setCell("LV_misc", 6, 1, "<script>x</script> (3)");
    const QByteArray bytes = HtmlPageBytes(BuildHtmlPage(ExportSources::Of(*session_), {true, true, u'.', kMoment}));
    const QByteArray escaped = "A&amp;B&lt;i&gt;&quot;&#937;mega&quot; &#28450;";
    EXPECT_TRUE(bytes.contains("<title>Kelmora 0.96 - " + escaped + "</title>"));
    EXPECT_TRUE(bytes.contains("<meta name=\"title\" content=\"Kelmora 0.96 - " + escaped + "\" />"));
    EXPECT_TRUE(bytes.contains("<tr><td>Nickname</td><td>" + escaped + "</td></tr>"));
    EXPECT_TRUE(bytes.contains("&lt;script&gt;x&lt;/script&gt; (3)"));
    EXPECT_FALSE(bytes.contains("<i>"));
    EXPECT_FALSE(bytes.contains("<script>x"));
    // Latin-1 letters stay single bytes; every line ends in CR LF, the last one too.
    EXPECT_TRUE(bytes.contains("<td nowrap=\"nowrap\">J\xc4GERMEISTER (31)</td>"));
    EXPECT_TRUE(bytes.endsWith("</html>\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

TEST_F(PlayerPage, UnreadableRatiosAreWrittenWithoutGrade) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    session_->state.record.combat.killDeathRatio = "n/a";
    session_->state.record.teamwork.winsLosses = "many / few (?)";
    session_->state.record.tables.replaceRows("LV_Maps", {});
    const QString p = page();
    EXPECT_TRUE(p.contains("<tr><td>K/D Ratio</td><td>n/a</td></tr>"));
    EXPECT_TRUE(p.contains("<tr><td>Wins / Losses </td><td>many / few (?)</td></tr>"));
    // A list without rows gives its header row alone.
    EXPECT_EQ(Section(p, "<tr><th>Map</th><th>Time", "</table>"), QStringList({"</tbody>"}));
}

TEST_F(PlayerPage, ValidatesAgainstItsDocumentType) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed; scripts/deps.sh installs it";
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    session_->state.record.identity.heading = "A&B<i>\"\u03a9mega\", Sergeant (7)";
    for (const bool images : {true, false}) {
        session_->config.changeUnsaved([&](Settings& s) { s.htmlImages = images; });
        const ExportOutcome out = ExportHTML(ExportSources::Of(*session_), folder("page"), QStringLiteral("kelmora.html"), kMoment);
        ASSERT_TRUE(out.ok()) << out.error.toStdString();
        QProcess lint;
        // --nonet: the DTD comes from the local XML catalogue (w3c-sgml-lib), never the network.
        lint.start(xmllint, {"--noout", "--valid", "--nonet", out.path});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
}

// A stored lookup shown in place of a live one says so on the page and in the CSV file, with
// the main window's words; a live lookup carries no such mark. The page stays valid.
TEST_F(PlayerPage, AStoredStateIsMarkedAsStoredInBothExports) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed; scripts/deps.sh installs it";
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    session_->config.changeUnsaved([&](Settings& s) { s.dateasfilename = true; });
    const QString liveLine = session_->view.text(QStringLiteral("La_Nickrank"));
    const QDateTime storedAt(QDate(2026, 3, 1), QTime(9, 30));
    LanguageTables german;
    german.named[size_t(Txt::StoredMark)] = QStringLiteral("Stand vom %1");

    struct Case {
        const char* what;
        bool stored;
        const LanguageTables& language;
        QString mark;
    };
    const LanguageTables english;
    for (const Case& c : {Case{"live", false, english, QString()},
                          Case{"stored", true, english, QStringLiteral("stored 2026-03-01 09:30")},
                          Case{"stored, in German", true, german, QStringLiteral("Stand vom 2026-03-01 09:30")}}) {
        const QString& mark = c.mark;
        if (c.stored) {
            ASSERT_EQ(StoredMark(c.language, storedAt), mark);
        }
        // What showing a stored lookup leaves in the main window: the marked nickname line.
        session_->state.shownStoredAt = c.stored ? storedAt : QDateTime();
        session_->state.shownStoredMark = mark;
        session_->view.setText(QStringLiteral("La_Nickrank"), c.stored ? MarkedNicknameLine(liveLine, mark) : liveLine);

        const QString p = page();
        EXPECT_EQ(p.contains("<tr><td colspan=\"2\" class=\"stored\">" + mark + "</td></tr>"), c.stored) << c.what;
        EXPECT_EQ(p.contains("<title>Kelmora 0.96 - J\u00e4ger (" + mark + ")</title>"), c.stored) << c.what;
        EXPECT_EQ(p.contains("stored"), c.stored) << c.what;
        // The nickname and the file name are the player's, never the mark.
        EXPECT_TRUE(p.contains("<tr><td>Nickname</td><td>J\u00e4ger</td></tr>")) << c.what;

        const ExportOutcome html = ExportHTML(ExportSources::Of(*session_), folder(c.what), QStringLiteral("ignored.html"), kMoment);
        ASSERT_TRUE(html.ok()) << html.error.toStdString();
        EXPECT_EQ(html.fileName, "J\u00e4ger_13_12_2026_18_45_32.html") << c.what;
        QProcess lint;
        lint.start(xmllint, {"--noout", "--valid", "--nonet", html.path});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << c.what << ": " << lint.readAllStandardError().toStdString();

        const QStringList csv = BuildCsvLines(session_->state);
        EXPECT_EQ(csv.value(0), c.stored ? "State;" + mark + ";" : QStringLiteral("Description (Mainstats);Data (Mainstats);"))
            << c.what;
    }
}

// A lookup on another service than the one in use names that service on the page; a lookup on
// the service in use names none.
TEST_F(PlayerPage, ALookupOnAnotherServiceNamesItUnderThePlayer) {
    const QString sample = QString::fromStdString(service_.baseUrl());
    session_->config.changeUnsaved([&](Settings& s) {
        s.statsServicesListed = true;
        s.statsServices = {{QStringLiteral("Elsewhere"), sample}};
    });
    sample::SampleService inUse;  // the service in use answers the Top Ten that follows a lookup
    ASSERT_GT(inUse.start(), 0);
    session_->addresses.stats = QString::fromStdString(inUse.baseUrl());
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger"), sample));
    const QStringList player = Section(page(), ">Player<", "</table>");
    EXPECT_EQ(Matching(player, "Service"), QStringList{"<tr><td>Service</td><td>Elsewhere</td></tr>"});

    session_->addresses.stats = sample;
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    EXPECT_FALSE(page().contains("<td>Service</td>"));
}

TEST_F(PlayerPage, DatedNameComesFromTheNicknameAndStaysInTheFolder) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    session_->config.changeUnsaved([&](Settings& s) { s.dateasfilename = true; });
    struct Case {
        const char* nickRank;
        const char* name;
    };
    const Case cases[] = {
        {"Soldier, Private (1)", "Soldier_13_12_2026_18_45_32.html"},
        {"../x, Private (1)", "_._x_13_12_2026_18_45_32.html"},
        {"a\\b:c\td, Private (1)", "a_b_c_d_13_12_2026_18_45_32.html"},
        {"", "13_12_2026_18_45_32.html"},
    };
    for (const Case& c : cases) {
        session_->state.record.identity.heading = QString::fromUtf8(c.nickRank);
        const ExportOutcome out = ExportHTML(ExportSources::Of(*session_), folder("dated"), QStringLiteral("ignored.html"), kMoment);
        ASSERT_TRUE(out.ok()) << out.error.toStdString();
        EXPECT_EQ(out.fileName, c.name);
        EXPECT_EQ(session_->state.LastExportName, c.name);
        EXPECT_TRUE(QFileInfo::exists(folder("dated") + c.name)) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(folder("ignored.html")));
    EXPECT_EQ(QDir(folder("dated")).entryList(QDir::Files).size(), 4);
}

TEST_F(PlayerPage, WritingCreatesTheFolderAndNeverLeavesAHalfFile) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    // A missing folder is created when its parent exists.
    const ExportOutcome made = ExportHTML(ExportSources::Of(*session_), folder("new"), QStringLiteral("kelmora.html"), kMoment);
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    EXPECT_TRUE(test::readAll(made.path).startsWith("<?xml"));

    // A folder that cannot be made (its parent is a file): the message names the path.
    test::writeAll(home_.filePath("plain"), "x");
    const ExportOutcome blocked =
        ExportHTML(ExportSources::Of(*session_), home_.filePath("plain/sub/"), QStringLiteral("kelmora.html"), kMoment);
    EXPECT_FALSE(blocked.ok());
    EXPECT_TRUE(blocked.error.contains(home_.filePath("plain/sub/kelmora.html"))) << blocked.error.toStdString();

    // A write that fails part-way (the file size limit stands in for a full disk) leaves the
    // previous page untouched and no temporary file behind.
    test::writeAll(made.path, "previous page");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const ExportOutcome cut = ExportHTML(ExportSources::Of(*session_), folder("new"), QStringLiteral("kelmora.html"), kMoment);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error.contains(made.path)) << cut.error.toStdString();
    EXPECT_EQ(test::readAll(made.path), "previous page");
    EXPECT_EQ(QDir(folder("new")).entryList(QDir::Files | QDir::Hidden), QStringList({"kelmora.html"}));
}

// ---- Pieces without a lookup ---------------------------------------------------------------

TEST(RatioSpan, GradesByTheBoundsOfEachClass) {
    struct Case {
        const char* text;
        QChar separator;
        const char* grade;  // nullptr: no number, no span
    };
    const Case cases[] = {
        {"0.00", u'.', "ratioverybad"}, {"0.50", u'.', "ratioverybad"}, {"0.51", u'.', "ratiobad"},
        {"1.00", u'.', "ratioone"},     {"1.49", u'.', "ratiogood"},    {"1.50", u'.', "ratioverygood"},
        {"12.34", u'.', "ratioverygood"}, {"1,49", u',', "ratiogood"},  {"1,49", u'.', nullptr},
        {"abc", u'.', nullptr},         {"", u'.', nullptr},            {"1.2.3", u'.', nullptr},
        {"-1.00", u'.', nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString span = RatioSpan(text, true, c.separator);
        if (c.grade)
            EXPECT_EQ(span, QStringLiteral("<span class=\"%1\">%2</span>").arg(c.grade, text)) << c.text;
        else
            EXPECT_EQ(span, text) << c.text;
        EXPECT_EQ(RatioSpan(text, false, c.separator), text) << c.text;
    }
    EXPECT_EQ(RatioSpan("<1>", true, u'.'), "&lt;1&gt;");
}

TEST(ExportText, EncodesWhatLatin1CannotHoldAsReferences) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("J\u00fcrgen"), QByteArray("J\xfcrgen")},
        {QStringLiteral("\u03a9mega"), QByteArray("&#937;mega")},
        {QStringLiteral("\u738b\u5c0f"), QByteArray("&#29579;&#23567;")},
        {QString::fromUtf8("\xf0\x9f\x98\x80!"), QByteArray("&#128512;!")},  // outside the BMP
        {QString(QChar(0xD800)), QByteArray("&#65533;")},                    // half a surrogate pair
    };
    for (const Case& c : cases) EXPECT_EQ(Latin1WithCharacterReferences(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(HtmlEscape(QStringLiteral("a&b<c>\"d'")), "a&amp;b&lt;c&gt;&quot;d'");
    EXPECT_EQ(JoinCrLf({"a", "b"}), "a\r\nb\r\n");
}

TEST(ExportText, CutsTheNicknameAndRankText) {
    const NickAndRank full = CutNickAndRank(QStringLiteral("Soldier, Sergeant (12345678)"));
    EXPECT_EQ(full.nickname, "Soldier");
    EXPECT_EQ(full.rankText, " Sergeant (12345678)");
    EXPECT_TRUE(full.present);
    const NickAndRank alone = CutNickAndRank(QStringLiteral("Soldier"));
    EXPECT_EQ(alone.nickname, "Soldier");
    EXPECT_EQ(alone.rankText, "");
    EXPECT_FALSE(CutNickAndRank(QStringLiteral(" x")).present);
    EXPECT_FALSE(CutNickAndRank(QString()).present);
}

}  // namespace
}  // namespace kelmora
