// The sample statistics service as a program and a site: fault specs, its command line, the
// addresses it accepts, latency, stopping, the request log, the monitor pages, the update site,
// the site root and the program itself.
#include "sample_service_fixture.h"

namespace kelmora::sample {
namespace {

// A spec is a kind with an optional number after a colon, and the whole text must fit: a kind that
// takes no number refuses one ("cut:1", "drop:1"), and a kind that needs one refuses to go without
// ("status", "status:").
TEST(SampleServiceFaults, SpecsAreParsedStrictly) {
    using K = Fault::Kind;
    // The number in each expected Fault is 0 for kinds that take none, while a bare "oversize"
    // gets the default size. The status cases sit on both sides of the range: 99 and 600 are
    // refused. "5x0" must not be read as 5, and an oversize answer of 0 bytes is refused as well.
    const std::vector<std::pair<std::string, std::optional<Fault>>> cases = {
        {"status:500", Fault{K::Status, 500}},
        {"status:302", Fault{K::Status, 302}},
        {"redirect", Fault{K::Redirect, 0}},
        {"delay:250", Fault{K::Delay, 250}},
        {"drop", Fault{K::Drop, 0}},
        {"garbage", Fault{K::Garbage, 0}},
        {"oversize", Fault{K::Oversize, kDefaultOversizeBytes}},
        {"oversize:1024", Fault{K::Oversize, 1024}},
        {"cut", Fault{K::Cut, 0}},
        {"cut:1", std::nullopt},
        {"status", std::nullopt},
        {"status:", std::nullopt},
        {"status:99", std::nullopt},
        {"status:600", std::nullopt},
        {"status:5x0", std::nullopt},
        {"delay:-5", std::nullopt},
        {"drop:1", std::nullopt},
        {"oversize:0", std::nullopt},
        {"explode", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [faultText, expected] : cases) EXPECT_EQ(ParseFault(faultText), expected) << faultText;

    // These two are out-parameters reused by the calls below, so each result has to be checked
    // before the next call.
    std::string path;
    Fault fault;
    EXPECT_TRUE(ParseFaultAssignment("/ASP/getawardsinfo.aspx=status:500", path, fault));
    EXPECT_EQ(path, "/ASP/getawardsinfo.aspx");
    EXPECT_EQ(fault, (Fault{K::Status, 500}));
    // The star stands for all paths and is the one accepted left side that does not begin with a
    // slash.
    EXPECT_TRUE(ParseFaultAssignment("*=drop", path, fault));
    EXPECT_EQ(path, "*");
    // Both halves have to be valid: here the path is good and the spec is not, next the path lacks
    // its leading slash, then it is empty, and last there is no equals sign at all. What the
    // out-parameters hold after a failure is not tested.
    EXPECT_FALSE(ParseFaultAssignment("/x=nonsense", path, fault));
    EXPECT_FALSE(ParseFaultAssignment("relative=drop", path, fault));
    EXPECT_FALSE(ParseFaultAssignment("=drop", path, fault));
    EXPECT_FALSE(ParseFaultAssignment("/x", path, fault));
}

TEST(SampleServiceCommandLine, OptionsAndErrors) {
    // Both spellings, "--name value" and "--name=value", are mixed on purpose. In
    // "--fault=*=delay:5" the option has to be split at its first equals sign, so that "*=delay:5"
    // is left as the value. A repeated --fault adds an entry instead of replacing the former one.
    const CommandLine full = ParseCommandLine(
        {"--port", "8123", "--host=localhost", "--latency-ms", "40", "--site-root", "/tmp/site", "--fault",
         "/index.php=garbage", "--fault=*=delay:5", "--asof", "1262304000", "--allow-remote"});
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.options.port, 8123);
    EXPECT_EQ(full.options.host, "localhost");
    EXPECT_EQ(full.options.latencyMs, 40);
    EXPECT_EQ(full.options.siteRoot, "/tmp/site");
    EXPECT_EQ(full.options.fixedTime, 1262304000);
    EXPECT_TRUE(full.options.allowRemote);
    EXPECT_EQ(full.options.faults.size(), 2u);
    EXPECT_EQ(full.options.faults.at("/index.php"), (Fault{Fault::Kind::Garbage, 0}));
    EXPECT_EQ(full.options.faults.at("*"), (Fault{Fault::Kind::Delay, 5}));

    const CommandLine defaults = ParseCommandLine({});
    EXPECT_EQ(defaults.error, "");
    // Port 0 leaves the choice to the system, which is why callers must take the real port from
    // start() or port().
    EXPECT_EQ(defaults.options.port, 0);
    EXPECT_EQ(defaults.options.host, "127.0.0.1");
    EXPECT_FALSE(defaults.options.allowRemote);
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);

