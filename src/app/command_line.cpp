/*
 * Turns the argument list into ProgramOptions in one pass from left to right. An option that needs
 * a value takes it from the text after its '=' or from the next argument, which the pass then
 * skips. The first bad option sets the error and ends the pass, so options read before it are
 * already filled in and callers must look at the error first. Arguments that match no option and
 * do not start with two dashes are kept in order as parameters.
 */
#include "app/command_line.h"

namespace kelmora {

namespace {

bool ReadSeconds(const QString& text, std::optional<double>* out) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || v < 0) return false;
    *out = v;
    return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    ProgramOptions& o = result.options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString name = arg;
        std::optional<QString> inlineValue;
        // Splits at the first '=' only: "--lookup=a=b" gives the name "--lookup" and the value
        // "a=b".
        if (arg.startsWith(QLatin1String("--")) && arg.contains(u'=')) {
            name = arg.left(arg.indexOf(u'='));
            inlineValue = arg.mid(arg.indexOf(u'=') + 1);
        }
        // Moves `i` past a value taken from the next argument, so that it is not read again as an
        // option. That argument is taken whatever it looks like: "--home --help" sets the folder
        // to "--help".
        auto value = [&](QString* out) {
            if (inlineValue) {
                *out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                result.error = QStringLiteral("option %1 needs a value").arg(name);
                return false;
            }
            *out = arguments[++i];
            return true;
        };
        QString v;
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
        } else if (name == QLatin1String("--non-interactive")) {
            o.nonInteractive = true;
        } else if (name == QLatin1String("--home")) {
            if (!value(&o.home)) return result;
        } else if (name == QLatin1String("--lookup")) {
            if (!value(&v)) return result;
            o.lookup = v;
        } else if (name == QLatin1String("--dump-state")) {
            if (!value(&o.dumpState)) return result;
        } else if (name == QLatin1String("--quit-after-lookup") || name == QLatin1String("--quit-after")) {
            if (!value(&v)) return result;
            if (!ReadSeconds(v, name == QLatin1String("--quit-after") ? &o.quitAfter : &o.quitAfterLookup)) {
                result.error = QStringLiteral("option %1 needs a number of seconds, not '%2'").arg(name, v);
                return result;
            }
        } else if (QString* address = o.addresses.field(name)) {
            // This branch has to stay ahead of the "--" test below, which would report the address
            // options as unknown.
            if (!value(address)) return result;
        } else if (name.startsWith(QLatin1String("--"))) {
            result.error = QStringLiteral("unknown option %1").arg(name);
            return result;
        } else {
            o.parameters << arg;
        }
    }
    return result;
}

QString Usage() {
    return QStringLiteral(
        "Usage: kelmora [options] [-chlog]\n"
        "  -chlog                       show the changelog at start\n"
        "  --home DIR                   program folder (Settings.ini, lng/, data/)\n"
        "  --lookup TEXT                look TEXT up once the window has opened\n"
        "  --non-interactive            messages to stderr, modal windows close at once\n"
        "  --dump-state FILE            write the windows' state as JSON when the program ends\n"
        "  --quit-after-lookup SECONDS  quit once the started lookup completes or fails, or after SECONDS\n"
        "  --quit-after SECONDS         quit after SECONDS\n"
        "  --stats-url URL              statistics service address\n"
        "  --gamemonitor-url URL        Game-Monitor address\n"
        "  --bf2monitor-url URL         BF2Monitor address\n"
        "  --serverlist-url URL         live server list (JSON) address\n"
        "  --update-url URL             update site address\n");
}

}  // namespace kelmora
