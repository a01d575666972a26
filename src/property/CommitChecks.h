#pragma once
// What OK and Apply decide before and after they write the camera, without a window: the
// administrator password check, the address compared for the change question, the automatic
// assignments that need a search afterwards, and the warning about settings the camera did not
// take.
#include "property/SettingsWriter.h"
#include "property/SheetFields.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class frmProperty;

namespace commit {

// The language keys (section "frmProperty") of what is wrong with the administrator password and
// its confirmation; empty when both are the same text of characters up to code 255.
QStringList AdminPasswordFault(const QString& password, const QString& confirm);


// True when the camera takes its address from the network (DHCP, BOOTP or RARP), so that it
// must be found again by its MAC address after a write. PPPoE keeps the camera's address.
bool SearchesForAddress(const sheet::IPAssignmentFields& f);

// The administrator account the General tab now holds differs from the one read.
bool AdminAccountChanged(const sheet::GeneralFields& f, const QString& firstUser, const QString& firstPassword);

// The one warning about a write that did not fully take, in lines (empty when it did): the
// camera did not answer its commit, or the settings it did not take, by name.
QStringList WriteWarning(const writer::WriteResult& result, const std::function<QString(const QString&)>& text);

// The write OK and Apply make, replaceable by a test (to see the choice, or to report what a
// camera refused); by default the sheet's own SaveDeviceSettings. An empty function restores it.
using DeviceWrite = std::function<writer::WriteResult(frmProperty& sheet, int32_t mode, int32_t mask)>;
void SetDeviceWrite(DeviceWrite write);
writer::WriteResult WriteDevice(frmProperty& sheet, int32_t mode, int32_t mask);

}  // namespace commit
