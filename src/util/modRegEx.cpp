#include "util/modRegEx.h"

#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace modRegEx {
namespace {

MatchState g;
int32_t g_maxSteps = kMaxSteps;

constexpr char16_t kLF = u'\n';
const QString kCrLf = QStringLiteral("\r\n");

// The members of "\w": letters, digits, "_" and the two characters U+0080 and U+F8F8.
const QString kWordClass = QStringLiteral("a-zA-Z0-9_") + QChar(0x0080) + QChar(0xF8F8);
const QString kWordSet = "[" + kWordClass + "]";
const QString kNonWordSet = "[^" + kWordClass + "]";

// ---------------------------------------------------------------------------------------------
// Character codes 128..255 written into a pattern ("\x80".."\xff", "\0200".."\0377") stand for
// the characters of one fixed single-byte code page, Windows-1252, whatever the desktop's locale:
// so "[\x00-\xff]" always means U+0000..U+00FF and the free-text fields accept the same texts
// everywhere. The five bytes that Windows-1252 leaves undefined map to the C1 control of the
// same code, as the system's own conversion does.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// True for the characters of the code page's upper half (byte codes 128..255).
bool IsUpperCodePageChar(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xA0 && u <= 0xFF) return true;
    return std::find(std::begin(kCp1252High), std::end(kCp1252High), u) != std::end(kCp1252High);
}
// ---------------------------------------------------------------------------------------------

bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsOctalDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '7'; }

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

bool IgnoreCase() { return (g.MatchFlags & reIgnoreCase) != 0; }

// Takes the first size characters off the front of pattern and returns them.
QStringView CutFront(QStringView& pattern, qsizetype size) {
    const QStringView front = pattern.first(size);
    pattern = pattern.mid(size);
    return front;
}

// A capturing group's "(" or ")" as ProcessParentheses left it: one marker character.
bool IsMarker(QStringView atom) { return atom.size() == 1 && MarkerNumber(atom) > 0; }

// Lower-cases character by character (one character stays one character).
QString Lower(QStringView s) {
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) r[i] = s[i].toLower();
    return r;
}

// "Equal" of the matcher: code for code, or lower-cased with reIgnoreCase.
bool SameText(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    if (!IgnoreCase()) return a == b;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].toLower() != b[i].toLower()) return false;
    return true;
}

QString ExecutableName() {
    if (QCoreApplication::instance()) {
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("tarnel");
}

// Positions are 16-bit numbers in the matcher; beyond them it fails with Overflow.
[[noreturn]] void RaiseOverflow() { RaiseError(errOverflow, QString(), ExecutableName()); }

// A count in braces is read by its leading number: blanks inside are ignored, a fraction is
// rounded half to even, and no number at all reads as 0. Counts are 16-bit numbers.
int16_t CountValue(QStringView text) {
    QString number;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != kLF) number += c;
    qsizetype end = 0;
    const auto isDigit = [&](qsizetype i) { return i < number.size() && number[i] >= u'0' && number[i] <= u'9'; };
    if (end < number.size() && (number[end] == u'+' || number[end] == u'-')) ++end;
    while (isDigit(end)) ++end;
    if (end < number.size() && number[end] == u'.') ++end;
    while (isDigit(end)) ++end;
    double value = 0;
    if (!val::ParseNumber(number.left(end), value)) return 0;
    value = val::RoundHalfEven(value);
    if (value < -32768 || value > 32767) RaiseOverflow();
    return static_cast<int16_t>(value);
}

// --- engine helpers ---

int32_t CurrentPosition(QStringView remaining) {
    return static_cast<int32_t>(g.SubjectText.size() - remaining.size() + 1);
}

bool AtTextStart(QStringView remaining) { return remaining.size() == g.SubjectText.size(); }

QStringView CharsBefore(QStringView remaining, int n) {
    const qsizetype before = g.SubjectText.size() - remaining.size();
    if (before <= 0 || before < n) return {};
    return QStringView(g.SubjectText).mid(before - n, n);
}

