#include "support/TestSupport.h"
#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"
#include "util/modRegEx.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>

namespace {

// Texts with control and marker characters are written with tokens: <TAB>, <CR>, <LF>, <NUL>,
// <BS>, <m1>..<m9> (group markers) and <U+XXXX> for any other code.
QString T(const QString& written) {
    static const QRegularExpression token(QStringLiteral("<(TAB|CR|LF|NUL|BS|m(\\d+)|U\\+([0-9A-F]{4}))>"));
    QString out;
    qsizetype at = 0;
    for (auto it = token.globalMatch(written); it.hasNext();) {
        const auto m = it.next();
        out += written.mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        if (name == "TAB") out += QChar(9);
        else if (name == "CR") out += QChar(13);
        else if (name == "LF") out += QChar(10);
        else if (name == "NUL") out += QChar(0);
        else if (name == "BS") out += QChar(8);
        else if (!m.captured(2).isEmpty()) out += QChar(static_cast<char16_t>(m.captured(2).toInt()));
        else out += QChar(static_cast<char16_t>(m.captured(3).toUInt(nullptr, 16)));
        at = m.capturedEnd();
    }
    return out + written.mid(at);
}

QString Prepared(const QString& pattern) {
    modRegEx::ClearMatches();
    return modRegEx::ProcessParentheses(modRegEx::ExpandEspaces(pattern));
}

// "start:length" of every group of the last match, blank separated.
QString GroupIndexes() {
    QStringList parts;
    const int count = modRegEx::State().SubExpressionCount;
    for (int n = 1; n <= count; ++n) {
        int32_t start = -1, length = -1;
        RegExprIndex(n, start, length);
        parts << QString("%1:%2").arg(start).arg(length);
    }
    return parts.join(' ');
}

const QString kSource = QStringLiteral("tst_modRegEx.RegExpr");

}  // namespace

