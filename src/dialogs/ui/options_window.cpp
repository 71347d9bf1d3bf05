#include "dialogs/ui/options_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/ui/web_address.h"
#include "common/settings.h"
#include "common/ui/captions.h"
#include "common/ui/modal_window.h"
#include "common/ui/password_field.h"
#include "dialogs/web_pages.h"
#include "service/known_services.h"
#include "stats/session.h"

namespace kelmora {

namespace {

constexpr int kStartNameMaxLength = 22;

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
    return Named(new QLabel(text, parent), name);
}

QGroupBox* Group(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QGroupBox(GroupTitleFromCaption(caption), parent), name);
}

QLineEdit* Edit(const char* name, QWidget* parent) { return Named(new QLineEdit(parent), name); }

QCheckBox* Check(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QCheckBox(caption, parent), name);
}

// A label that acts like a link: underlined, a pointing hand, and a click runs `onClick`.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        setCursor(Qt::PointingHandCursor);
        setForegroundRole(QPalette::Link);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (isEnabled() && onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// The header band: a dark gradient with a painted crosshair, behind the caption labels.
class HeaderBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x2b, 0x33, 0x24));
        g.setColorAt(1, QColor(0x5a, 0x66, 0x44));
        p.fillRect(rect(), g);
        const QPointF c(width() - 40, height() / 2.0);
        p.setPen(QPen(QColor(0xd8, 0xc8, 0x7a), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 18, 18);
        p.drawEllipse(c, 8, 8);
        p.drawLine(QPointF(c.x() - 24, c.y()), QPointF(c.x() + 24, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 24), QPointF(c.x(), c.y() + 24));
    }
};

// Enter in a field presses a button (the friend list's Add).
class EnterPresses : public QObject {
public:
    EnterPresses(std::function<void()> action, QObject* parent) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

TOptions::TOptions(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(buildHeader());

    PC_options = Named(new QTabWidget(this), "PC_options");
    PC_options->addTab(buildGeneralTab(), QStringLiteral("&General"));
    PC_options->addTab(buildConnectionTab(), QStringLiteral("&Connection"));
    PC_options->addTab(buildSavedDataTab(), QStringLiteral("&Saved Data"));
    PC_options->addTab(buildLanguagesTab(), QStringLiteral("&Languages"));
    PC_options->addTab(buildExportTab(), QStringLiteral("&Export"));
    PC_options->addTab(buildFtpTab(), QStringLiteral("&FTP"));
    auto* body = new QVBoxLayout();
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(PC_options, 1);
    layout->addLayout(body, 1);

    Bu_apply = Named(new QPushButton(QStringLiteral(" &Apply"), this), "Bu_apply");
    Bu_apply->setDefault(true);
    Bu_apply->setMinimumWidth(120);
    connect(Bu_apply, &QPushButton::clicked, this, [this] { Bu_applyClick(); });
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    buttons->addWidget(Bu_apply);
    layout->addLayout(buttons);

    setFixedSize(560, 590);

    confirm = [this](const QString& question) {
        if (NonInteractive()) return false;
        return QMessageBox::question(this, QStringLiteral("Kelmora"), question) == QMessageBox::Yes;
    };
}

QWidget* TOptions::buildHeader() {
    auto* band = new HeaderBand(this);
    band->setObjectName(QStringLiteral("Im_header"));
    band->setFixedHeight(56);
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.6);
    // The caption is drawn twice: a dark copy one pixel lower right gives it a shadow.
    QLabel* shadow = Label("La_caption2", QStringLiteral("Options"), band);
    shadow->setFont(title);
    shadow->setStyleSheet(QStringLiteral("color: #101408; background: transparent;"));
    shadow->move(15, 7);
    QLabel* caption = Label("La_caption", QStringLiteral("Options"), band);
    caption->setFont(title);
    caption->setStyleSheet(QStringLiteral("color: #f4ecc8; background: transparent;"));
    caption->move(14, 6);
    QLabel* desc = Label("La_captiondesc", QStringLiteral("Configure your Kelmora"), band);
    desc->setStyleSheet(QStringLiteral("color: #e0e0d0; background: transparent;"));
    desc->move(16, 34);
    for (QLabel* l : {shadow, caption, desc}) l->setMinimumWidth(400);
    return band;
}

