#include "util/modHelpFunc.h"

#include "util/RuntimeError.h"
#include "util/modRegEx.h"
#include "util/modValue.h"

#include <QStringList>
#include <QWidget>

namespace {
constexpr int kMacParts = 6;

// The parts of an address; fewer than six is an index beyond the parts.
QStringList MacParts(const QString& text, QChar separator) {
    const QStringList parts = text.split(separator);
    if (parts.size() < kMacParts) RaiseError(errSubscript);
    return parts.mid(0, kMacParts);
}

// The leading hexadecimal digits of a part as a number; no digit reads as 0.
quint32 LeadingHex(const QString& part) {
    quint64 value = 0;
    for (QChar c : part) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0 || c.unicode() > 127) break;
        value = value * 16 + digit;
        if (value > 0xFFFFFFFFull) RaiseError(errOverflow);
    }
    return static_cast<quint32>(value);
}
}  // namespace

bool IsFullMatch(const QString& text, const QString& pattern) {
    if (!RegExpr(text, pattern, 0)) return false;
    return RegExprResult(reWholeMatch).toString() == text;
}

QString MacToHex(const QString& dotted) {
    QStringList out;
    for (const QString& part : MacParts(dotted, u'.')) {
        const quint32 value = static_cast<quint32>(val::CLng(QVariant(part)));
        out << QString::number(value, 16).toUpper().rightJustified(2, u'0');
    }
    return out.join(u' ');
}

QString HexToMac(const QString& hex) {
    QStringList out;
    for (const QString& part : MacParts(hex, u' ')) out << QString::number(LeadingHex(part));
    return out.join(u'.');
}

int32_t SetTopMost(QWidget* window, bool topMost) {
    if (!window) return 0;
    // Changing window flags re-creates the native window and hides it: do it only when the
    // state changes (the log-in box asks at every activation), and keep place, size and
    // visibility as they were.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topMost) {
        const bool visible = window->isVisible();
        const QRect geometry = window->geometry();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
        window->setGeometry(geometry);
        if (visible) window->show();
    }
    return topMost ? 1 : 0;
}
