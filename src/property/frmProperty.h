#pragma once
// The camera property sheet: one camera's own settings on 13 tabs. The main window loads it
// afresh for every use, sets m_iActiveCamera, shows it modally and reads Cancel. The sheet reads
// its camera at its first activation, not at load; later activations (one of its own dialogs
// closed) read nothing. Cancel, Esc and the close box close it without committing.
//
// Each tab is a page widget (pages/) holding the tab's controls under their program names; the
// sheet binds them and keeps what the tabs share. The sheet's work is split by concern:
//   frmProperty.cpp           construction, texts, activation, Cancel
//   frmProperty_Fonts.cpp     the language's fonts
//   frmProperty_Read.cpp      reading the camera and its record into the tabs
//   frmProperty_Write.cpp     writing the device fields to the camera
//   frmProperty_Marks.cpp     change tracking: which group an edit belongs to
//   frmProperty_Validate.cpp  the field rules OK and Apply check first
//   frmProperty_Commit.cpp    OK and Apply
//   frmProperty_Tools.cpp     the Users and Tools tabs' buttons
//   frmProperty_RecordingTab.cpp  the Recording tab: its options, limit boxes and dialog openers
//   frmProperty_Paths.cpp     the recording path list's check boxes and path dialog
//   frmProperty_TabLogic.cpp  the network, date and time and trigger tabs' options and check boxes
//   frmProperty_Image.cpp     the live image adjustment, the preview and its date display
#include "platform/forms/CancelDialog.h"
#include "platform/forms/FormInstance.h"
#include "property/SettingsWriter.h"
#include "settings/RecordEdits.h"

#include <QString>
#include <array>
#include <cstdint>

class QPushButton;
namespace widgets {
class TabControl;
}
class GeneralPage;
class IPAssignmentPage;
class DNSPage;
class WirelessPage;
class MiscPage;
class ImagePage;
class UsersPage;
class DateTimePage;
class TriggerPage;
class InformationPage;
class ToolsPage;
class RecordingPage;

// One camera user as the sheet knows it.
struct UserEntry {
    QString UserName;
    QString Password;
    int16_t Flags = 0;  // bit 0: the user may switch the camera's output
};

class frmProperty : public forms::CancelDialog {
    Q_OBJECT
public:
    explicit frmProperty(QWidget* parent = nullptr);
    ~frmProperty() override;

    // The tabs by index (1..13) and key.
    enum Tab : int {
        TabGeneral = 1,
        TabIPAssignment,
        TabDNS,
        TabWireless,
        TabMisc,
        TabImage,
        TabUsers,
        TabDateTime,
        TabTrigger1,
        TabTrigger2,
        TabInformation,
        TabTools,
        TabRecording
    };

    // ---- what the opener and the sheet's dialogs hand over and read back ------------------
    bool Cancel = false;  // out: False after OK; True after Cancel, the close box, a refused connection
    QString LastIPAddress;
    QString LastSubnetMask;
    QString LastDefaultGateway;
    QString m_iActiveCamera;  // in: the camera slot as decimal text
    int16_t iPathSele = 0;
    int16_t iWorkingPath = 0;
    QString FirstIPAddress;
    QString sBINFile;
    QString FirstPwd;
    QString FirstUser;

    // ---- the sheet's own state (read by its reader, writer and field rules) ---------------
    bool m_bNeedReload = false;  // the next activation reads the camera
    int16_t m_iStartBrightness = 0;
    int16_t m_iStartContrast = 0;
    int16_t m_iStartHue = 0;
    int16_t m_iStartResolution = 0;
    int16_t m_iStartCompression = 0;
    int16_t m_iStartFrameRate = 0;
    int16_t m_iStartLightFreq = 0;
    int16_t m_iStartTimeZone = 0;  // "DateSyncTimeZone" as read: a write sends it back unless another zone is chosen
    std::array<UserEntry, 101> m_aUsers;
    int16_t m_iUserCount = 0;
    int32_t m_lChangeMask = 0;       // bit 1 restart group edited, bit 2 live group edited
    int32_t m_lImageChangeMask = 0;  // bit 0 image, bit 1 date and time, bit 2 triggers
    int16_t m_iCtrlIndex = 0;        // the camera's control in the view window
    bool m_bLoading = false;         // the controls are being filled from the camera
    int32_t m_lDeviceCaps = 0;       // "DeviceType": bit 22 no triggers, 28 video server, 29 wireless
    bool m_bProfileChanged = false;  // an edit changed a value the profile keeps
    // OK has committed and closed the sheet: its outcome stays OK until it is shown again,
    // whatever input given meanwhile reaches it afterwards (an Esc, the close box, Cancel).
    bool m_bOKCommitted = false;
    // What the schedule and motion dialogs kept, held apart from the camera's record: OK and
    // Apply put it into the record, Cancel and a new reading of the camera drop it.
    RecordDraft m_recordDraft;

