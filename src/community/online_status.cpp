/*
 * Extracts a friend's last-seen time, server address, port, map and server name from raw answer
 * text into one MonitorReading. The HTML reader moves forward from the friend's row, each search
 * starting at or after the point the previous one reached, so its steps must stay in page order.
 * The comma reader splits once and picks fields by index. Both give their seconds to LastSeenText,
 * and no state is kept between calls.
 */
#include "community/online_status.h"

#include "common/conversion.h"
#include "common/helpers.h"

namespace kelmora {

QString GameMonitorServerUrl(const QString& gameMonitorBaseUrl, const QString& serverip, const QString& serverport) {
    return gameMonitorBaseUrl + QStringLiteral("/GameServer/") + serverip + u':' + serverport + u'/';
}

QString LastSeenText(const QString& seconds) {
    bool ok = false;
    const uint value = seconds.toUInt(&ok);
    // Both tests are needed: toUInt alone would accept digits with spaces around them, and a digit
    // run such as "4294967296" is too large for a uint. Either way the caller gets its own text
    // back, which is how it can tell that nothing was converted.
    if (!IsDigits(seconds) || !ok) return seconds;
    return SecondsToHms(value) + QStringLiteral(" h");
}

MonitorReading ReadGameMonitorPage(const QString& page, const QString& nick) {
    MonitorReading r;
    // The cell tags on both sides make this match the whole nickname, not a longer one that
    // contains it.
    const QString marker = QStringLiteral("<td>1</td><td>") + nick + QStringLiteral("</td>");
    const qsizetype p = page.toUpper().indexOf(marker.toUpper());
    if (p < 0) {
        r.state = OnlineState::Offline;
        return r;
    }
    r.state = OnlineState::Online;

    // Each field is read after the previous one; the first marker that is missing ends the
    // reading, and what was not read stays "N/A".
    const QString gameServer = QStringLiteral("/bf2_GameServer/");
    const qsizetype keyStart = page.indexOf(gameServer, p);
    if (keyStart < 0) return r;
    const qsizetype a = keyStart + gameServer.size();
    const qsizetype b = page.indexOf(u'/', a);
    if (b < 0) return r;
    const QString serverKey = page.mid(a, b - a);

    const qsizetype gt = page.indexOf(u'>', b);
    if (gt < 0) return r;
    const qsizetype c = gt + 1;
    const qsizetype e = page.indexOf(u'<', c);
    if (e < 0) return r;
    r.servername = page.mid(c, e - c);

    // The server's key appears a second time after the name; the text behind the tag that ends
    // there in /"> is the address. Looking for the key first skips unrelated links in between.
    const qsizetype keyAgain = page.indexOf(serverKey, e);
    if (keyAgain < 0) return r;
    const qsizetype close = page.indexOf(QStringLiteral("/\">"), keyAgain);
    if (close < 0) return r;
    const qsizetype f = close + 3;
    const qsizetype g = page.indexOf(u'<', f);
    if (g < 0) return r;
    r.serverip = page.mid(f, g - f);

    const QString td = QStringLiteral("<td>");
    const QString tdEnd = QStringLiteral("</td>");
    const qsizetype portCell = page.indexOf(td, g);
    if (portCell < 0) return r;
    const qsizetype h = portCell + td.size();
    const qsizetype i = page.indexOf(tdEnd, h);
    if (i < 0) return r;
    r.serverport = page.mid(h, i - h);

    const qsizetype mapCell = page.indexOf(td, i);
    if (mapCell < 0) return r;
    const qsizetype k = mapCell + td.size();
    const qsizetype l = page.indexOf(tdEnd, k);
    if (l < 0) return r;
    r.map = page.mid(k, l - k);

    const QString utime = QStringLiteral("<td name=\"utime\">");
    const qsizetype timeCell = page.indexOf(utime, l);
    if (timeCell < 0) return r;
    const qsizetype m = timeCell + utime.size();
    const qsizetype o = page.indexOf(tdEnd, m);
    if (o < 0) return r;
    const QString cell = page.mid(m, o - m);
    QString seconds = cell;
    seconds.remove(u's');
    // A cell "90s" is reduced to "90" and shown as "00:01:30 h". If LastSeenText returns its input
    // unchanged, the number did not fit, and the raw cell is kept with its "s".
    r.lastseen = IsDigits(seconds) && LastSeenText(seconds) != seconds ? LastSeenText(seconds) : cell;
    return r;
}

std::optional<MonitorReading> ReadBf2MonitorLine(const QString& answer) {
    MonitorReading r;
    if (answer.startsWith(u'<')) return r;
    QString line = answer;
    // Otherwise a line break would end up in the last field, or in the seconds when the line has
    // just two.
    line.remove(u'\n');
    const QStringList fields = SplitText(line, QStringLiteral(","));
    if (fields.size() < 2) return r;
    int seconds = 0;
    try {
        seconds = StrictToInt(fields[1]);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    const auto field = [&](int n) { return n < fields.size() ? fields[n] : QStringLiteral("N/A"); };
    // Without an address field nothing says the friend is on a server.
    const bool onServer = fields.size() > 2 && fields[2] != QLatin1String("-1");
    // Both conditions must hold: 899 seconds with an address is online, 900 with the same address
    // is offline, and 10 seconds with "-1" is offline too. The remaining fields are filled in
    // either way.
    r.state = seconds < 900 && onServer ? OnlineState::Online : OnlineState::Offline;
    r.lastseen = LastSeenText(fields[1]);
    r.serverip = field(2);
    r.serverport = field(4);
    r.map = field(5);
    r.servername = field(6);
    return r;
}

}  // namespace kelmora
