#include "property/CommitChecks.h"

#include "property/frmProperty.h"

namespace commit {

namespace {
DeviceWrite& WriteSeam() {
    static DeviceWrite write;
    return write;
}
}  // namespace

QStringList AdminPasswordFault(const QString& password, const QString& confirm) {
    if (password != confirm) return {QStringLiteral("str_frmProperty_Msg50"), QStringLiteral("str_frmProperty_Msg76")};
    for (const QChar c : password)
        if (c.unicode() > 0xff) return {QStringLiteral("str_frmProperty_Msg50"), QStringLiteral("str_frmProperty_Msg17")};
    return {};
}

bool SearchesForAddress(const sheet::IPAssignmentFields& f) {
    return !f.manual &&
           (f.protocol == sheet::ProtocolDHCP || f.protocol == sheet::ProtocolBOOTP || f.protocol == sheet::ProtocolRARP);
}

bool AdminAccountChanged(const sheet::GeneralFields& f, const QString& firstUser, const QString& firstPassword) {
    return f.adminId != firstUser || f.adminPassword != firstPassword;
}

QStringList WriteWarning(const writer::WriteResult& result, const std::function<QString(const QString&)>& text) {
    if (result.commitUnanswered) return {text(QStringLiteral("str_frmProperty_NoAnswer"))};
    if (result.notApplied.isEmpty()) return {};
    return {text(QStringLiteral("str_frmProperty_NotApplied")), result.notApplied.join(QStringLiteral(", "))};
}

void SetDeviceWrite(DeviceWrite write) { WriteSeam() = std::move(write); }

writer::WriteResult WriteDevice(frmProperty& sheet, int32_t mode, int32_t mask) {
    if (WriteSeam()) return WriteSeam()(sheet, mode, mask);
    return sheet.SaveDeviceSettings(mode, mask);
}

}  // namespace commit