QWidget* TOptions::buildGeneralTab() {
    auto* page = Named(new QWidget(this), "TS_general");
    auto* v = new QVBoxLayout(page);

    QGroupBox* start = Group("GB_startoptions", QStringLiteral("Startoptions"), page);
    auto* sg = new QGridLayout(start);
    RB_getstatsonstart = Check("RB_getstatsonstart", QStringLiteral(" Get stats at startup"), start);
    La_statsstart = Label("La_statsstart", QStringLiteral("Nick/PID:"), start);
    Ed_startstatsname = Edit("Ed_startstatsname", start);
    Ed_startstatsname->setMaxLength(kStartNameMaxLength);
    RB_updatecheckonstart = Check("RB_updatecheckonstart", QStringLiteral(" Check for updates at startup"), start);
    sg->addWidget(RB_getstatsonstart, 0, 0, 1, 3);
    sg->addItem(new QSpacerItem(16, 1), 1, 0);
    sg->addWidget(La_statsstart, 1, 1);
    sg->addWidget(Ed_startstatsname, 1, 2);
    sg->addWidget(RB_updatecheckonstart, 2, 0, 1, 3);
    sg->setColumnStretch(2, 1);
    v->addWidget(start);

    QGroupBox* board = Group("GB_personalleaderboard", QStringLiteral("Personal Leaderboard"), page);
    auto* bg = new QGridLayout(board);
    LB_plnicks = Named(new QListWidget(board), "LB_plnicks");
    LB_plnicks->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_plnicks->setFixedSize(150, 130);
    bg->addWidget(LB_plnicks, 0, 0, 4, 1);
    bg->addWidget(Label("La_Nickname", QStringLiteral("Nickname:"), board), 0, 1);
    Ed_plnickname = Edit("Ed_plnickname", board);
    bg->addWidget(Ed_plnickname, 0, 2, 1, 3);
    auto* add = Named(new QPushButton(QStringLiteral("&Add"), board), "Bu_addnick");
    auto* del = Named(new QPushButton(QStringLiteral("&Delete"), board), "Bu_deletenick");
    auto* clear = Named(new QPushButton(QStringLiteral("&Clear all"), board), "Bu_clearall");
    auto* listButtons = new QHBoxLayout();
    listButtons->addWidget(add);
    listButtons->addWidget(del);
    listButtons->addWidget(clear);
    bg->addLayout(listButtons, 1, 1, 1, 4);
    RB_paonlinestatus = Check("RB_paonlinestatus", QStringLiteral(" Show online status"), board);
    bg->addWidget(RB_paonlinestatus, 2, 1, 1, 4);
    RG_plossource = Group("RG_plossource", QString(), board);
    auto* rg = new QGridLayout(RG_plossource);
    rg->setContentsMargins(8, 6, 8, 6);
    rg->setVerticalSpacing(6);
    const QStringList sources{QStringLiteral("Game-Monitor"), QStringLiteral("Bf2Monitor"),
                              QStringLiteral("Live server list")};
    for (int i = 0; i < sources.size(); ++i) {
        auto* b = new QRadioButton(sources[i], RG_plossource);
        b->setObjectName(QStringLiteral("RG_plossource_%1").arg(i));
        sourceButtons_.append(b);
        rg->addWidget(b, i / 2, i % 2);  // two columns
    }
    bg->addWidget(RG_plossource, 3, 1, 1, 4);
    v->addWidget(board);

    QGroupBox* login = Group("GB_bf2login", QStringLiteral("Bf2 Login"), page);
    auto* lg = new QGridLayout(login);
    lg->addWidget(Label("La_startparameters", QStringLiteral("Start parameters:"), login), 0, 0);
    Ed_startparameters = Edit("Ed_startparameters", login);
    lg->addWidget(Ed_startparameters, 0, 1, 1, 2);
    lg->addWidget(Label("La_gamefolder", QStringLiteral("Game folder:"), login), 1, 0);
    Ed_gamefolder = Edit("Ed_gamefolder", login);
    Ed_gamefolder->setPlaceholderText(QStringLiteral("(from the Wine registry)"));
    lg->addWidget(Ed_gamefolder, 1, 1);
    auto* gameFolderButton = Named(new QToolButton(login), "Bu_gamefolder");
    gameFolderButton->setText(QStringLiteral("..."));
    lg->addWidget(gameFolderButton, 1, 2);
    lg->addWidget(Label("La_launchcommand", QStringLiteral("Launch command:"), login), 2, 0);
    Ed_launchcommand = Edit("Ed_launchcommand", login);
    lg->addWidget(Ed_launchcommand, 2, 1, 1, 2);
    v->addWidget(login);
    v->addStretch(1);

    connect(add, &QPushButton::clicked, this, &TOptions::Bu_addnickClick);
    connect(del, &QPushButton::clicked, this, &TOptions::Bu_deletenickClick);
    connect(clear, &QPushButton::clicked, this, &TOptions::Bu_clearallClick);
    connect(LB_plnicks, &QListWidget::itemClicked, this, &TOptions::LB_plnicksListBoxClick);
    connect(gameFolderButton, &QToolButton::clicked, this, &TOptions::Bu_gamefolderClick);
    auto* enterAdds = new EnterPresses([this] { Bu_addnickClick(); }, this);
    Ed_plnickname->installEventFilter(enterAdds);
    Ed_startparameters->installEventFilter(enterAdds);
    connect(RB_getstatsonstart, &QCheckBox::toggled, this, &TOptions::updateEnableStates);
    connect(RB_paonlinestatus, &QCheckBox::toggled, this, [this] {
        changeMark_ = true;
        updateEnableStates();
    });
    return page;
}