QStringView SubMatchText(int n) {
    const SubExpressionRecord& r = g.SubExpressions[n];
    return QStringView(g.SubjectText).mid(r.StartPos - 1, std::max(0, r.EndPos - r.StartPos + 1));
}

void RestoreMatches(const SubExpressionRecords& saved, int count) {
    std::copy_n(saved.begin() + 1, count, g.SubExpressions.begin() + 1);
}

void OpenMarker(QStringView remaining, QStringView& marker, int16_t depth) {
    const int n = MarkerNumber(marker);
    if (n == 0) return;
    SubExpressionRecord& r = g.SubExpressions[n];
    if (r.OpenDepth == 0 || r.Closed) {
        r.OpenDepth = depth;
        r.Closed = false;
        r.StartPos = CurrentPosition(remaining);
        marker = marker.mid(1);
    }
}

void CloseMarkers(QStringView remaining, QStringView& markers) {
    for (;;) {
        const int n = MarkerNumber(markers);
        if (n == 0 || g.SubExpressions[n].OpenDepth == 0) return;
        SubExpressionRecord& r = g.SubExpressions[n];
        r.Closed = true;
        r.EndPos = CurrentPosition(remaining) - 1;
        markers = markers.mid(1);
    }
}

// One attempt: a copy of the remaining text is matched against q and taken over on success.
bool Attempt(QStringView& remaining, QStringView q) {
    QStringView copy = remaining;
    if (!DoRegExpr(copy, q)) return false;
    remaining = copy;
    return true;
}

QString Join(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (QStringView p : parts) size += p.size();
    QString r;
    r.reserve(size);
    for (QStringView p : parts) r += p;
    return r;
}

QString Repeat(QStringView s, int times) {
    QString r;
    r.reserve(s.size() * std::max(times, 0));
    for (int k = 0; k < times; ++k) r += s;
    return r;
}

// A count in braces becomes plain repetitions and nested optional groups: a{1,3} is tried as
// a(a(a)?)?, a{2,3}? as aa(a)??, a{2,} as aaa*.
bool MatchCount(QStringView& remaining, QStringView atom, QStringView quantifier, QStringView rest) {
    const bool lazy = quantifier.endsWith(u'?');
    const QStringView q = lazy ? quantifier.chopped(1) : quantifier;
    const QStringView inside = q.mid(1, q.size() - 2);
    const bool hasComma = inside.contains(u',');
    QStringView after = inside;
    const QStringView before = SplitAt(after, u",");

    if (hasComma && after.isEmpty()) {
        const int n = CountValue(before);
        if (n < 0) RaiseRegExprError("Count is less than zero in regular expression " + q.toString(), reErrCount, "DoRegExpr");
        const QString star = lazy ? QStringLiteral("*?") : QStringLiteral("*");
        return Attempt(remaining, Join({Repeat(atom, n), atom, star, rest}));
    }
    int n = 0;
    int m = 0;
    if (hasComma) {
        n = CountValue(before);
        m = CountValue(after);
        if (m < n)
            RaiseRegExprError("Upper limit is less than lower limit in regular expression " + q.toString(), reErrCount, "DoRegExpr");
        if (n < 0 || m < 0)
            RaiseRegExprError("Upper or lower limit is less than zero in regular expression " + q.toString(), reErrCount, "DoRegExpr");
    } else {
        n = CountValue(inside);
        if (n < 0) RaiseRegExprError("Count is less than zero in regular expression " + q.toString(), reErrCount, "DoRegExpr");
        m = n;
    }
    if (m <= 0) return false;  // {0} and {n,0} never match
    const int optional = m - n;
    const QString open = Join({u"(", atom});
    const QString close = lazy ? QStringLiteral(")??") : QStringLiteral(")?");
    return Attempt(remaining, Join({Repeat(atom, n), Repeat(open, optional), Repeat(close, optional), rest}));
}

