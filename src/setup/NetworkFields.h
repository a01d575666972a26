#pragma once
// The checks of a camera's network fields (address, subnet mask, default gateway) as the operator
// types them, without a window.
#include <QString>
#include <QStringList>

// Four groups of one to three digits joined by "." (a three-digit group begins with 1 or 2), or
// the empty text.
inline const QString kAddressPattern =
    QStringLiteral(R"(([1-2]?[0-9]{1,2}\.[1-2]?[0-9]{1,2}\.[1-2]?[0-9]{1,2}\.[1-2]?[0-9]{1,2}|^$))");

// The host part of an address text: what stands before its first ":" when it has one (a camera
// address may carry its web port), else the whole text without the blanks around it.
QString HostPart(const QString& address);

// True when the whole text matches the address pattern. A text the matcher cannot take (too long
// for it) does not match.
bool MatchesAddressPattern(const QString& text);

// True when every group of the text (the parts between the dots) reads as a number from 0 to 255.
// The pattern lets groups up to 299 through, so this runs after it. An empty text has no group.
bool AddressGroupsInRange(const QString& text);

// True when the text is a subnet mask a network can use: four numbers from 0 to 255 whose 32 bits
// are a run of ones followed by zeros (0.0.0.0, 255.255.255.0, 255.255.255.255). Another mask
// would leave the camera unreachable.
bool IsSubnetMask(const QString& text);

enum class NetworkField { None, Address, Mask, Gateway };

// What is wrong with a field: empty, not of the address form, a number above 255, or a mask
// whose bits are not a run of ones followed by zeros.
enum class NetworkFaultKind { None, Empty, Form, Value, MaskBits };

// How a number above 255 is explained: with the form's text (the address dialog) or with its
// own (the property sheet).
enum class ValueFaultText { AsForm, OwnText };

// The first fault of the three fields, in the order the operator is told of them, with the
// language keys (section "frmChangeIPAddress") of its message, one line each.
struct NetworkFieldFault {
    NetworkField field = NetworkField::None;
    NetworkFaultKind kind = NetworkFaultKind::None;
    QStringList messageKeys;
};
NetworkFieldFault CheckNetworkFields(const QString& address, const QString& mask, const QString& gateway,
                                     ValueFaultText valueText = ValueFaultText::AsForm);

// True when both texts are the same address: the same text, or four groups of the same numbers
// ("192.168.000.1" and "192.168.0.1").
bool SameAddress(const QString& a, const QString& b);