QWidget* TOptions::buildConnectionTab() {
    auto* page = Named(new QWidget(this), "TS_Connection");
    auto* v = new QVBoxLayout(page);

    QGroupBox* proxy = Group("GB_proxy", QStringLiteral("Proxy Settings"), page);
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

    QGroupBox* connection = Group("GB_connection", QStringLiteral("Connection"), page);
    auto* cg = new QHBoxLayout(connection);
    cg->addWidget(Label("La_TimeOut", QStringLiteral("Http connection timeout:"), connection));
    Ed_TimeOut = Named(new QSpinBox(connection), "Ed_TimeOut");
    Ed_TimeOut->setRange(kTimeOutMinSeconds, kTimeOutMaxSeconds);
    Ed_TimeOut->setSingleStep(1);
    cg->addWidget(Ed_TimeOut);
    cg->addWidget(Label("La_seconds", QStringLiteral("seconds"), connection));
    cg->addStretch(1);
    v->addWidget(connection);

    QGroupBox* service = Group("GB_statsservice", QStringLiteral("Statistics service"), page);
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

    connect(CB_Proxy, &QCheckBox::toggled, this, &TOptions::updateEnableStates);
    connect(CB_ProxyAuthent, &QCheckBox::toggled, this, &TOptions::updateEnableStates);
    connect(CB_statsservice, &QComboBox::currentIndexChanged, this, &TOptions::statsServiceChosen);
    return page;
}

QWidget* TOptions::buildSavedDataTab() {
    auto* page = Named(new QWidget(this), "TS_saveddata");
    auto* v = new QVBoxLayout(page);
    QGroupBox* history = Group("GB_history", QStringLiteral("History"), page);
    auto* hg = new QVBoxLayout(history);
    QLabel* historyDesc =
        Label("La_historydesc", QStringLiteral("Clear the history of the \"Nickname/PID\" box."), history);
    historyDesc->setWordWrap(true);
    hg->addWidget(historyDesc);
    auto* historyButton = Named(new QPushButton(QStringLiteral("&Clear History"), history), "Bu_historydelete");
    hg->addWidget(historyButton, 0, Qt::AlignLeft);
    v->addWidget(history);

    QGroupBox* account = Group("GB_accountinfo", QStringLiteral("Account information"), page);
    auto* ag = new QVBoxLayout(account);
    ag->addWidget(Label("La_accountinfodesc", QStringLiteral("Clear your nickname and password"), account));
    auto* accountButton = Named(new QPushButton(QStringLiteral("&Clear Data"), account), "Bu_accdatadelete");
    ag->addWidget(accountButton, 0, Qt::AlignLeft);
    v->addWidget(account);

    // The career history: whether lookups are kept, for how long, and deleting them.
    QGroupBox* career = Group("GB_careerhistory", QStringLiteral("Career History"), page);
    auto* cg = new QGridLayout(career);
    CB_historyenabled = Check("CB_historyenabled", QStringLiteral(" &Keep a history of every lookup"), career);
    cg->addWidget(CB_historyenabled, 0, 0, 1, 4);
    CB_historykeep = Check("CB_historykeep", QStringLiteral(" Delete stored lookups &older than"), career);
    Ed_historykeep = Named(new QSpinBox(career), "Ed_historykeep");
    Ed_historykeep->setRange(kHistoryKeepMinDays, kHistoryKeepMaxDays);
    La_historydays = Label("La_historydays", QStringLiteral("days"), career);
    cg->addWidget(CB_historykeep, 1, 0);
    cg->addWidget(Ed_historykeep, 1, 1);
    cg->addWidget(La_historydays, 1, 2);
    cg->setColumnStretch(3, 1);
    QLabel* careerDesc = Label("La_storeddesc",
                               QStringLiteral("Stored lookups are kept in history.sqlite in the program folder."),
                               career);
    careerDesc->setWordWrap(true);
    cg->addWidget(careerDesc, 2, 0, 1, 4);
    auto* storedButton =
        Named(new QPushButton(QStringLiteral("Clear S&tored Lookups"), career), "Bu_storeddelete");
    cg->addWidget(storedButton, 3, 0, 1, 4, Qt::AlignLeft);
    v->addWidget(career);
    v->addStretch(1);
    connect(storedButton, &QPushButton::clicked, this, &TOptions::Bu_storeddeleteClick);
    connect(CB_historyenabled, &QCheckBox::toggled, this, &TOptions::updateEnableStates);
    connect(CB_historykeep, &QCheckBox::toggled, this, &TOptions::updateEnableStates);
    connect(historyButton, &QPushButton::clicked, this, &TOptions::Bu_historydeleteClick);
    connect(accountButton, &QPushButton::clicked, this, &TOptions::Bu_accdatadeleteClick);
    return page;
}