bool MatchQuantified(QStringView& remaining, QStringView atom, QStringView quantifier, QStringView rest) {
    if (quantifier == u"*")
        return Attempt(remaining, Join({atom, atom, u"*", rest})) || Attempt(remaining, rest);
    if (quantifier == u"*?")
        return Attempt(remaining, rest) || Attempt(remaining, Join({atom, atom, u"*?", rest}));
    if (quantifier == u"+") return Attempt(remaining, Join({atom, atom, u"*", rest}));
    if (quantifier == u"+?") return Attempt(remaining, Join({atom, atom, u"*?", rest}));
    if (quantifier == u"?") return Attempt(remaining, Join({atom, rest})) || Attempt(remaining, rest);
    if (quantifier == u"??") return Attempt(remaining, rest) || Attempt(remaining, Join({atom, rest}));
    return MatchCount(remaining, atom, quantifier, rest);
}

bool MatchGroup(QStringView& remaining, QStringView atom, QStringView rest) {
    QStringView inside = atom.mid(1, atom.size() - 2);
    QStringView first, last;
    if (inside.size() >= 2 && MarkerNumber(inside.first(1)) > 0 && MarkerNumber(inside.last(1)) > 0) {
        first = inside.first(1);
        last = inside.last(1);
        inside = inside.mid(1, inside.size() - 2);
    }
    for (;;) {
        QStringView alternative = inside;
        QStringView next;
        const bool more = SplitAlternatives(alternative, next);
        if (Attempt(remaining, Join({first, alternative, last, rest}))) return true;
        if (!more) return false;
        inside = next;
    }
}

bool MatchUnquantified(QStringView& remaining, QStringView atom, QStringView rest) {
    if (atom.startsWith(u"(?=") || atom.startsWith(u"(?!")) {
        QStringView probe = remaining;
        bool holds = DoRegExpr(probe, atom.mid(3, atom.size() - 4));
        if (atom[2] == u'!') holds = !holds;
        return holds && Attempt(remaining, rest);
    }
    if (atom.size() >= 2 && atom.startsWith(u'(') && atom.endsWith(u')')) return MatchGroup(remaining, atom, rest);
    QStringView copy = remaining;
    if (atom.size() >= 2 && atom.startsWith(u'[') && atom.endsWith(u']')) {
        if (!MatchSquareBrackets(copy, atom)) return false;
    } else if (IsMarker(atom)) {
        QStringView marker = atom;
        OpenMarker(copy, marker, g.MatchDepth);
        CloseMarkers(copy, marker);
    } else if (!MatchAtom(copy, atom)) {
        return false;
    }
    if (!Attempt(copy, rest)) return false;
    remaining = copy;
    return true;
}

// A range end or a member of a set: one character, or the CR LF pair for "\n" and "\N".
QString SetElement(QStringView set, qsizetype& i) {
    if (set[i] == u'\\' && i < set.size() - 1) {
        ++i;
        if (set[i] == u'n' || set[i] == u'N') return kCrLf;
    }
    return QString(set[i]);
}

}  // namespace

const MatchState& State() { return g; }

int32_t MaxSteps() { return g_maxSteps; }
void SetMaxSteps(int32_t steps) { g_maxSteps = steps > 0 ? steps : kMaxSteps; }

