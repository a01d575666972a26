#include "setup/SetupCamera.h"

#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"

void GiveProxySettings(camera::CameraControl& control) {
    control.SetProxyFlag(ProxyFlag);
    control.SetProxyHost(ProxyHost);
    control.SetProxyPort(ProxyPort);
}

void TakeProxyFlag(const camera::CameraControl& control) { ProxyFlag = static_cast<int16_t>(control.ProxyFlag()); }

void ReadCameraIdentity(const camera::CameraControl& control, CameraIdentity& identity, const QString& ipAddress) {
    identity.MACAddress = control.MACAddress();
    identity.HWVersion = control.HWVersion();
    identity.ROMVersion = control.ROMVersion();
    identity.FWVersion = control.FWVersion();
    identity.IPAddress = ipAddress;
    identity.UpTime = QString::number(control.UpTime());
    identity.ServerModel = control.ServerModel();
    identity.ServerName = control.ServerName();
    identity.Location = control.Location();
    identity.ServerStatus = QString::number(control.ServerStatus());
    identity.Protocol = control.Protocol();
}

bool RunSetupCommand(const QString& name, const std::function<void()>& command) {
    const bool busy = BusyFlag;
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        forms::SetHourglass(false);
        BusyFlag = busy;
        ShowStdErrorBox(e, name);
        return false;
    }
}
