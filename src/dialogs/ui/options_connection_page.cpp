/*
 * Builds the connection page and carries its values between the controls and an OptionsForm.
 * load() fills the controls and store() writes them back; in between, list_ holds the page's own
 * copy of the service list, which the Add, Change and Remove buttons edit through editService. The
 * choice box has the entries first, then Custom, then the given address, so its indexes depend on
 * the length of that list. A successful edit therefore ends in refilling the box and selecting the
 * service again.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/ui/password_field.h"
#include "dialogs/options_services.h"
#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"
#include "session/session.h"

namespace kelmora {

using namespace options_ui;

namespace {

// Used as minimum and maximum alike, so the list keeps its height and scrolls when it has more
// rows.
constexpr int kServiceListHeight = 96;
constexpr int kServiceNameWidth = 130;

}  // namespace

ConnectionPage::ConnectionPage(Session& session, QWidget* parent) : OptionsPage(parent), session_(session) {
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
    // Values set by code are bounded to this range, but a field being typed in can be empty or
    // outside it, which store() takes into account.
    Ed_TimeOut->setRange(kTimeOutMinSeconds, kTimeOutMaxSeconds);
    Ed_TimeOut->setSingleStep(1);
    cg->addWidget(Ed_TimeOut);
    cg->addWidget(Label("La_seconds", QStringLiteral("seconds"), connection));
    cg->addStretch(1);
    v->addWidget(connection);

    QGroupBox* service = Group("GB_statsservice", QStringLiteral("Statistics service"), this);
    auto* sg = new QGridLayout(service);
    sg->addWidget(Label("La_statsservice", QStringLiteral("Service:"), service), 0, 0);
    CB_statsservice = Named(new ServiceChoiceBox(service), "CB_statsservice");
    sg->addWidget(CB_statsservice, 0, 1, 1, 2);
    La_statsserviceurl = Label("La_statsserviceurl", QStringLiteral("Address:"), service);
    Ed_statsserviceurl = Edit("Ed_statsserviceurl", service);
    Ed_statsserviceurl->setPlaceholderText(QStringLiteral("http://"));
    sg->addWidget(La_statsserviceurl, 1, 0);
    sg->addWidget(Ed_statsserviceurl, 1, 1, 1, 2);
    // The list the service is chosen from, and its entries edited in the two fields below it.
    LV_statsservices = Named(new QTreeWidget(service), "LV_statsservices");
    LV_statsservices->setColumnCount(2);
    LV_statsservices->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address")});
    LV_statsservices->setRootIsDecorated(false);
    LV_statsservices->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_statsservices->setMinimumHeight(kServiceListHeight);
    LV_statsservices->setMaximumHeight(kServiceListHeight);
    LV_statsservices->setColumnWidth(0, kServiceNameWidth);
    sg->addWidget(LV_statsservices, 2, 0, 1, 3);
    sg->addWidget(Label("La_servicename", QStringLiteral("Name:"), service), 3, 0);
    Ed_servicename = Edit("Ed_servicename", service);
    sg->addWidget(Ed_servicename, 3, 1, 1, 2);
    sg->addWidget(Label("La_serviceaddress", QStringLiteral("Address:"), service), 4, 0);
    Ed_serviceaddress = Edit("Ed_serviceaddress", service);
    Ed_serviceaddress->setPlaceholderText(QStringLiteral("http://"));
    sg->addWidget(Ed_serviceaddress, 4, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* add = Named(new QPushButton(QStringLiteral("Add"), service), "Bu_serviceadd");
    auto* rename = Named(new QPushButton(QStringLiteral("Change"), service), "Bu_servicerename");
    auto* remove = Named(new QPushButton(QStringLiteral("Remove"), service), "Bu_serviceremove");
    buttons->addStretch(1);
    for (QPushButton* b : {add, rename, remove}) buttons->addWidget(b);
    sg->addLayout(buttons, 5, 0, 1, 3);
    sg->setColumnStretch(1, 1);
    v->addWidget(service);
    connect(add, &QPushButton::clicked, this, &ConnectionPage::Bu_serviceaddClick);
    connect(rename, &QPushButton::clicked, this, &ConnectionPage::Bu_servicerenameClick);
    connect(remove, &QPushButton::clicked, this, &ConnectionPage::Bu_serviceremoveClick);
    connect(LV_statsservices, &QTreeWidget::itemSelectionChanged, this, &ConnectionPage::serviceSelected);
    v->addStretch(1);

    connect(CB_Proxy, &QCheckBox::toggled, this, &ConnectionPage::updateEnableStates);
    connect(CB_ProxyAuthent, &QCheckBox::toggled, this, &ConnectionPage::updateEnableStates);
    connect(CB_statsservice, &QComboBox::currentIndexChanged, this, &ConnectionPage::statsServiceChosen);
}

// Turns a row of the choice box into a service value. With three entries, rows 0 to 2 are the
// entries, 3 is Custom and 4 the given address; -1, no row, comes back as -1.
int ConnectionPage::serviceOfIndex(int index) const {
    const int entries = static_cast<int>(list_.services.size());
    if (index < entries) return index;
    return index == entries ? kServiceCustom : kServiceGiven;
}

// The reverse of serviceOfIndex. Both count list_.services, so an index keeps its meaning only
// while the list keeps its length.
int ConnectionPage::indexOfService(int service) const {
    const int entries = static_cast<int>(list_.services.size());
    if (service == kServiceCustom) return entries;
    if (service == kServiceGiven) return entries + 1;
    return service;
}

void ConnectionPage::fillServices() {
    // The constructor creates this member as a ServiceChoiceBox, so the cast holds.
    auto* box = static_cast<ServiceChoiceBox*>(CB_statsservice);
    box->setEntries(StatsServiceNames(list_.services), !givenServiceUrl_.isEmpty());
    LV_statsservices->clear();
    // Rows follow the list order, so a row number is also the index into list_.services. The
    // rebuilt list has no selection, and the name and address fields keep their text.
    for (const StatsService& s : list_.services) LV_statsservices->addTopLevelItem(new QTreeWidgetItem({s.name, s.url}));
}

void ConnectionPage::showGivenService(const QString& url) {
    givenServiceUrl_ = url;
    fillServices();
}

void ConnectionPage::statsServiceChosen(int index) {
    // The address typed for Custom is kept while another choice is shown and comes back with
    // Custom; a known service and the given address show their own.
    if (shownServiceIndex_ >= 0 && serviceOfIndex(shownServiceIndex_) == kServiceCustom)
        customServiceUrl_ = Ed_statsserviceurl->text();
    // Updated only after the old choice's text was saved, because until then it tells whose text
    // the field holds.
    shownServiceIndex_ = index;
    const int service = serviceOfIndex(index);
    if (service == kServiceCustom)
        Ed_statsserviceurl->setText(customServiceUrl_);
    else if (service == kServiceGiven)
        Ed_statsserviceurl->setText(givenServiceUrl_);
    else if (service >= 0 && service < list_.services.size())
        Ed_statsserviceurl->setText(list_.services[service].url);
    updateEnableStates();
}

// Takes over a form. The list and the given address must be in place before the choice is set,
// since indexOfService counts the entries and the box needs its rows.
void ConnectionPage::load(const OptionsForm& f) {
    CB_Proxy->setChecked(f.proxy);
    Ed_ProxyServer->setText(f.proxyHost);
    Ed_ProxyPort->setText(f.proxyPort);
    CB_ProxyAuthent->setChecked(f.proxyAuthentication);
    Ed_ProxyUser->setText(f.proxyUsername);
    Ed_ProxyPass->setText(f.proxyPassword);
    // No control shows this flag; it is kept so that store() can return it.
    proxyPasswordStored_ = f.proxyPasswordStored;
    // Text that is no number becomes 0, which the spin box bounds to its range.
    Ed_TimeOut->setValue(f.timeOutSeconds.toInt());
    list_.services = f.services;
    list_.servicesEdited = f.servicesEdited;
    list_.servicesStored = f.servicesStored;
    showGivenService(f.givenServiceUrl);
    customServiceUrl_ = f.customServiceUrl;
    shownServiceIndex_ = -1;  // the address field holds nothing the user typed yet
    CB_statsservice->setCurrentIndex(indexOfService(f.service));
    // Called directly because setCurrentIndex sends no signal when the index stays the same. If it
    // did send one, this second call reads back the text just set and changes nothing.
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
    // While Custom is shown, the field can hold newer text than customServiceUrl_, which catches
    // up only when the choice changes or an entry is edited.
    f.customServiceUrl = f.service == kServiceCustom ? Ed_statsserviceurl->text() : customServiceUrl_;
    f.givenServiceUrl = givenServiceUrl_;
    f.services = list_.services;
    f.servicesEdited = list_.servicesEdited;
    f.servicesStored = list_.servicesStored;
}

// The row selected in the list, or -1 for none. It is independent of the service chosen in the box
// above.
int ConnectionPage::selectedService() const {
    const QList<QTreeWidgetItem*> selected = LV_statsservices->selectedItems();
    return selected.isEmpty() ? -1 : LV_statsservices->indexOfTopLevelItem(selected.first());
}

// Copies the selected entry into the two edit fields, from which Change reads it. When the
// selection goes away, the fields stay as they are.
void ConnectionPage::serviceSelected() {
    const int row = selectedService();
    if (row < 0 || row >= list_.services.size()) return;
    Ed_servicename->setText(list_.services[row].name);
    Ed_serviceaddress->setText(list_.services[row].url);
}

// Common path of the three buttons: index -1 adds, a row changes that entry, and `remove` deletes
// it. list_ serves as a small form, so the list, the choice and the custom address can be adjusted
// together.
void ConnectionPage::editService(int index, bool remove) {
    // The choice as shown goes into the edit, so it stays on its entry when the list changes.
    if (shownServiceIndex_ >= 0 && serviceOfIndex(shownServiceIndex_) == kServiceCustom)
        customServiceUrl_ = Ed_statsserviceurl->text();
    list_.service = serviceOfIndex(CB_statsservice->currentIndex());
    list_.customServiceUrl = customServiceUrl_;
    const StatsService entry{Ed_servicename->text(), Ed_serviceaddress->text()};
    if (remove) {
        RemoveServiceEntry(list_, index);
    } else if (const ServiceEntryProblem problem = EditServiceEntry(list_, index, entry);
               problem != ServiceEntryProblem::None) {
        // A refused entry ends here, with the list, the choice and the typed text left for another
        // try.
        session_.messages.showMessage(MessageType::Error, ServiceEntryMessage(session_.language, problem, entry));
        return;
    }
    // Removing the only entry left while it is chosen makes its address the custom one, so the
    // value is copied back.
    customServiceUrl_ = list_.customServiceUrl;
    fillServices();
    // The old index counted rows of the old list. With three entries, row 2 was the third; after a
    // removal row 2 is Custom, and the call below would save that entry's address as the custom
    // one.
    shownServiceIndex_ = -1;
    // Rows can shift: with A, B, C and C chosen, removing A turns service 2 into 1. With Custom
    // chosen, adding a fourth entry moves its row from 3 to 4.
    CB_statsservice->setCurrentIndex(indexOfService(list_.service));
    statsServiceChosen(CB_statsservice->currentIndex());
}

void ConnectionPage::Bu_serviceaddClick() { editService(-1); }

void ConnectionPage::Bu_servicerenameClick() {
    // Without a selection nothing happens. The test matters: -1 would reach EditServiceEntry as a
    // request to add a new entry.
    if (selectedService() >= 0) editService(selectedService());
}

void ConnectionPage::Bu_serviceremoveClick() {
    // The name and address fields play no part in removing; the selected row alone decides.
    if (selectedService() >= 0) editService(selectedService(), true);
}

void ConnectionPage::updateEnableStates() {
    const bool proxy = CB_Proxy->isChecked();
    // Disabling a field leaves its text, so store() still returns the proxy values while the proxy
    // is off. The casts give the list the single element type the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(La_Proxyhost), static_cast<QWidget*>(La_Proxyport),
                       static_cast<QWidget*>(Ed_ProxyServer), static_cast<QWidget*>(Ed_ProxyPort),
                       static_cast<QWidget*>(CB_ProxyAuthent)})
        w->setEnabled(proxy);
    const bool credentials = CB_ProxyAuthent->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(La_Proxyuser), static_cast<QWidget*>(La_Proxypass),
                       static_cast<QWidget*>(Ed_ProxyUser), static_cast<QWidget*>(Ed_ProxyPass)})
        w->setEnabled(credentials);
    const bool custom = serviceOfIndex(CB_statsservice->currentIndex()) == kServiceCustom;
    // Read-only rather than disabled, so the address of a listed service can still be selected and
    // copied.
    Ed_statsserviceurl->setReadOnly(!custom);
    La_statsserviceurl->setEnabled(custom);
}

}  // namespace kelmora