QChar CodePageChar(int code) {
    if (code >= 0x80 && code <= 0x9F) return QChar(kCp1252High[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

// --- pattern preparation ---

void RaiseRegExprError(const QString& text, int number, const QString& routine) {
    throw RuntimeError(number, "Error in RegExpr." + routine + ": " + text, ExecutableName() + ".RegExpr");
}

QString EscapeChar(int code) {
    const QChar c = CodePageChar(code);
    if (IsAsciiAlnum(c) || IsUpperCodePageChar(c)) return QString(c);
    return QString(u'\\') + c;
}

int MarkerNumber(QStringView text) {
    if (text.isEmpty()) return 0;
    const char16_t u = text[0].unicode();
    return (u >= 1 && u <= 31) ? u : 0;
}

QString ExpandEspaces(const QString& pattern) {
    QString result;
    bool quoting = false;
    bool inSet = false;
    const qsizetype length = pattern.size();
    const auto classText = [&](const QString& members) { return inSet ? members : "[" + members + "]"; };
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = pattern[i];
        if (quoting) {
            if (IsAsciiAlnum(c) || IsUpperCodePageChar(c)) {
                result += c;
            } else if (c == u'\\' && i + 1 < length && pattern[i + 1] == u'E') {
                quoting = false;
                ++i;
            } else if (c == u'\\') {
                result += u"\\\\";
            } else {
                result += u'\\';
                result += c;
            }
            continue;
        }
        if (c.unicode() < 32) {
            result += u'\\';
            result += c;
            continue;
        }
        if (c != u'\\') {
            if (c == u'[') inSet = true;
            if (c == u']') inSet = false;
            result += c;
            continue;
        }
        if (i + 1 >= length) {
            result += u'\\';
            continue;
        }
        const QChar d = pattern[i + 1];
        switch (d.unicode()) {
        case u'w': result += classText(kWordClass); break;
        case u'W': result += classText("^" + kWordClass); break;
        case u'd': result += classText(QStringLiteral("0-9")); break;
        case u'D': result += classText(QStringLiteral("^0-9")); break;
        case u's': result += classText(QStringLiteral(" \\n\t\r\n")); break;
        case u'S': result += classText(QStringLiteral("^ \\n\t\r\n")); break;
        case u't': result += u"\\\t"; break;
        case u'f': result += u"\\\n"; break;
        case u'r': result += u"\\\r"; break;
        case u'a': result += QString(u'\\') + QChar(7); break;
        case u'e': result += QString(u'\\') + QChar(27); break;
        case u'Q': quoting = true; break;
        case u'b': result += inSet ? QString(u'\\') + QChar(8) : QStringLiteral("\\b"); break;
        case u'c': {
            if (i + 2 >= length)
                RaiseRegExprError("Control character missing in regular expression: " + StripMarkers(pattern), reErrSyntax, "ExpandEspaces");
            const int code = pattern[i + 2].toUpper().unicode() - 64;
            if (code < 0 || code > 31)
                RaiseRegExprError("Invalid control character in regular expression: " + StripMarkers(pattern), reErrSyntax, "ExpandEspaces");
            result += u'\\';
            result += QChar(static_cast<char16_t>(code));
            i += 2;
            continue;
        }
        case u'0': {
            int digits = 0;
            int value = 0;
            while (digits < 3 && i + 2 + digits < length && IsOctalDigit(pattern[i + 2 + digits])) {
                value = value * 8 + (pattern[i + 2 + digits].unicode() - '0');
                ++digits;
            }
            if (value > 255)
                RaiseRegExprError("Invalid octal value in regular expression \\0" + pattern.mid(i + 2, 3), reErrSyntax, "ExpandEspaces");
            result += EscapeChar(value);
            i += 1 + digits;
            continue;
        }
        case u'x': {
            const int high = i + 2 < length ? HexDigitValue(pattern[i + 2]) : -1;
            if (high < 0) {
                result += u'x';
                break;
            }
            const int low = i + 3 < length ? HexDigitValue(pattern[i + 3]) : -1;
            result += EscapeChar(low < 0 ? high : high * 16 + low);
            i += low < 0 ? 2 : 3;
            continue;
        }
        default:
            result += u'\\';
            result += d;
            break;
        }
        ++i;  // past the escaped character
    }
    return result;
}

int16_t CreateMatch() {
    ++g.SubExpressionCount;
    if (g.SubExpressionCount >= kMaxSubExpressions + 1)
        RaiseRegExprError("Too many subexpressions in regular expression (max " + QString::number(kMaxSubExpressions) + ").",
                          reErrSyntax, "CreateMatch");
    return g.SubExpressionCount;
}

QString ProcessParentheses(QStringView pattern) {
    QString result;
    while (!pattern.isEmpty()) {
        const QChar c = pattern[0];
        if (c == u'(') {
            QStringView rest = pattern;
            const QStringView group = GetParenGroup(rest);
            if (group.isEmpty())
                RaiseRegExprError("Invalid regular expression: A closing ) expected: " + StripMarkers(result + pattern.toString()),
                                  reErrSyntax, "ProcessParentheses");
            if (group.startsWith(u"(?#")) {
                // a comment: dropped
            } else if (group.startsWith(u"(?:")) {
                result += u'(' + ProcessParentheses(group.mid(3, group.size() - 4)) + u')';
            } else if (group.startsWith(u"(?=") || group.startsWith(u"(?!")) {
                result += group.first(3).toString() + ProcessParentheses(group.mid(3, group.size() - 4)) + u')';
            } else if (group == u"()" || group[1] != u'?') {
                const QChar marker(static_cast<char16_t>(CreateMatch()));
                result += u'(' + QString(marker) + ProcessParentheses(group.mid(1, group.size() - 2)) + marker + u')';
            } else {
                RaiseRegExprError("Invalid extended regular expression syntax: " + group.toString(), reErrSyntax,
                                  "ProcessParentheses");
            }
            pattern = rest;
        } else if (c == u'\\') {
            result += pattern.first(std::min<qsizetype>(2, pattern.size()));
            pattern = pattern.mid(std::min<qsizetype>(2, pattern.size()));
        } else if (c == u'[') {
            const QStringView set = GetBracketExpr(pattern);
            if (set.isEmpty())
                RaiseRegExprError("Invalid regular expression: A closing ] expected.", reErrSyntax, "ProcessParentheses");
            result += set;
        } else {
            result += c;
            pattern = pattern.mid(1);
        }
    }
    return result;
}

QStringView GetParenGroup(QStringView& pattern) {
    if (!pattern.startsWith(u'(')) return {};
    int depth = 0;
    bool inSet = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'[') inSet = true;
        else if (c == u']') inSet = false;
        else if (c == u'\\') ++i;
        else if (c == u'(' && !inSet) ++depth;
        else if (c == u')' && !inSet) --depth;
        if (depth == 0) return CutFront(pattern, i + 1);
    }
    return {};
}

