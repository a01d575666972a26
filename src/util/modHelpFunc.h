#pragma once
// Small shared routines: the full-match test of the input checks, the two forms of a MAC
// address, and putting a window into or out of the topmost z-order.
#include <QString>
#include <cstdint>

class QWidget;

// True when the first match of pattern in text (the program's own matcher) is the whole text.
// Errors of the matcher reach the caller: a bad pattern, or a text too long for its depth.
bool IsFullMatch(const QString& text, const QString& pattern);

// "0.26.43.60.77.94" -> "00 1A 2B 3C 4D 5E". Fewer than six parts, or a part that is no number,
// raises a run-time error; parts after the sixth are ignored.
QString MacToHex(const QString& dotted);
// "00 1A 2B 3C 4D 5E" -> "0.26.43.60.77.94". Each part is read up to its first character that
// is no hexadecimal digit (none reads as 0); fewer than six parts raises a run-time error.
QString HexToMac(const QString& hex);

// Puts the window above every window that is not topmost (true) or back among them (false),
// keeping its place and size. Returns nonzero when the window was made topmost.
int32_t SetTopMost(QWidget* window, bool topMost);
