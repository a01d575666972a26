#include "property/frmProperty.h"

#include "capture/CameraControls.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/DialogLayout.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/PVListBox.h"
#include "platform/widgets/TabControl.h"
#include "property/SettingsReader.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/InformationPage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/RecordingPage.h"
#include "property/pages/ToolsPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/UsersPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("frmProperty");
}  // namespace

frmProperty::frmProperty(QWidget* parent) : CancelDialog(parent) {
    setObjectName(QStringLiteral("frmProperty"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildTabs();
    cmdOK = forms::Button(this, "cmdOK", "OK");
    cmdApply = forms::Button(this, "cmdApply", "Apply");
    cmdCancel = forms::Button(this, "cmdCancel", "Cancel");
    cmdOK->setDefault(true);
    cmdApply->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab);
    layout->addLayout(forms::ButtonRow({cmdOK, cmdApply, cmdCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCancel, &QPushButton::clicked, this, &frmProperty::cmdCancel_Click);
    ConnectCommitButtons();
    ConnectMarkHandlers();
    ConnectToolButtons();
    ConnectPathListHandlers();
    ConnectRecordingTabHandlers();
    ConnectTabLogic();
    ConnectImageHandlers();
}

frmProperty::~frmProperty() = default;

void frmProperty::BuildTabs() {
    tab = forms::Named(new widgets::TabControl(this), "tab");
    General = new GeneralPage;
    IPAssignment = new IPAssignmentPage;
    DNS = new DNSPage;
    Wireless = new WirelessPage;
    Misc = new MiscPage;
    Image = new ImagePage;
    Users = new UsersPage;
    DateTime = new DateTimePage;
    Trigger1 = new TriggerPage(1);
    Trigger2 = new TriggerPage(2);
    Information = new InformationPage;
    Tools = new ToolsPage;
    Recording = new RecordingPage;
    tab->AddTab("General", "General", General);
    tab->AddTab("IPAssignment", "IP Assignment", IPAssignment);
    tab->AddTab("DNS", "DNS", DNS);
    tab->AddTab("Wireless", "Wireless", Wireless);
    tab->AddTab("Misc", "Misc", Misc);
    tab->AddTab("Image", "Image", Image);
    tab->AddTab("Users", "User", Users);
    tab->AddTab("DateTime", "Date/Time", DateTime);
    tab->AddTab("Trigger1", "Trigger 1", Trigger1);
    tab->AddTab("Trigger2", "Trigger 2", Trigger2);
    tab->AddTab("Information", "Information", Information);
    tab->AddTab("Tools", "Tools", Tools);
    tab->AddTab("Recording1", "Recording", Recording);
    // Every tab in sight: the sheet is as wide as its tab strip.
    tab->view()->setUsesScrollButtons(false);
}

void frmProperty::Form_Load() {
    m_bNeedReload = true;
    ApplyFormFonts();
    ApplyTexts();
    if (sheet::IsOemLanguage(CurrentLanguage)) {
        General->txtSysAdminID->setEnabled(false);
        IPAssignment->HidePPPoE();
    }
    forms::EvenButtonWidths({cmdOK, cmdApply, cmdCancel});
    General->txtSysName->setFocus();
}

void frmProperty::ApplyTexts() {
    const pages::Texts texts = [](const QString& key) { return LangText(kSection, key); };
    auto caption = [&](int index, const char* key) { tab->SetTabCaption(index, texts(QString::fromLatin1(key))); };
    setWindowTitle(texts(QStringLiteral("str_frmProperty_Title")));
    caption(TabGeneral, "str_tab_General");
    General->ApplyTexts(texts);
    caption(TabIPAssignment, "str_tab_IPAssignment");
    IPAssignment->ApplyTexts(texts);
    caption(TabDNS, "str_tab_DNS");
    DNS->ApplyTexts(texts);
    caption(TabWireless, "str_tab_Wireless");
    Wireless->ApplyTexts(texts);
    caption(TabMisc, "str_tab_Misc");
    Misc->ApplyTexts(texts);
    caption(TabImage, "str_tab_Image");
    Image->ApplyTexts(texts);
    caption(TabUsers, "str_tab_User");
    Users->ApplyTexts(texts);
    caption(TabDateTime, "str_tab_DateTime");
    DateTime->ApplyTexts(texts);
    caption(TabTrigger1, "str_tab_Trigger1");
    Trigger1->ApplyTexts(texts);
    caption(TabTrigger2, "str_tab_Trigger2");
    Trigger2->ApplyTexts(texts);
    caption(TabInformation, "str_tab_Information");
    Information->ApplyTexts(texts);
    caption(TabTools, "str_tab_Tools");
    Tools->ApplyTexts(texts);
    caption(TabRecording, "str_tab_Recording");
    Recording->AddPathRows();
    Recording->ApplyTexts(texts);
    for (QPushButton* b : {cmdOK, cmdApply, cmdCancel}) pages::SetCaption(b, texts("str_" + b->objectName()));
}

// ---- activation and closing ---------------------------------------------------------------

namespace {
// A message box of the sheet's own (a corrected value, a question) that took the activation: the
// sheet stays in charge meanwhile, so it is no deactivation.
bool OwnMessageBoxActive(const QWidget& sheet) {
    const auto* box = qobject_cast<const QMessageBox*>(QApplication::activeWindow());
    return box && box->parentWidget() && box->parentWidget()->window() == &sheet;
}
}  // namespace

void frmProperty::changeEvent(QEvent* e) {
    CancelDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) TryStep([this] { Form_Activate(); });
    else if (!OwnMessageBoxActive(*this)) TryStep([this] { Form_Deactivate(); });
}

void frmProperty::showEvent(QShowEvent* e) {
    CancelDialog::showEvent(e);
    m_bOKCommitted = false;
}

// Only the activation after a load (or after OK or Cancel hid the sheet) reads the camera; the
// activations after one of the sheet's own dialogs closed keep what the operator edited, the
// profile's change mark with it.
void frmProperty::Form_Activate() {
    LastIPAddress = IPAssignment->txtSysIPAddress->text();
    if (!m_bNeedReload) return;
    m_bNeedReload = false;
    m_bProfileChanged = false;
    m_recordDraft.Drop();
    forms::SetHourglass(true);
    tab->SelectTab(TabGeneral);
    m_lChangeMask = 0;
    m_lImageChangeMask = 0;
    TryStep([this] { ActiveCamera = val::CInt(m_iActiveCamera); });
    TryStep([this] { m_iCtrlIndex = static_cast<int16_t>(CameraRecordAt(ActiveCamera).ControlIndex()); });
    if (!ReadDeviceSettings()) {
        // Given up at the connection prompts: the sheet is hidden and nothing more is done.
        forms::SetHourglass(false);
        return;
    }
    PauseMainToolStates();
    LastIPAddress = IPAssignment->txtSysIPAddress->text();
    LastSubnetMask = IPAssignment->txtSysSubnetMask->text();
    LastDefaultGateway = IPAssignment->txtSysDefaultGateway->text();
    EnableAddressFields();
    ShowPathListState();
    forms::SetHourglass(false);
    General->txtSysName->setFocus();
}

void frmProperty::Form_Deactivate() {
    TryStep([this] { Image->camPreview->Disconnect(); });
    CallHook(CaptureHooks().resumeToolStates);
}

void frmProperty::EnableAddressFields() {
    IPAssignment->EnableAssignmentFields(IPAssignment->optManuallyAssign->isChecked());
}

// With old recordings recycled the recording paths cannot be edited here: the list is disabled
// and grey.
void frmProperty::ShowPathListState() {
    const bool editable = UseOverWrite == 0;
    QTreeWidget* view = Recording->ListViewPath->view();
    Recording->ListViewPath->setEnabled(editable);
    QPalette p = view->palette();
    p.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    view->setPalette(p);
}

// The image values the operator changed live go back to what the camera had; what the schedule
// and motion dialogs kept since the sheet opened (or since Apply) is dropped, so the camera's
// record stays as it was. Once OK has committed, the Esc, close box or Cancel the operator gave
// during its pause reaches the hidden sheet only now (where the window system holds input back
// until the commit ends): the sheet has been closed by OK, and that stays its outcome.
void frmProperty::cmdCancel_Click() {
    if (m_bOKCommitted) return;
    m_recordDraft.Drop();
    TryStep([this] { Image->camPreview->Disconnect(); });
    forms::SetHourglass(true);
    if ((m_lChangeMask & 4) && (m_lImageChangeMask & 1)) {
        TryStep([this] {
            cam(m_iCtrlIndex)
                .SetImageAdjustment(m_iStartResolution, m_iStartCompression, m_iStartFrameRate, m_iStartBrightness,
                                    m_iStartContrast, m_iStartHue, m_iStartLightFreq);
        });
    }
    forms::SetHourglass(false);
    m_lChangeMask = 0;
    m_lImageChangeMask = 0;
    Cancel = true;
    m_bNeedReload = true;
    hide();
}