QStringView GetBracketExpr(QStringView& pattern) {
    if (!pattern.startsWith(u'[')) return {};
    // A "]" right after "[" or "[^" is a member, not the end.
    const qsizetype firstClose = (pattern.size() > 1 && pattern[1] == u'^') ? 3 : 2;
    for (qsizetype i = 1; i < pattern.size(); ++i) {
        if (pattern[i] == u'\\') {
            ++i;
        } else if (pattern[i] == u']' && i >= firstClose) {
            return CutFront(pattern, i + 1);
        }
    }
    return {};
}

QStringView GetBraceGroup(QStringView& pattern) {
    if (!pattern.startsWith(u'{')) return {};
    const qsizetype close = pattern.indexOf(u'}');
    if (close < 0) return {};
    return CutFront(pattern, close + 1);
}

bool IsQuantifierNext(QStringView pattern) {
    if (pattern.isEmpty()) return false;
    const QChar c = pattern[0];
    if (c == u'*' || c == u'+' || c == u'?') return true;
    return !GetBraceGroup(pattern).isEmpty();
}

QStringView GetQuantifier(QStringView& pattern) {
    if (pattern.isEmpty()) return {};
    QStringView rest = pattern;
    const QChar c = pattern[0];
    qsizetype size = 0;
    if (c == u'*' || c == u'+' || c == u'?') size = 1;
    else size = GetBraceGroup(rest).size();
    if (size == 0) return {};
    if (size < pattern.size() && pattern[size] == u'?') ++size;
    return CutFront(pattern, size);
}