    // The first element spells out its type because the element type of a braced list cannot be
    // deduced from the nested braces after it. The cases are a missing value, a value that is no
    // number, a port above 65535, a negative latency, a bad fault spec, a fault without a path, an
    // unknown option and a stray argument.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--port"},
                                                {"--port", "http"},
                                                {"--port", "70000"},
                                                {"--latency-ms", "-1"},
                                                {"--fault", "/x=boom"},
                                                {"--fault", "nopath"},
                                                {"--frobnicate"},
                                                {"8080"}}) {
        EXPECT_NE(ParseCommandLine(bad).error, "") << bad[0];
    }
}

TEST(SampleServiceHost, RefusesAddressesBeyondLoopbackUnlessAllowed) {
    // The whole 127.x.x.x block counts as loopback, not just 127.0.0.1.
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"0.0.0.0", "192.168.1.5", "10.0.0.1", "example.org", "", "128.0.0.1", "::"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    SampleServiceOptions options;
    options.host = "0.0.0.0";
    SampleService service(options);
    // allowRemote is false by default, so start() returns -1 in place of a port, leaves the reason
    // in lastError() and gives out no base URL.
    EXPECT_EQ(service.start(), -1);
    EXPECT_NE(service.lastError(), "");
    EXPECT_EQ(service.baseUrl(), "");
}

TEST(SampleServiceLatency, IsAddedToEveryAnswer) {
    SampleServiceOptions options;
    options.latencyMs = 250;
    SampleService service(options);
    ASSERT_GT(service.start(), 0);
    // One target for each kind of answer: statistics, monitor page, update site and a path that
    // does not exist. The latency has to apply to the last one too.
    for (const char* target : {"/ASP/getawardsinfo.aspx?pid=45012873", "/index.php?page=status&pid=45012873",
                               "/kelmora/version.xml", "/no/such/path"}) {
        const auto start = Clock::now();
        const Reply reply = Get(service.port(), target);
        EXPECT_TRUE(reply.received) << target;
        // Only the lower bound is checked, since an upper one would depend on the load of the
        // machine. The cast drops fractions, so 249.9 ms counts as 249 and fails.
        EXPECT_GE(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count(), 250) << target;
    }
}

TEST(SampleServiceStop, CutsDelayedAnswersShort) {
    SampleService service;
    ASSERT_GT(service.start(), 0);
    // The delay of 60 s is far above the 5 s limit below, so a stop() that waited for the answer
    // to finish could not pass.
    ASSERT_TRUE(service.setFault("*", "delay:60000"));
    const int port = service.port();
    // Get blocks until the answer ends, so it runs on its own thread. The port is captured by
    // value because service.port() turns to -1 once the service stops.
    auto pending = std::async(std::launch::async, [port] { return Get(port, "/kelmora/version.xml"); });
    // Without this wait stop() could run before the request arrives, and the test would pass
    // without an answer being under way.
    ASSERT_TRUE(service.waitForRequests(1, std::chrono::seconds(10)));
    const auto start = Clock::now();
    service.stop();
    EXPECT_LT(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count(), 5000);
    // The bounded wait comes before get(), which would otherwise block without limit. If it fails,
    // the destructor of a future from std::async still waits for the thread to end.
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // A client must not take an answer that was cut short for a successful one.
    EXPECT_NE(pending.get().status, 200);
    EXPECT_EQ(service.port(), -1);
}