QWidget* TOptions::buildLanguagesTab() {
    auto* page = Named(new QWidget(this), "TS_languages");
    auto* v = new QVBoxLayout(page);
    QGroupBox* group = Group("GB_languageoptions", QStringLiteral("Language Options"), page);
    auto* g = new QGridLayout(group);
    g->addWidget(Label("La_availablelanguages", QStringLiteral("Available languages:"), group), 0, 0);
    CB_languages = Named(new QComboBox(group), "CB_languages");
    g->addWidget(CB_languages, 0, 1);
    g->addWidget(Label("La_lngfolder", QStringLiteral("Language files are located in the /lng/ folder."), group),
                 1, 0, 1, 2);
    LLa_morelanguages = new ClickableLabel(
        QStringLiteral("Download more language files..."),
        [this] {
            OpenWebAddress(LanguageFilesPageUrl(session_.addresses), session_.messages,
                           session_.language.text(Txt::NoLanguagePage));
        },
        group);
    LLa_morelanguages->setObjectName(QStringLiteral("LLa_morelanguages"));
    g->addWidget(LLa_morelanguages, 2, 0, 1, 2);
    g->addWidget(Label("La_translatedby", QStringLiteral("Translated by:"), group), 3, 0);
    g->addWidget(Label("LLa_autor", QStringLiteral("-"), group), 3, 1);
    g->addWidget(Label("La_creationdate", QStringLiteral("Creation date:"), group), 4, 0);
    g->addWidget(Label("La_langdate", QStringLiteral("-"), group), 4, 1);
    g->setColumnStretch(1, 1);
    v->addWidget(group);
    v->addStretch(1);
    return page;
}