QStringView GetNextRegExpr(QStringView& pattern, QStringView& quantifier) {
    quantifier = {};
    if (pattern.isEmpty()) return {};
    QStringView rest = pattern;
    QStringView atom;
    const QChar c = pattern[0];
    if (c == u'\\') atom = pattern.first(std::min<qsizetype>(2, pattern.size()));
    else if (c == u'(') atom = GetParenGroup(rest);
    else if (c == u'[') atom = GetBracketExpr(rest);
    if (atom.isEmpty()) atom = pattern.first(1);
    pattern = pattern.mid(atom.size());
    // A group marker is no atom a quantifier can follow: "*", "+" or a count right after a
    // capturing group's "(" stands for itself, as it does at the start of the pattern. Repeating
    // the marker instead would reopen the group over and over until the depth limit.
    if (IsMarker(atom)) return atom;
    if (IsQuantifierNext(pattern)) {
        quantifier = GetQuantifier(pattern);
        if (IsQuantifierNext(pattern)) RaiseRegExprError("Nested +?*{} in regular expression.", reErrSyntax, "GetNextRegExpr");
    }
    return atom;
}

bool SplitAlternatives(QStringView& pattern, QStringView& rest) {
    if (!pattern.contains(u'|')) return false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'(' || c == u'[') {
            QStringView from = pattern.mid(i);
            const qsizetype size = (c == u'(' ? GetParenGroup(from) : GetBracketExpr(from)).size();
            i += std::max<qsizetype>(size, 1);
        } else if (c == u'\\') {
            i += 2;
        } else if (c == u'|') {
            rest = pattern.mid(i + 1);
            pattern = pattern.first(i);
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

QStringView SplitAt(QStringView& text, QStringView separator) {
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        const QStringView whole = text;
        text = {};
        return whole;
    }
    const QStringView before = text.first(at);
    text = text.mid(at + separator.size());
    return before;
}

QString StripMarkers(QStringView pattern) {
    QString result;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'[') {
            QStringView from = pattern.mid(i);
            const QStringView set = GetBracketExpr(from);
            const QStringView copied = set.isEmpty() ? pattern.mid(i, 1) : set;
            result += copied;
            i += copied.size();
        } else if (c == u'\\') {
            result += pattern.mid(i, 2);
            i += 2;
        } else {
            if (MarkerNumber(pattern.mid(i, 1)) == 0) result += c;
            ++i;
        }
    }
    return result;
}

// --- engine ---

void ClearMatches() {
    const int count = std::min<int>(g.SubExpressionCount, kMaxSubExpressions);
    for (int i = 1; i <= count; ++i) g.SubExpressions[i] = SubExpressionRecord{};
    g.SubExpressionCount = 0;
}

bool ScanRegExpr(const QString& text, const QString& pattern) {
    // The start position is a 16-bit counter that runs to the length + 1 and one past it.
    const qsizetype length = text.size();
    if (length + 1 > 32767) RaiseOverflow();
    for (qsizetype i = 1; i <= length + 1; ++i) {
        QStringView remaining = QStringView(g.SubjectText).mid(i - 1);
        if (DoRegExpr(remaining, pattern)) {
            g.MatchStart = static_cast<int32_t>(i);
            g.MatchEnd = static_cast<int32_t>(g.SubjectText.size() - remaining.size());
            return true;
        }
    }
    if (length + 2 > 32767) RaiseOverflow();
    return false;
}

bool DoRegExpr(QStringView& remaining, QStringView pattern) {
    if (pattern.isEmpty()) return true;
    ++g.MatchDepth;
    // A step rewrites the rest of the pattern, so a step on a long one (a count of hundreds
    // written out) costs as much as many short ones and is charged so.
    g.Steps += 1 + static_cast<int32_t>(std::min<qsizetype>(pattern.size(), kMaxSteps) / kCharsPerStep);
    if (g.MatchDepth > kMaxDepth || g.Steps > g_maxSteps)
        RaiseRegExprError("Maximum number of iterations exceeded. Possibly an infinite loop.", reErrSyntax, "DoRegExpr");
    g.PeakDepth = std::max(g.PeakDepth, g.MatchDepth);

    bool outcome = false;
    QStringView first = pattern;
    QStringView second;
    if (SplitAlternatives(first, second)) {
        outcome = Attempt(remaining, first) || Attempt(remaining, second);
    } else {
        // A failed step leaves no trace in the group records.
        const int saved = g.SubExpressionCount;
        SubExpressionRecords copy;
        if (saved > 0) std::copy_n(g.SubExpressions.begin() + 1, saved, copy.begin() + 1);
        QStringView rest = pattern;
        QStringView quantifier;
        const QStringView atom = GetNextRegExpr(rest, quantifier);
        outcome = quantifier.isEmpty() ? MatchUnquantified(remaining, atom, rest)
                                       : MatchQuantified(remaining, atom, quantifier, rest);
        if (!outcome && saved > 0) RestoreMatches(copy, saved);
    }
    --g.MatchDepth;
    return outcome;
}

