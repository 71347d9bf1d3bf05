#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/ui/password_field.h"
#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"
#include "service/known_services.h"

namespace kelmora {

using namespace options_ui;

ConnectionPage::ConnectionPage(QWidget* parent) : OptionsPage(parent) {
    setObjectName(QStringLiteral("TS_Connection"));
    auto* v = new QVBoxLayout(this);

    QGroupBox* proxy = Group("GB_proxy", QStringLiteral("Proxy Settings"), this);
    auto* pg = new QGridLayout(proxy);
    CB_Proxy = Check("CB_Proxy", QStringLiteral(" &Enable proxy support"), proxy);
    pg->addWidget(CB_Proxy, 0, 0, 1, 4);
    La_Proxyhost = Label("La_Proxyhost", QStringLiteral("Http-Proxy:"), proxy);
    Ed_ProxyServer = Edit("Ed_ProxyServer", proxy);
    La_Proxyport = Label("La_Proxyport", QStringLiteral("Port:"), proxy);
    Ed_ProxyPort = Edit("Ed_ProxyPort", proxy);
    Ed_ProxyPort->setFixedWidth(70);
    pg->addWidget(La_Proxyhost, 1, 0);
    pg->addWidget(Ed_ProxyServer, 1, 1);
    pg->addWidget(La_Proxyport, 1, 2);
    pg->addWidget(Ed_ProxyPort, 1, 3);
    CB_ProxyAuthent = Check("CB_ProxyAuthent", QStringLiteral(" Authentication "), proxy);
    pg->addWidget(CB_ProxyAuthent, 2, 0, 1, 4);
    La_Proxyuser = Label("La_Proxyuser", QStringLiteral("Username:"), proxy);
    Ed_ProxyUser = Edit("Ed_ProxyUser", proxy);
    La_Proxypass = Label("La_Proxypass", QStringLiteral("Password:"), proxy);
    Ed_ProxyPass = Edit("Ed_ProxyPass", proxy);
    MakePasswordField(*Ed_ProxyPass);
    pg->addWidget(La_Proxyuser, 3, 0);
    pg->addWidget(Ed_ProxyUser, 3, 1, 1, 3);
    pg->addWidget(La_Proxypass, 4, 0);
    pg->addWidget(Ed_ProxyPass, 4, 1, 1, 3);
    v->addWidget(proxy);

    QGroupBox* connection = Group("GB_connection", QStringLiteral("Connection"), this);
    auto* cg = new QHBoxLayout(connection);
    cg->addWidget(Label("La_TimeOut", QStringLiteral("Http connection timeout:"), connection));
    Ed_TimeOut = Named(new QSpinBox(connection), "Ed_TimeOut");
    Ed_TimeOut->setRange(kTimeOutMinSeconds, kTimeOutMaxSeconds);
    Ed_TimeOut->setSingleStep(1);
    cg->addWidget(Ed_TimeOut);
    cg->addWidget(Label("La_seconds", QStringLiteral("seconds"), connection));
    cg->addStretch(1);
    v->addWidget(connection);

    QGroupBox* service = Group("GB_statsservice", QStringLiteral("Statistics service"), this);
    auto* sg = new QGridLayout(service);
    sg->addWidget(Label("La_statsservice", QStringLiteral("Service:"), service), 0, 0);
    CB_statsservice = Named(new QComboBox(service), "CB_statsservice");
    for (const KnownService& s : kKnownServices)
        CB_statsservice->addItem(QString::fromLatin1(s.label), QString::fromLatin1(s.url));
    CB_statsservice->addItem(QStringLiteral("Custom"));
    sg->addWidget(CB_statsservice, 0, 1);
    La_statsserviceurl = Label("La_statsserviceurl", QStringLiteral("Address:"), service);
    Ed_statsserviceurl = Edit("Ed_statsserviceurl", service);
    Ed_statsserviceurl->setPlaceholderText(QStringLiteral("http://"));
    sg->addWidget(La_statsserviceurl, 1, 0);
    sg->addWidget(Ed_statsserviceurl, 1, 1);
    sg->setColumnStretch(1, 1);
    v->addWidget(service);
    v->addStretch(1);

    connect(CB_Proxy, &QCheckBox::toggled, this, &ConnectionPage::updateEnableStates);
    connect(CB_ProxyAuthent, &QCheckBox::toggled, this, &ConnectionPage::updateEnableStates);
    connect(CB_statsservice, &QComboBox::currentIndexChanged, this, &ConnectionPage::statsServiceChosen);
}

int ConnectionPage::serviceOfIndex(int index) const {
    if (index < kKnownServiceCount) return index;
    return index == kKnownServiceCount ? kServiceCustom : kServiceGiven;
}

int ConnectionPage::indexOfService(int service) const {
    if (service == kServiceCustom) return kKnownServiceCount;
    if (service == kServiceGiven) return kKnownServiceCount + 1;
    return service;
}

void ConnectionPage::showGivenService(const QString& url) {
    givenServiceUrl_ = url;
    const int given = indexOfService(kServiceGiven);
    const bool listed = CB_statsservice->count() > given;
    if (url.isEmpty() && listed)
        CB_statsservice->removeItem(given);
    else if (!url.isEmpty() && !listed)
        CB_statsservice->addItem(QStringLiteral("Given on the command line"));
}

void ConnectionPage::statsServiceChosen(int index) {
    // The address typed for Custom is kept while another choice is shown and comes back with
    // Custom; a known service and the given address show their own.
    if (shownServiceIndex_ >= 0 && serviceOfIndex(shownServiceIndex_) == kServiceCustom)
        customServiceUrl_ = Ed_statsserviceurl->text();
    shownServiceIndex_ = index;
    const int service = serviceOfIndex(index);
    if (service == kServiceCustom)
        Ed_statsserviceurl->setText(customServiceUrl_);
    else if (service == kServiceGiven)
        Ed_statsserviceurl->setText(givenServiceUrl_);
    else if (service >= 0)
        Ed_statsserviceurl->setText(QString::fromLatin1(kKnownServices[service].url));
    updateEnableStates();
}

void ConnectionPage::load(const OptionsForm& f) {
    CB_Proxy->setChecked(f.proxy);
    Ed_ProxyServer->setText(f.proxyHost);
    Ed_ProxyPort->setText(f.proxyPort);
    CB_ProxyAuthent->setChecked(f.proxyAuthentication);
    Ed_ProxyUser->setText(f.proxyUsername);
    Ed_ProxyPass->setText(f.proxyPassword);
    proxyPasswordStored_ = f.proxyPasswordStored;
    Ed_TimeOut->setValue(f.timeOutSeconds.toInt());
    showGivenService(f.givenServiceUrl);
    customServiceUrl_ = f.customServiceUrl;
    shownServiceIndex_ = -1;  // the address field holds nothing the user typed yet
    CB_statsservice->setCurrentIndex(indexOfService(f.service));
    statsServiceChosen(CB_statsservice->currentIndex());
}

void ConnectionPage::store(OptionsForm& f) const {
    f.proxy = CB_Proxy->isChecked();
    f.proxyHost = Ed_ProxyServer->text();
    f.proxyPort = Ed_ProxyPort->text();
    f.proxyAuthentication = CB_ProxyAuthent->isChecked();
    f.proxyUsername = Ed_ProxyUser->text();
    f.proxyPassword = Ed_ProxyPass->text();
    f.proxyPasswordStored = proxyPasswordStored_;
    // The text as typed: an emptied field is refused rather than taken as the last value.
    f.timeOutSeconds = Ed_TimeOut->hasAcceptableInput() ? Ed_TimeOut->cleanText() : Ed_TimeOut->text();
    f.service = serviceOfIndex(CB_statsservice->currentIndex());
    f.customServiceUrl = f.service == kServiceCustom ? Ed_statsserviceurl->text() : customServiceUrl_;
    f.givenServiceUrl = givenServiceUrl_;
}

void ConnectionPage::updateEnableStates() {
    const bool proxy = CB_Proxy->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(La_Proxyhost), static_cast<QWidget*>(La_Proxyport),
                       static_cast<QWidget*>(Ed_ProxyServer), static_cast<QWidget*>(Ed_ProxyPort),
                       static_cast<QWidget*>(CB_ProxyAuthent)})
        w->setEnabled(proxy);
    const bool credentials = CB_ProxyAuthent->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(La_Proxyuser), static_cast<QWidget*>(La_Proxypass),
                       static_cast<QWidget*>(Ed_ProxyUser), static_cast<QWidget*>(Ed_ProxyPass)})
        w->setEnabled(credentials);
    const bool custom = serviceOfIndex(CB_statsservice->currentIndex()) == kServiceCustom;
    Ed_statsserviceurl->setReadOnly(!custom);
    La_statsserviceurl->setEnabled(custom);
}

}  // namespace kelmora
