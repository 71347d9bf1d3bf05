// Captions as Qt shows them and back as plain words: accelerator marks, plain ampersands and
// the closing colon of a field's caption.
#include "common/ui/captions.h"

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace kelmora {
namespace {

TEST(Captions, ShownAndPlain) {
    const struct {
        const char* caption;  // as a program or a language file writes it
        const char* shown;    // as Qt wants it
        const char* plain;    // as a text naming the control says it
    } cases[] = {
        {"&Options", "&Options", "Options"},
        {"Save path:", "Save path:", "Save path"},
        {"&Save path: ", "&Save path: ", "Save path"},
        {"Scores & Times", "Scores && Times", "Scores & Times"},
        {"Fish &&& Chips", "Fish &&&& Chips", "Fish && Chips"},
        {"Rock &&Roll", "Rock &&Roll", "Rock &Roll"},
        {"Ends with &", "Ends with &&", "Ends with &"},
        {"Verh\u00e4ltnis:", "Verh\u00e4ltnis:", "Verh\u00e4ltnis"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(AccelCaption(caption), QString::fromUtf8(c.shown)) << c.caption;
        EXPECT_EQ(PlainCaption(AccelCaption(caption)), QString::fromUtf8(c.plain)) << c.caption;
    }
}

}  // namespace
}  // namespace kelmora