bool MatchAtom(QStringView& remaining, QStringView atom) {
    const QStringView c = remaining.first(std::min<qsizetype>(1, remaining.size()));
    qsizetype taken = 0;
    bool matched = false;
    if (atom == u"^") {
        matched = AtTextStart(remaining) || ((g.MatchFlags & reMultiline) && CharsBefore(remaining, 2) == kCrLf);
    } else if (atom == u"$") {
        matched = remaining.isEmpty() ||
                  ((g.MatchFlags & reMultiline) ? remaining.startsWith(kCrLf) : remaining == kCrLf);
    } else if (atom == u".") {
        if (g.MatchFlags & reSingleLine) matched = !remaining.isEmpty();
        else matched = !remaining.isEmpty() && !remaining.startsWith(kCrLf) &&
                       !(CharsBefore(remaining, 1) == QStringView(u"\r") && c[0] == kLF);
        taken = 1;
    } else if (atom.size() == 2 && atom[0] == u'\\' && atom[1] >= u'1' && atom[1] <= u'9') {
        const int k = atom[1].unicode() - '0';
        if (k > g.SubExpressionCount)
            RaiseRegExprError("Not so many sub-expressions in this regular expression: " + atom.toString(), reErrSyntax, "MatchAtom");
        if (g.SubExpressions[k].Closed) {
            const QStringView held = SubMatchText(k);
            matched = SameText(remaining.first(std::min(held.size(), remaining.size())), held);
            taken = held.size();
        }
    } else if (atom == u"\\A") {
        matched = AtTextStart(remaining);
    } else if (atom == u"\\Z") {
        matched = remaining.isEmpty() || remaining == kCrLf;
    } else if (atom == u"\\n") {
        matched = remaining.startsWith(kCrLf);
        taken = 2;
    } else if (atom == u"\\b" || atom == u"\\B") {
        QStringView here = c;
        const QStringView before = CharsBefore(remaining, 1);
        QStringView beforeCopy = before;
        bool boundary;
        if (!MatchSquareBrackets(here, kWordSet)) boundary = MatchSquareBrackets(beforeCopy, kWordSet);
        else boundary = AtTextStart(remaining) || MatchSquareBrackets(beforeCopy, kNonWordSet);
        matched = (atom[1] == u'b') == boundary;
    } else {
        // A literal, escaped or not; a "\" ending the pattern matches only the end of the text.
        const QStringView wanted = atom[0] == u'\\' ? atom.mid(1, 1) : atom.first(1);
        matched = wanted.isEmpty() ? remaining.isEmpty() : (!c.isEmpty() && SameText(c, wanted));
        taken = 1;
    }
    if (matched) remaining = remaining.mid(std::min(taken, remaining.size()));
    return matched;
}

