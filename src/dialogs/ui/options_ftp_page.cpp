/*
 * Edits the FTP connection settings of an OptionsForm: load() copies them into the controls and
 * store() copies them back, with no checks in between. The page has no buttons or signal
 * connections of its own. One value, ftpPasswordStored_, has no control and just travels through
 * the page.
 */
#include <QGridLayout>
#include <QVBoxLayout>

#include "common/ui/password_field.h"
#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"

namespace kelmora {

using namespace options_ui;

FtpPage::FtpPage(QWidget* parent) : OptionsPage(parent) {
    setObjectName(QStringLiteral("TS_ftp"));
    auto* v = new QVBoxLayout(this);
    QGroupBox* group = Group("GB_ftpsettings", QStringLiteral("FTP Settings"), this);
    auto* g = new QGridLayout(group);
    Ed_ftphost = Edit("Ed_ftphost", group);
    // The port is a text field, so store() hands on whatever was typed, even if it is empty or not
    // a number.
    Ed_ftpport = Edit("Ed_ftpport", group);
    Ed_ftpport->setFixedWidth(70);
    Ed_ftpusername = Edit("Ed_ftpusername", group);
    Ed_ftppass = Edit("Ed_ftppass", group);
    MakePasswordField(*Ed_ftppass);
    Ed_ftppath = Edit("Ed_ftppath", group);
    g->addWidget(Label("La_ftphost", QStringLiteral("FTP Host:"), group), 0, 0);
    // Host and port share row 0, with the port in column 3; the fields below span columns 1 to 3
    // to line up with both.
    g->addWidget(Ed_ftphost, 0, 1);
    g->addWidget(Label("La_ftpport", QStringLiteral("Port:"), group), 0, 2);
    g->addWidget(Ed_ftpport, 0, 3);
    g->addWidget(Label("La_ftpusername", QStringLiteral("Username:"), group), 1, 0);
    g->addWidget(Ed_ftpusername, 1, 1, 1, 3);
    g->addWidget(Label("La_ftppassword", QStringLiteral("Password:"), group), 2, 0);
    g->addWidget(Ed_ftppass, 2, 1, 1, 3);
    g->addWidget(Label("La_ftppath", QStringLiteral("Path:"), group), 3, 0);
    g->addWidget(Ed_ftppath, 3, 1, 1, 3);
    CB_ftppassive = Check("CB_ftppassive", QStringLiteral(" Passive Mode"), group);
    g->addWidget(CB_ftppassive, 4, 1, 1, 3);
    CB_ftptls = Check("CB_ftptls", QStringLiteral(" FTP over &TLS"), group);
    g->addWidget(CB_ftptls, 5, 1, 1, 3);
    // Spare width goes to column 1, so the host field grows while the port keeps its 70 pixels.
    g->setColumnStretch(1, 1);
    v->addWidget(group);
    v->addStretch(1);
}

void FtpPage::load(const OptionsForm& f) {
    Ed_ftphost->setText(f.ftpHost);
    Ed_ftpport->setText(f.ftpPort);
    Ed_ftpusername->setText(f.ftpUsername);
    Ed_ftppass->setText(f.ftpPassword);
    // Kept from the form because no widget can hold it. Without this copy, store() could not
    // return the flag that came with the password.
    ftpPasswordStored_ = f.ftpPasswordStored;
    Ed_ftppath->setText(f.ftpPath);
    CB_ftppassive->setChecked(f.ftpPassive);
    CB_ftptls->setChecked(f.ftpTls);
}

void FtpPage::store(OptionsForm& f) const {
    f.ftpHost = Ed_ftphost->text();
    f.ftpPort = Ed_ftpport->text();
    f.ftpUsername = Ed_ftpusername->text();
    f.ftpPassword = Ed_ftppass->text();
    // Returns the flag as loaded; editing the password field does not change it. load() must
    // therefore have run before the first store().
    f.ftpPasswordStored = ftpPasswordStored_;
    f.ftpPath = Ed_ftppath->text();
    f.ftpPassive = CB_ftppassive->isChecked();
    f.ftpTls = CB_ftptls->isChecked();
}

}  // namespace kelmora
