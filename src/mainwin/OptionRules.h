#pragma once
// What the options dialog shows of the program settings, the checks its input must pass and the
// settings it stores: plain values, so the rules need no window.
#include "settings/modConfig.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace options {

// The log-in boxes take this many characters; a longer user name or password could never be typed.
constexpr int kMaxLoginLength = 20;

// The dialog's fields.
struct OptionFields {
    QString userName;
    QString password;
    QString confirm;
    bool loadLastConfiguration = false;
    bool useRecycle = false;
    bool recycleByTime = true;  // else by the space to keep free
    QString recycleTime;        // hours
    QString reservedSpace;      // MB
    bool keepMotionFile = false;
    bool proxyFlag = false;
    QString proxyHost;
    QString proxyPort;
};

// The fields the checks refuse, in the order they are checked.
enum class Field { ProxyHost, ProxyPort, UserName, Password, ReservedSpace, RecycleTime };

// A refused input: the field to correct and the language keys (section "frmOptions") of the
// message, whose texts are joined by CR LF.
struct Refusal {
    Field field;
    QStringList messageKeys;
};

// The value of a text that reads as a decimal number: blanks around it, a sign, decimals and an
// exponent allowed. Nothing for any other text.
std::optional<double> DecimalValue(const QString& text);

// The fields showing the settings.
OptionFields FieldsFor(const ProgramSettings& settings);

// The first check the fields fail, nothing when they pass all.
std::optional<Refusal> CheckFields(const OptionFields& fields);

// The settings the fields hold; meant for fields that passed the checks.
ProgramSettings SettingsFrom(const OptionFields& fields);

// The key of the tab that shows a field.
QString TabOf(Field field);

}  // namespace options