bool MatchSquareBrackets(QStringView& remaining, QStringView set) {
    QStringView members = set.mid(1, set.size() - 2);
    const bool negated = members.startsWith(u'^');
    if (negated) members = members.mid(1);
    if (remaining.isEmpty()) return false;

    const bool ignoreCase = IgnoreCase();
    QString c1(remaining[0]);
    QString c2 = remaining.size() >= 2 ? remaining.first(2).toString() : c1 + u' ';
    if (ignoreCase) {
        c1 = Lower(c1);
        c2 = Lower(c2);
    }
    const qsizetype length = members.size();
    int taken = 0;
    for (qsizetype i = 0; i < length; ++i) {
        QString e = SetElement(members, i);
        if (ignoreCase) e = Lower(e);
        if (i + 2 < length && members[i + 1] == u'-') {
            qsizetype j = i + 2;
            QString e2 = SetElement(members, j);
            i = j - 2;  // an escaped end moves the walk on by its backslash
            if (e.size() > 1 || e2.size() > 1)
                RaiseRegExprError("Range start or end longer than 1 character: [" + StripMarkers(members) + "]", reErrCount,
                                  "MatchSquareBrackets");
            if (ignoreCase) e2 = Lower(e2);
            if (e[0] > e2[0])
                RaiseRegExprError("Invalid range in regular expression [" + members.toString() + "]", reErrCount,
                                  "MatchSquareBrackets");
            if (c1[0] >= e[0] && c1[0] <= e2[0]) {
                taken = 1;
                break;
            }
            i += 2;  // past the "-" and the range's end
        } else if (e.size() == 1 && e == c1) {
            taken = 1;
            break;
        } else if (e.size() == 2 && e == c2) {
            taken = 2;
            break;
        }
    }
    if (negated) taken = taken ? 0 : 1;
    if (taken == 0) return false;
    remaining = remaining.mid(taken);
    return true;
}

}  // namespace modRegEx

using namespace modRegEx;

bool RegExpr(const QString& text, const QString& pattern, int32_t flags) {
    if ((flags & reSingleLine) && (flags & reMultiline))
        RaiseRegExprError("Cannot specify both reSingleLine and reMultiline at the same time.", reErrArgument, "RegExpr");
    MatchState& s = modRegEx::g;
    s.Matched = false;
    s.MatchStart = 0;
    s.MatchEnd = 0;
    ClearMatches();
    s.MatchDepth = 0;
    s.PeakDepth = 0;
    s.Steps = 0;
    s.MatchFlags = flags;
    s.SubjectText = text;
    const QString prepared = ProcessParentheses(ExpandEspaces(pattern));
    s.Matched = ScanRegExpr(text, prepared);
    return s.Matched;
}

void RegExprIndex(int32_t resultType, int32_t& start, int32_t& length) {
    const MatchState& s = State();
    if (!s.Matched)
        RaiseRegExprError("No match on last call to RegExpr, or RegExpr not called at all", reErrNoMatch, "RegExprIndex");
    switch (resultType) {
    case reWholeMatch:
        start = s.MatchStart;
        length = s.MatchEnd - s.MatchStart + 1;
        return;
    case reTextBefore:
        start = 1;
        length = s.MatchStart - 1;
        return;
    case reTextAfter:
        start = s.MatchEnd + 1;
        length = static_cast<int32_t>(s.SubjectText.size()) - s.MatchEnd;
        return;
    case reGroupCount:
        start = s.SubExpressionCount;
        length = s.SubExpressionCount;
        return;
    default:
        break;
    }
    if (resultType >= 1 && resultType <= s.SubExpressionCount) {
        const SubExpressionRecord& r = s.SubExpressions[resultType];
        start = r.Closed ? r.StartPos : 0;
        length = r.Closed ? r.EndPos - r.StartPos + 1 : 0;
        return;
    }
    if (resultType >= 1 && resultType <= kMaxSubExpressions)
        RaiseRegExprError("No match stored for regular sub-expression #" + QString::number(resultType), reErrArgument, "RegExprIndex");
    RaiseRegExprError("Invalid value, parameter ResultType = " + QString::number(resultType), reErrArgument, "RegExprIndex");
}

QVariant RegExprResult(int32_t resultType) {
    const MatchState& s = State();
    if (!s.Matched)
        RaiseRegExprError("No match on last call to RegExpr, or RegExpr not called at all", reErrNoMatch, "RegExprResult");
    int32_t start = 0;
    int32_t length = 0;
    RegExprIndex(resultType, start, length);
    if (start == 0) return QVariant();
    if (resultType == reGroupCount) return val::Int(s.SubExpressionCount);
    return QVariant(s.SubjectText.mid(start - 1, length));
}

QString GetPathPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}