class TestModRegEx : public QObject {
    Q_OBJECT
private slots:
    void preparedPattern_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("prepared");
        QTest::newRow("class after literal") << "a\\d+" << "a[0-9]+";
        QTest::newRow("class inside set") << "[\\d_]" << "[0-9_]";
        QTest::newRow("non-word class") << "\\W" << T("[^a-zA-Z0-9_<U+0080><U+F8F8>]");
        QTest::newRow("space class") << "\\s" << T("[ \\n<TAB><CR><LF>]");
        QTest::newRow("space class in set") << "[x\\s]" << T("[x \\n<TAB><CR><LF>]");
        QTest::newRow("tab escape") << "a\\tb" << T("a\\<TAB>b");
        QTest::newRow("f is LF") << "\\f" << T("\\<LF>");
        QTest::newRow("non-capturing and capturing") << "(?:ab)(c)" << T("(ab)(<m1>c<m1>)");
        QTest::newRow("comment dropped") << "a(?#note)b" << "ab";
        QTest::newRow("look-ahead kept") << "(?=x)y" << "(?=x)y";
        QTest::newRow("hex codes") << "\\x41\\x2a" << "A\\*";
        QTest::newRow("octal code") << "\\0101x" << "Ax";
        QTest::newRow("octal without digits") << "\\0x" << T("\\<NUL>x");
        QTest::newRow("octal 377") << "\\0377" << QString(QChar(0xFF));
        QTest::newRow("hex one digit") << "\\x1g" << T("\\<U+0001>g");
        QTest::newRow("x without digit") << "\\xg" << "xg";
        QTest::newRow("code page 1252") << "\\x80\\x9f" << T("<U+20AC><U+0178>");
        QTest::newRow("quoted stretch") << "\\Qa.b\\E+" << "a\\.b+";
        QTest::newRow("quoted to the end") << "\\Qa\\b" << "a\\\\b";
        QTest::newRow("typed control character") << T("a<TAB>") << T("a\\<TAB>");
        QTest::newRow("trailing backslash") << "a\\" << "a\\";
        QTest::newRow("control letter") << "\\cj" << T("\\<LF>");
        QTest::newRow("word boundary") << "\\b" << "\\b";
        QTest::newRow("backspace in set") << "[\\b]" << T("[\\<BS>]");
        QTest::newRow("outer group first") << "((a)(b))" << T("(<m1>(<m2>a<m2>)(<m3>b<m3>)<m1>)");
        QTest::newRow("empty group") << "()" << T("(<m1><m1>)");
        QTest::newRow("parenthesis in set") << "([(])" << T("(<m1>[(]<m1>)");
        QTest::newRow("lone closing parenthesis") << "ab)" << "ab)";
        QTest::newRow("escaped parenthesis") << "(\\()" << T("(<m1>\\(<m1>)");
    }
    void preparedPattern() {
        QFETCH(QString, pattern);
        QFETCH(QString, prepared);
        QCOMPARE(Prepared(pattern), prepared);
    }

    void cuttingRoutines() {
        using namespace modRegEx;
        const auto next = [](const QString& pattern) {
            QStringView p = pattern, q;
            const QStringView atom = GetNextRegExpr(p, q);
            return QStringList{atom.toString(), q.toString(), p.toString()};
        };
        QCOMPARE(next("a*?b"), (QStringList{"a", "*?", "b"}));
        QCOMPARE(next("a{2}?"), (QStringList{"a", "{2}?", ""}));
        QCOMPARE(next("a{2"), (QStringList{"a", "", "{2"}));
        QCOMPARE(next("{2"), (QStringList{"{", "", "2"}));
        QCOMPARE(next("[]]+x"), (QStringList{"[]]", "+", "x"}));
        QCOMPARE(next("(a|b)?c"), (QStringList{"(a|b)", "?", "c"}));
        QCOMPARE(next("\\"), (QStringList{"\\", "", ""}));
        QCOMPARE(next(T("<m1>*<m1>)")), (QStringList{T("<m1>"), "", T("*<m1>)")}));  // a marker takes no quantifier

        const auto split = [](const QString& pattern) {
            QStringView p = pattern, rest;
            if (!SplitAlternatives(p, rest)) return QStringList{};
            return QStringList{p.toString(), rest.toString()};
        };
        QCOMPARE(split("(a|b)|c"), (QStringList{"(a|b)", "c"}));
        QCOMPARE(split("[|]|\\|"), (QStringList{"[|]", "\\|"}));
        QCOMPARE(split("a|b|c"), (QStringList{"a", "b|c"}));
        QCOMPARE(split("abc"), QStringList{});
        QCOMPARE(split("(a|b)"), QStringList{});

        QString set = "[^]]x";
        QStringView view = set;
        QCOMPARE(GetBracketExpr(view).toString(), QString("[^]]"));
        QCOMPARE(view.toString(), QString("x"));
        QCOMPARE(StripMarkers(T("(<m1>[<TAB>]<m1>)<TAB>")), T("([<TAB>])"));
    }

    void groupLimit() {
        QCOMPARE(Prepared(QString("(a)").repeated(31)).count(QChar(31)), 2);
        QVERIFY(RegExpr(QString("a").repeated(31), QString("(a)").repeated(31), 0));
        QCOMPARE(RegExprResult(31).toString(), QString("a"));
        QCOMPARE(RegExprResult(0).toInt(), 31);
        try {
            RegExpr("a", QString("(a)").repeated(32), 0);
            QFAIL("32 groups accepted");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), 20052);
            QCOMPARE(e.description(), QString("Error in RegExpr.CreateMatch: Too many subexpressions in regular expression (max 31)."));
        }
    }

    // text, pattern, flags -> matched, the whole match, "start:length" of each group
    void match_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("matched");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("groups");
        const auto row = [](const char* name, const QString& text, const QString& pattern, int flags, bool matched,
                            const QString& whole = QString(), const QString& groups = QString()) {
            QTest::newRow(name) << text << pattern << flags << matched << whole << groups;
        };
        // first match, not the longest
        row("first alternative wins", "ab", "a|ab", 0, true, "a");
        row("longer alternative first", "ab", "ab|a", 0, true, "ab");
        row("backtrack into group", "ab", "(a|ab)$", 0, true, "ab", "1:2");
        row("alternatives in groups", "abcd", "(a|ab)(c|bcd)(d*)", 0, true, "abcd", "1:1 2:3 5:0");
        row("first start position", "aXbXc", "(X)", 0, true, "X", "2:1");
        row("empty pattern", "abc", "", 0, true, "");
        // captures
        row("back-reference", "abcabc", "(abc)\\1", 0, true, "abcabc", "1:3");
        row("back-reference ignoring case", "ABCabc", "(abc)\\1", reIgnoreCase, true, "ABCabc", "1:3");
        row("back-reference case differs", "ABCabc", "(abc)\\1", 0, false);
        row("back-reference to a", "aa", "(a)\\1", 0, true, "aa", "1:1");
        row("back-reference inside own group", "aa", "(a\\1)", 0, false);
        row("\\10 is group 1 and 0", "aa0", "(a)\\10", 0, true, "aa0", "1:1");
        row("group without part", "abab", "(ab)+(x)?", 0, true, "abab", "3:2 0:0");
        row("untaken alternative group", "b", "(a)|b", 0, true, "b", "0:0");
        row("repeated group keeps last", "aaa", "(a)*", 0, true, "aaa", "3:1");
        row("repeated alternatives keep last", "abab", "(a|b)*", 0, true, "abab", "4:1");
        row("non-capturing not counted", "abc", "(a)(?:b)(c)", 0, true, "abc", "1:1 3:1");
        row("outer group numbered first", "ab", "((a)(b))", 0, true, "ab", "1:2 1:1 2:1");
        row("empty group", "x", "x()", 0, true, "x", "2:0");
        row("miss clears records", "xaaac", "(a*)b", 0, false);
        // look-ahead and comments
        row("look-ahead", "ab", "(?=a)ab", 0, true, "ab");
        row("negative look-ahead", "ab", "(?!a)ab", 0, false);
        row("look-ahead takes nothing", "ab", "a(?=b)", 0, true, "a");
        row("look-ahead captures", "ab", "(?=(a))..", 0, true, "ab", "1:1");
        row("negative look-ahead with group", "ab", "(?!(a))..", 0, false);
        row("comment", "ab", "a(?#note)b", 0, true, "ab");
        // counts, greedy and lazy
        row("{0} never matches", "aaa", "a{0}", 0, false);
        row("{0} after literal", "ba", "ba{0}", 0, false);
        row("{1,2}", "aaa", "a{1,2}", 0, true, "aa");
        row("{1,2}?", "aaa", "a{1,2}?", 0, true, "a");
        row("{2,}?", "aaaa", "a{2,}?", 0, true, "aa");
        row("{2,}", "aaaa", "a{2,}", 0, true, "aaaa");
        row("{,2}", "aaa", "a{,2}", 0, true, "aa");
        row("{1,3}", "aaaa", "a{1,3}", 0, true, "aaa");
        row("{1,3}?", "aaaa", "a{1,3}?", 0, true, "a");
        row("{0,0} never matches", "aaa", "a{0,0}", 0, false);
        row("fraction rounds half to even", "aaaa", "a{2.5}", 0, true, "aa");
        row("count read leniently", "aaaa", "a{x}b|a", 0, true, "a");
        row("*? takes nothing first", "aaa", "a*?", 0, true, "");
        row("+? takes one", "aaa", "a+?", 0, true, "a");
        row("?? then rest", "ab", "a??b", 0, true, "ab");
        row("greedy then backtrack", "aaab", "a*ab", 0, true, "aaab");
        row("lazy then grow", "aaab", "a*?b", 0, true, "aaab");
        // literal quantifier characters
        row("count as whole pattern", "{2}", "{2}", 0, true, "{2}");
        row("brace without close", "a{", "a{", 0, true, "a{");
        row("star at start", "*a", "*a", 0, true, "*a");
        row("question mark after bar", "?", "x|?", 0, true, "?");
        row("lone closing parenthesis", "ab)", "ab)", 0, true, "ab)");
        row("lone closing parenthesis needed", "ab", "ab)", 0, false);
        row("star right after (", "*", "(*)", 0, true, "*", "1:1");
        row("plus right after (", "a+", "a(+)", 0, true, "a+", "2:1");
        row("count right after (", "{2}", "({2})", 0, true, "{2}", "1:3");
        row("star after bar in group", "*", "(a|*)", 0, true, "*", "1:1");
        row("question mark after bar in group", "?", "(a|?)", 0, true, "?", "1:1");
        row("lazy mark after ( makes star optional", "b", "(*?)b", 0, true, "b", "1:0");
        // sets
        row("bracket first in set", "]", "[]]", 0, true, "]");
        row("hyphen last in set", "-", "[a-]", 0, true, "-");
        row("range between cases", "_", "[Z-a]", 0, true, "_");
        row("range ignoring case", "Q", "[a-z]", reIgnoreCase, true, "Q");
        row("negated class not first", "5", "[x\\D]", 0, true, "5");
        row("caret from class", "^", "[x\\D]", 0, true, "^");
        row("negated class first", "!", "[\\W]", 0, true, "!");
        row("negated class first refuses", "a", "[\\W]", 0, false);
        row("bad range not reached", "a", "[az-a]", 0, true, "a");
        row("bad range on empty text", "", "[z-a]", 0, false);
        row("negated set takes CR only", T("<CR><LF>"), "[^x]", 0, true, T("<CR>"));
        row("set pair first", T("<CR><LF>"), "[\\n\\r]", 0, true, T("<CR><LF>"));
        row("set CR first", T("<CR><LF>"), "[\\r\\n]", 0, true, T("<CR>"));
        row("hyphen after a range is a member", "-", "[a-c-e]", 0, true, "-");
        row("range end is not a range start", "d", "[a-c-e]", 0, false);
        row("escaped range end", "b", "[a-\\z]", 0, true, "b");
        // classes and code page
        row("word class extra 0080", T("<U+0080>"), "\\w", 0, true, T("<U+0080>"));
        row("word class extra F8F8", T("<U+F8F8>"), "\\w", 0, true, T("<U+F8F8>"));
        row("word class refuses e acute", T("<U+00E9>"), "\\w", 0, false);
        row("code 80 is euro", T("<U+20AC>"), "\\x80", 0, true, T("<U+20AC>"));
        row("byte range stops at U+00FF", T("<U+20AC>"), "[\\x00-\\xff]", 0, false);
        row("byte range holds y diaeresis", T("<U+00FF>"), "[\\x00-\\xff]", 0, true, T("<U+00FF>"));
        row("byte range holds NUL", T("<NUL>"), "[\\x00-\\xff]", 0, true, T("<NUL>"));
        row("escaped dot", "a.b", "a\\.b", 0, true, "a.b");
        // escapes
        row("tab", T("<TAB>"), "\\t", 0, true, T("<TAB>"));
        row("f is LF", T("<LF>"), "\\f", 0, true, T("<LF>"));
        row("f is not form feed", T("<U+000C>"), "\\f", 0, false);
        row("hex code", "A", "\\x41", 0, true, "A");
        row("octal code", "A", "\\0101", 0, true, "A");
        row("one hex digit", T("<U+0001>g"), "\\x1g", 0, true, T("<U+0001>g"));
        row("control letter", T("<LF>"), "\\cJ", 0, true, T("<LF>"));
        row("quoted", "a+b", "\\Qa+b\\E", 0, true, "a+b");
        row("quoted to the end", "a+b", "\\Qa+b", 0, true, "a+b");
        row("trailing backslash at end", "a", "a\\", 0, true, "a");
        row("trailing backslash needs end", "ab", "a\\", 0, false);
        row("trailing backslash at text end", "ab", "b\\", 0, true, "b");
        row("\\n is CR LF", T("a<CR><LF>"), "a\\n", 0, true, T("a<CR><LF>"));
        row("\\N is N", "N", "\\N", 0, true, "N");
        row("ignore case literal", "ab", "A", reIgnoreCase, true, "a");
        row("typed marker code is literal", T("<U+0001>"), T("(<U+0001>)"), 0, true, T("<U+0001>"), "1:1");
        row("\\a is code 7", T("<U+0007>"), "\\a", 0, true, T("<U+0007>"));
        row("\\e is code 27", T("<U+001B>"), "\\e", 0, true, T("<U+001B>"));
        row("\\r is CR", T("<CR>"), "\\r", 0, true, T("<CR>"));
        row("control @ is NUL", T("<NUL>"), "\\c@", 0, true, T("<NUL>"));
        row("control _ is 31", T("<U+001F>"), "\\c_", 0, true, T("<U+001F>"));
        row("two octal digits", T("<LF>"), "\\012", 0, true, T("<LF>"));
        row("at most two hex digits", "A4", "\\x414", 0, true, "A4");
        row("escaped bar", "a|b", "a\\|b", 0, true, "a|b");
        row("\\N in set is CR LF", T("<CR><LF>"), "[\\N]", 0, true, T("<CR><LF>"));
        row("\\b in set is backspace", T("<BS>"), "[\\b]", 0, true, T("<BS>"));
        row("bracket first in negated set", "]a", "[^]]", 0, true, "a");
        row("other flag bits have no effect", "A", "a", 8, false);
        // anchors and line breaks
        row("$ before CR LF in middle", T("line1<CR><LF>line2"), "line1$", 0, false);
        row("$ before final CR LF", T("line1<CR><LF>"), "line1$", 0, true, "line1");
        row("^ after CR LF", T("line1<CR><LF>line2"), "^line2$", 0, false);
        row("^ after CR LF multiline", T("line1<CR><LF>line2"), "^line2$", reMultiline, true, "line2");
        row("$ multiline", T("a<CR><LF>b"), "a$", reMultiline, true, "a");
        row("\\A", "ba", "\\Aa", 0, false);
        row("\\Z before final CR LF", T("a<CR><LF>"), "a\\Z", 0, true, "a");
        row(". not over CR LF", T("a<CR><LF>b"), "a.b", 0, false);
        row(". over CR", T("a<CR>b"), "a.b", 0, true, T("a<CR>b"));
        row(". over LF", T("a<LF>b"), "a.b", 0, true, T("a<LF>b"));
        row(". single line", T("a<CR><LF>b"), "a..b", reSingleLine, true, T("a<CR><LF>b"));
        row(". not LF after CR", T("<CR><LF>"), "\\r.", 0, false);
        row("\\s takes CR LF", T("a<CR><LF>b"), "a\\sb", 0, true, T("a<CR><LF>b"));
        row("\\s\\s not CR LF", T("a<CR><LF>b"), "a\\s\\sb", 0, false);
        row("word boundary", "foo bar", "\\bbar", 0, true, "bar");
        row("no word boundary", "foobar", "\\bbar", 0, false);
        row("not word boundary", "foobar", "\\Bbar", 0, true, "bar");
        row("word boundary at start", "bar", "\\bbar", 0, true, "bar");
        row("word boundary at end", "bar", "bar\\b", 0, true, "bar");
    }
    void match() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, flags);
        QFETCH(bool, matched);
        QFETCH(QString, whole);
        QFETCH(QString, groups);
        QCOMPARE(RegExpr(text, pattern, flags), matched);
        if (!matched) {
            for (int n = 1; n <= modRegEx::kMaxSubExpressions; ++n) {
                const auto& r = modRegEx::State().SubExpressions[n];
                QVERIFY2(!r.Closed && r.StartPos == 0 && r.EndPos == 0 && r.OpenDepth == 0, "record left set");
            }
            return;
        }
        QCOMPARE(RegExprResult(reWholeMatch).toString(), whole);
        QCOMPARE(GroupIndexes(), groups);
    }

    void resultsAndIndexes() {
        QVERIFY(RegExpr("abc", "b", 0));
        QCOMPARE(RegExprResult(reTextBefore).toString(), QString("a"));
        QCOMPARE(RegExprResult(reTextAfter).toString(), QString("c"));
        QCOMPARE(RegExprResult(reWholeMatch).toString(), QString("b"));
        int32_t start = -1, length = -1;
        RegExprIndex(reTextBefore, start, length);
        QCOMPARE((QList<int>{start, length}), (QList<int>{1, 1}));
        RegExprIndex(reTextAfter, start, length);
        QCOMPARE((QList<int>{start, length}), (QList<int>{3, 1}));
        RegExprIndex(reGroupCount, start, length);
        QCOMPARE((QList<int>{start, length}), (QList<int>{0, 0}));
        QVERIFY(!RegExprResult(reGroupCount).isValid());

        QVERIFY(RegExpr("abcabc", "(abc)\\1", 0));
        const QVariant count = RegExprResult(reGroupCount);
        QCOMPARE(count.typeId(), int(QMetaType::Short));
        QCOMPARE(count.toInt(), 1);
        QCOMPARE(RegExprResult(1).toString(), QString("abc"));

        QVERIFY(RegExpr("abab", "(ab)+(x)?", 0));
        QVERIFY(!RegExprResult(2).isValid());

        QVERIFY(RegExpr("aXbXc", "(X)", 0));
        QCOMPARE(RegExprResult(reTextBefore).toString(), QString("a"));
        QCOMPARE(RegExprResult(reTextAfter).toString(), QString("bXc"));
        QVERIFY(RegExpr("ab", "a(?=b)", 0));  // the look-ahead takes nothing
        QCOMPARE(RegExprResult(reTextAfter).toString(), QString("b"));

        QVERIFY(RegExpr("xaaa", "a*$", 0));  // an empty match: the end is one before the start
        QCOMPARE(modRegEx::State().MatchStart, 2);
        QCOMPARE(modRegEx::State().MatchEnd, 4);
        QVERIFY(RegExpr("aaa", "a*?", 0));
        QCOMPARE(modRegEx::State().MatchEnd, 0);
        QCOMPARE(RegExprResult(reWholeMatch).toString(), QString(""));
        QCOMPARE(RegExprResult(reTextAfter).toString(), QString("aaa"));
    }

    void resultErrors_data() {
        QTest::addColumn<int>("resultType");
        QTest::addColumn<QString>("description");
        QTest::newRow("group beyond count") << 1 << "Error in RegExpr.RegExprIndex: No match stored for regular sub-expression #1";
        QTest::newRow("group 31") << 31 << "Error in RegExpr.RegExprIndex: No match stored for regular sub-expression #31";
        QTest::newRow("above 31") << 32 << "Error in RegExpr.RegExprIndex: Invalid value, parameter ResultType = 32";
        QTest::newRow("below -3") << -4 << "Error in RegExpr.RegExprIndex: Invalid value, parameter ResultType = -4";
    }
    void resultErrors() {
        QFETCH(int, resultType);
        QFETCH(QString, description);
        QVERIFY(RegExpr("abc", "b", 0));
        try {
            RegExprResult(resultType);
            QFAIL("no error");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), 20053);
            QCOMPARE(e.source(), kSource);
            QCOMPARE(e.description(), description);
        }
    }

    void stateAfterErrorsAndMisses() {
        QVERIFY(RegExpr("abc", "b", 0));
        try {
            RegExpr("xyz", "y", reSingleLine | reMultiline);
            QFAIL("flags 6 accepted");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), 20053);
            QCOMPARE(e.source(), kSource);
            QCOMPARE(e.description(), QString("Error in RegExpr.RegExpr: Cannot specify both reSingleLine and reMultiline at the same time."));
        }
        QCOMPARE(RegExprResult(reWholeMatch).toString(), QString("b"));  // the previous state stays

        QVERIFY(!RegExpr("abc", "x", 0));
        const QString noMatch = "No match on last call to RegExpr, or RegExpr not called at all";
        try {
            RegExprResult(reWholeMatch);
            QFAIL("result after a miss");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), 20051);
            QCOMPARE(e.description(), "Error in RegExpr.RegExprResult: " + noMatch);
        }
        try {
            int32_t s, l;
            RegExprIndex(reWholeMatch, s, l);
            QFAIL("index after a miss");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), 20051);
            QCOMPARE(e.description(), "Error in RegExpr.RegExprIndex: " + noMatch);
        }
        QVERIFY(RegExpr("abc", "b", 0));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, RegExpr("abc", "(b", 0));
        QVERIFY(!modRegEx::State().Matched);
    }

    // pattern errors: text, pattern, flags -> number and the exact description
    void errors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        const auto row = [](const char* name, const QString& text, const QString& pattern, int flags, int number,
                            const QString& routine, const QString& message) {
            QTest::newRow(name) << text << pattern << flags << number << "Error in RegExpr." + routine + ": " + message;
        };
        row("invalid control character", "x", "\\c{", 0, 20052, "ExpandEspaces", "Invalid control character in regular expression: \\c{");
        row("control character missing", "x", "ab\\c", 0, 20052, "ExpandEspaces", "Control character missing in regular expression: ab\\c");
        row("octal above 255", "x", "\\0777", 0, 20052, "ExpandEspaces", "Invalid octal value in regular expression \\0777");
        row("octal 400", "x", "\\0400", 0, 20052, "ExpandEspaces", "Invalid octal value in regular expression \\0400");
        row("extended syntax x", "ab", "(?x)ab", 0, 20052, "ProcessParentheses", "Invalid extended regular expression syntax: (?x)");
        row("extended syntax i", "a", "(?i)a", 0, 20052, "ProcessParentheses", "Invalid extended regular expression syntax: (?i)");
        row("closing ) expected", "ab", "(ab", 0, 20052, "ProcessParentheses", "Invalid regular expression: A closing ) expected: (ab");
        row("closing ) after a group", "ab", "(x)(a", 0, 20052, "ProcessParentheses", "Invalid regular expression: A closing ) expected: (x)(a");
        row("closing ] expected", "ab", "[ab", 0, 20052, "ProcessParentheses", "Invalid regular expression: A closing ] expected.");
        row("nested star", "a", "a**", 0, 20052, "GetNextRegExpr", "Nested +?*{} in regular expression.");
        row("nested counts", "a", "a{2}{3}", 0, 20052, "GetNextRegExpr", "Nested +?*{} in regular expression.");
        row("nested lazy", "a", "a*??", 0, 20052, "GetNextRegExpr", "Nested +?*{} in regular expression.");
        row("missing group", "ab", "(a)(b)\\3", 0, 20052, "MatchAtom", "Not so many sub-expressions in this regular expression: \\3");
        const QString tooDeep = "Maximum number of iterations exceeded. Possibly an infinite loop.";
        row("anchor repeated", "", "^*", 0, 20052, "DoRegExpr", tooDeep);
        row("empty repeated", "xb", "(a*)*b", 0, 20052, "DoRegExpr", tooDeep);
        // Shallow but exponential: the step budget stops them.
        row("alternatives both matching", QString(24, 'a'), "(a|a)*b", 0, 20052, "DoRegExpr", tooDeep);
        row("empty alternatives counted", "", "(|){24}x", 0, 20052, "DoRegExpr", tooDeep);
        row("negative count", "a", "a{-1}", 0, 20050, "DoRegExpr", "Count is less than zero in regular expression {-1}");
        row("negative open count", "a", "a{-1,}?", 0, 20050, "DoRegExpr", "Count is less than zero in regular expression {-1,}");
        row("upper below lower", "a", "a{3,1}", 0, 20050, "DoRegExpr", "Upper limit is less than lower limit in regular expression {3,1}");
        row("upper below empty lower", "a", "a{,-1}", 0, 20050, "DoRegExpr", "Upper limit is less than lower limit in regular expression {,-1}");
        row("negative limits", "a", "a{-2,-1}", 0, 20050, "DoRegExpr", "Upper or lower limit is less than zero in regular expression {-2,-1}");
        row("invalid range", "a", "[z-a]", 0, 20050, "MatchSquareBrackets", "Invalid range in regular expression [z-a]");
        row("invalid range when reached", "b", "[az-a]", 0, 20050, "MatchSquareBrackets", "Invalid range in regular expression [az-a]");
        row("invalid range negated", "b", "[^z-a]", 0, 20050, "MatchSquareBrackets", "Invalid range in regular expression [z-a]");
        row("range invalid ignoring case", "x", "[Z-a]", reIgnoreCase, 20050, "MatchSquareBrackets", "Invalid range in regular expression [Z-a]");
        row("range with CR LF end", "q", "[\\n-z]", 0, 20050, "MatchSquareBrackets", "Range start or end longer than 1 character: [\\n-z]");
    }
    void errors() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, flags);
        QFETCH(int, number);
        QFETCH(QString, description);
        try {
            RegExpr(text, pattern, flags);
            QFAIL("no error raised");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), number);
            QCOMPARE(e.source(), kSource);
            QCOMPARE(e.description(), description);
        }
        QVERIFY(!modRegEx::State().Matched);
    }

    // Every repetition of a quantified atom costs two levels of the 1,000 allowed.
    void depthLimit_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("peak");  // 0: the limit is exceeded
        QTest::newRow("a* one") << "a*" << "a" << 4;
        QTest::newRow("a* ten") << "a*" << QString(10, 'a') << 22;
        QTest::newRow("literals") << "abc" << "abc" << 3;
        QTest::newRow("bars") << "a|b|c" << "a" << 2;
        QTest::newRow("last bar") << "a|b|c" << "c" << 3;
        QTest::newRow("literal and 498") << "ax*" << "a" + QString(498, 'x') << 999;
        QTest::newRow("literal and 499 needs 1,001") << "ax*" << "a" + QString(499, 'x') << 0;
        QTest::newRow("byte set 499") << "[\\x00-\\xff]*" << QString(499, 'x') << 1000;
        QTest::newRow("byte set 500") << "[\\x00-\\xff]*" << QString(500, 'x') << 0;
        QTest::newRow("digits 499") << "\\d*" << QString(499, '7') << 1000;
        QTest::newRow("digits 500") << "\\d*" << QString(500, '7') << 0;
        QTest::newRow("name 498") << "([A-Za-z0-9_]+|^$)" << QString(498, 'n') << 1000;
        QTest::newRow("name 499") << "([A-Za-z0-9_]+|^$)" << QString(499, 'n') << 0;
    }
    void depthLimit() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(int, peak);
        if (peak == 0) {
            try {
                RegExpr(text, pattern, 0);
                QFAIL("depth limit not reached");
            } catch (const RuntimeError& e) {
                QCOMPARE(e.number(), 20052);
                QCOMPARE(e.description(), QString("Error in RegExpr.DoRegExpr: Maximum number of iterations exceeded. Possibly an infinite loop."));
            }
            return;
        }
        QVERIFY(RegExpr(text, pattern, 0));
        QCOMPARE(RegExprResult(reWholeMatch).toString(), text);
        QCOMPARE(int(modRegEx::State().PeakDepth), peak);
        QCOMPARE(int(modRegEx::State().MatchDepth), 0);
    }

    // The step budget bounds a whole call, over all its start positions, and every call gets it
    // afresh. The run of "a" is made as long as one start position can take within the budget;
    // the text holds two such runs, so all positions together need about twice the budget.
    void stepBudget() {
        const auto error = [](const QString& text, const QString& pattern) {
            return testsupport::ErrorOf([&] { RegExpr(text, pattern, 0); });
        };
        int n = 0;
        while (error(QString(n + 1, 'a'), "^(a|a)*b") == 0) ++n;
        const QString run(n, 'a');
        QCOMPARE(error(run + "c" + run, "^(a|a)*b"), 0);
        QCOMPARE(error(run + "c" + run, "(a|a)*b"), 20052);
        QVERIFY(RegExpr(run + "b", "(a|a)*b", 0));
        QCOMPARE(RegExprResult(reWholeMatch).toString(), run + "b");
    }

    // The budget is a setting: a smaller one stops the same runaway pattern sooner, and 0 puts
    // the standard one back.
    void stepBudgetSetting() {
        const auto longestRun = [] {
            int n = 0;
            while (testsupport::ErrorOf([&] { RegExpr(QString(n + 1, 'a'), "^(a|a)*b", 0); }) == 0) ++n;
            return n;
        };
        const auto restore = qScopeGuard([] { modRegEx::SetMaxSteps(0); });
        const int standard = longestRun();
        modRegEx::SetMaxSteps(modRegEx::kMaxSteps / 50);
        QCOMPARE(modRegEx::MaxSteps(), modRegEx::kMaxSteps / 50);
        QVERIFY(longestRun() < standard);
        modRegEx::SetMaxSteps(0);
        QCOMPARE(modRegEx::MaxSteps(), modRegEx::kMaxSteps);
        QCOMPARE(longestRun(), standard);
    }

    // Inputs the fuzzer found: empty alternatives inside a counted group, in the fuzz target's
    // form (text, NUL, pattern), and a group counted hundreds of times, whose every step rewrites
    // a pattern of many thousand characters. They run out of steps, not of depth, under the
    // standard budget and under the fuzz build's smaller one.
    void runawayFuzzInputs_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("budget");
        for (const char* name : {"regex-timeout-2bd0dd40", "regex-timeout-8a1e5f50", "regex-timeout-7e8f2fbe"}) {
            QTest::newRow(QByteArray(name).append(" standard").constData()) << name << 0;
            QTest::newRow(QByteArray(name).append(" fuzz").constData()) << name << modRegEx::kMaxSteps / 50;
        }
    }
    void runawayFuzzInputs() {
        QFETCH(QString, file);
        QFETCH(int, budget);
        QFile in(QStringLiteral(TARNEL_RESOURCES_DIR "/../tests/fuzz/corpus/regex/") + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        const qsizetype cut = bytes.indexOf('\0');
        QVERIFY(cut > 0);
        const auto restore = qScopeGuard([] { modRegEx::SetMaxSteps(0); });
        modRegEx::SetMaxSteps(budget);
        const QString text = QString::fromUtf8(bytes.first(cut));
        const QString pattern = QString::fromUtf8(bytes.sliced(cut + 1));
        QCOMPARE(testsupport::ErrorOf([&] { IsFullMatch(text, pattern); }), 20052);
        QVERIFY(modRegEx::State().Steps > modRegEx::MaxSteps());
    }

    // Positions and counts are 16-bit numbers.
    void overflow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("32,767 characters") << QString(32767, 'a') << "a" << true;
        QTest::newRow("32,766 without match") << QString(32766, 'a') << "b" << true;
        QTest::newRow("32,766 with match") << QString(32766, 'a') << "a" << false;
        QTest::newRow("32,765 without match") << QString(32765, 'a') << "b" << false;
        QTest::newRow("count above 16 bits") << "a" << "a{40000}" << true;
        QTest::newRow("count below 16 bits") << "a" << "a{0,-40000}" << true;
    }
    void overflow() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, overflows);
        try {
            const bool matched = RegExpr(text, pattern, 0);
            QVERIFY(!overflows);
            QCOMPARE(matched, pattern == "a");
        } catch (const RuntimeError& e) {
            QVERIFY(overflows);
            QCOMPARE(e.number(), int(errOverflow));
            QCOMPARE(e.description(), QString("Overflow"));
            QCOMPARE(e.source(), QString("tst_modRegEx"));
        }
    }

    // "\x" and "\0" codes stand for the characters of Windows-1252, checked against the
    // system's own converter for that code page.
    void codePage() {
        QStringDecoder cp1252("windows-1252");
        if (!cp1252.isValid()) QSKIP("no Windows-1252 converter on this system");
        for (int code = 0; code <= 255; ++code) {
            const char byte = char(code);
            const QString expected = cp1252.decode(QByteArrayView(&byte, 1));
            QCOMPARE(expected.size(), 1);
            QCOMPARE(modRegEx::CodePageChar(code), expected[0]);
            const QString hex = QString("\\x%1").arg(code, 2, 16, QChar('0'));
            const QString octal = QString("\\0%1").arg(code, 3, 8, QChar('0'));
            for (const QString& pattern : {hex, octal, "[" + hex + "]"}) {
                QVERIFY2(RegExpr(expected, pattern, 0), qPrintable(pattern));
                QCOMPARE(RegExprResult(reWholeMatch).toString(), expected);
            }
        }
    }

    void pathPart() {
        QCOMPARE(GetPathPart("/rec/cam1/a.avi"), QString("/rec/cam1/"));
        QCOMPARE(GetPathPart("/"), QString("/"));
        QCOMPARE(GetPathPart("a.avi"), QString());
        QCOMPARE(GetPathPart(""), QString());
        QCOMPARE(GetPathPart("rec\\cam1\\a.avi"), QString());  // "\" is no separator here
        // A path longer than 16-bit positions still gives its folder.
        const QString folder = "/" + QString(40000, 'd') + "/";
        QCOMPARE(GetPathPart(folder + "a.avi"), folder);
    }
};

TARNEL_TEST_MAIN(TestModRegEx)
#include "tst_modRegEx.moc"