QWidget* TOptions::buildExportTab() {
    auto* page = Named(new QWidget(this), "TS_export");
    auto* v = new QVBoxLayout(page);
    QGroupBox* options = Group("GB_exportoptions", QStringLiteral("Export Options"), page);
    auto* og = new QGridLayout(options);
    og->addWidget(Label("La_Exporttype", QStringLiteral("Export type:"), options), 0, 0);
    CB_exporttype = Named(new QComboBox(options), "CB_exporttype");
    CB_exporttype->addItems({QStringLiteral("HTML"), QStringLiteral("CSV")});
    og->addWidget(CB_exporttype, 0, 1, Qt::AlignLeft);
    og->addWidget(Label("La_savepath", QStringLiteral("Save path:"), options), 1, 0);
    DE_localpath = Edit("DE_localpath", options);
    og->addWidget(DE_localpath, 1, 1);
    auto* pathButton = Named(new QToolButton(options), "Bu_localpath");
    pathButton->setText(QStringLiteral("..."));
    og->addWidget(pathButton, 1, 2);
    og->addWidget(Label("La_Filename", QStringLiteral("Filename:"), options), 2, 0);
    Ed_filename = Edit("Ed_filename", options);
    og->addWidget(Ed_filename, 2, 1, 1, 2);
    CB_dateasfilename = Check("CB_dateasfilename", QStringLiteral(" &Date as filename"), options);
    CB_directory = Check("CB_directory", QStringLiteral(" &Show export directory after generation"), options);
    CB_HTMLimages = Check("CB_HTMLimages", QStringLiteral(" &Images (Favorites, awards; HTML only)"), options);
    CB_HTMLcoloredratios = Check("CB_HTMLcoloredratios", QStringLiteral(" &Colored ratios (HTML only)"), options);
    int row = 3;
    for (QCheckBox* c : {CB_dateasfilename, CB_directory, CB_HTMLimages, CB_HTMLcoloredratios})
        og->addWidget(c, row++, 0, 1, 3);
    og->setColumnStretch(1, 1);
    v->addWidget(options);

    QGroupBox* timed = Group("GB_autogeneration", QStringLiteral("Auto Generation & Upload"), page);
    auto* tg = new QGridLayout(timed);
    const auto toFtp = [this] { La_uplftpsettingsClick(); };
    CB_autogeneration = Check("CB_autogeneration", QStringLiteral(" &Auto Generation"), timed);
    tg->addWidget(CB_autogeneration, 0, 0, 1, 2);
    auto* genFtp = new ClickableLabel(QStringLiteral("FTP Settings..."), toFtp, timed);
    genFtp->setObjectName(QStringLiteral("spSkinStdLabel16"));
    tg->addWidget(genFtp, 0, 3, Qt::AlignRight);
    QLabel* genLabel = Label("La_geninterval", QStringLiteral("Generation interval:"), timed);
    Ed_generationinterval = Edit("Ed_generationinterval", timed);
    Ed_generationinterval->setFixedWidth(60);
    QLabel* genMin = Label("La_genmin", QStringLiteral("minutes"), timed);
    QLabel* genHint = Label("La_gen5mins", QStringLiteral("(1 minute minimum)"), timed);
    tg->addWidget(genLabel, 1, 0);
    tg->addWidget(Ed_generationinterval, 1, 1);
    tg->addWidget(genMin, 1, 2);
    tg->addWidget(genHint, 1, 3);
    generationControls_ = {genLabel, genHint, genMin, Ed_generationinterval};

    CB_autoupload = Check("CB_autoupload", QStringLiteral(" Auto &Upload"), timed);
    tg->addWidget(CB_autoupload, 2, 0, 1, 2);
    auto* uplFtp = new ClickableLabel(QStringLiteral("FTP Settings..."), toFtp, timed);
    uplFtp->setObjectName(QStringLiteral("La_uplftpsettings"));
    tg->addWidget(uplFtp, 2, 3, Qt::AlignRight);
    QLabel* uplLabel = Label("La_uplinterval", QStringLiteral("Upload interval:"), timed);
    Ed_uploadinterval = Edit("Ed_uploadinterval", timed);
    Ed_uploadinterval->setFixedWidth(60);
    QLabel* uplMin = Label("La_uplmin", QStringLiteral("minutes"), timed);
    QLabel* uplHint = Label("La_upl5mins", QStringLiteral("(1 minute minimum)"), timed);
    tg->addWidget(uplLabel, 3, 0);
    tg->addWidget(Ed_uploadinterval, 3, 1);
    tg->addWidget(uplMin, 3, 2);
    tg->addWidget(uplHint, 3, 3);
    uploadControls_ = {uplLabel, uplHint, uplMin, uplFtp, Ed_uploadinterval};
    tg->setColumnStretch(3, 1);
    v->addWidget(timed);
    v->addStretch(1);

    connect(pathButton, &QToolButton::clicked, this, &TOptions::Bu_localpathClick);
    for (QCheckBox* c : {CB_dateasfilename, CB_autogeneration, CB_autoupload})
        connect(c, &QCheckBox::toggled, this, &TOptions::updateEnableStates);
    return page;
}

QWidget* TOptions::buildFtpTab() {
    auto* page = Named(new QWidget(this), "TS_ftp");
    auto* v = new QVBoxLayout(page);
    QGroupBox* group = Group("GB_ftpsettings", QStringLiteral("FTP Settings"), page);
    auto* g = new QGridLayout(group);
    Ed_ftphost = Edit("Ed_ftphost", group);
    Ed_ftpport = Edit("Ed_ftpport", group);
    Ed_ftpport->setFixedWidth(70);
    Ed_ftpusername = Edit("Ed_ftpusername", group);
    Ed_ftppass = Edit("Ed_ftppass", group);
    MakePasswordField(*Ed_ftppass);
    Ed_ftppath = Edit("Ed_ftppath", group);
    g->addWidget(Label("La_ftphost", QStringLiteral("FTP Host:"), group), 0, 0);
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
    g->setColumnStretch(1, 1);
    v->addWidget(group);
    v->addStretch(1);
    return page;
}

// ---- Activation ---------------------------------------------------------------------------

void TOptions::showEvent(QShowEvent* event) {
    // The values are loaded when the dialog opens; a re-activation while it is open (after a
    // message box or the folder chooser) keeps what the user has typed.
    FormActivate();
    QWidget::showEvent(event);
}

void TOptions::FormActivate() {
    changeMark_ = false;
    const IniFile ini(SettingsPath());
    ReadSettings(ini, session_.settings);
    OptionsContext context;
    // The address given on the command line is shown for as long as it is the one in use.
    const QString given = session_.givenAddresses.stats;
    if (!given.isEmpty() && session_.addresses.stats == given) context.givenStatsUrl = given;
    context.defaultPassword = DefaultScrambledPassword(ini);
    const OptionsForm f = FormFromSettings(session_.settings, context);
    loadedService_ = f.service;
    setForm(f);
    fillLanguages();
    // Loading the check boxes runs the online-status handler, which marks a change: every
    // Apply refreshes the leaderboard.
    changeMark_ = true;
    updateEnableStates();
}

