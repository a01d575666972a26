#include "property/frmProperty.h"

#include "property/SettingsWriter.h"

writer::WriteResult frmProperty::SaveDeviceSettings(int32_t mode, int32_t mask) {
    Q_UNUSED(mode);
    Q_UNUSED(mask);
    return {};
}
