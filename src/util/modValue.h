#pragma once
// The loosely typed value of camera settings and INI keys, and the conversions every reader
// relies on. Whole numbers round half to even; a number outside its width raises Overflow (6);
// a text that is no number raises Type mismatch (13). Booleans are -1 (true) and 0 (false).
#include <QVariant>
#include <QString>
#include <cstdint>

namespace val {

// Typed constructors for the record types: Integer (16-bit), Long (32-bit), Boolean, String.
inline QVariant Int(int16_t v) { return QVariant::fromValue<short>(v); }
inline QVariant Lng(int32_t v) { return QVariant(static_cast<int>(v)); }
inline QVariant Bool(bool v) { return QVariant(v); }
inline QVariant Str(const QString& v) { return QVariant(v); }

bool IsEmpty(const QVariant& v);   // no value at all
bool IsNumeric(const QVariant& v); // holds a number (or a Boolean) or a text that reads as one

// Lenient text to number: blanks around it, a sign, decimals, an exponent, "&H" hex and
// "&O" octal, "True"/"False". Returns false when the text is no number.
bool ParseNumber(const QString& text, double& out);

double CDbl(const QVariant& v);   // empty gives 0
int16_t CInt(const QVariant& v);  // half to even, range -32768..32767
int32_t CLng(const QVariant& v);  // half to even, 32-bit range
bool CBool(const QVariant& v);    // non-zero is true; "True"/"False" texts
QString CStr(const QVariant& v);  // Booleans as "True"/"False", empty as ""
int VbBool(bool b);               // -1 / 0

// True for an empty value, an empty string and any numeric zero (False included); the text
// "0" is not empty-or-zero.
bool IsEmptyOrZero(const QVariant& v);

// Exact, case-sensitive comparison of two texts.
bool TextEquals(const QString& a, const QString& b);

// Round half to even, as the program's whole-number conversions do.
double RoundHalfEven(double x);

}  // namespace val

#include <QDateTime>

namespace val {
// Stored dates and times: "yyyy-MM-dd HH:mm:ss" local time, "yyyy-MM-dd" and "HH:mm:ss" alone.
QString DateTimeText(const QDateTime& t);
QString DateText(const QDate& d);
QString TimeText(const QTime& t);
// Lenient reading of a stored date, time or date and time (ISO forms, "/" or "." dates,
// with or without seconds, a "T" separator). A time alone gives the date 1899-12-30, a date
// alone midnight. Returns an invalid QDateTime when the text is no date.
QDateTime ParseDateTime(const QString& text);
}  // namespace val
