// Bringing cameras up to date: identity, clock, location, log-in and connection.
#include "mainwin/frmMain.h"

#include "capture/CameraList.h"
#include "capture/ToolIds.h"
#include "capture/ToolStates.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "settings/CameraSetup.h"
#include "settings/StoredLimits.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"
#include "view/frmCam.h"

#include <QApplication>


void frmMain::UpdateCamInfo(int16_t iIndex) {
    auto& rec = CameraRecord.at(iIndex);
    camera::CameraControl& c = CameraControlOf(iIndex);
    if (c.ViewState() == camera::Recording) return;
    c.Disconnect();
    PointControlAt(c, rec.Address());

    qint16 sec = 0, min = 0, hour = 0, day = 0, month = 0, weekday = 0, year = 0;
    if (c.GetDeviceTime(sec, min, hour, day, month, weekday, year) == -1)
        rec.SysRealTimeData() = cameralist::DeviceClockText(sec, min, hour, day, month, year);

    for (;;) {
        QApplication::processEvents();
        if (c.ProbeHost() == -1) break;
        const int answer = forms::MsgBox(rec.Address() + "\r\n" + LangText("frmMain", "str_frmMain_Msg10") +
                                             "\r\n" + LangText("frmMain", "str_frmMain_Msg13"),
                                         forms::vbExclamation | forms::vbRetryCancel, "Tarnel", this);
        rec.SetEnableState(CamBroken);
        c.Disconnect();
        SetRowIcon(iIndex, toolstates::IconBroken);
        SetCell(iIndex, "SysStatus", LangText("General", "str_CamStatus_Broken"));
        if (answer != forms::vbRetry) return;
    }

    c.SetFoundIndex(-1);
    rec.DevFWVersion() = c.FWVersion();
    rec.DevHWVersion() = c.HWVersion();
    rec.DevROMVersion() = c.ROMVersion();
    rec.SysName() = c.ServerName();
    rec.DevServerModel() = c.ServerModel();
    rec.SysGetImagePort() = val::Int(8481);
    rec.SysMACAddress() = c.MACAddress();

    c.SetRotateAngle(val::CLng(rec.RotateAngle()));
    c.SetTargetMAC(rec.MacAddress());
    LogInControl(c, rec.User(), rec.UserPassword(), 3);

    const QString location = c.GetParameter("SysLocation");
    rec.SysLocation() = location.trimmed().isEmpty() ? c.Location() : location;
    stored::KeepWithinLimits(rec);
    TakeAdministrator(c);

    SetCell(iIndex, "SysName", val::CStr(rec.SysName()));
    SetCell(iIndex, "SysLocation", val::CStr(rec.SysLocation()));
    // The clock read above, so each refresh shows the camera's time.
    SetCell(iIndex, "SysRealTimeData", val::CStr(rec.SysRealTimeData()));

    // The Enable tool's check mark speaks for the selected camera only.
    const bool selected = iIndex == explorer->ListPane().SelectedRow();
    const int enable = rec.EnableState();
    if (enable == CamDisabled) {
        SetRowIcon(iIndex, toolstates::IconDisabled);
        SetCell(iIndex, "SysStatus", LangText("General", "str_CamStatus_Disable"));
        if (!m_bFirstActivate && selected) SetToolState(tool::CameraEnable, 0);
    } else if (enable == CamEnabled || enable == CamBroken) {
        if (enable == CamBroken) rec.SetEnableState(CamEnabled);
        c.SetAccessUser(rec.User());
        c.SetAccessCredential(rec.UserPassword());
        c.Connect();
        SetRowIcon(iIndex, toolstates::IconEnabled);
        SetCell(iIndex, "SysStatus",
                LangText("General", c.DataActivity() == 0 ? "str_CamStatus_NoData" : "str_CamStatus_Enable"));
        if (!m_bFirstActivate && selected) SetToolState(tool::CameraEnable, 1);
    }
    forms::Sleep(1000);
}

void frmMain::RefreshAllCameras() {
    timer1.stop();
    forms::SetHourglass(true);
    if (NumOfCamera > 0) explorer->ListPane().SetSelectedRow(0);
    // A camera about to be asked again shows as disabled until it has answered. One that records
    // is not asked (its recording goes on) and goes on showing that it records.
    for (int i = 0; i < NumOfCamera; ++i)
        SetRowIcon(i, CameraControlOf(i).ViewState() == camera::Recording ? toolstates::IconRecording
                                                                         : toolstates::IconDisabled);
    // timer1 is off until the end, and the selection above came while the command was busy: the
    // tools follow the selected camera here, as each camera is brought up to date.
    UpdateToolStates();
    for (int i = 0; i < NumOfCamera; ++i) {
        UpdateCamInfo(static_cast<int16_t>(i));
        UpdateToolStates();
        QApplication::processEvents();
    }
    forms::Sleep(3000);
    forms::SetHourglass(false);
    timer1.start();
    BusyFlag = false;
}
