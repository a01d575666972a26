#pragma once
// The program's own regular-expression matcher: a backtracking matcher that rewrites the pattern
// and calls itself on the rest of it. The input checks of the dialogs rely on its exact match
// order, its classes, its 1,000-level depth limit and its error numbers, so no library matcher
// stands in for it. Besides the depth limit, one RegExpr call may take at most kMaxSteps matching
// steps over all its start positions: a pattern that backtracks exponentially, such as (a|a)*b,
// stays within the depth limit but would otherwise run for minutes. A step on a pattern longer
// than kCharsPerStep counts as one more step for every kCharsPerStep characters of it.
//
// The module keeps one match state, overwritten by every RegExpr call and read by
// RegExprResult and RegExprIndex. It runs on the user-interface thread only.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <cstdint>

// Flags of RegExpr, added together. reSingleLine and reMultiline exclude each other.
enum RegExprFlags : int32_t {
    reIgnoreCase = 1,  // literals, back-references and sets compare lower-cased
    reSingleLine = 2,  // "." also matches line breaks
    reMultiline = 4,   // "^" and "$" also match beside a CR LF pair
};

// Error numbers of the matcher.
enum RegExprError : int {
    reErrCount = 20050,     // bad count in braces, bad range in a set
    reErrNoMatch = 20051,   // a result asked for while nothing matched
    reErrSyntax = 20052,    // bad pattern, too deep, too many groups
    reErrArgument = 20053,  // bad flags or result code
};

// ResultType codes of RegExprResult and RegExprIndex beside the group numbers 1..31.
enum RegExprResultType : int32_t {
    reWholeMatch = -3,
    reTextBefore = -2,
    reTextAfter = -1,
    reGroupCount = 0,
};

// Searches text for the first match of pattern; true when there is one.
bool RegExpr(const QString& text, const QString& pattern, int32_t flags);
// A part of the last match: a text, the group count as a 16-bit number, or empty.
QVariant RegExprResult(int32_t resultType);
// Start (from 1) and length of a part of the last match; start 0 for a group that took no part.
void RegExprIndex(int32_t resultType, int32_t& start, int32_t& length);

// The folder part of a path: everything up to and including the last "/"; empty without one.
QString GetPathPart(const QString& path);

namespace modRegEx {

constexpr int kMaxSubExpressions = 31;
constexpr int kMaxDepth = 1000;
// Matching steps allowed per RegExpr call: far beyond what the input fields need, and spent in
// well under a second. Running out raises the same error as the depth limit.
constexpr int32_t kMaxSteps = 3'000'000;
constexpr int kCharsPerStep = 256;
// The step budget in force, kMaxSteps unless set otherwise: a build that runs each step many
// times slower (instrumented for fuzzing) sets a smaller one, so a runaway pattern still ends in
// about the same time. A budget below 1 puts kMaxSteps back.
int32_t MaxSteps();
void SetMaxSteps(int32_t steps);

struct SubExpressionRecord {
    bool Closed = false;
    int32_t StartPos = 0;
    int32_t EndPos = 0;
    int16_t OpenDepth = 0;
};
using SubExpressionRecords = std::array<SubExpressionRecord, kMaxSubExpressions + 1>;  // 1..31

struct MatchState {
    bool Matched = false;
    int32_t MatchStart = 0;
    int32_t MatchEnd = 0;
    QString SubjectText;
    int16_t SubExpressionCount = 0;
    SubExpressionRecords SubExpressions{};
    int32_t MatchFlags = 0;
    int16_t MatchDepth = 0;
    int16_t PeakDepth = 0;  // the deepest MatchDepth of the last call, for diagnostics
    int32_t Steps = 0;      // matching steps taken by the last call, against MaxSteps()
};

// The module's match state, as the last RegExpr call left it.
const MatchState& State();

// --- pattern preparation ---

// Turns escapes into the forms the engine knows: classes into sets, codes into characters.
QString ExpandEspaces(const QString& pattern);
// Checks groups, drops comments, numbers the capturing groups with marker characters.
QString ProcessParentheses(QStringView pattern);
// The number of the next capturing group; a 32nd raises an error.
int16_t CreateMatch();
[[noreturn]] void RaiseRegExprError(const QString& text, int number, const QString& routine);

// The cutting routines take what they return off the front of the pattern; when they return
// empty the pattern stays as it was.
QStringView GetNextRegExpr(QStringView& pattern, QStringView& quantifier);
QStringView GetQuantifier(QStringView& pattern);
bool IsQuantifierNext(QStringView pattern);
QStringView GetParenGroup(QStringView& pattern);
QStringView GetBracketExpr(QStringView& pattern);
QStringView GetBraceGroup(QStringView& pattern);
// Splits at the first bar outside groups and sets: pattern keeps the part before it.
bool SplitAlternatives(QStringView& pattern, QStringView& rest);
// The part before the first separator; text keeps the part after it (empty without one).
QStringView SplitAt(QStringView& text, QStringView separator);
QString StripMarkers(QStringView pattern);
QString EscapeChar(int code);
int MarkerNumber(QStringView text);

// --- engine ---

bool ScanRegExpr(const QString& text, const QString& pattern);
// The remaining text is always an end part of SubjectText; on success it is what follows.
bool DoRegExpr(QStringView& remaining, QStringView pattern);
bool MatchAtom(QStringView& remaining, QStringView atom);
bool MatchSquareBrackets(QStringView& remaining, QStringView set);
void ClearMatches();

// The character that the program's fixed code page assigns to a byte code 0..255.
QChar CodePageChar(int code);

}  // namespace modRegEx
