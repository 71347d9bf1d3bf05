/*
 * Shows the export settings and the two timed jobs, generation and upload, and moves them between
 * the controls and an OptionsForm. The constructor builds and connects the controls, load() fills
 * them from the form, and store() reads them back; between the two, the widgets themselves hold
 * the edited values. Three check boxes drive updateEnableStates, which greys out what their
 * settings make irrelevant. Choosing a folder is left to the callback passed in, and opening the
 * FTP settings to whoever listens to ftpSettingsRequested.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"

namespace kelmora {

using namespace options_ui;

ExportPage::ExportPage(FolderChooser chooseFolder, QWidget* parent)
    : OptionsPage(parent), chooseFolder_(std::move(chooseFolder)) {
    setObjectName(QStringLiteral("TS_export"));
    auto* v = new QVBoxLayout(this);
    QGroupBox* options = Group("GB_exportoptions", QStringLiteral("Export Options"), this);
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
    // Spans columns 1 and 2, as this row has no button beside the field.
    og->addWidget(Ed_filename, 2, 1, 1, 2);
    CB_dateasfilename = Check("CB_dateasfilename", QStringLiteral(" &Date as filename"), options);
    CB_directory = Check("CB_directory", QStringLiteral(" &Show export directory after generation"), options);
    CB_HTMLimages =
        Check("CB_HTMLimages", QStringLiteral(" &Images (Favorites, awards; HTML only)"), options);
    CB_HTMLcoloredratios =
        Check("CB_HTMLcoloredratios", QStringLiteral(" &Colored ratios (HTML only)"), options);
    // Rows 0 to 2 hold the type, path and file name, so the four boxes take rows 3 to 6, each
    // across all three columns.
    int row = 3;
    for (QCheckBox* c : {CB_dateasfilename, CB_directory, CB_HTMLimages, CB_HTMLcoloredratios})
        og->addWidget(c, row++, 0, 1, 3);
    og->setColumnStretch(1, 1);
    v->addWidget(options);

    QGroupBox* timed = Group("GB_autogeneration", QStringLiteral("Auto Generation & Upload"), this);
    auto* tg = new QGridLayout(timed);
    // Captures only the page, so both link labels can hold their own copy after the constructor
    // has returned.
    const auto toFtp = [this] { Q_EMIT ftpSettingsRequested(); };
    // One timed job: its check box and FTP link on one grid row, its interval on the next.
    struct TimedRow {
        QCheckBox* check;
        QLabel* ftp;
        QLabel* label;
        QLineEdit* interval;
        QLabel* minutes;
        QLabel* hint;
    };
    // Lays out one job on the grid rows `row` and `row + 1`, so the calls must pass numbers two
    // apart: 0 fills rows 0 and 1, 2 fills rows 2 and 3. It captures the constructor's locals by
    // reference and must not be kept beyond it. The returned pointers let the caller pick which
    // controls follow the check box.
    const auto timedRow = [&](int row, const char* check, const QString& checkText, const char* ftp,
                              const char* label, const QString& labelText, const char* interval, const char* minutes,
                              const char* hint) {
        TimedRow r;
        r.check = Check(check, checkText, timed);
        tg->addWidget(r.check, row, 0, 1, 2);
        r.ftp = new ClickableLabel(QStringLiteral("FTP Settings..."), toFtp, timed);
        r.ftp->setObjectName(QString::fromLatin1(ftp));
        tg->addWidget(r.ftp, row, 3, Qt::AlignRight);
        r.label = Label(label, labelText, timed);
        r.interval = Edit(interval, timed);
        r.interval->setFixedWidth(60);
        r.minutes = Label(minutes, QStringLiteral("minutes"), timed);
        r.hint = Label(hint, QStringLiteral("(1 minute minimum)"), timed);
        tg->addWidget(r.label, row + 1, 0);
        tg->addWidget(r.interval, row + 1, 1);
        tg->addWidget(r.minutes, row + 1, 2);
        tg->addWidget(r.hint, row + 1, 3);
        return r;
    };
    const TimedRow gen = timedRow(0, "CB_autogeneration", QStringLiteral(" &Auto Generation"), "spSkinStdLabel16",
                                  "La_geninterval", QStringLiteral("Generation interval:"), "Ed_generationinterval",
                                  "La_genmin", "La_gen5mins");
    CB_autogeneration = gen.check;
    Ed_generationinterval = gen.interval;
    // The job's own check box must stay out of this list: once disabled with the rest, it could
    // not be ticked again.
    generationControls_ = {gen.label, gen.hint, gen.minutes, gen.interval};
    const TimedRow upl = timedRow(2, "CB_autoupload", QStringLiteral(" Auto &Upload"), "La_uplftpsettings",
                                  "La_uplinterval", QStringLiteral("Upload interval:"), "Ed_uploadinterval",
                                  "La_uplmin", "La_upl5mins");
    CB_autoupload = upl.check;
    Ed_uploadinterval = upl.interval;
    // The upload's FTP link goes with its interval; the generation's stays usable.
    uploadControls_ = {upl.label, upl.hint, upl.minutes, upl.ftp, upl.interval};
    // Row 4 is the first one free after the two jobs. The box is in neither control list, so it
    // stays usable whatever the jobs are set to.
    CB_banner = Check("CB_banner", QStringLiteral(" Also write the signature &picture (PNG)"), timed);
    tg->addWidget(CB_banner, 4, 0, 1, 4);
    tg->setColumnStretch(3, 1);
    v->addWidget(timed);
    v->addStretch(1);

    // Connected last, when the controls that updateEnableStates touches have all been created.
    connect(pathButton, &QToolButton::clicked, this, &ExportPage::Bu_localpathClick);
    for (QCheckBox* c : {CB_dateasfilename, CB_autogeneration, CB_autoupload})
        connect(c, &QCheckBox::toggled, this, &ExportPage::updateEnableStates);
}

// Setting a check box can run updateEnableStates halfway through. That does no harm, as it reads
// just the check boxes, and a disabled field still accepts setText.
void ExportPage::load(const OptionsForm& f) {
    // With the two types above, 0 and 1 select an item; 2 or a negative number becomes -1, which
    // leaves the box without a selection. store() then writes -1 back, not the number that was
    // loaded.
    CB_exporttype->setCurrentIndex(f.exportType >= 0 && f.exportType < CB_exporttype->count() ? f.exportType
                                                                                              : -1);
    DE_localpath->setText(f.localPath);
    Ed_filename->setText(f.filename);
    CB_dateasfilename->setChecked(f.dateAsFilename);
    CB_directory->setChecked(f.showDirectory);
    CB_HTMLimages->setChecked(f.htmlImages);
    CB_HTMLcoloredratios->setChecked(f.htmlRatios);
    CB_banner->setChecked(f.banner);
    CB_autogeneration->setChecked(f.autoGeneration);
    Ed_generationinterval->setText(f.generationInterval);
    CB_autoupload->setChecked(f.autoUpload);
    Ed_uploadinterval->setText(f.uploadInterval);
}

// The intervals go back as the text typed, with no number parsed and no minimum applied here; that
// is left to the user of the form.
void ExportPage::store(OptionsForm& f) const {
    f.exportType = CB_exporttype->currentIndex();
    f.localPath = DE_localpath->text();
    f.filename = Ed_filename->text();
    f.dateAsFilename = CB_dateasfilename->isChecked();
    f.showDirectory = CB_directory->isChecked();
    f.htmlImages = CB_HTMLimages->isChecked();
    f.htmlRatios = CB_HTMLcoloredratios->isChecked();
    f.banner = CB_banner->isChecked();
    f.autoGeneration = CB_autogeneration->isChecked();
    f.generationInterval = Ed_generationinterval->text();
    f.autoUpload = CB_autoupload->isChecked();
    f.uploadInterval = Ed_uploadinterval->text();
}

// Disabling a control keeps its content, so store() still saves an interval or file name that is
// greyed out, and it shows again when the box is switched back. The result depends on the current
// ticks alone, which makes repeated calls harmless.
void ExportPage::updateEnableStates() {
    Ed_filename->setEnabled(!CB_dateasfilename->isChecked());
    for (QWidget* w : generationControls_) w->setEnabled(CB_autogeneration->isChecked());
    for (QWidget* w : uploadControls_) w->setEnabled(CB_autoupload->isChecked());
}

// The chooser starts from the path now in the field. An empty answer means that no folder was
// chosen and leaves the field as it was. A chosen folder is normalised before it is shown, while
// typed text reaches the form unchanged.
void ExportPage::Bu_localpathClick() {
    const QString folder = chooseFolder_(DE_localpath->text());
    if (!folder.isEmpty()) DE_localpath->setText(NormalisedSavePath(folder));
}

}  // namespace kelmora
