#include "property/frmProperty.h"

#include "capture/CameraControls.h"
#include "platform/camera/CameraControl.h"
#include "property/SettingsReader.h"
#include "property/pages/ImagePage.h"
#include "property/pages/UsersPage.h"
#include "platform/widgets/TabControl.h"
#include "settings/CameraRecord.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"

// ---- reading the camera -------------------------------------------------------------------

bool frmProperty::ReadDeviceSettings() {
    m_bLoading = true;
    struct LoadingEnds {
        bool& loading;
        ~LoadingEnds() { loading = false; }  // also when a step escapes the reader
    } ends{m_bLoading};
    return LoadDeviceSettings();
}

bool frmProperty::LoadDeviceSettings() {
    CameraRecordData* rec = nullptr;
    TryStep([&rec] { rec = &CameraRecordAt(ActiveCamera); });
    camera::CameraControl* c = nullptr;
    TryStep([this, &c] { c = &cam(m_iCtrlIndex); });
    if (c) {
        if (reader::ConnectCamera(*c, rec, this) == reader::Connection::GaveUp) {
            m_bNeedReload = true;
            Cancel = true;
            hide();
            return false;
        }
        m_lDeviceCaps = reader::ReadDeviceCaps(*c, m_lDeviceCaps);
    }
    // The tabs follow the camera's capabilities after every read, the first activation's too.
    ApplyDeviceCaps();
    return true;
}

void frmProperty::ApplyDeviceCaps() {
    const reader::SheetCaps caps = reader::CapsOf(m_lDeviceCaps);
    tab->SetTabEnabled(TabWireless, caps.wireless);
    tab->SetTabVisible(TabTrigger1, caps.triggers);
    tab->SetTabVisible(TabTrigger2, caps.triggers);
    Image->ShowVideoServerRows(caps.videoServer);
}

// The user table's rows in use, in the camera's order.
void frmProperty::RefreshUserList() {
    sheet::UsersFields f;
    for (int i = 0; i < m_iUserCount && i < static_cast<int>(m_aUsers.size()); ++i)
        f.users.append({m_aUsers[i].UserName, (m_aUsers[i].Flags & 1) != 0});
    Users->Show(f);
}
