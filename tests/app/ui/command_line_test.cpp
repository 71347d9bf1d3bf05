// The program's command line: options, their values and the parameters left over.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace kelmora {
namespace {

// Gives options in both forms, with the value after an equals sign (--lookup) and as the next
// argument (the rest). The two arguments that belong to no option, -chlog and extra, stand at
// either end, so a value taken from the wrong place would show up in the parameters or in a
// neighbouring option.
TEST(CommandLineTest, OptionsAndParameters) {
    const ParsedCommandLine p = ParseCommandLine({"--home",
                                                  "/tmp/k",
                                                  "-chlog",
                                                  "--lookup=Soldier One",
                                                  "--non-interactive",
                                                  "--dump-state",
                                                  "out.json",
                                                  "--quit-after-lookup",
                                                  "2.5",
                                                  "--quit-after",
                                                  "30",
                                                  "--stats-url",
                                                  "http://127.0.0.1:8080",
                                                  "--gamemonitor-url",
                                                  "http://127.0.0.1:8081",
                                                  "--bf2monitor-url",
                                                  "http://127.0.0.1:8082",
                                                  "--update-url",
                                                  "http://127.0.0.1:8083",
                                                  "--serverlist-url",
                                                  "http://127.0.0.1:8084",
                                                  "extra"});
    // Stops here on a parse error and shows its text, since the comparisons below would only add
    // noise.
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const ProgramOptions& o = p.options;
    EXPECT_EQ(o.home, "/tmp/k");
    EXPECT_EQ(o.lookup, QString("Soldier One"));
    EXPECT_TRUE(o.nonInteractive);
    EXPECT_EQ(o.dumpState, "out.json");
    // An exact comparison is sound because 2.5 has an exact binary form.
    EXPECT_EQ(o.quitAfterLookup, 2.5);
    EXPECT_EQ(o.quitAfter, 30.0);
    EXPECT_EQ(o.addresses.stats, "http://127.0.0.1:8080");
    EXPECT_EQ(o.addresses.gameMonitor, "http://127.0.0.1:8081");
    EXPECT_EQ(o.addresses.bf2Monitor, "http://127.0.0.1:8082");
    EXPECT_EQ(o.addresses.update, "http://127.0.0.1:8083");
    EXPECT_EQ(o.addresses.serverList, "http://127.0.0.1:8084");
    // A single dash does not make an option: -chlog is passed on as a parameter, whereas an
    // unknown name with two dashes is an error (see the Errors test).
    EXPECT_EQ(o.parameters, QStringList({"-chlog", "extra"})) << "-chlog keeps its place as first parameter";
}

// An empty argument list is valid. The lookup and the quitting time are optionals, so "not given"
// stays distinct from an empty text or zero seconds; for the dump file an empty string means that
// none was asked for.
TEST(CommandLineTest, NothingGivenChangesNothing) {
    const ParsedCommandLine p = ParseCommandLine({});
    EXPECT_TRUE(p.error.isEmpty());
    EXPECT_FALSE(p.options.nonInteractive);
    EXPECT_FALSE(p.options.lookup.has_value());
    EXPECT_FALSE(p.options.quitAfter.has_value());
    EXPECT_TRUE(p.options.dumpState.isEmpty());
    EXPECT_TRUE(p.options.parameters.isEmpty());
    // An empty lookup text is still a lookup asked for (it reports the empty box).
    EXPECT_EQ(ParseCommandLine({"--lookup", ""}).options.lookup, QString(""));
}

// Covers three kinds of error: a value missing at the end of the list, a value that is no usable
// number of seconds, and an unknown option. The "-1" is taken as the option's value although it
// begins with a dash, and is then refused for being negative.
TEST(CommandLineTest, Errors) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--home"}, "option --home needs a value"},
        {{"--lookup"}, "option --lookup needs a value"},
        {{"--quit-after", "soon"}, "option --quit-after needs a number of seconds, not 'soon'"},
        {{"--quit-after-lookup", "-1"}, "option --quit-after-lookup needs a number of seconds, not '-1'"},
        {{"--verbose"}, "unknown option --verbose"},
    };
    // The whole message is compared, including the quoted value, so a change of wording in the
    // parser must be made here too. The arguments are printed on a mismatch to tell the cases
    // apart.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, QString::fromUtf8(c.error))
            << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace kelmora
