// Bringing cameras up to date: identity, clock, location, log-in and connection.
#include "mainwin/frmMain.h"

#include "mainwin/CameraList.h"
#include "mainwin/ToolIds.h"
#include "mainwin/ToolStates.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraStates.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/Explorer.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "util/modValue.h"
#include "view/frmCam.h"

#include <QApplication>


void frmMain::UpdateCamInfo(int16_t iIndex) {
    auto& rec = CameraRecord.at(iIndex);
    camera::CameraControl& c = CameraControlOf(iIndex);
    if (c.ViewState() == camera::Recording) return;
    c.Disconnect();
    PointControlAt(c, val::CStr(rec[cs::SysIPAddress]));

    qint16 sec = 0, min = 0, hour = 0, day = 0, month = 0, weekday = 0, year = 0;
    if (c.GetDeviceTime(sec, min, hour, day, month, weekday, year) == -1)
        rec[cs::SysRealTimeData] = cameralist::DeviceClockText(sec, min, hour, day, month, year);

    for (;;) {
        QApplication::processEvents();
        if (c.ProbeHost() == -1) break;
        const int answer = forms::MsgBox(val::CStr(rec[cs::SysIPAddress]) + "\r\n" + LangText("frmMain", "str_frmMain_Msg10") +
                                             "\r\n" + LangText("frmMain", "str_frmMain_Msg13"),
                                         forms::vbExclamation | forms::vbRetryCancel, "Tarnel", this);
        rec[cs::CtrlEnable] = val::Int(CamBroken);
        c.Disconnect();
        SetRowIcon(iIndex, toolstates::IconBroken);
        SetCell(iIndex, "SysStatus", LangText("General", "str_CamStatus_Broken"));
        if (answer != forms::vbRetry) return;
    }

    c.SetFoundIndex(-1);
    rec[cs::DevFWVersion] = c.FWVersion();
    rec[cs::DevHWVersion] = c.HWVersion();
    rec[cs::DevROMVersion] = c.ROMVersion();
    rec[cs::SysName] = c.ServerName();
    rec[cs::DevServerModel] = c.ServerModel();
    rec[cs::SysGetImagePort] = val::Int(8481);
    rec[cs::SysMACAddress] = c.MACAddress();

    c.SetRotateAngle(val::CLng(rec[cs::RotateAngle]));
    c.SetTargetMAC(val::CStr(rec[cs::SysMACAddress]));
    LogInControl(c, val::CStr(rec[cs::LoginUser]), val::CStr(rec[cs::LoginPassword]), 3);

    const QString location = c.GetParameter("SysLocation");
    rec[cs::SysLocation] = location.trimmed().isEmpty() ? c.Location() : location;
    TakeAdministrator(c);

    SetCell(iIndex, "SysName", val::CStr(rec[cs::SysName]));
    SetCell(iIndex, "SysLocation", val::CStr(rec[cs::SysLocation]));
    // The clock read above, so each refresh shows the camera's time.
    SetCell(iIndex, "SysRealTimeData", val::CStr(rec[cs::SysRealTimeData]));

    const int enable = val::CInt(rec[cs::CtrlEnable]);
    if (enable == CamDisabled) {
        SetRowIcon(iIndex, toolstates::IconDisabled);
        SetCell(iIndex, "SysStatus", LangText("General", "str_CamStatus_Disable"));
        if (!m_bFirstActivate) SetToolState(tool::CameraEnable, 0);
    } else if (enable == CamEnabled || enable == CamBroken) {
        if (enable == CamBroken) rec[cs::CtrlEnable] = val::Int(CamEnabled);
        c.SetAccessUser(val::CStr(rec[cs::LoginUser]));
        c.SetAccessCredential(val::CStr(rec[cs::LoginPassword]));
        c.Connect();
        SetRowIcon(iIndex, toolstates::IconEnabled);
        SetCell(iIndex, "SysStatus",
                LangText("General", c.DataActivity() == 0 ? "str_CamStatus_NoData" : "str_CamStatus_Enable"));
        if (!m_bFirstActivate) SetToolState(tool::CameraEnable, 1);
    }
    forms::Sleep(1000);
}

void frmMain::RefreshAllCameras() {
    timer1.stop();
    forms::SetHourglass(true);
    if (NumOfCamera > 0) explorer->ListPane().SetSelectedRow(0);
    for (int i = 0; i < NumOfCamera; ++i) SetRowIcon(i, toolstates::IconDisabled);
    for (int i = 0; i < NumOfCamera; ++i) {
        UpdateCamInfo(static_cast<int16_t>(i));
        QApplication::processEvents();
    }
    forms::Sleep(3000);
    forms::SetHourglass(false);
    timer1.start();
    BusyFlag = false;
}
