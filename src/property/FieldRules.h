#pragma once
// The field rules of the property sheet as data: one table of (box, check, condition, message
// keys, tab) rows, in the order OK and Apply run them, and one plain function that runs the table
// over the texts of the sheet's boxes and gives back the first refusal. No window: the sheet
// hands in its fields and acts on the refusal (message, tab in front, box selected).
#include "property/SheetFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rules {

// The boxes the rules read, each named after its control without the "txt" prefix
// (SysAdminID is the box txtSysAdminID).
#define TARNEL_SHEET_BOXES(X)  \
    X(SysAdminID)              \
    X(SysAdminPassword)        \
    X(SysAdminPasswordConfirm) \
    X(SysName)                 \
    X(SysLocation)             \
    X(SysIPAddress)            \
    X(SysSubnetMask)           \
    X(SysDefaultGateway)       \
    X(SysDNS1IPAddress)        \
    X(SysDNS2IPAddress)        \
    X(WlanESSID)               \
    X(WlanChannel)             \
    X(WlanWEPKey)              \
    X(WlanWEPKeyConfirm)       \
    X(SysActiveXLocation)      \
    X(SysWebServerPort)        \
    X(SysGetImagePort)         \
    X(ImageBrightness)         \
    X(ImageContrast)           \
    X(ImageHue)                \
    X(DateSyncServer)          \
    X(Year)                    \
    X(Month)                   \
    X(Date)                    \
    X(Hour)                    \
    X(Minute)                  \
    X(Second)                  \
    X(Trigger1SMTPServer)      \
    X(Trigger1SenderEMail)     \
    X(Trigger1ReceiverEMail)   \
    X(Trigger1SendingInterval) \
    X(Trigger1SendingTimes)    \
    X(Trigger1Output1Time)     \
    X(Trigger1Output2Time)     \
    X(Trigger2SMTPServer)      \
    X(Trigger2SenderEMail)     \
    X(Trigger2ReceiverEMail)   \
    X(Trigger2SendingInterval) \
    X(Trigger2SendingTimes)    \
    X(Trigger2Output1Time)     \
    X(Trigger2Output2Time)     \
    X(LimitTime)               \
    X(LimitFileSize)

enum class Field {
    None,
#define TARNEL_SHEET_BOX_ENUM(name) name,
    TARNEL_SHEET_BOXES(TARNEL_SHEET_BOX_ENUM)
#undef TARNEL_SHEET_BOX_ENUM
};

// The object name of a field's box ("txtSysAdminID"); empty for None.
QString BoxName(Field field);

// What a box must hold. Every pattern check counts a text the matcher cannot take (too long for
// it) as a failure.
enum class Check {
    Any,              // characters of codes 0 to 255 only, or empty
    AnyNotEmpty,      // Any, and not empty
    Word,             // letters A-Z and a-z, digits and "_" only, or empty
    WordNotEmpty,     // Word, and not empty
    AnyAndConfirmed,  // Any, and the same text as the rule's confirmation box
    Confirmed,        // the same text as the rule's confirmation box
    Address,          // four dotted groups of one to three digits (up to 299 each), or empty
    AddressInRange,   // Address, and every group 0 to 255
    Mask,             // empty, or a subnet mask networks use (ones from the left, then zeros)
    NotInUse,         // no other device answers at the address (the probe); its own message
    Digits,           // the digits 0 to 9 only, or empty
    Port,             // Digits; empty, or 1 to 65535
    WepAscii,         // exactly 5 or 13 word characters, or empty
    WepHex,           // exactly 10 or 26 hexadecimal digits, or empty
    Year,             // digits, 1970 to 2099
    Month,            // digits, 1 to 12
    Day,              // digits, 1 to the days of the month of the Year and Month boxes
    Hour,             // digits, 0 to 23
    MinuteOrSecond,   // digits, 0 to 59
    Minutes10To30,    // a number from 10 to 30
    Megabytes10To50,  // a number from 10 to 50
};

// When a row runs; a row whose condition does not hold passes.
enum class When {
    Always,
    OtherLanguage,    // the language is not the OEM variant "zemta"
    OemLanguage,      // the language is "zemta" (exact comparison)
    ClockSetByHand,   // "Set Manually" is the chosen date mode
    TriggersShown,    // the camera has trigger settings (the trigger tabs are shown)
    WepAsciiChosen,   // the WEP key format "ASCII" is chosen
    WepHexChosen,     // the WEP key format "HEX" is chosen
    WepFormatChosen,  // one of the two formats is chosen
};

struct FieldRule {
    Field field;
    Check check;
    When when;
    QStringList keys;             // section "frmProperty": what is wrong, then the rule (the WEP rows: four)
    QString tabKey;               // the tab that shows the box
    Field confirm = Field::None;  // the confirmation box: compared by the Confirmed checks, emptied on a refusal
};

// Every row, in the order they run.
const QList<FieldRule>& Rules();

// What the rules read: the sheet's fields, its language, the camera's capabilities and the
// address the camera was read at.
struct SheetInput {
    sheet::GeneralFields general;
    sheet::IPAssignmentFields ipAssignment;
    sheet::DNSFields dns;
    sheet::WirelessFields wireless;
    sheet::MiscFields misc;
    sheet::ImageFields image;
    sheet::DateTimeFields dateTime;
    sheet::TriggerFields trigger1;
    sheet::TriggerFields trigger2;
    sheet::RecordingFields recording;
    QString language;           // the program's language (CurrentLanguage)
    bool triggersShown = true;  // false when the camera has no trigger settings
    QString firstIPAddress;     // the address the camera was read at
};

// The text of a box in the input.
const QString& TextOf(const SheetInput& input, Field field);
QString& TextOf(SheetInput& input, Field field);

// True when the new address must be probed: it is not empty and its host part names another
// address than the one the camera was read at ("127.0.1.02" and "127.0.1.2" name the same).
bool ShouldProbe(const QString& address, const QString& firstIPAddress);

// Asks the network whether another device answers at the address (the whole text, a port
// after a colon included); true when one does.
using AddressProbe = std::function<bool(const QString& address)>;

// A refused box: the message (a lead line, then the texts of the keys of the section, one line
// each; with more than two keys the lines after the first are numbered "1. ", "2. ", ...), the
// box to select, the tab to bring to the front and the confirmation box to empty.
struct Refusal {
    Field field = Field::None;
    QString tabKey;
    Field emptied = Field::None;
    QString lead;
    QString section = QStringLiteral("frmProperty");
    QStringList keys;
    QStringList args;       // put into the texts' %1 in turn (the day's range)
    bool critical = false;  // the in-use message: the critical icon
};

// Runs the rows in order and gives back the first refusal; nothing when every row passes. The
// probe runs only for the in-use row, and only when ShouldProbe holds.
std::optional<Refusal> CheckSheet(const SheetInput& input, const AddressProbe& probe);

// The message text of a refusal, with the language texts of text(section, key).
using TextLookup = std::function<QString(const QString& section, const QString& key)>;
QString MessageText(const Refusal& refusal, const TextLookup& text);

}  // namespace rules
