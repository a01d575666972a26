#include "setup/frmBrowseCam.h"

#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/PVListBox.h"
#include "settings/modGlobal.h"
#include "platform/forms/DialogLayout.h"
#include "setup/SetupCamera.h"
#include "util/ModFont.h"
#include "util/modHelpFunc.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("frmBrowseCam");
}  // namespace

frmBrowseCam::frmBrowseCam(QWidget* parent) : CancelDialog(parent) {
    setObjectName(kSection);
    BuildControls();
    ApplyFormFonts();
    LoadTexts();
    SizeColumns();
    forms::EvenButtonWidths({cmdSearch, cmdChangeIPAddress, cmdAdd, cmdCancel});
    cmdSearch->setDefault(true);
}

void frmBrowseCam::BuildControls() {
    list = new widgets::PVListBox(this);
    list->setObjectName(QStringLiteral("list"));
    list->SetColumnCount(3);
    cmdSearch = forms::Button(this, "cmdSearch", "&Search");
    cmdAdd = forms::Button(this, "cmdAdd", "&Add");
    cmdChangeIPAddress = forms::Button(this, "cmdChangeIPAddress", "Change &IP");
    cmdCancel = forms::Button(this, "cmdCancel", "&Cancel");
    camTemp = new camera::CameraControl(this);
    camTemp->setObjectName(QStringLiteral("camTemp"));
    camTemp->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdChangeIPAddress);
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(forms::SeparatorLine(this));
    layout->addLayout(buttons);

    setTabOrder(list, cmdSearch);
    setTabOrder(cmdSearch, cmdChangeIPAddress);
    setTabOrder(cmdChangeIPAddress, cmdAdd);
    setTabOrder(cmdAdd, cmdCancel);

    connect(cmdSearch, &QPushButton::clicked, this, &frmBrowseCam::cmdSearch_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmBrowseCam::cmdAdd_Click);
    connect(cmdChangeIPAddress, &QPushButton::clicked, this, &frmBrowseCam::cmdChangeIPAddress_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBrowseCam::cmdCancel_Click);
    connect(list, &widgets::PVListBox::SelectionChanged, this, [this] { EnableRowCommands(); });
    connect(list, &widgets::PVListBox::DblClick, this, [this] { cmdAdd_Click(); });
}

void frmBrowseCam::ApplyFormFonts() {
    for (QWidget* button : {cmdAdd, cmdCancel, cmdChangeIPAddress, cmdSearch})
        SetFontSansSerif(CurrentLanguage, button, 9, 400, 8.25f);
    SetFontTahomaWithName(CurrentLanguage, list, 9, 400, 8.25f);
}

void frmBrowseCam::LoadTexts() {
    setWindowTitle(LangText(kSection, QStringLiteral("str_frmBrowseCam_Title")));
    list->SetColumnHeader(ColumnName, LangText(kSection, QStringLiteral("str_list_Column_Name")));
    list->SetColumnHeader(ColumnMAC, LangText(kSection, QStringLiteral("str_list_Column_MACAddress")));
    list->SetColumnHeader(ColumnIPAddress, LangText(kSection, QStringLiteral("str_list_Column_IPAddress")));
    cmdAdd->setText(LangText(kSection, QStringLiteral("str_cmdAdd")));
    cmdChangeIPAddress->setText(LangText(kSection, QStringLiteral("str_cmdChangeIPAddress")));
    cmdSearch->setText(LangText(kSection, QStringLiteral("str_cmdSearch")));
    cmdCancel->setText(LangText(kSection, QStringLiteral("str_cmdCancel")));
}

// Wide enough for a device name, the MAC address and the longest IP address in the list's font,
// and for the headers.
void frmBrowseCam::SizeColumns() {
    const QFontMetrics fm(list->view()->font());
    const QFontMetrics header(list->view()->header()->font());
    const auto width = [&](int column, const QString& sample) {
        return std::max(fm.horizontalAdvance(sample), header.horizontalAdvance(list->ColumnHeader(column))) + 24;
    };
    const int name = width(ColumnName, QStringLiteral("MMMMMMMMMMMMMMMM"));
    const int mac = width(ColumnMAC, QStringLiteral("00 0D 88 01 02 FF"));
    const int address = width(ColumnIPAddress, QStringLiteral("255.255.255.255"));
    list->SetColumnWidth(ColumnName, name);
    list->SetColumnWidth(ColumnMAC, mac);
    list->setMinimumSize(name + mac + address + 2 * list->view()->frameWidth() + 4, fm.height() * 12);
}

void frmBrowseCam::showEvent(QShowEvent* event) {
    CancelDialog::showEvent(event);
    if (!event->spontaneous()) Form_Activate();
}

void frmBrowseCam::closeEvent(QCloseEvent* event) {
    CancelDialog::closeEvent(event);
    m_closed = true;
}

void frmBrowseCam::Form_Activate() {
    if (m_closed) {
        // A window closed with its close box comes back as newly loaded.
        m_closed = false;
        list->Clear();
    }
    EnableRowCommands();
    cmdSearch->setDefault(true);
}

void frmBrowseCam::EnableRowCommands() {
    const bool selected = list->ListIndex() >= 0;
    cmdChangeIPAddress->setEnabled(selected);
    cmdAdd->setEnabled(selected);
}

void frmBrowseCam::cmdSearch_Click() {
    RunSetupCommand(QStringLiteral("cmdSearch_Click"), [this] { Search(); });
}

void frmBrowseCam::Search() {
    list->Clear();
    forms::SetHourglass(true);
    camTemp->SearchCameras();
    forms::SetHourglass(false);
    const int count = camTemp->FoundCount();
    for (int i = 0; i < count; ++i) {
        camTemp->SetFoundIndex(i);
        const int row = list->AddItem(camTemp->ServerName(), i);
        list->SetCellText(row, ColumnMAC, MacToHex(camTemp->MACAddress()));
        list->SetCellText(row, ColumnIPAddress, camTemp->IPAddress());
    }
}

void frmBrowseCam::cmdAdd_Click() {
    RunSetupCommand(QStringLiteral("cmdAdd_Click"), [this] { TakeChosenCamera(); });
}

// The identity comes from the control, which still holds the search that filled the list.
void frmBrowseCam::TakeChosenCamera() {
    if (list->SelectedCount() == 0) {
        forms::MsgBox(LangText(kSection, QStringLiteral("str_frmBrowseCam_Msg1")),
                      forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Tarnel"), this);
        return;
    }
    const int row = list->ListIndex();
    camTemp->SetFoundIndex(row);
    ReadCameraIdentity(*camTemp, *this, list->CellText(row, ColumnIPAddress));
    Cancel = false;
    hide();
}

void frmBrowseCam::cmdChangeIPAddress_Click() {
    const QPointer<frmBrowseCam> alive(this);
    RunSetupCommand(QStringLiteral("cmdChangeIPAddress_Click"), [this] { ChangeAddress(); });
    if (!alive) return;
    // Back from the dialogs it opened, as at any activation. The new search disabled the focused
    // button for a moment, which sent the focus on to Cancel; the list takes it, so Enter searches.
    Form_Activate();
    list->setFocus();
}

void frmBrowseCam::cmdCancel_Click() {
    Cancel = true;
    hide();
}