void TOptions::fillLanguages() {
    CB_languages->clear();
    const QDir folder(ProgramPath(QStringLiteral("lng")));
    const QStringList files = folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Each language by its own name; the file name stands in for a file that gives none, and
    // follows a name two files share.
    QStringList names;
    for (const QString& file : files) {
        const QString name = LanguageOwnNameOf(folder.filePath(file));
        names.append(name.isEmpty() ? file : name);
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString shown = names.count(names[i]) > 1 && names[i] != files[i]
            ? QStringLiteral("%1 (%2)").arg(names[i], files[i]) : names[i];
        CB_languages->addItem(shown, files[i]);
    }
    if (!files.isEmpty()) CB_languages->setCurrentIndex(0);
    const int current = files.indexOf(session_.settings.lng);
    if (current >= 0) CB_languages->setCurrentIndex(current);
}

int TOptions::serviceOfIndex(int index) const {
    if (index < kKnownServiceCount) return index;
    return index == kKnownServiceCount ? kServiceCustom : kServiceGiven;
}

int TOptions::indexOfService(int service) const {
    if (service == kServiceCustom) return kKnownServiceCount;
    if (service == kServiceGiven) return kKnownServiceCount + 1;
    return service;
}

void TOptions::showGivenService(const QString& url) {
    givenServiceUrl_ = url;
    const int given = indexOfService(kServiceGiven);
    const bool listed = CB_statsservice->count() > given;
    if (url.isEmpty() && listed)
        CB_statsservice->removeItem(given);
    else if (!url.isEmpty() && !listed)
        CB_statsservice->addItem(QStringLiteral("Given on the command line"));
}

