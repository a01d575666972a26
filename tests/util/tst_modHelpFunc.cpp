#include "support/TestSupport.h"
#include "util/RuntimeError.h"
#include "util/modHelpFunc.h"

#include <QWidget>

namespace {
// The patterns of the program's input fields.
const QString kAddress = "([1-2]?[0-9]{1,2}\\.[1-2]?[0-9]{1,2}\\.[1-2]?[0-9]{1,2}\\.[1-2]?[0-9]{1,2}|^$)";
const QString kFreeText = "[\\x00-\\xff]*";
const QString kNumber = "\\d*";
const QString kName = "([A-Za-z0-9_]+|^$)";
const QString kWepChars = "(^\\w{5}$|^$|^\\w{13}$)";
const QString kWepHex = "(^[0-9a-fA-F]{10}$|^$|^[0-9a-fA-F]{26}$)";
const QString kUserName = "[A-Za-z0-9_]{0,12}";
const QString kPassword = "[A-Za-z0-9_]{0,8}";
}  // namespace

class TestModHelpFunc : public QObject {
    Q_OBJECT
private slots:
    void fullMatch_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const auto row = [](const char* name, const QString& pattern, const QString& text, bool accepted) {
            QTest::newRow(name) << pattern << text << accepted;
        };
        row("first match is not the longest", "a|ab", "ab", false);
        row("longer alternative first", "ab|a", "ab", true);
        row("anchored alternatives", "(a|ab)$", "ab", true);
        row("empty text, literal pattern", "a", "", false);
        row("case is not folded", "[a-z]+", "abC", false);

        row("address", kAddress, "192.168.0.1", true);
        row("address 299", kAddress, "299.299.299.299", true);
        row("address short numbers", kAddress, "1.22.3.4", true);
        row("address leading zeros", kAddress, "01.02.03.04", true);
        row("address 00 and 09", kAddress, "00.09.0.0", true);
        row("address empty", kAddress, "", true);
        row("address 300", kAddress, "300.1.1.1", false);
        row("address three parts", kAddress, "1.2.3", false);
        row("address five parts", kAddress, "1.2.3.4.5", false);
        row("address 456", kAddress, "1.2.3.456", false);
        row("address 001", kAddress, "001.2.3.4", false);
        row("address blank before", kAddress, " 1.2.3.4", false);
        row("address blank after", kAddress, "1.2.3.4 ", false);

