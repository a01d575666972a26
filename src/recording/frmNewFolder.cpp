#include "recording/frmNewFolder.h"

#include "platform/forms/DialogLayout.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("frmNewFolder");
}

frmNewFolder::frmNewFolder(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmNewFolder"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("New Folder"));
    txtNewFolder = forms::Named(new QLineEdit(this), "txtNewFolder");
    cmdOK = forms::Button(this, "cmdOK", "OK");
    cmdCancel = forms::Button(this, "cmdCancel", "Cancel");
    cmdOK->setDefault(true);
    txtNewFolder->setMinimumWidth(260);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtNewFolder);
    layout->addLayout(forms::ButtonRow({cmdOK, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtNewFolder, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(txtNewFolder, &QLineEdit::textChanged, this, &frmNewFolder::txtNewFolder_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewFolder::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewFolder::cmdCancel_Click);
}

void frmNewFolder::Form_Load() {
    ApplyFormFonts();
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmNewFolder_Title")));
    cmdOK->setText(LangText(QStringLiteral("General"), QStringLiteral("str_cmdOK")));
    cmdCancel->setText(LangText(QStringLiteral("General"), QStringLiteral("str_cmdCancel")));
    forms::EvenButtonWidths({cmdOK, cmdCancel});
    NewFolderPath.clear();
    cmdOK->setEnabled(false);
    txtNewFolder->setFocus();
}

void frmNewFolder::ApplyFormFonts() {
    for (QWidget* w : {static_cast<QWidget*>(txtNewFolder), static_cast<QWidget*>(cmdCancel),
                       static_cast<QWidget*>(cmdOK)})
        SetFontSansSerif(CurrentLanguage, w, 9, 400, 8.25f);
}

// Blanks count as a name: the chooser refuses what cannot be a folder.
void frmNewFolder::txtNewFolder_Change() { cmdOK->setEnabled(!txtNewFolder->text().isEmpty()); }

void frmNewFolder::cmdOK_Click() {
    if (!cmdOK->isEnabled()) return;
    NewFolderPath = txtNewFolder->text();
    hide();
}

void frmNewFolder::cmdCancel_Click() {
    NewFolderPath.clear();
    hide();
}

QString AskNewFolderName() {
    const QPointer<frmNewFolder> prompt = &frmNewFolderForm().get();
    forms::ShowModal(*prompt, nullptr);
    // Unloaded meanwhile (the program closing): no name then.
    if (!prompt) return QString();
    const QString name = prompt->NewFolderPath;
    frmNewFolderForm().unload();
    return name;
}