    // ---- controls ---------------------------------------------------------------------------
    widgets::TabControl* tab = nullptr;
    GeneralPage* General = nullptr;
    IPAssignmentPage* IPAssignment = nullptr;
    DNSPage* DNS = nullptr;
    WirelessPage* Wireless = nullptr;
    MiscPage* Misc = nullptr;
    ImagePage* Image = nullptr;
    UsersPage* Users = nullptr;
    DateTimePage* DateTime = nullptr;
    TriggerPage* Trigger1 = nullptr;
    TriggerPage* Trigger2 = nullptr;
    InformationPage* Information = nullptr;
    ToolsPage* Tools = nullptr;
    RecordingPage* Recording = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Builds the sheet's texts, fonts and lists; reads no camera.
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void cmdCancel_Click() override;

    // OK and Apply: check, store the Recording tab and what the dialogs kept, write the camera.
    // Whenever the camera's record took a value the profile keeps, the profile is marked changed.
    void cmdOK_Click();
    void cmdApply_Click();

    // Every read of the camera goes through here: the change marks ignore the reader's writes.
    // False when the operator gave up at the connection prompts (the sheet is then hidden).
    bool ReadDeviceSettings();
    // Adapts the tabs to the capabilities in m_lDeviceCaps.
    void ApplyDeviceCaps();
    // Shows the first m_iUserCount entries of m_aUsers in lstUser.
    void RefreshUserList();

    // Hands every device field to the camera's control and commits: mode 1 all with a restart,
    // mode 2 the live groups of mask (bit 0 image, 1 date and time, 2 triggers). Every field is
    // sent whatever the mode; only the commit differs. A parameter that cannot be sent is left
    // out and the rest go on; the result names what the camera did not take. The administrator
    // account becomes the control's log-in at once. The camera clock is set only when the
    // date and time group is marked and "Set Manually" is chosen. The record is left alone:
    // OK and Apply keep the address the camera took (writer::StoredAddressAfterWrite).
    // Empty port, image, clock and trigger number boxes get their default text first.
    writer::WriteResult SaveDeviceSettings(int32_t mode, int32_t mask);

    // ---- change tracking ---------------------------------------------------------------------
    // Every edit of a device field marks its group, so that OK and Apply write only what changed
    // (writer::ChooseWrite). A text set by the program counts as an edit; while the sheet is
    // being filled from the camera (m_bLoading) nothing is marked. Marks are only added here;
    // OK, Apply, Cancel and the reading activation clear them.
    enum LiveGroup : int { LiveImage = 0, LiveDateTime = 1, LiveTriggers = 2 };
    // The one marking rule, for every handler that marks an edit: unless loading, sets bit 1 of
    // m_lChangeMask (the restart group: General, IP Assignment, DNS, Wireless, Misc), and with
    // profileValue (the camera's name, location or address, which the profile keeps too)
    // m_bProfileChanged.
    void MarkRestartGroup(bool profileValue = false);
    // Unless loading, sets bit 2 of m_lChangeMask and the group's bit of m_lImageChangeMask.
    void MarkLiveGroup(LiveGroup group);
    // Makes txtWlanChannel a channel 1..14 (writer::NormalizedWlanChannel); run when the box is
    // left and before the channel is sent. A correction marks like an edit.
    void NormalizeWlanChannel();

    // The field rules of every tab, in order; at the first bad field the operator is told, the
    // field's tab comes to the front with the field selected, and the result is false.
    bool ValidateSettings();

    // The Users and Tools tabs act on the camera at once.
    void cmdAddUser_Click();
    void cmdDeleteUser_Click();
    void cmdReset_Click();
    void cmdFactoryReset_Click();
    void cmdBrowse_Click();
    void cmdUpdateFirmware_Click();

    // The recording path list: the operator's check of a row, a double click on the current row.
    void ListViewPath_ItemCheck(int row);
    void ListViewPath_DblClick();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildTabs();
    void ConnectCommitButtons();
    void ConnectMarkHandlers();
    void ConnectToolButtons();
    void ConnectRecordingTabHandlers();
    void ApplyFormFonts();
    void ApplyTexts();
    bool LoadDeviceSettings();
    void EnableAddressFields();
    void ShowPathListState();
    void ConnectPathListHandlers();
    void ConnectTabLogic();
    void ConnectImageHandlers();
};

inline forms::FormInstance<frmProperty>& frmPropertyForm() { return forms::Instance<frmProperty>(); }