TEST_F(SampleServiceTest, RequestLogKeepsTargetsAndUserAgents) {
    // With an empty log, entries 0 and 1 below are exactly the two requests made here. Each Fetch
    // returns before the next begins, which fixes their order.
    service_->clearRequestLog();
    const std::string browser =
        "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.12) Gecko/2008020121 Firefox/2.0.0.12";
    // The two escapes are the raw UTF-8 bytes of one letter, sent without percent encoding; the
    // log has to keep them as they came. The second escape ends at "g" because that is no hex
    // digit; a letter from a to f there would become part of the escape.
    const std::string rawTarget = "/search.php?player=J\xc3\xa4ger*&num=10&game=bf2";
    Fetch("/ASP/getplayerinfo.aspx?pid=45012873&info=per*,cmb*");
    Fetch(rawTarget, browser);
    const auto log = service_->requestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].target, "/ASP/getplayerinfo.aspx?pid=45012873&info=per*,cmb*");
    // The first Fetch names no user agent, so this is the default that the fixture sends.
    EXPECT_EQ(log[0].userAgent, "GameSpyHTTP/1.0");
    EXPECT_EQ(log[1].target, rawTarget);
    EXPECT_EQ(log[1].userAgent, browser);
    service_->clearRequestLog();
    EXPECT_TRUE(service_->requestLog().empty());
}

// ---------------------------------------------------------------------------------------
// Monitor pages, read the way the program reads them.

struct Scraped {
    // When this is false the scraper returned early and the strings below are all empty. They hold
    // page text, the port included, so that a test compares exactly what was printed.
    bool listed = false;
    std::string serverName, serverIp, serverPort, map, lastSeen;
};

Scraped ScrapeGameMonitor(const std::string& html, const std::string& nick) {
    // Each search below starts where the one before ended, so the order of the columns is part of
    // what is tested: server link, address, port, map, last seen.
    const QString page = QString::fromUtf8(html);
    Scraped s;
    // Row number and nickname are matched as adjoining cells, so only the first row counts. The
    // closing tag makes the match cover the whole name: "Foo" does not match a row of "Foo Bar".
    const int p = page.indexOf(QString::fromUtf8("<td>1</td><td>" + nick + "</td>"), 0, Qt::CaseInsensitive);
    if (p < 0) return s;
    s.listed = true;
    // Takes the text from the first position up to, but not including, the second.
    auto between = [&page](int from, int to) { return page.mid(from, to - from).toStdString(); };
    // 16 is the length of "/bf2_GameServer/", so the key runs from there to the next slash.
    const int a = page.indexOf("/bf2_GameServer/", p) + 16;
    const int b = page.indexOf("/", a);
    const QString key = page.mid(a, b - a);
    const int c = page.indexOf(">", b) + 1;
    const int e = page.indexOf("<", c);
    s.serverName = between(c, e);
    // The key of the server appears again in the link around its address. Searching for it once
    // more after the name makes sure that the address belongs to the same server; 3 skips the
    // characters that close the tag.
    const int f = page.indexOf("/\">", page.indexOf(key, e)) + 3;
    const int g = page.indexOf("<", f);
    s.serverIp = between(f, g);
    const int h = page.indexOf("<td>", g) + 4;
    const int i = page.indexOf("</td>", h);
    s.serverPort = between(h, i);
    const int k = page.indexOf("<td>", i) + 4;
    const int l = page.indexOf("</td>", k);
    s.map = between(k, l);
    // 17 is the length of the opening tag with its name attribute.
    const int m = page.indexOf("<td name=\"utime\">", l) + 17;
    const int o = page.indexOf("</td>", m);
    std::string seen = between(m, o);
    std::string digits = seen;
    digits.erase(std::remove(digits.begin(), digits.end(), 's'), digits.end());
    // A count of seconds such as "35s" loses its "s" and is rewritten by Hms with " h" after it.
    // Text that is no number then, such as "n/a", is returned as the page had it.
    s.lastSeen = IsInteger(digits) ? Hms(std::stoll(digits)) + " h" : seen;
    return s;
}

