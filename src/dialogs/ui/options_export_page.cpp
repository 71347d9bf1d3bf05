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
    og->addWidget(Ed_filename, 2, 1, 1, 2);
    CB_dateasfilename = Check("CB_dateasfilename", QStringLiteral(" &Date as filename"), options);
    CB_directory = Check("CB_directory", QStringLiteral(" &Show export directory after generation"), options);
    CB_HTMLimages =
        Check("CB_HTMLimages", QStringLiteral(" &Images (Favorites, awards; HTML only)"), options);
    CB_HTMLcoloredratios =
        Check("CB_HTMLcoloredratios", QStringLiteral(" &Colored ratios (HTML only)"), options);
    int row = 3;
    for (QCheckBox* c : {CB_dateasfilename, CB_directory, CB_HTMLimages, CB_HTMLcoloredratios})
        og->addWidget(c, row++, 0, 1, 3);
    og->setColumnStretch(1, 1);
    v->addWidget(options);

    QGroupBox* timed = Group("GB_autogeneration", QStringLiteral("Auto Generation & Upload"), this);
    auto* tg = new QGridLayout(timed);
    const auto toFtp = [this] { Q_EMIT ftpSettingsRequested(); };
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

    connect(pathButton, &QToolButton::clicked, this, &ExportPage::Bu_localpathClick);
    for (QCheckBox* c : {CB_dateasfilename, CB_autogeneration, CB_autoupload})
        connect(c, &QCheckBox::toggled, this, &ExportPage::updateEnableStates);
}

void ExportPage::load(const OptionsForm& f) {
    CB_exporttype->setCurrentIndex(f.exportType >= 0 && f.exportType < CB_exporttype->count() ? f.exportType
                                                                                              : -1);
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
}

void ExportPage::store(OptionsForm& f) const {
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
}

void ExportPage::updateEnableStates() {
    Ed_filename->setEnabled(!CB_dateasfilename->isChecked());
    for (QWidget* w : generationControls_) w->setEnabled(CB_autogeneration->isChecked());
    for (QWidget* w : uploadControls_) w->setEnabled(CB_autoupload->isChecked());
}

void ExportPage::Bu_localpathClick() {
    const QString folder = chooseFolder_(DE_localpath->text());
    if (!folder.isEmpty()) DE_localpath->setText(NormalisedSavePath(folder));
}

}  // namespace kelmora
