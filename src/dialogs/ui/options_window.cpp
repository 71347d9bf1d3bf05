#include "dialogs/ui/options_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/config.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/ui/captions.h"
#include "common/ui/modal_window.h"
#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"
#include "session/session.h"

namespace kelmora {

namespace {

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

}  // namespace

TOptions::TOptions(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(buildHeader());

    const FolderChooser folders = [this](const QString& start) {
        if (chooseFolder) return chooseFolder(start);
        return QFileDialog::getExistingDirectory(this, QString(), start);
    };
    general_ = new GeneralPage(folders, this);
    connection_ = new ConnectionPage(session_, this);
    savedData_ = new SavedDataPage(this);
    languages_ = new LanguagesPage(session_, this);
    export_ = new ExportPage(folders, this);
    ftp_ = new FtpPage(this);
    PC_options = options_ui::Named(new QTabWidget(this), "PC_options");
    PC_options->addTab(general_, QStringLiteral("&General"));
    PC_options->addTab(connection_, QStringLiteral("&Connection"));
    PC_options->addTab(savedData_, QStringLiteral("&Saved Data"));
    PC_options->addTab(languages_, QStringLiteral("&Languages"));
    PC_options->addTab(export_, QStringLiteral("&Export"));
    PC_options->addTab(ftp_, QStringLiteral("&FTP"));
    auto* body = new QVBoxLayout();
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(PC_options, 1);
    layout->addLayout(body, 1);

    Bu_apply = options_ui::Named(new QPushButton(QStringLiteral(" &Apply"), this), "Bu_apply");
    Bu_apply->setDefault(true);
    Bu_apply->setMinimumWidth(120);
    connect(Bu_apply, &QPushButton::clicked, this, [this] { Bu_applyClick(); });
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    buttons->addWidget(Bu_apply);
    layout->addLayout(buttons);

    setFixedSize(560, 640);

    connect(general_, &GeneralPage::friendsChanged, this, [this] { changeMark_ = true; });
    connect(savedData_, &SavedDataPage::historyDeleteClicked, this, &TOptions::Bu_historydeleteClick);
    connect(savedData_, &SavedDataPage::storedDeleteClicked, this, &TOptions::Bu_storeddeleteClick);
    connect(savedData_, &SavedDataPage::accountDeleteClicked, this, &TOptions::Bu_accdatadeleteClick);
    connect(export_, &ExportPage::ftpSettingsRequested, this, &TOptions::La_uplftpsettingsClick);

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
    QLabel* shadow = options_ui::Label("La_caption2", QStringLiteral("Options"), band);
    shadow->setFont(title);
    shadow->setStyleSheet(QStringLiteral("color: #101408; background: transparent;"));
    shadow->move(15, 7);
    QLabel* caption = options_ui::Label("La_caption", QStringLiteral("Options"), band);
    caption->setFont(title);
    caption->setStyleSheet(QStringLiteral("color: #f4ecc8; background: transparent;"));
    caption->move(14, 6);
    QLabel* desc = options_ui::Label("La_captiondesc", QStringLiteral("Configure your Kelmora"), band);
    desc->setStyleSheet(QStringLiteral("color: #e0e0d0; background: transparent;"));
    desc->move(16, 34);
    for (QLabel* l : {shadow, caption, desc}) l->setMinimumWidth(400);
    return band;
}

QList<OptionsPage*> TOptions::pages() const {
    return {general_, connection_, savedData_, languages_, export_, ftp_};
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
    // The file as it is now: the dialog shows what is stored, also what another program or an
    // earlier run of this one put there.
    Config& config = session_.config;
    config.reload();
    OptionsContext context;
    // The address given on the command line is shown for as long as it is the one in use.
    const QString given = session_.givenAddresses.stats;
    if (!given.isEmpty() && session_.addresses.stats == given) context.givenStatsUrl = given;
    context.defaultPassword = config.defaultPassword();
    const OptionsForm f = FormFromSettings(config.values(), context);
    loadedService_ = f.service;
    setForm(f);
    // Loading the check boxes runs the online-status handler, which marks a change: every
    // Apply refreshes the leaderboard.
    changeMark_ = true;
    updateEnableStates();
}

void TOptions::setForm(const OptionsForm& f) {
    for (OptionsPage* page : pages()) page->load(f);
    updateEnableStates();
}

OptionsForm TOptions::form() const {
    OptionsForm f;
    for (const OptionsPage* page : pages()) page->store(f);
    return f;
}

void TOptions::updateEnableStates() {
    for (OptionsPage* page : pages()) page->updateEnableStates();
}

// ---- Buttons ------------------------------------------------------------------------------

void TOptions::Bu_addnickClick() { general_->Bu_addnickClick(); }

void TOptions::Bu_deletenickClick() { general_->Bu_deletenickClick(); }

void TOptions::Bu_clearallClick() { general_->Bu_clearallClick(); }

void TOptions::Bu_historydeleteClick() {
    try {
        session_.config.write(ClearHistoryWrites());
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
        return;
    }
    Q_EMIT historyCleared();
    // The box's history and the career history are both "history" to a user: offer both.
    askToClearStoredLookups(session_.language.text(Txt::ClearStoredAlso));
}

void TOptions::Bu_storeddeleteClick() {
    askToClearStoredLookups(session_.language.text(Txt::ClearStoredAsk));
}

void TOptions::askToClearStoredLookups(const QString& question) {
    if (!clearStoredLookups || !confirm || !confirm(question)) return;
    const QString failure = clearStoredLookups();
    if (!failure.isEmpty())
        session_.messages.showMessage(MessageType::Error,
                                      session_.language.text(Txt::ClearStoredFailed).arg(failure));
}

void TOptions::Bu_accdatadeleteClick() {
    try {
        session_.config.write(ClearGameAccountWrites());
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
    }
}

void TOptions::La_uplftpsettingsClick() { PC_options->setCurrentWidget(ftp_); }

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

    // The statistics service chosen here is asked from the next request on, also by a lookup
    // that a restarted export timer starts. The address in use (also one given on the command
    // line) stays until the user changes the choice.
    const Settings after = SettingsFromForm(f, session_.settings);
    const QString statsBefore = session_.addresses.stats;
    if (f.service != loadedService_ || after.statsBaseUrl != session_.settings.statsBaseUrl)
        session_.addresses.stats = ServiceAddresses::FromSettings(after).stats;
    // Everything is written at once: a file that cannot be written leaves the program and the
    // file as they were. What follows a changed setting (timers, proxy, language) reacts to
    // Config's `changed`.
    try {
        session_.config.write(OptionsWrites(f, after));
    } catch (const IniWriteError& e) {
        session_.addresses.stats = statsBefore;
        session_.messages.showMessage(MessageType::Error, e.message());
        return false;
    }
    close();
    if (changeMark_) Q_EMIT leaderboardRefreshWanted();
    return true;
}

void TOptions::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

}  // namespace kelmora