void TOptions::statsServiceChosen(int index) {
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

void TOptions::setForm(const OptionsForm& f) {
    RB_getstatsonstart->setChecked(f.getStatsOnStart);
    Ed_startstatsname->setText(f.startStatsName);
    RB_updatecheckonstart->setChecked(f.updateCheckOnStart);
    LB_plnicks->clear();
    LB_plnicks->addItems(f.nicks);
    Ed_plnickname->clear();
    if (LB_plnicks->count() > 0) {
        LB_plnicks->setCurrentRow(0);
        Ed_plnickname->setText(LB_plnicks->item(0)->text());
    }
    RB_paonlinestatus->setChecked(f.onlineStatus);
    // Any other source value selects no item.
    for (QRadioButton* b : sourceButtons_) b->setAutoExclusive(false);
    for (int i = 0; i < sourceButtons_.size(); ++i) sourceButtons_[i]->setChecked(i == f.source);
    for (QRadioButton* b : sourceButtons_) b->setAutoExclusive(true);
    Ed_startparameters->setText(f.startParameters);
    Ed_gamefolder->setText(f.gameFolder);
    Ed_launchcommand->setText(f.launchCommand);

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

    CB_exporttype->setCurrentIndex(f.exportType >= 0 && f.exportType < CB_exporttype->count() ? f.exportType : -1);
    DE_localpath->setText(f.localPath);
    Ed_filename->setText(f.filename);
    CB_dateasfilename->setChecked(f.dateAsFilename);
    CB_directory->setChecked(f.showDirectory);
    CB_HTMLimages->setChecked(f.htmlImages);
    CB_HTMLcoloredratios->setChecked(f.htmlRatios);
    CB_autogeneration->setChecked(f.autoGeneration);
    Ed_generationinterval->setText(f.generationInterval);
    CB_autoupload->setChecked(f.autoUpload);
    Ed_uploadinterval->setText(f.uploadInterval);

    Ed_ftphost->setText(f.ftpHost);
    Ed_ftpport->setText(f.ftpPort);
    Ed_ftpusername->setText(f.ftpUsername);
    Ed_ftppass->setText(f.ftpPassword);
    ftpPasswordStored_ = f.ftpPasswordStored;
    Ed_ftppath->setText(f.ftpPath);
    CB_ftppassive->setChecked(f.ftpPassive);
    CB_ftptls->setChecked(f.ftpTls);

    CB_historyenabled->setChecked(f.historyEnabled);
    CB_historykeep->setChecked(f.historyKeepLimited);
    Ed_historykeep->setValue(f.historyKeepDays);
    updateEnableStates();
}

OptionsForm TOptions::form() const {
    OptionsForm f;
    f.getStatsOnStart = RB_getstatsonstart->isChecked();
    f.startStatsName = Ed_startstatsname->text();
    f.updateCheckOnStart = RB_updatecheckonstart->isChecked();
    for (int i = 0; i < LB_plnicks->count(); ++i) f.nicks.append(LB_plnicks->item(i)->text());
    f.onlineStatus = RB_paonlinestatus->isChecked();
    f.source = -1;
    for (int i = 0; i < sourceButtons_.size(); ++i)
        if (sourceButtons_[i]->isChecked()) f.source = i;
    f.startParameters = Ed_startparameters->text();
    f.gameFolder = Ed_gamefolder->text();
    f.launchCommand = Ed_launchcommand->text();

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

    // The list shows each language by its name; the setting names the file.
    f.language = CB_languages->currentIndex() >= 0 ? CB_languages->currentData().toString() : QString();
    f.exportType = CB_exporttype->currentIndex();
    f.localPath = DE_localpath->text();
    f.filename = Ed_filename->text();
    f.dateAsFilename = CB_dateasfilename->isChecked();
    f.showDirectory = CB_directory->isChecked();
    f.htmlImages = CB_HTMLimages->isChecked();
    f.htmlRatios = CB_HTMLcoloredratios->isChecked();
    f.autoGeneration = CB_autogeneration->isChecked();
    f.generationInterval = Ed_generationinterval->text();
    f.autoUpload = CB_autoupload->isChecked();
    f.uploadInterval = Ed_uploadinterval->text();

    f.ftpHost = Ed_ftphost->text();
    f.ftpPort = Ed_ftpport->text();
    f.ftpUsername = Ed_ftpusername->text();
    f.ftpPassword = Ed_ftppass->text();
    f.ftpPasswordStored = ftpPasswordStored_;
    f.ftpPath = Ed_ftppath->text();
    f.ftpPassive = CB_ftppassive->isChecked();
    f.ftpTls = CB_ftptls->isChecked();

    f.historyEnabled = CB_historyenabled->isChecked();
    f.historyKeepLimited = CB_historykeep->isChecked();
    f.historyKeepDays = Ed_historykeep->value();
    return f;
}

void TOptions::updateEnableStates() {
    const bool startName = RB_getstatsonstart->isChecked();
    Ed_startstatsname->setEnabled(startName);
    La_statsstart->setEnabled(startName);
    RG_plossource->setEnabled(RB_paonlinestatus->isChecked());
    Ed_filename->setEnabled(!CB_dateasfilename->isChecked());
    for (QWidget* w : generationControls_) w->setEnabled(CB_autogeneration->isChecked());
    for (QWidget* w : uploadControls_) w->setEnabled(CB_autoupload->isChecked());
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
    // How long lookups are kept matters only while they are kept.
    const bool history = CB_historyenabled->isChecked();
    CB_historykeep->setEnabled(history);
    const bool limited = history && CB_historykeep->isChecked();
    Ed_historykeep->setEnabled(limited);
    La_historydays->setEnabled(limited);
}

// ---- Friend list --------------------------------------------------------------------------

void TOptions::Bu_addnickClick() {
    QStringList nicks;
    for (int i = 0; i < LB_plnicks->count(); ++i) nicks.append(LB_plnicks->item(i)->text());
    const QString text = Ed_plnickname->text();
    if (CanAddNick(nicks, text)) {
        LB_plnicks->addItem(text);
        LB_plnicks->setCurrentRow(LB_plnicks->count() - 1);
        changeMark_ = true;
    }
    Ed_plnickname->setFocus();
    Ed_plnickname->selectAll();
}

void TOptions::Bu_deletenickClick() {
    const QList<QListWidgetItem*> selected = LB_plnicks->selectedItems();
    int lastRemoved = -1;
    for (QListWidgetItem* item : selected) {
        lastRemoved = LB_plnicks->row(item);
        delete LB_plnicks->takeItem(lastRemoved);
    }
    changeMark_ = true;
    if (LB_plnicks->count() > 0 && lastRemoved >= 0) {
        const int row = std::clamp(lastRemoved - 1, 0, LB_plnicks->count() - 1);
        LB_plnicks->setCurrentRow(row);
        Ed_plnickname->setText(LB_plnicks->item(row)->text());
    }
}

void TOptions::Bu_clearallClick() {
    LB_plnicks->clear();
    changeMark_ = true;
    Ed_plnickname->setFocus();
}

void TOptions::LB_plnicksListBoxClick() {
    if (QListWidgetItem* item = LB_plnicks->currentItem()) Ed_plnickname->setText(item->text());
}

// ---- Saved data ---------------------------------------------------------------------------

void TOptions::Bu_historydeleteClick() {
    try {
        IniFile ini(SettingsPath());
        ClearHistory(ini);
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
        return;
    }
    if (hooks_.clearHistory) hooks_.clearHistory();
    // The box's history and the career history are both "history" to a user: offer both.
    askToClearStoredLookups(session_.language.text(Txt::ClearStoredAlso));
}

void TOptions::Bu_storeddeleteClick() {
    askToClearStoredLookups(session_.language.text(Txt::ClearStoredAsk));
}

void TOptions::askToClearStoredLookups(const QString& question) {
    if (!hooks_.clearStoredLookups || !confirm || !confirm(question)) return;
    const QString failure = hooks_.clearStoredLookups();
    if (!failure.isEmpty())
        session_.messages.showMessage(MessageType::Error,
                                      session_.language.text(Txt::ClearStoredFailed).arg(failure));
}

void TOptions::Bu_accdatadeleteClick() {
    try {
        IniFile ini(SettingsPath());
        ClearGameAccount(ini);
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
    }
}

// ---- Links and folders --------------------------------------------------------------------

void TOptions::La_uplftpsettingsClick() {
    if (QWidget* ftp = PC_options->findChild<QWidget*>(QStringLiteral("TS_ftp"))) PC_options->setCurrentWidget(ftp);
}

QString TOptions::chooseFolder(const QString& start) {
    if (hooks_.chooseFolder) return hooks_.chooseFolder(start);
    return QFileDialog::getExistingDirectory(this, QString(), start);
}

void TOptions::Bu_localpathClick() {
    const QString folder = chooseFolder(DE_localpath->text());
    if (!folder.isEmpty()) DE_localpath->setText(NormalisedSavePath(folder));
}

void TOptions::Bu_gamefolderClick() {
    const QString start = Ed_gamefolder->text().isEmpty() ? QDir::homePath() : Ed_gamefolder->text();
    const QString folder = chooseFolder(start);
    if (!folder.isEmpty()) Ed_gamefolder->setText(folder);
}

// ---- Apply --------------------------------------------------------------------------------

void TOptions::refuse(const OptionsRefusal& refusal) {
    // The field's own caption names it, in the language shown.
    QString field = refusal.control;
    if (auto* label = findChild<QLabel*>(refusal.label)) field = PlainCaption(label->text());
    // Two fields read "Port:"; the group's caption tells which one is meant.
    if (auto* group = refusal.group.isEmpty() ? nullptr : findChild<QGroupBox*>(refusal.group))
        field = QStringLiteral("%1 (%2)").arg(field, PlainCaption(group->title()));
    if (auto* control = findChild<QWidget*>(refusal.control)) {
        for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
            if (PC_options->indexOf(w) >= 0) {
                PC_options->setCurrentWidget(w);
                break;
            }
        }
        control->setFocus();
    }
    QString problem = session_.language.text(refusal.problem);
    for (const QString& argument : refusal.arguments) problem = problem.arg(argument);
    session_.messages.showMessage(MessageType::Error, QStringLiteral("%1: %2").arg(field, problem));
}

