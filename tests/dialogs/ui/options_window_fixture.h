#pragma once
// What the options dialog tests share: reading and setting a control's value, and the whole
// program started on the sample service with the dialog at hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/history_hookup.h"
#include "app/main_form.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "dialogs/ui/options_window.h"
#include "history/history_store.h"
#include "session/session.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "support/wait_for.h"
#include "update/ui/updater_window.h"

namespace kelmora::options_test {

using test::readAll;
using test::writeAll;

// A control's value as text: check boxes "1"/"0", the radio group its checked index, the
// friend list its entries joined by ",".
inline QString ValueOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return QString::number(s->value());
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < l->count(); ++i) items.append(l->item(i)->text());
        return items.join(u',');
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> buttons = g->findChildren<QRadioButton*>();
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) return QString::number(i);
        return "-1";
    }
    return "<unknown control>";
}

inline void SetValue(QWidget* w, const QString& value) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(value);
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->setChecked(value == "1");
    // A drop-down entry by its text, or else by what it stands for (a language by its file).
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->setCurrentIndex(c->findText(value) >= 0 ? c->findText(value) : c->findData(value));
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->setValue(value.toInt());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->findChildren<QRadioButton*>().at(value.toInt())->setChecked(true);
    ADD_FAILURE() << "cannot set " << w->objectName().toStdString();
}

inline void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// A left click: for buttons their click signal, for the link labels the mouse release.
inline void Click(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->click();
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

class OptionsWindow : public test::ProgramFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(addLanguage("deutsch.xml"));
        IniFile ini = settings();
        ini.WriteInteger("General", "HttpTimeOut", 3000);
        ini.WriteBool("Leaderboard", "onlinestatus", false);
        startProgram();
        sink_.messages.clear();  // the start-up notes about missing folders
    }

    QString ini() const { return home_.filePath(QStringLiteral("Settings.ini")); }
    TOptions& options() { return program_->options(); }
    QWidget* control(const QString& name) {
        auto* w = options().findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template <typename W>
    W* control(const QString& name) {
        return qobject_cast<W*>(control(name));
    }
    void open() {
        options().show();
        QCoreApplication::processEvents();
    }
    QString stored(const char* section, const char* key) {
        return IniFile(ini()).ReadString(section, key, QStringLiteral("<missing>"));
    }
};

}  // namespace kelmora::options_test
