// A password field refuses typed or pasted text holding U+0000, which could not be stored.
#include "common/ui/password_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "support/qstring_printer.h"

namespace kelmora {
namespace {

TEST(PasswordField, RefusesCodeZeroAndKeepsOtherText) {
    QLineEdit field;
    MakePasswordField(field);
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);

    field.insert(QStringLiteral("se"));
    field.insert(QStringLiteral("cr") + QChar(0) + QStringLiteral("et"));  // refused as a whole
    EXPECT_EQ(field.text(), "se");

    QApplication::clipboard()->setText(QStringLiteral("x") + QChar(0));
    field.paste();
    EXPECT_EQ(field.text(), "se");
    QApplication::clipboard()->setText(QStringLiteral("cr\u00e9t"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("secr\u00e9t"));
    EXPECT_TRUE(field.hasAcceptableInput());
}

}  // namespace
}  // namespace kelmora