TEST_F(SampleServiceTest, MonitorPagesCarryTheMarkersOfOnlineAndOfflinePlayers) {
    int online = 0, offline = 0;
    for (const auto& p : SamplePlayers()) {
        SCOPED_TRACE(p.nick);
        // Both monitors are held to this one rule. A player on a server seen 899 s ago is online,
        // at 900 s he is offline, and without a server he is offline however recently he was seen.
        const bool expectOnline = p.presence.server >= 0 && p.presence.lastSeenSeconds < 900;
        (expectOnline ? online : offline)++;
        // Game-Monitor: the friend's own row, first in the list, when he is on a server.
        const QByteArray encoded = QByteArray(p.nick).toPercentEncoding();
        // The nickname is percent-encoded first and the star added afterwards; encoding both would
        // turn the wildcard into an ordinary character.
        const Reply page = Fetch("/search.php?player=" + encoded.toStdString() + "*&num=10&game=bf2",
                                 "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.12)");
        ASSERT_EQ(page.status, 200);
        const Scraped s = ScrapeGameMonitor(page.body, p.nick);
        EXPECT_EQ(s.listed, expectOnline);
        if (expectOnline) {
            // The index is used only for online players, because it is negative for a player
            // without a server.
            const GameServer& server = GameServers()[p.presence.server];
            EXPECT_EQ(s.serverName, server.name);
            EXPECT_EQ(s.serverIp, server.ip);
            EXPECT_EQ(s.serverPort, std::to_string(server.port));
            EXPECT_EQ(s.map, server.map);
            EXPECT_EQ(s.lastSeen, p.presence.utimeUnknown ? "n/a" : Hms(p.presence.lastSeenSeconds) + " h");
        }
        // BF2Monitor: one comma-separated line; online when seen less than 900 s ago on a server.
        const Reply status = Fetch("/index.php?page=status&pid=" + std::to_string(p.pid));
        std::string line = status.body;
        // Line ends are removed so that the last field does not carry one. The number of fields is
        // then asserted before any of them is read by index.
        line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        const auto fields = Split(line, ',');
        ASSERT_EQ(fields.size(), 7u) << line;
        ASSERT_TRUE(IsInteger(fields[1])) << line;
        // Field 1 holds the seconds since the player was seen and field 2 the server, with "-1"
        // for none.
        EXPECT_EQ(std::stoll(fields[1]) < 900 && fields[2] != "-1", expectOnline) << line;
        if (fields[2] != "-1") {
            EXPECT_TRUE(IsInteger(fields[4])) << line;
        }
    }
    // Guards the sample data: if all players were online, or all offline, the loop would pass with
    // half of its checks unused.
    EXPECT_GE(online, 2);
    EXPECT_GE(offline, 2);
    // A friend saved as "Foo" is not the "Foo Bar" in row 1 of the same prefix search.
    EXPECT_FALSE(ScrapeGameMonitor(Fetch("/search.php?player=Foo*&num=10&game=bf2").body, "Foo").listed);
    // The query is in small letters and the name looked for in capitals, so both the service and
    // the scraper have to ignore case.
    EXPECT_TRUE(
        ScrapeGameMonitor(Fetch("/search.php?player=foo%20bar*&num=10&game=bf2").body, "FOO BAR").listed);
    // BF2Monitor knows nothing of an unknown player: an HTML page, not a status line.
    EXPECT_EQ(Fetch("/index.php?page=status&pid=45999999").body.substr(0, 1), "<");
}

// ---------------------------------------------------------------------------------------
// The update site.