        row("free text", kFreeText, QString::fromUtf8("Caf\xc3\xa9 & Co. \xc3\xbf"), true);
        row("free text empty", kFreeText, "", true);
        row("free text 499", kFreeText, QString(499, 'x'), true);
        row("free text Chinese", kFreeText, QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"), false);
        row("free text euro sign", kFreeText, QString(QChar(0x20AC)), false);

        row("number", kNumber, "0123456789", true);
        row("number empty", kNumber, "", true);
        row("number 499", kNumber, QString(499, '9'), true);
        row("number with letter", kNumber, "12a", false);
        row("number negative", kNumber, "-1", false);

        row("name", kName, "Cam_01", true);
        row("name empty", kName, "", true);
        row("name 498", kName, QString(498, 'n'), true);
        row("name blank", kName, "cam 1", false);
        row("name accent", kName, QString::fromUtf8("cam\xc3\xa9"), false);

        row("WEP chars empty", kWepChars, "", true);
        row("WEP chars 5", kWepChars, "ab_12", true);
        row("WEP chars 13", kWepChars, "abcdefghij_12", true);
        row("WEP chars 4", kWepChars, "abcd", false);
        row("WEP chars 6", kWepChars, "abcdef", false);
        row("WEP chars 12", kWepChars, "abcdefghij12", false);
        row("WEP chars 14", kWepChars, "abcdefghij1234", false);
        row("WEP chars U+0080 U+F8F8", kWepChars, QString("abc") + QChar(0x80) + QChar(0xF8F8), true);
        row("WEP chars e acute", kWepChars, QString::fromUtf8("abcd\xc3\xa9"), false);

        row("WEP hex empty", kWepHex, "", true);
        row("WEP hex 10", kWepHex, "0123456789", true);
        row("WEP hex 26 mixed case", kWepHex, "0123456789abcdefABCDEF0123", true);
        row("WEP hex 9", kWepHex, "012345678", false);
        row("WEP hex 11", kWepHex, "0123456789a", false);
        row("WEP hex 25", kWepHex, "0123456789abcdefABCDEF012", false);
        row("WEP hex 27", kWepHex, "0123456789abcdefABCDEF01234", false);
        row("WEP hex letter g", kWepHex, "012345678g", false);

        row("user name 12", kUserName, "abcdefghij_1", true);
        row("user name 13", kUserName, "abcdefghij_12", false);
        row("user name empty", kUserName, "", true);
        row("user name blank", kUserName, "ab cd", false);
        row("user name hyphen", kUserName, "ab-cd", false);
        row("password 8", kPassword, "Pass_123", true);
        row("password 9", kPassword, "Pass_1234", false);
        row("password empty", kPassword, "", true);
        row("password hyphen", kPassword, "pa-ss", false);
        row("password blank", kPassword, "pa ss", false);
    }
    void fullMatch() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(IsFullMatch(text, pattern), accepted);
    }

    // A text too long for the matcher's depth reaches the caller as error 20052.
    void fullMatchTooLong_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("length");
        QTest::newRow("free text 500") << kFreeText << 500;
        QTest::newRow("number 500") << kNumber << 500;
        QTest::newRow("name 499") << kName << 499;
    }
    void fullMatchTooLong() {
        QFETCH(QString, pattern);
        QFETCH(int, length);
        QCOMPARE(testsupport::ErrorOf([&] { IsFullMatch(QString(length, '1'), pattern); }), 20052);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, IsFullMatch("x", "(x"));
    }

    void macToHex_data() {
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("error");
        QTest::newRow("typical") << "0.26.43.60.77.94" << "00 1A 2B 3C 4D 5E" << 0;
        QTest::newRow("all 255") << "255.255.255.255.255.255" << "FF FF FF FF FF FF" << 0;
        QTest::newRow("seventh part ignored") << "1.2.3.4.5.6.7" << "01 02 03 04 05 06" << 0;
        QTest::newRow("above 255 keeps digits") << "256.0.0.0.0.0" << "100 00 00 00 00 00" << 0;
        QTest::newRow("three parts") << "1.2.3" << "" << int(errSubscript);
        QTest::newRow("not numbers") << "a.b.c.d.e.f" << "" << int(errTypeMismatch);
        QTest::newRow("empty part") << "1..3.4.5.6" << "" << int(errTypeMismatch);
    }
    void macToHex() {
        QFETCH(QString, dotted);
        QFETCH(QString, hex);
        QFETCH(int, error);
        QString got;
        QCOMPARE(testsupport::ErrorOf([&] { got = MacToHex(dotted); }), error);
        QCOMPARE(got, hex);
    }

    void hexToMac_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<int>("error");
        QTest::newRow("typical") << "00 1A 2B 3C 4D 5E" << "0.26.43.60.77.94" << 0;
        QTest::newRow("lower case") << "ff ff ff ff ff ff" << "255.255.255.255.255.255" << 0;
        QTest::newRow("two blanks") << "00  1A 2B 3C 4D 5E" << "0.0.26.43.60.77" << 0;
        QTest::newRow("no digit reads 0") << "zz 1A 2B 3C 4D 5E" << "0.26.43.60.77.94" << 0;
        QTest::newRow("stops at non-digit") << "1G 1A 2B 3C 4D 5E" << "1.26.43.60.77.94" << 0;
        QTest::newRow("three digits") << "100 00 00 00 00 00" << "256.0.0.0.0.0" << 0;
        QTest::newRow("two parts") << "00 1A" << "" << int(errSubscript);
    }
    void hexToMac() {
        QFETCH(QString, hex);
        QFETCH(QString, dotted);
        QFETCH(int, error);
        QString got;
        QCOMPARE(testsupport::ErrorOf([&] { got = HexToMac(hex); }), error);
        QCOMPARE(got, dotted);
    }

    void topMost() {
        QWidget window;
        window.setGeometry(120, 140, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();

        QVERIFY(SetTopMost(&window, true) != 0);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), before);
        QVERIFY(SetTopMost(&window, true) != 0);  // again: nothing changes

        QCOMPARE(SetTopMost(&window, false), 0);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), before);

        QWidget hidden;
        QVERIFY(SetTopMost(&hidden, true) != 0);
        QVERIFY(!hidden.isVisible());  // a hidden window stays hidden
    }
};

TARNEL_TEST_MAIN(TestModHelpFunc)
#include "tst_modHelpFunc.moc"
