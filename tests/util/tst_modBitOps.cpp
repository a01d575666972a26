#include "StdErrorReports.h"
#include "support/TestSupport.h"
#include "util/modBitOps.h"

#include <limits>

class TestModBitOps : public QObject {
    Q_OBJECT

private slots:
    // One bit of a 16-bit value: tested, set and cleared.
    void bitsOfInteger_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("isSet");
        QTest::addColumn<int>("afterSet");
        QTest::addColumn<int>("afterClear");
        QTest::newRow("bit 0 of 1") << 1 << 0 << true << 1 << 0;
        QTest::newRow("bit 3 of 5") << 5 << 3 << false << 13 << 5;
        QTest::newRow("bit 14 of -32768") << -32768 << 14 << false << -16384 << -32768;
        QTest::newRow("sign bit of 0") << 0 << 15 << false << -32768 << 0;
        QTest::newRow("sign bit of -1") << -1 << 15 << true << -1 << 32767;
        QTest::newRow("sign bit of 32767") << 32767 << 15 << false << -1 << 32767;
        QTest::newRow("sign bit of -2") << -2 << 15 << true << -2 << 32766;
        QTest::newRow("bit 16, at the width") << -1 << 16 << false << -1 << -1;
        QTest::newRow("bit 17 of 0") << 0 << 17 << false << 0 << 0;
        QTest::newRow("bit 255") << -1 << 255 << false << -1 << -1;
    }
    void bitsOfInteger() {
        QFETCH(int, value);
        QFETCH(int, n);
        QFETCH(bool, isSet);
        QFETCH(int, afterSet);
        QFETCH(int, afterClear);
        const auto bit = static_cast<uint8_t>(n);
        QCOMPARE(BitTestInteger(static_cast<int16_t>(value), bit), isSet);

        int16_t v = static_cast<int16_t>(value);
        BitSetInteger(v, bit);
        QCOMPARE(int(v), afterSet);
        QCOMPARE(BitTestInteger(v, bit), n < 16);
        BitClearInteger(v, bit);
        QCOMPARE(BitTestInteger(v, bit), false);

        v = static_cast<int16_t>(value);
        BitClearInteger(v, bit);
        QCOMPARE(int(v), afterClear);
    }

    void bitsOfLong_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("isSet");
        QTest::addColumn<int>("afterSet");
        QTest::newRow("bit 0 of -2") << -2 << 0 << false << -1;
        QTest::newRow("bit 15 of 0") << 0 << 15 << false << 32768;
        QTest::newRow("bit 30 of 0") << 0 << 30 << false << 1073741824;
        QTest::newRow("sign bit of 0") << 0 << 31 << false << std::numeric_limits<int>::min();
        QTest::newRow("sign bit of -1") << -1 << 31 << true << -1;
        QTest::newRow("sign bit of max") << std::numeric_limits<int>::max() << 31 << false << -1;
        QTest::newRow("sign bit of min") << std::numeric_limits<int>::min() << 31 << true
                                         << std::numeric_limits<int>::min();
        QTest::newRow("bit 32, at the width") << -1 << 32 << false << -1;
        QTest::newRow("bit 200 of 0") << 0 << 200 << false << 0;
    }
    void bitsOfLong() {
        QFETCH(int, value);
        QFETCH(int, n);
        QFETCH(bool, isSet);
        QFETCH(int, afterSet);
        const auto bit = static_cast<uint8_t>(n);
        QCOMPARE(BitTestLong(value, bit), isSet);
        int32_t v = value;
        BitSetLong(v, bit);
        QCOMPARE(v, afterSet);
        QCOMPARE(BitTestLong(v, bit), n < 32);
    }

    void shifts_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        QTest::newRow("Shli 1 by 15") << false << 1 << 15 << -32768;
        QTest::newRow("Shli 3 by 15") << false << 3 << 15 << -32768;
        QTest::newRow("Shli -1 by 1") << false << -1 << 1 << -2;
        QTest::newRow("Shli 16384 by 2") << false << 16384 << 2 << 0;
        QTest::newRow("Shli -32768 by 15") << false << -32768 << 15 << 0;
        QTest::newRow("Shli 1 by 16") << false << 1 << 16 << 0;
        QTest::newRow("Shli 5 by 0") << false << 5 << 0 << 5;
        QTest::newRow("Shll 1 by 31") << true << 1 << 31 << std::numeric_limits<int>::min();
        QTest::newRow("Shll -1 by 31") << true << -1 << 31 << std::numeric_limits<int>::min();
        QTest::newRow("Shll 3 by 30") << true << 3 << 30 << -1073741824;
        QTest::newRow("Shll min by 31") << true << std::numeric_limits<int>::min() << 31 << 0;
        QTest::newRow("Shll 65535 by 16") << true << 65535 << 16 << -65536;
        QTest::newRow("Shll 1 by 32") << true << 1 << 32 << 0;
        QTest::newRow("Shll -1 by 255") << true << -1 << 255 << 0;
    }
    void shifts() {
        QFETCH(bool, wide);
        QFETCH(int, value);
        QFETCH(int, n);
        QFETCH(int, expected);
        const auto bit = static_cast<uint8_t>(n);
        if (wide) QCOMPARE(Shll(value, bit), expected);
        else QCOMPARE(int(Shli(static_cast<int16_t>(value), bit)), expected);
    }

    void longToInt_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("65535") << 65535 << -1;
        QTest::newRow("32768") << 32768 << -32768;
        QTest::newRow("32767") << 32767 << 32767;
        QTest::newRow("65536") << 65536 << 0;
        QTest::newRow("-32769") << -32769 << 32767;
        QTest::newRow("-1") << -1 << -1;
        QTest::newRow("long min") << std::numeric_limits<int>::min() << 0;
    }
    void longToInt() {
        QFETCH(int, value);
        QFETCH(int, expected);
        QCOMPARE(int(LongToInt(value)), expected);
    }

    void dblToLong_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2^32") << 4294967296.0 << 0;
        QTest::newRow("2^32 - 1") << 4294967295.0 << -1;
        QTest::newRow("2^32 + 5") << 4294967301.0 << 5;
        QTest::newRow("-1") << -1.0 << -1;
        QTest::newRow("2^31") << 2147483648.0 << std::numeric_limits<int>::min();
        QTest::newRow("2^31 - 1") << 2147483647.0 << std::numeric_limits<int>::max();
        QTest::newRow("-2^31") << -2147483648.0 << std::numeric_limits<int>::min();
        QTest::newRow("-2^32 - 1") << -4294967297.0 << -1;
        QTest::newRow("2^40 + 7") << 1099511627783.0 << 7;
        QTest::newRow("2.5 to even") << 2.5 << 2;
        QTest::newRow("3.5 to even") << 3.5 << 4;
        QTest::newRow("-2.5 to even") << -2.5 << -2;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("2^32 + 1.5") << 4294967297.5 << 2;
        QTest::newRow("2^31 - 0.5 to even") << 2147483647.5 << std::numeric_limits<int>::min();
    }
    void dblToLong() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(::dblToLong(value), expected);
    }

    // A value it cannot convert shows the standard error box titled with its name and gives 0;
    // the caller sees no error.
    void dblToLongFailure_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity();
        QTest::newRow("rounds above the range") << 2147483647.25;
    }
    void dblToLongFailure() {
        QFETCH(double, value);
        const StdErrorReports reports;
        QCOMPARE(::dblToLong(value), 0);
        QCOMPARE(reports.list(), QStringList{"dblToLong: 6"});
    }
};

TARNEL_TEST_MAIN(TestModBitOps)
#include "tst_modBitOps.moc"
