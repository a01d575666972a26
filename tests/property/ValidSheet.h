#pragma once
// What the tests of the sheet's field rules share: a sheet on which every rule passes.
#include "property/FieldRules.h"

namespace propertytest {

inline const QString kFirstAddress = "127.0.1.2";

// A sheet on which every row passes, the clock set by hand and the ASCII key format chosen.
inline rules::SheetInput validInput() {
    rules::SheetInput in;
    in.general = {"Yard", "Back yard", "admin", "pw", "pw"};
    in.ipAssignment.ipAddress = kFirstAddress;
    in.ipAssignment.subnetMask = "255.255.255.0";
    in.ipAssignment.defaultGateway = "127.0.1.254";
    in.dns = {"127.0.0.53", ""};
    in.wireless.essid = "Any";
    in.wireless.channel = "11";
    in.wireless.wepKeyFormat = 0;
    in.wireless.wepKey = "abcde";
    in.wireless.wepKeyConfirm = "abcde";
    in.misc.webServerPort = "80";
    in.misc.getImagePort = "8481";
    in.misc.activeXLocation = "http://127.0.0.1/viewer";
    in.image.brightness = "64";
    in.image.contrast = "64";
    in.image.hue = "64";
    in.dateTime.dateMode = 1;
    in.dateTime.syncServer = "127.0.0.1";
    in.dateTime.year = "2024";
    in.dateTime.month = "2";
    in.dateTime.day = "28";
    in.dateTime.hour = "23";
    in.dateTime.minute = "59";
    in.dateTime.second = "0";
    for (sheet::TriggerFields* t : {&in.trigger1, &in.trigger2})
        *t = {true, "127.0.0.1", "cam@example.org", "op@example.org", "30", "3", true, true, "5", true, "7"};
    in.recording.limitTime = "20";
    in.recording.limitFileSize = "30";
    in.language = "english";
    in.firstIPAddress = kFirstAddress;
    return in;
}

}  // namespace propertytest