bool TOptions::Bu_applyClick() {
    OptionsForm f = form();
    if (const std::optional<OptionsRefusal> refusal = CheckOptionsForm(f)) {
        refuse(*refusal);
        return false;
    }

    // Everything is written at once, before anything is taken over: a file that cannot be
    // written leaves the program and the file as they were.
    const Settings before = session_.settings;
    const Settings after = SettingsFromForm(f, before);
    try {
        IniFile ini(SettingsPath());
        SettingsWriter writes = OptionsWrites(f, after);
        writes.commit(ini);
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
        return false;
    }
    session_.settings = after;

    // The statistics service chosen here is asked from the next request on. The address in use
    // (also one given on the command line) stays until the user changes the choice.
    if (f.service != loadedService_ || after.statsBaseUrl != before.statsBaseUrl)
        session_.addresses.stats = ServiceAddresses::FromSettings(after).stats;
    if (hooks_.restartExportTimers) hooks_.restartExportTimers();
    if (hooks_.setOnlineStatus) hooks_.setOnlineStatus(after.onlinestatus);
    if (hooks_.applyUpdaterProxy) hooks_.applyUpdaterProxy();
    if (hooks_.loadLanguage) hooks_.loadLanguage();
    close();
    if (changeMark_ && session_.view.isEnabled(QStringLiteral("Bu_RefreshPL")) && hooks_.refreshLeaderboard)
        hooks_.refreshLeaderboard();
    return true;
}

void TOptions::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (hooks_.focusNickname) hooks_.focusNickname();
}

}  // namespace kelmora
