// you (no spec/Part mentions in code, tests paragraph, loopback only, no vendor names).
#include "property/SettingsReader.h"

#include "platform/camera/CameraControl.h"
#include "platform/forms/MsgBox.h"
#include "settings/CameraRecord.h"
#include "settings/CameraSetup.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modBitOps.h"
#include "util/modValue.h"

namespace reader {

namespace {
const QString kSection = QStringLiteral("frmProperty");
const QString kTitle = QStringLiteral("Tarnel");
// The control looks the camera up by its address at the next connection.
constexpr int32_t kLoginModeByAddress = 99;

QString addressOf(const CameraRecordData* rec) {
    if (!rec) RaiseError(errSubscript);
    return rec->Address();
}

// Retry or Cancel on a language text; true for Retry.
bool askRetry(const QString& key, QWidget* owner) {
    return forms::MsgBox(LangText(kSection, key), forms::vbRetryCancel | forms::vbExclamation, kTitle, owner) ==
           forms::vbRetry;
}

void giveUp(camera::CameraControl& c, CameraRecordData* rec) {
    TryStep([rec] {
        if (!rec) RaiseError(errSubscript);
        rec->SetEnableState(CamDisabled);
    });
    TryStep([&c] { c.SetLoginMode(kLoginModeByAddress); });
    TryStep([&c, rec] { c.SetRemoteHost(addressOf(rec)); });
}

bool probe(camera::CameraControl& c, const CameraRecordData* rec) {
    TryStep([&c] { c.SetLoginMode(kLoginModeByAddress); });
    TryStep([&c, rec] { PointControlAt(c, addressOf(rec)); });
    int answer = 0;
    TryStep([&c, &answer] { answer = c.ProbeHost(); });
    return answer == -1;
}

bool logIn(camera::CameraControl& c) {
    int32_t result = 0;
    TryStep([&c, &result] { result = LogInControl(c, ActiveLoginUser, ActiveLoginPassword); });
    return result != 0;
}
}  // namespace

SheetCaps CapsOf(int32_t deviceType) {
    SheetCaps caps;
    caps.wireless = BitTestLong(deviceType, kCapWireless);
    caps.triggers = !BitTestLong(deviceType, kCapNoTriggers);
    caps.videoServer = BitTestLong(deviceType, kCapVideoServer);
    return caps;
}

bool UsesShortResolutionList(const QString& protocol) {
    return protocol.mid(3, 1) == QLatin1String("0") && protocol.mid(5, 3) == QLatin1String("001");
}

Connection ConnectCamera(camera::CameraControl& c, CameraRecordData* rec, QWidget* owner) {
    TryStep([&c] { c.Disconnect(); });
    while (!probe(c, rec)) {
        if (!askRetry(QStringLiteral("str_frmProperty_Msg71"), owner)) {
            giveUp(c, rec);
            return Connection::GaveUp;
        }
    }
    TryStep([&c] { c.SetFoundIndex(-1); });
    TryStep([&c] { c.SetTargetMAC(c.MACAddress()); });
    while (!logIn(c)) {
        if (!askRetry(QStringLiteral("str_frmProperty_Msg72"), owner)) {
            giveUp(c, rec);
            return Connection::GaveUp;
        }
    }
    TryStep([&c, rec] {
        if (!rec) RaiseError(errSubscript);
        if (rec->EnableState() != CamBroken) return;
        rec->SetEnableState(CamDisabled);
        c.Disconnect();
    });
    TryStep([&c] { c.SetAccessOption(0); });
    return Connection::LoggedIn;
}

std::optional<QString> ReadText(camera::CameraControl& c, const QString& name) {
    std::optional<QString> value;
    TryStep([&] { value = c.GetParameter(name); });
    return value;
}

std::optional<int32_t> ReadNumber(camera::CameraControl& c, const QString& name) {
    std::optional<int32_t> value;
    TryStep([&] { value = c.GetNumericParameter(name); });
    return value;
}

std::optional<int16_t> ReadInteger(camera::CameraControl& c, const QString& name) {
    std::optional<int16_t> value;
    TryStep([&] { value = val::CInt(val::Lng(c.GetNumericParameter(name))); });
    return value;
}

int32_t ReadDeviceCaps(camera::CameraControl& c, int32_t previous) {
    int32_t caps = previous;
    TryStep([&c, &caps] { caps = c.GetNumericParameter(QStringLiteral("DeviceType")); });
    return caps;
}

}  // namespace reader