// Tokens of a list file: blanks, line ends and commas separate, double quotes group.
std::vector<std::string> ListTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    // Without the cast, bytes of UTF-8 text would be negative where char is signed and would count
    // as blanks.
    auto skip = [&] {
        while (i < text.size() && (static_cast<unsigned char>(text[i]) <= 32 || text[i] == ',')) ++i;
    };
    // Separators are skipped before each check of the end, so those at the end of the text add no
    // empty token.
    for (skip(); i < text.size(); skip()) {
        std::string token;
        if (text[i] == '"') {
            const auto close = text.find('"', i + 1);
            // With no closing quote the length becomes huge and substr stops at the end of the
            // text, so the token takes all that is left. A pair of quotes with nothing inside
            // gives an empty token.
            token = text.substr(i + 1, close - i - 1);
            i = close == std::string::npos ? text.size() : close + 1;
        } else {
            while (i < text.size() && static_cast<unsigned char>(text[i]) > 32 && text[i] != ',')
                token += text[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::string DateOfLanguageFile(const std::string& text) {
    const std::string marker = "<La_langdate Caption=\"";
    const auto at = text.find(marker);
    // The date is the 8 characters after the marker. A file without the marker gives an empty
    // string, which then fails the comparison with the list.
    return at == std::string::npos ? "" : text.substr(at + marker.size(), 8);
}

std::string LastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Without any line end find_last_of returns npos, and adding 1 wraps it to 0, which gives the
    // whole text. "k;5;kill;\r\n20250303\r\n" gives "20250303".
    return text.substr(text.find_last_of('\n') + 1);
}

void ExpectConsistentSite(int port, const std::string& baseUrl, const std::string& version) {
    // The body must be the bare version, without even a line end after it.
    EXPECT_EQ(Get(port, "/kelmora/version.xml").body, version);
    const auto pairs = ListTokens(Get(port, "/kelmora/lng.xml").body);
    ASSERT_FALSE(pairs.empty());
    // The list is read as pairs of file name and date, so an odd number of tokens would shift all
    // that follows. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(pairs.size() % 2, 0u);
    std::vector<std::string> languageNames, requirementNames;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const std::string& name = pairs[i];
        const bool language = name.size() > 4 && name.substr(name.size() - 4) == ".xml";
        ASSERT_TRUE(language || name.substr(name.size() - 4) == ".csv") << name;
        // Language files first, then requirement files.
        if (language) {
            EXPECT_TRUE(requirementNames.empty()) << name << " after a requirement file";
        }
        (language ? languageNames : requirementNames).push_back(name);
        const Reply file = Get(port, (language ? "/kelmora/lng/" : "/kelmora/req/") + name);
        ASSERT_EQ(file.status, 200) << name;
        // The date in the list has to match the one inside the file: the caption in a language
        // file, the last line in a requirement file.
        EXPECT_EQ(language ? DateOfLanguageFile(file.body) : LastLine(file.body), pairs[i + 1]) << name;
    }
    EXPECT_TRUE(std::is_sorted(languageNames.begin(), languageNames.end()));
    EXPECT_TRUE(std::is_sorted(requirementNames.begin(), requirementNames.end()));

    const auto mirrors = ListTokens(Get(port, "/kelmora/mirrors.xml").body);
    ASSERT_FALSE(mirrors.empty());
    // Mirrors come in threes: the base address, a file name and a third value that is not examined
    // here.
    ASSERT_EQ(mirrors.size() % 3, 0u);
    for (std::size_t i = 0; i < mirrors.size(); i += 3) {
        const std::string& base = mirrors[i];
        // Searching backwards from position 0 tests for a prefix. It is asserted because the base
        // URL is cut off below to get the path for Get.
        ASSERT_EQ(base.rfind(baseUrl + "/", 0), 0u) << base;
        // The file name is appended directly, so the slash has to be there already.
        EXPECT_EQ(base.back(), '/');
        EXPECT_EQ(Get(port, base.substr(baseUrl.size()) + mirrors[i + 1]).status, 200)
            << base << mirrors[i + 1];
    }
}

TEST_F(SampleServiceTest, UpdateSitePublishesConsistentLists) {
    ExpectConsistentSite(service_->port(), service_->baseUrl(), "0.96");
    // Requirement files hold enough fields for the program's tables.
    const std::vector<std::pair<std::string, std::size_t>> minimumFields = {
        {"bareqs.csv", 360}, {"rireqs.csv", 112}, {"mereqs.csv", 100}};
    for (const auto& [name, fields] : minimumFields) {
        std::string text = Fetch("/kelmora/req/" + name).body;
        // Line ends are removed so that Split counts the fields of the whole file. A field at the
        // end of a line therefore counts on its own only if a semicolon closes it.
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        EXPECT_GE(Split(text, ';').size(), fields) << name;
    }
    // Percent-encoded dots and slashes must not lead out of a folder, and each folder serves only
    // its own kind of file.
    for (const char* target :
         {"/kelmora/lng/..%2Fversion.xml", "/kelmora/lng/%2E%2E/lng.xml", "/kelmora/req/english.xml",
          "/kelmora/lng/nosuch.xml", "/kelmora/secret.txt", "/kelmora/dl/..%2F..%2Fetc%2Fpasswd"}) {
        EXPECT_EQ(Fetch(target).status, 404) << target;
    }
}

void WriteFile(const QString& path, const QByteArray& content) {
    // Creates folders such as "lng" first, since QFile does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when it goes out of scope at the end of this function, so its content is
    // written out before the service reads it.
    file.write(content);
}

TEST(SampleServiceSite, ServesTheFilesOfItsSiteRoot) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    WriteFile(root.filePath("version.xml"), "0.97");
    // German is written before English, so the sorted list expected below cannot come from the
    // order of creation.
    WriteFile(root.filePath("lng/german.xml"),
              "<Lang><Options><La_langdate Caption=\"20250101\"/></Options></Lang>\n");
    WriteFile(root.filePath("lng/english.xml"),
              "<Lang><Options><La_langdate Caption=\"20250202\"/></Options></Lang>\n");
    WriteFile(root.filePath("lng/notes.txt"), "not a language file");
    // The file lies under "data" but is served under "/kelmora/req/". Its date is the last line,
    // here with Windows line ends.
    WriteFile(root.filePath("data/bareqs.csv"), "k;5;kill;\r\n20250303\r\n");
    SampleServiceOptions options;
    options.siteRoot = root.path().toStdString();
    SampleService service(options);
    ASSERT_GT(service.start(), 0);
    ExpectConsistentSite(service.port(), service.baseUrl(), "0.97");
    EXPECT_EQ(Get(service.port(), "/kelmora/lng.xml").body,
              "english.xml 20250202\ngerman.xml 20250101\nbareqs.csv 20250303\n");
    EXPECT_EQ(Get(service.port(), "/kelmora/lng/notes.txt").status, 404);
    EXPECT_EQ(Get(service.port(), "/kelmora/req/rireqs.csv").status, 404)
        << "built-in file despite a site root";
    // A list file of the site root is served as it is.
    WriteFile(root.filePath("lng.xml"), "german.xml 20250101\n");
    // The file was added while the service was running, so it has to be picked up without a
    // restart. It now replaces the generated list and hides the other two files.
    EXPECT_EQ(Get(service.port(), "/kelmora/lng.xml").body, "german.xml 20250101\n");
}

