#include "util/modValue.h"

#include "util/RuntimeError.h"

#include <cmath>
#include <limits>

namespace val {
namespace {
bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int:
    case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

double numberOf(const QVariant& v) {
    if (IsEmpty(v)) return 0;
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (isNumberType(v)) return v.toDouble();
    if (isText(v)) {
        double d = 0;
        if (ParseNumber(v.toString(), d)) return d;
        RaiseError(errTypeMismatch);
    }
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) RaiseError(errTypeMismatch);
    RaiseError(errTypeMismatch);
}

double wholeIn(const QVariant& v, double lo, double hi) {
    const double d = RoundHalfEven(numberOf(v));
    if (!std::isfinite(d) || d < lo || d > hi) RaiseError(errOverflow);
    return d;
}

bool parseRadix(const QString& digits, int radix, double& out) {
    if (digits.isEmpty()) return false;
    bool ok = false;
    const qulonglong u = digits.toULongLong(&ok, radix);
    if (!ok) return false;
    // 16-bit and 32-bit hex literals are signed, as "&HFFFF" is -1.
    if (digits.size() <= 4 && radix == 16) out = static_cast<int16_t>(u);
    else if (u <= 0xFFFFFFFFull) out = static_cast<int32_t>(static_cast<uint32_t>(u));
    else out = static_cast<double>(u);
    return true;
}
}  // namespace

bool IsEmpty(const QVariant& v) { return !v.isValid(); }

bool ParseNumber(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (t.compare("True", Qt::CaseInsensitive) == 0) { out = -1; return true; }
    if (t.compare("False", Qt::CaseInsensitive) == 0) { out = 0; return true; }
    if (t.startsWith('&')) {
        if (t.size() > 2 && (t[1] == 'H' || t[1] == 'h')) return parseRadix(t.mid(2), 16, out);
        if (t.size() > 2 && (t[1] == 'O' || t[1] == 'o')) return parseRadix(t.mid(2), 8, out);
        return false;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);  // C locale: "." is the decimal point
    if (!ok || std::isnan(d)) return false;
    out = d;
    return true;
}

bool IsNumeric(const QVariant& v) {
    if (isNumberType(v)) return true;
    double d;
    return isText(v) && ParseNumber(v.toString(), d);
}

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    return std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
}

double CDbl(const QVariant& v) { return numberOf(v); }
int16_t CInt(const QVariant& v) { return static_cast<int16_t>(wholeIn(v, -32768.0, 32767.0)); }
int32_t CLng(const QVariant& v) { return static_cast<int32_t>(wholeIn(v, -2147483648.0, 2147483647.0)); }

bool CBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return numberOf(v) != 0;
}

QString CStr(const QVariant& v) {
    if (IsEmpty(v)) return QString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "True" : "False";
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

int VbBool(bool b) { return b ? -1 : 0; }

bool IsEmptyOrZero(const QVariant& v) {
    if (IsEmpty(v)) return true;
    if (isText(v)) return v.toString().isEmpty();
    if (isNumberType(v)) return numberOf(v) == 0;
    return false;
}

bool TextEquals(const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) == 0; }

}  // namespace val

namespace val {
QString DateTimeText(const QDateTime& t) { return t.toString("yyyy-MM-dd HH:mm:ss"); }
QString DateText(const QDate& d) { return d.toString("yyyy-MM-dd"); }
QString TimeText(const QTime& t) { return t.toString("HH:mm:ss"); }

QDateTime ParseDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDateTime();
    static const char* dateTimeForms[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
        "yyyy/MM/dd HH:mm:ss", "yyyy/M/d H:mm:ss", "yyyy-M-d H:mm:ss", "yyyy.MM.dd HH:mm:ss",
        "yyyy/M/d H:mm", "yyyy-M-d H:mm",
    };
    for (const char* f : dateTimeForms) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) return d;
    }
    static const char* dateForms[] = {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "yyyy/M/d", "yyyy.MM.dd"};
    for (const char* f : dateForms) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    static const char* timeForms[] = {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"};
    for (const char* f : timeForms) {
        const QTime tm = QTime::fromString(t, f);
        if (tm.isValid()) return QDateTime(QDate(1899, 12, 30), tm);
    }
    return QDateTime();
}
}  // namespace val
