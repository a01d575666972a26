// The sheet's fonts: every control that shows text gets the program's font for the current
// language. The Japanese font is a little smaller on the lists, check boxes, buttons and frames
// than on the labels, boxes and options; the tab strip and the user list get the Tahoma face.
#include "platform/widgets/PVListBox.h"
#include "platform/widgets/TabControl.h"
#include "property/frmProperty.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"

namespace {
constexpr int kWeight = 400;
constexpr float kWesternSize = 8.25f;
constexpr float kJapaneseSmall = 8.75f;
constexpr float kJapanese = 9.0f;

// Names the program's font list holds; a name the sheet has no control for is passed over.
const char* const kSmallJapanese[] = {"cboDateSyncTimeZone",
                                      "cboImageCompression",
                                      "cboImageFrameRate",
                                      "cboImageLightFreq",
                                      "cboImageResolution",
                                      "chkSysPortFlag",
                                      "chkTrigger1Output1",
                                      "chkTrigger1Output2",
                                      "chkTrigger1SendEMail",
                                      "chkTrigger1TriggerOutput",
                                      "chkTrigger2Output1",
                                      "chkTrigger2Output2",
                                      "chkTrigger2SendEMail",
                                      "chkTrigger2TriggerOutput",
                                      "cmdAddUser",
                                      "cmdApply",
                                      "cmdBrowse",
                                      "cmdCancel",
                                      "cmdDeleteUser",
                                      "cmdFactoryReset",
                                      "cmdOK",
                                      "cmdReset",
                                      "cmdUpdateFirmware",
                                      "frameAdministrator",
                                      "frameConnectionMode",
                                      "frameLEDControl",
                                      "framePreview",
                                      "frameReset",
                                      "frameUpdateFirmware",
                                      "frameWEPKey",
                                      "fraSample2",
                                      "fraSample3",
                                      "optBOOTP",
                                      "optDHCP",
                                      "optPPPoE",
                                      "optRARP"};

const char* const kJapaneseNine[] = {
    // lists, buttons, the path list
    "cboVideoStandard", "cboVideoSource", "cboDisplayDate", "cboKBytesPerSecond", "cmdScheduleSetting",
    "cmdMotionActiveSetting", "ListViewPath",
    // labels
    "lblActiveXControlLocation", "lblAdminID", "lblAdminPassword", "lblAdminPasswordConfirm", "lblBrightness",
    "lblCameraName", "lblCompression", "lblConfirmWEPKey", "lblContrast", "lblDate", "lblDefaultGateway",
    "lblDevFWVersion", "lblDevIPAddress", "lblDevMACAddress", "lblDevServerModel", "lblDevROMVersion",
    "lblDevHWVersion", "lblInfoROMVersion", "lblInfoHWVersion", "lblDNSServer1", "lblDNSServer2", "lblDownloadProgress",
    "lblEncryptionWEPKey", "lblFactoryReset", "lblFirmware", "lblFirmwareVersion", "lblFormat", "lblFrameRate",
    "lblHours", "lblHue", "lblInfoIPAddress", "lblIPAddress", "lblLabels_30", "lblLabels_35", "lblLabels_63",
    "lblLabels_64", "lblLabels_65", "lblLabels_66", "lblLightFreq", "lblLocation", "lblMACAddress", "lblModal",
    "lblNetworkNameESSID", "lblPassword", "lblProtocol", "lblReset", "lblResolution", "lblServiceName", "lblSubnetMask",
    "lblTime", "lblTimeServerIPAddress", "lblTimeZone", "lblTransferImage", "lblTrigger1ReceiverEMailAddress",
    "lblTrigger1Seconds_0", "lblTrigger1Seconds_1", "lblTrigger1Seconds_2", "lblTrigger1SenderEMailAddress",
    "lblTrigger1SendingInterval", "lblTrigger1SendingTimes", "lblTrigger1SMTPServerAddress",
    "lblTrigger2ReceiverEMailAddress", "lblTrigger2Seconds_0", "lblTrigger2Seconds_1", "lblTrigger2Seconds_2",
    "lblTrigger2SenderEMailAddress", "lblTrigger2SendingInterval", "lblTrigger2SendingTimes",
    "lblTrigger2SMTPServerAddress", "lblUserID", "lblWebServer", "lblWirelessChannel", "lblVideoStandard",
    "lblVideoSource", "lblKBytesPerSecond", "lblDisplayDate", "Label6", "Label8", "Label9",
    // options
    "optFullTime", "optDynamic", "optNone", "optSchedule", "optMotion", "optAutomaticAssign", "optManuallyAssign",
    "optByTime", "optByFileSize", "optConnectionMode_0", "optConnectionMode_1", "optConnectionMode_2", "optDateMode_0",
    "optDateMode_1", "optDateSyncProtocol_0", "optDateSyncProtocol_1", "optSysLEDControl_0", "optSysLEDControl_1",
    "optSysLEDControl_2", "optWEPKeyFormat_0", "optWEPKeyFormat_1",
    // text boxes
    "txtSysName", "txtSysLocation", "txtSysAdminID", "txtSysAdminPassword", "txtSysAdminPasswordConfirm",
    "txtSysIPAddress", "txtSysSubnetMask", "txtSysDefaultGateway", "txtSysPPPoEServiceName", "txtSysPPPoEUserID",
    "txtSysPPPoEPassword", "txtSysDNS1IPAddress", "txtSysDNS2IPAddress", "txtWlanESSID", "txtWlanChannel",
    "txtWlanWEPKey", "txtWlanWEPKeyConfirm", "txtSysActiveXLocation", "txtSysWebServerPort", "txtSysGetImagePort",
    "txtImageBrightness", "txtImageContrast", "txtImageHue", "txtDateSyncServer", "txtYear", "txtMonth", "txtDate",
    "txtHour", "txtMinute", "txtSecond", "txtTrigger1SMTPServer", "txtTrigger1SenderEMail", "txtTrigger1ReceiverEMail",
    "txtTrigger1SendingInterval", "txtTrigger1SendingTimes", "txtTrigger1Output1Time", "txtTrigger1Output2Time",
    "txtTrigger2SMTPServer", "txtTrigger2SenderEMail", "txtTrigger2ReceiverEMail", "txtTrigger2SendingInterval",
    "txtTrigger2SendingTimes", "txtTrigger2Output1Time", "txtTrigger2Output2Time", "txtFirmwareFileName",
    "txtLimitTime", "txtLimitFileSize"};
}  // namespace

void frmProperty::ApplyFormFonts() {
    auto sansSerif = [this](const char* name, float japaneseSize) {
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            SetFontSansSerif(CurrentLanguage, w, japaneseSize, kWeight, kWesternSize);
    };
    for (const char* name : kSmallJapanese) sansSerif(name, kJapaneseSmall);
    for (const char* name : kJapaneseNine) sansSerif(name, kJapanese);
    FontObject tabFont{tab->TabFont(), kCharsetDefault};
    SetFontObjectTahoma(CurrentLanguage, tabFont, kJapanese, kWeight, kWesternSize);
    tab->SetTabFont(tabFont.font);
    SetFontTahomaWithName(CurrentLanguage, findChild<widgets::PVListBox*>(QStringLiteral("lstUser")), kJapanese,
                          kWeight, kWesternSize);
}
