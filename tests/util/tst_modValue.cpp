#include "support/TestSupport.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

class TestModValue : public QObject {
    Q_OBJECT
private slots:
    void wholeNumbers_data() {
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<int>("int16");   // expected CInt, or error number when err16 set
        QTest::addColumn<int>("err16");
        QTest::addColumn<qlonglong>("int32");
        QTest::addColumn<int>("err32");
        QTest::newRow("empty") << QVariant() << 0 << 0 << 0LL << 0;
        QTest::newRow("half to even down") << QVariant(2.5) << 2 << 0 << 2LL << 0;
        QTest::newRow("half to even up") << QVariant(3.5) << 4 << 0 << 4LL << 0;
        QTest::newRow("negative half") << QVariant(-2.5) << -2 << 0 << -2LL << 0;
        QTest::newRow("text half") << QVariant("12.5") << 12 << 0 << 12LL << 0;
        QTest::newRow("text blanks") << QVariant("  42 ") << 42 << 0 << 42LL << 0;
        QTest::newRow("hex") << QVariant("&H1F") << 31 << 0 << 31LL << 0;
        QTest::newRow("true") << QVariant(true) << -1 << 0 << -1LL << 0;
        QTest::newRow("text True") << QVariant("True") << -1 << 0 << -1LL << 0;
        QTest::newRow("16-bit edge") << QVariant(32767) << 32767 << 0 << 32767LL << 0;
        QTest::newRow("16-bit overflow") << QVariant(32768) << 0 << 6 << 32768LL << 0;
        QTest::newRow("port text") << QVariant("40000") << 0 << 6 << 40000LL << 0;
        QTest::newRow("32-bit overflow") << QVariant(2147483648.0) << 0 << 6 << 0LL << 6;
        QTest::newRow("not a number") << QVariant("abc") << 0 << 13 << 0LL << 13;
        QTest::newRow("empty text") << QVariant("") << 0 << 13 << 0LL << 13;
    }
    void wholeNumbers() {
        QFETCH(QVariant, in);
        QFETCH(int, int16);
        QFETCH(int, err16);
        QFETCH(qlonglong, int32);
        QFETCH(int, err32);
        try {
            const int got = val::CInt(in);
            QCOMPARE(err16, 0);
            QCOMPARE(got, int16);
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), err16);
        }
        try {
            const qlonglong got = val::CLng(in);
            QCOMPARE(err32, 0);
            QCOMPARE(got, int32);
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), err32);
        }
    }

    void emptyOrZero_data() {
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << QVariant() << true;
        QTest::newRow("empty string") << QVariant(QString("")) << true;
        QTest::newRow("int 0") << val::Int(0) << true;
        QTest::newRow("long 0") << val::Lng(0) << true;
        QTest::newRow("double 0") << QVariant(0.0) << true;
        QTest::newRow("False") << QVariant(false) << true;
        QTest::newRow("text 0") << QVariant("0") << false;
        QTest::newRow("blank") << QVariant(" ") << false;
        QTest::newRow("True") << QVariant(true) << false;
        QTest::newRow("1") << val::Int(1) << false;
    }
    void emptyOrZero() {
        QFETCH(QVariant, in);
        QFETCH(bool, expected);
        QCOMPARE(val::IsEmptyOrZero(in), expected);
    }

    void textAndBooleans() {
        QCOMPARE(val::VbBool(true), -1);
        QCOMPARE(val::VbBool(false), 0);
        QCOMPARE(val::CStr(QVariant(true)), QString("True"));
        QCOMPARE(val::CStr(QVariant()), QString());
        QVERIFY(val::TextEquals("ENABLE", "ENABLE"));
        QVERIFY(!val::TextEquals("enable", "ENABLE"));
        QVERIFY(val::CBool(QVariant("-1")));
        QVERIFY(!val::CBool(QVariant()));
    }

    void tryStepGoesOn() {
        int done = 0;
        QVERIFY(!TryStep([] { RaiseError(errOverflow); }));
        QVERIFY(TryStep([&] { ++done; }));
        QCOMPARE(done, 1);
        RuntimeError e(errTypeMismatch);
        QCOMPARE(e.description(), QString("Type mismatch"));
    }
};

TARNEL_TEST_MAIN(TestModValue)
#include "tst_modValue.moc"