// ---------------------------------------------------------------------------------------
// The program: prints its address, serves, and stops cleanly on SIGINT and SIGTERM.

TEST(SampleServiceProgram, PrintsItsAddressAndStopsOnSignals) {
    const QString program = QStringLiteral(KELMORA_BINARY_DIR "/kelmora-sample-service");
    // The skip leaves the test at once, so a build without the program does not count as a
    // failure.
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "program not built: " << program.toStdString();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.start(program, {"--port", "0", "--asof", "1262304000"});
        ASSERT_TRUE(process.waitForStarted(5000));
        QByteArray line;
        // Output may arrive in pieces, so it is collected until the line is complete, for about 10
        // s at most.
        for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            line += process.readAllStandardOutput();
        }
        const QString text = QString::fromUtf8(line).trimmed();
        ASSERT_TRUE(text.startsWith("listening on http://127.0.0.1:")) << text.toStdString();
        // The last part after a colon is the port. toInt gives 0 for anything that is no number,
        // which the next line catches.
        const int port = text.section(':', -1).toInt();
        ASSERT_GT(port, 0);
        // The address is printed only to be used, so a real request has to succeed before the
        // signal is sent.
        EXPECT_EQ(ParseAnswer(Get(port, "/ASP/getawardsinfo.aspx?pid=45012873").body).error, "");
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(5000));
        // A process killed by an unhandled signal would be reported as CrashExit, so this shows
        // that the program caught the signal and ended by itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
    QProcess refused;
    refused.start(program, {"--host", "0.0.0.0"});
    // The refusal has to end the program by itself, with no signal sent; exit code 1 tells it from
    // a clean stop.
    ASSERT_TRUE(refused.waitForFinished(5000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(refused.readAllStandardError().contains("loopback"));
}

}  // namespace
}  // namespace kelmora::sample
