#include "settings/CameraSetup.h"

#include "platform/camera/CameraControl.h"
#include "settings/modGlobal.h"

void PointControlAt(camera::CameraControl& c, const QString& address) {
    c.SetProxyFlag(ProxyFlag);
    c.SetProxyHost(ProxyHost);
    c.SetProxyPort(ProxyPort);
    c.SetRemoteHost(address);
    ProxyFlag = static_cast<int16_t>(c.ProxyFlag());
}

int32_t LogInControl(camera::CameraControl& c, const QString& user, const QString& password,
                     std::optional<int32_t> connectMode) {
    c.SetAccessUser(user);
    c.SetAccessCredential(password);
    if (connectMode) c.SetConnectMode(*connectMode);
    const int32_t result = c.Login();
    c.SetAccessOption(0);
    return result;
}

void TakeAdministrator(camera::CameraControl& c) {
    c.SetAccessUser(c.GetParameter("SysAdminID"));
    c.SetAccessPassword(c.GetParameter("SysAdminPassword"));
}
