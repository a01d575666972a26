#include "setup/SetupCamera.h"

#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"

void GiveProxySettings(camera::CameraControl& control) {
    control.SetProxyFlag(ProxyFlag);
    control.SetProxyHost(ProxyHost);
    control.SetProxyPort(ProxyPort);
}

void TakeProxyFlag(const camera::CameraControl& control) { ProxyFlag = static_cast<int16_t>(control.ProxyFlag()); }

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
