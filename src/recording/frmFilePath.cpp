#include "recording/frmFilePath.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/MsgBox.h"
#include "recording/PathList.h"
#include "recording/frmSelectDir.h"
#include "settings/CameraRecord.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"
#include "util/RuntimeError.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QShowEvent>

namespace {
const QString kSection = QStringLiteral("frmFilePath");
const QString kGeneral = QStringLiteral("General");
}  // namespace

frmFilePath::frmFilePath(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmFilePath"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Recording File Path Setting"));
    fraPath = forms::Named(new QGroupBox(this), "fraPath");
    chkPath = forms::Named(new QCheckBox(QStringLiteral("Path"), fraPath), "chkPath");
    chkWorkingPath = forms::Named(new QCheckBox(QStringLiteral("Working Path"), fraPath), "chkWorkingPath");
    txtWorkingPath = forms::Named(new QLineEdit(QStringLiteral("Text1"), fraPath), "txtWorkingPath");
    cmdBrowse = forms::Button(fraPath, "cmdBrowse", "Browse");
    cmdOK = forms::Button(this, "cmdOK", "&Ok");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    cmdOK->setDefault(true);
    cmdBrowse->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    txtWorkingPath->setMinimumWidth(320);
    // The folder becomes one of the camera's recording paths, which all share one limit.
    txtWorkingPath->setMaxLength(stored::BoxLength(cs::AVIFilePath));

    auto* checks = new QHBoxLayout;
    checks->addWidget(chkPath);
    checks->addSpacing(16);
    checks->addWidget(chkWorkingPath);
    checks->addStretch();
    auto* folder = new QHBoxLayout;
    folder->addWidget(txtWorkingPath, 1);
    folder->addWidget(cmdBrowse);
    auto* frame = new QVBoxLayout(fraPath);
    frame->addLayout(checks);
    frame->addLayout(folder);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPath);
    layout->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(chkPath, chkWorkingPath);
    setTabOrder(chkWorkingPath, txtWorkingPath);
    setTabOrder(txtWorkingPath, cmdBrowse);
    setTabOrder(cmdBrowse, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmFilePath::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmFilePath::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFilePath::cmdCancel_Click);
}

void frmFilePath::Form_Load() {
    ApplyFormFonts();
    ApplyTexts();
}

void frmFilePath::ApplyFormFonts() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCancel, cmdOK, cmdBrowse, chkPath, txtWorkingPath,
                                                      chkWorkingPath})
        SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
}

void frmFilePath::ApplyTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmFilePath_Title")));
    chkPath->setText(LangText(kSection, QStringLiteral("str_chkPath")));
    chkWorkingPath->setText(LangText(kSection, QStringLiteral("str_chkWorkingPath")));
    cmdBrowse->setText(LangText(kSection, QStringLiteral("str_cmdBrowse")));
    cmdOK->setText(LangText(kGeneral, QStringLiteral("str_cmdOK")));
    cmdCancel->setText(LangText(kGeneral, QStringLiteral("str_cmdCancel")));
    forms::EvenButtonWidths({cmdOK, cmdCancel});
}

// Filled once per showing: a message box or the chooser closing does not undo what the operator
// changed meanwhile.
void frmFilePath::showEvent(QShowEvent* event) {
    CancelDialog::showEvent(event);
    if (!event->spontaneous()) TryStep([this] { Form_Activate(); });
}

void frmFilePath::Form_Activate() {
    if (m_bDirtyConfig) return;
    txtWorkingPath->setText(m_sPath);
    chkPath->setChecked(m_bChecked);
    chkWorkingPath->setChecked(m_bWorkIng);
}

// The boxes keep what the operator changed before browsing; only a chosen folder replaces the
// typed one.
void frmFilePath::cmdBrowse_Click() {
    TryStep([this] {
        const std::optional<QString> chosen = ChooseDirectory(this);
        m_bDirtyConfig = true;
        if (chosen) txtWorkingPath->setText(*chosen);
    });
}

// A usable path without a folder would stop the camera's recordings there: refused.
void frmFilePath::cmdOK_Click() {
    if (chkPath->isChecked() && recpaths::BlankPath(txtWorkingPath->text())) {
        forms::MsgBox(LangText(kSection, QStringLiteral("str_frmFilePath_Msg1")), forms::vbExclamation,
                      QStringLiteral("Tarnel"), this);
        txtWorkingPath->setFocus();
        txtWorkingPath->selectAll();
        return;
    }
    m_sPath = txtWorkingPath->text();
    m_bChecked = chkPath->isChecked();
    m_bWorkIng = chkWorkingPath->isChecked();
    m_bDirtyConfig = true;
    hide();
}

void frmFilePath::cmdCancel_Click() {
    m_bDirtyConfig = false;
    hide();
}
