// The property sheet's field rules as a table, without a window: every row refuses its own bad
// text with its keys, tab and confirmation box and stops the run there; the texts each rule takes
// and refuses; the conditions that leave rows out; the in-use probe's condition; the message text.
#include "platform/ini/IniFile.h"
#include "property/FieldRules.h"
#include "property/ValidSheet.h"
#include "setup/NetworkFields.h"
#include "support/TestSupport.h"

using rules::Check;
using rules::Field;
using rules::Refusal;
using rules::SheetInput;

Q_DECLARE_METATYPE(rules::Field)

namespace {

using propertytest::kFirstAddress;
using propertytest::validInput;

// A text the check refuses.
QString badTextFor(Check check) {
    switch (check) {
    case Check::Any:
    case Check::AnyNotEmpty: return QString(QChar(0x4E2D));  // outside codes 0 to 255
    case Check::Word:
    case Check::WordNotEmpty: return "a b";
    case Check::AnyAndConfirmed:
    case Check::Confirmed: return "differs";
    case Check::Address: return "300.1.1.1";
    case Check::AddressInRange: return "299.1.1.1";
    case Check::Mask: return "255.0.255.0";
    case Check::NotInUse: return "127.0.1.3";
    case Check::Digits: return "1a";
    case Check::Port: return "0";
    case Check::WepAscii: return "abcdef";
    case Check::WepHex: return "abcdef0123456";
    case Check::Year: return "1969";
    case Check::Month: return "13";
    case Check::Day: return "32";
    case Check::Hour: return "24";
    case Check::MinuteOrSecond: return "60";
    case Check::Minutes10To30: return "9";
    case Check::Megabytes10To50: return "51";
    }
    return QString();
}

// Makes a row fail: its own box, or for the confirmation checks the confirmation box.
void spoil(SheetInput& in, const rules::FieldRule& r) {
    const bool confirmation = r.check == Check::Confirmed || r.check == Check::AnyAndConfirmed;
    rules::TextOf(in, confirmation ? r.confirm : r.field) = badTextFor(r.check);
}

// Puts the input into the conditions under which the row runs.
void makeRun(SheetInput& in, rules::When when) {
    if (when == rules::When::OemLanguage) in.language = "zemta";
    if (when == rules::When::WepHexChosen) {
        in.wireless.wepKeyFormat = 1;
        in.wireless.wepKey = in.wireless.wepKeyConfirm = "0123456789";
    }
}

struct ProbeLog {
    QStringList asked;
    bool answer = false;
    rules::AddressProbe probe() {
        return [this](const QString& a) {
            asked << a;
            return answer;
        };
    }
};

QStringList keys(std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) out << QString("str_frmProperty_Msg%1").arg(n);
    return out;
}

}  // namespace

class TestFieldRules : public QObject {
    Q_OBJECT

private slots:
    void everyRowPassesAValidSheet() {
        ProbeLog log;
        QVERIFY(!rules::CheckSheet(validInput(), log.probe()));
        QVERIFY(log.asked.isEmpty());  // the address is the one the camera was read at
    }

    // Each row, given one bad text and every later row spoiled too, refuses with its own box,
    // keys, tab and confirmation box; the probe runs only when the rows before it passed.
    void eachRowRefusesAndStopsTheRun_data() {
        QTest::addColumn<int>("row");
        const QList<rules::FieldRule>& rows = rules::Rules();
        for (int i = 0; i < rows.size(); ++i) QTest::addRow("%d %s", i, qPrintable(rules::BoxName(rows[i].field))) << i;
    }
    void eachRowRefusesAndStopsTheRun() {
        QFETCH(int, row);
        const QList<rules::FieldRule>& rows = rules::Rules();
        const rules::FieldRule& r = rows[row];
        SheetInput in = validInput();
        makeRun(in, r.when);
        for (int later = rows.size() - 1; later > row; --later) spoil(in, rows[later]);
        spoil(in, r);
        // A new address everywhere; a device answers there only for the in-use row itself.
        const int probeRow = 6;
        QCOMPARE(rows[probeRow].check, Check::NotInUse);
        in.ipAssignment.ipAddress = "127.0.1.3";
        ProbeLog log;
        log.answer = row == probeRow;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, log.probe());
        QVERIFY(refusal);
        QCOMPARE(refusal->field, r.field);
        QCOMPARE(refusal->tabKey, r.tabKey);
        QCOMPARE(refusal->emptied, r.confirm);
        const bool inUse = r.check == Check::NotInUse;
        QCOMPARE(refusal->critical, inUse);
        QCOMPARE(refusal->keys, inUse ? QStringList{"str_Msg3"} : r.keys);
        QCOMPARE(refusal->section, inUse ? QString("General") : QString("frmProperty"));
        QCOMPARE(log.asked.size(), row >= probeRow ? 1 : 0);
    }

    // The table as the rules give it: boxes, keys and tabs in order.
    void tableOrderAndKeys() {
        QStringList got;
        for (const rules::FieldRule& r : rules::Rules())
            got << QString("%1 %2 %3").arg(rules::BoxName(r.field), r.keys.join('+'), r.tabKey);
        const QStringList head{
            "txtSysAdminID str_frmProperty_Msg56+str_frmProperty_Msg5 General",
            "txtSysAdminPassword str_frmProperty_Msg57+str_frmProperty_Msg58 General",
            "txtSysName str_frmProperty_Msg4+str_frmProperty_Msg5 General",
            "txtSysName str_frmProperty_Msg4+str_frmProperty_Msg17 General",
            "txtSysLocation str_frmProperty_Msg6+str_frmProperty_Msg5 General",
            "txtSysLocation str_frmProperty_Msg6+str_frmProperty_Msg17 General",
            "txtSysIPAddress  IPAssignment",
            "txtSysSubnetMask str_frmProperty_Msg9+str_frmProperty_Msg8 IPAssignment",
            "txtSysSubnetMask str_frmProperty_Msg9+str_frmProperty_Msg8 IPAssignment",
            "txtSysDefaultGateway str_frmProperty_Msg10+str_frmProperty_Msg8 IPAssignment",
            "txtSysDNS1IPAddress str_frmProperty_Msg11+str_frmProperty_Msg8 DNS",
            "txtSysDNS2IPAddress str_frmProperty_Msg12+str_frmProperty_Msg8 DNS",
            "txtWlanESSID str_frmProperty_Msg13+str_frmProperty_Msg5 Wireless",
            "txtWlanChannel str_frmProperty_Msg14+str_frmProperty_Msg79 Wireless",
            "txtWlanWEPKey str_frmProperty_Msg16+str_frmProperty_Msg17+str_frmProperty_Msg18+str_frmProperty_Msg19 "
            "Wireless",
            "txtWlanWEPKey str_frmProperty_Msg16+str_frmProperty_Msg17+str_frmProperty_Msg21+str_frmProperty_Msg22 "
            "Wireless",
            "txtWlanWEPKey str_frmProperty_Msg59+str_frmProperty_Msg60 Wireless",
            "txtSysActiveXLocation str_frmProperty_Msg23+str_frmProperty_Msg5 Misc",
            "txtSysWebServerPort str_frmProperty_Msg24+str_frmProperty_Msg80 Misc",
            "txtSysGetImagePort str_frmProperty_Msg25+str_frmProperty_Msg80 Misc",
            "txtImageBrightness str_frmProperty_Msg26+str_frmProperty_Msg81 Image",
            "txtImageContrast str_frmProperty_Msg27+str_frmProperty_Msg81 Image",
            "txtImageHue str_frmProperty_Msg28+str_frmProperty_Msg81 Image",
            "txtDateSyncServer str_frmProperty_Msg29+str_frmProperty_Msg5 DateTime",
            "txtYear str_frmProperty_Msg30+str_frmProperty_Msg82 DateTime",
            "txtMonth str_frmProperty_Msg31+str_frmProperty_Msg83 DateTime",
            "txtDate str_frmProperty_Msg32+str_frmProperty_Msg84 DateTime",
            "txtHour str_frmProperty_Msg33+str_frmProperty_Msg85 DateTime",
            "txtMinute str_frmProperty_Msg34+str_frmProperty_Msg86 DateTime",
            "txtSecond str_frmProperty_Msg35+str_frmProperty_Msg87 DateTime",
            "txtTrigger1SMTPServer str_frmProperty_Msg36+str_frmProperty_Msg5 Trigger1",
            "txtTrigger1SenderEMail str_frmProperty_Msg37+str_frmProperty_Msg5 Trigger1",
            "txtTrigger1ReceiverEMail str_frmProperty_Msg38+str_frmProperty_Msg5 Trigger1",
            "txtTrigger1SendingInterval str_frmProperty_Msg39+str_frmProperty_Msg88 Trigger1",
            "txtTrigger1SendingTimes str_frmProperty_Msg40+str_frmProperty_Msg89 Trigger1",
            "txtTrigger1Output1Time str_frmProperty_Msg41+str_frmProperty_Msg88 Trigger1",
            "txtTrigger1Output2Time str_frmProperty_Msg42+str_frmProperty_Msg88 Trigger1",
            "txtTrigger2SMTPServer str_frmProperty_Msg43+str_frmProperty_Msg5 Trigger2",
            "txtTrigger2SenderEMail str_frmProperty_Msg44+str_frmProperty_Msg5 Trigger2",
            "txtTrigger2ReceiverEMail str_frmProperty_Msg45+str_frmProperty_Msg5 Trigger2",
            "txtTrigger2SendingInterval str_frmProperty_Msg46+str_frmProperty_Msg88 Trigger2",
            "txtTrigger2SendingTimes str_frmProperty_Msg47+str_frmProperty_Msg89 Trigger2",
            "txtTrigger2Output1Time str_frmProperty_Msg48+str_frmProperty_Msg88 Trigger2",
            "txtTrigger2Output2Time str_frmProperty_Msg49+str_frmProperty_Msg88 Trigger2",
            "txtLimitTime str_frmProperty_Msg67+str_frmProperty_Msg68 Recording1",
            "txtLimitFileSize str_frmProperty_Msg67+str_frmProperty_Msg69 Recording1",
        };
        QCOMPARE(got, head);
    }

    // One field's text on an otherwise valid sheet: passes, or is refused by the given box with
    // the given keys.
    void texts_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("refusedWith");  // empty: passes
        const QStringList mask = keys({9, 8});
        const QStringList name = keys({4, 5});
        const QStringList oemName = keys({4, 17});
        const QStringList channel = keys({14, 79});
        const QStringList web = keys({24, 80});
        const QStringList time = keys({67, 68});
        const QStringList size = keys({67, 69});
        const QStringList dns1 = keys({11, 8});
        const QStringList ok;
        auto row = [](const char* tag, Field f, const QString& text, const QStringList& refused,
                      const QString& language = "english") { QTest::newRow(tag) << f << text << language << refused; };
        row("mask 255.255.255.0", Field::SysSubnetMask, "255.255.255.0", ok);
        row("mask 255.255.255.255", Field::SysSubnetMask, "255.255.255.255", ok);
        row("mask 0.0.0.0", Field::SysSubnetMask, "0.0.0.0", ok);
        row("mask empty", Field::SysSubnetMask, "", ok);  // OK and Apply refuse it before
        row("mask 299.299.299.299", Field::SysSubnetMask, "299.299.299.299", mask);
        row("mask 255.0.255.0", Field::SysSubnetMask, "255.0.255.0", mask);
        row("mask 300.1.1.1", Field::SysSubnetMask, "300.1.1.1", mask);
        row("mask 1.2.3.4.5", Field::SysSubnetMask, "1.2.3.4.5", mask);
        row("mask trailing blank", Field::SysSubnetMask, "255.255.255.0 ", mask);
        row("mask too long for the matcher", Field::SysSubnetMask, QString("1.").repeated(300), mask);
        row("gateway 299", Field::SysDefaultGateway, "127.0.1.299", keys({10, 8}));
        row("DNS 1 299.1.1.1", Field::SysDNS1IPAddress, "299.1.1.1", dns1);
        row("DNS 1 256", Field::SysDNS1IPAddress, "1.1.1.256", dns1);
        row("DNS 1 255", Field::SysDNS1IPAddress, "255.1.1.1", ok);
        row("DNS 1 500 characters", Field::SysDNS1IPAddress, QString(500, '1'), dns1);
        row("DNS 2 299.1.1.1", Field::SysDNS2IPAddress, "299.1.1.1", keys({12, 8}));
        row("name Cam 1", Field::SysName, "Cam 1", ok);
        row("name Cam 1, zemta", Field::SysName, "Cam 1", oemName, "zemta");
        row("name Cam_1, zemta", Field::SysName, "Cam_1", ok, "zemta");
        row("name Cam 1, Zemta", Field::SysName, "Cam 1", ok, "Zemta");
        row("name empty", Field::SysName, "", name);
        row("name empty, zemta", Field::SysName, "", oemName, "zemta");
        row("name beyond code 255", Field::SysName, QString("Cam") + QChar(0x4E2D), name);
        row("name with y diaeresis", Field::SysName, QString("Cam") + QChar(0xFF), ok);
        row("location empty", Field::SysLocation, "", ok);
        row("location empty, zemta", Field::SysLocation, "", ok, "zemta");
        row("location blank, zemta", Field::SysLocation, "Back yard", keys({6, 17}), "zemta");
        row("channel 11", Field::WlanChannel, "11", ok);
        row("channel empty", Field::WlanChannel, "", ok);
        row("channel 11a", Field::WlanChannel, "11a", channel);
        row("channel -1", Field::WlanChannel, "-1", channel);
        row("web port 1", Field::SysWebServerPort, "1", ok);
        row("web port 65535", Field::SysWebServerPort, "65535", ok);
        row("web port 00080", Field::SysWebServerPort, "00080", ok);
        row("web port empty", Field::SysWebServerPort, "", ok);
        row("web port 0", Field::SysWebServerPort, "0", web);
        row("web port 65536", Field::SysWebServerPort, "65536", web);
        row("web port 70000", Field::SysWebServerPort, "70000", web);
        row("web port 99999999999999999999", Field::SysWebServerPort, "99999999999999999999", web);
        row("web port 500 digits", Field::SysWebServerPort, QString(500, '8'), web);
        row("image port 0", Field::SysGetImagePort, "0", keys({25, 80}));
        row("hue 999", Field::ImageHue, "999", ok);
        row("hue 007", Field::ImageHue, "007", ok);
        row("hue -1", Field::ImageHue, "-1", keys({28, 81}));
        row("limit time 10", Field::LimitTime, "10", ok);
        row("limit time 30", Field::LimitTime, "30", ok);
        row("limit time 9", Field::LimitTime, "9", time);
        row("limit time 09", Field::LimitTime, "09", time);
        row("limit time 31", Field::LimitTime, "31", time);
        row("limit time ab", Field::LimitTime, "ab", time);
        row("limit time empty", Field::LimitTime, "", time);
        row("limit size 10", Field::LimitFileSize, "10", ok);
        row("limit size 50", Field::LimitFileSize, "50", ok);
        row("limit size 51", Field::LimitFileSize, "51", size);
        row("limit size 9", Field::LimitFileSize, "9", size);
        row("limit size ab", Field::LimitFileSize, "ab", size);
        row("limit size empty", Field::LimitFileSize, "", size);
        row("trigger 2 interval 1.5", Field::Trigger2SendingInterval, "1.5", keys({46, 88}));
        row("trigger 1 times 9x", Field::Trigger1SendingTimes, "9x", keys({40, 89}));
        row("trigger 2 output 2 time -1", Field::Trigger2Output2Time, "-1", keys({49, 88}));
        row("trigger 1 receiver beyond 255", Field::Trigger1ReceiverEMail, QString(QChar(0x20AC)), keys({38, 5}));
    }
    void texts() {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QStringList, refusedWith);
        SheetInput in = validInput();
        in.language = language;
        in.general.location = "Backyard";  // a word, for the OEM language too
        rules::TextOf(in, field) = text;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, {});
        QCOMPARE(bool(refusal), !refusedWith.isEmpty());
        if (!refusal) return;
        QCOMPARE(refusal->field, field);
        QCOMPARE(refusal->keys, refusedWith);
    }

    // The key rows follow the chosen format; without a format neither the key nor its
    // confirmation is checked. A refusal empties the confirmation box.
    void wepKey_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QStringList>("refusedWith");
        const QStringList ascii = keys({16, 17, 18, 19});
        const QStringList hex = keys({16, 17, 21, 22});
        const QStringList differ = keys({59, 60});
        const QStringList ok;
        QTest::newRow("ASCII 5") << 0 << "abcde"
                                 << "abcde" << ok;
        QTest::newRow("ASCII 13") << 0 << "abcdefghijklm"
                                  << "abcdefghijklm" << ok;
        QTest::newRow("ASCII empty") << 0 << ""
                                     << "" << ok;
        QTest::newRow("ASCII 6") << 0 << "abcdef"
                                 << "abcdef" << ascii;
        QTest::newRow("ASCII 5 with a blank") << 0 << "ab de"
                                              << "ab de" << ascii;
        QTest::newRow("HEX 10") << 1 << "0123456789"
                                << "0123456789" << ok;
        QTest::newRow("HEX 26") << 1 << "0123456789abcdefABCDEF0123"
                                << "0123456789abcdefABCDEF0123" << ok;
        QTest::newRow("HEX 13") << 1 << "0123456789abc"
                                << "0123456789abc" << hex;
        QTest::newRow("HEX 10 with g") << 1 << "012345678g"
                                       << "012345678g" << hex;
        QTest::newRow("ASCII confirm differs") << 0 << "abcde"
                                               << "abcdE" << differ;
        QTest::newRow("HEX confirm differs") << 1 << "0123456789"
                                             << "" << differ;
        QTest::newRow("no format: nothing checked") << -1 << "x"
                                                    << "y" << ok;
    }
    void wepKey() {
        QFETCH(int, format);
        QFETCH(QString, key);
        QFETCH(QString, confirm);
        QFETCH(QStringList, refusedWith);
        SheetInput in = validInput();
        in.wireless.wepKeyFormat = format;
        in.wireless.wepKey = key;
        in.wireless.wepKeyConfirm = confirm;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, {});
        QCOMPARE(bool(refusal), !refusedWith.isEmpty());
        if (!refusal) return;
        QCOMPARE(refusal->field, Field::WlanWEPKey);
        QCOMPARE(refusal->emptied, Field::WlanWEPKeyConfirm);
        QCOMPARE(refusal->keys, refusedWith);
    }

    // The password and its confirmation: compared exactly; a refusal empties the confirmation.
    void adminPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("passes");
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("same") << "Secret"
                              << "Secret" << true;
        QTest::newRow("case differs") << "Secret"
                                      << "secret" << false;
        QTest::newRow("confirm empty") << "Secret"
                                       << "" << false;
        QTest::newRow("same, beyond code 255") << QString(QChar(0x4E2D)) << QString(QChar(0x4E2D)) << false;
    }
    void adminPassword() {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, passes);
        SheetInput in = validInput();
        in.general.adminPassword = password;
        in.general.adminPasswordConfirm = confirm;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, {});
        QCOMPARE(!refusal, passes);
        if (passes) return;
        QCOMPARE(refusal->field, Field::SysAdminPassword);
        QCOMPARE(refusal->emptied, Field::SysAdminPasswordConfirm);
        QCOMPARE(refusal->keys, keys({57, 58}));
    }

    // By hand the clock must be a real date and time; with the time server chosen the boxes are
    // not checked at all.
    void clock_data() {
        QTest::addColumn<int>("dateMode");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusedWith");  // the first key's number, 0: passes
        auto row = [](const char* tag, int mode, Field f, const char* text, int key) {
            QTest::newRow(tag) << mode << f << QString(text) << key;
        };
        row("year 1970", 1, Field::Year, "1970", 0);
        row("year 2099", 1, Field::Year, "2099", 0);
        row("year 1969", 1, Field::Year, "1969", 30);
        row("year 2100", 1, Field::Year, "2100", 30);
        row("year empty", 1, Field::Year, "", 30);
        row("month 12", 1, Field::Month, "12", 0);
        row("month 01", 1, Field::Month, "01", 0);
        row("month 13", 1, Field::Month, "13", 31);
        row("month 0", 1, Field::Month, "0", 31);
        row("month empty", 1, Field::Month, "", 31);
        row("day 29 of February 2024", 1, Field::Date, "29", 0);
        row("day 0", 1, Field::Date, "0", 32);
        row("day 32", 1, Field::Date, "32", 32);
        row("hour 0", 1, Field::Hour, "0", 0);
        row("hour 24", 1, Field::Hour, "24", 33);
        row("hour 99", 1, Field::Hour, "99", 33);
        row("hour empty", 1, Field::Hour, "", 33);
        row("minute 60", 1, Field::Minute, "60", 34);
        row("second 60", 1, Field::Second, "60", 35);
        row("second 1a", 1, Field::Second, "1a", 35);
        row("time server: month 13", 0, Field::Month, "13", 0);
        row("time server: hour empty", 0, Field::Hour, "", 0);
        row("time server: year ab", 0, Field::Year, "ab", 0);
        row("no mode: month 13", -1, Field::Month, "13", 0);
    }
    void clock() {
        QFETCH(int, dateMode);
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(int, refusedWith);
        SheetInput in = validInput();
        in.dateTime.dateMode = dateMode;
        rules::TextOf(in, field) = text;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, {});
        QCOMPARE(bool(refusal), refusedWith != 0);
        if (!refusal) return;
        QCOMPARE(refusal->field, field);
        QCOMPARE(refusal->tabKey, QString("DateTime"));
        // Each box's second text names its own range: year, month, day, hour, minute, second.
        QCOMPARE(refusal->keys, keys({refusedWith, refusedWith + 52}));
    }

    // The days of the month follow the month and the year.
    void daysOfTheMonth_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("passes");
        QTest::newRow("29 February 2024") << "2024"
                                          << "2"
                                          << "29" << true;
        QTest::newRow("29 February 2023") << "2023"
                                          << "2"
                                          << "29" << false;
        QTest::newRow("29 February 2000") << "2000"
                                          << "2"
                                          << "29" << true;
        QTest::newRow("31 April") << "2024"
                                  << "4"
                                  << "31" << false;
        QTest::newRow("30 April") << "2024"
                                  << "04"
                                  << "30" << true;
        QTest::newRow("31 December") << "2099"
                                     << "12"
                                     << "31" << true;
    }
    void daysOfTheMonth() {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(bool, passes);
        SheetInput in = validInput();
        in.dateTime.year = year;
        in.dateTime.month = month;
        in.dateTime.day = day;
        QCOMPARE(!rules::CheckSheet(in, {}), passes);
    }

    // Without trigger settings the trigger tabs are hidden and their rows are left out.
    void triggerRowsFollowTheTabs_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void triggerRowsFollowTheTabs() {
        QFETCH(bool, shown);
        SheetInput in = validInput();
        in.triggersShown = shown;
        in.trigger1.sendingInterval = "x";
        in.trigger2.smtpServer = QString(QChar(0x4E2D));
        const std::optional<Refusal> refusal = rules::CheckSheet(in, {});
        QCOMPARE(bool(refusal), shown);
        if (shown) QCOMPARE(refusal->field, Field::Trigger1SendingInterval);
    }

    // The probe runs when the new address's host part is another address than the one the
    // camera was read at; every simulated address begins with "127", so the first characters
    // decide nothing.
    void probeCondition_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("probed");
        QTest::newRow("same") << "127.0.1.2"
                              << "127.0.1.2" << false;
        QTest::newRow("same, blanks around") << " 127.0.1.2 "
                                             << "127.0.1.2" << false;
        QTest::newRow("same, other port") << "127.0.1.2:8080"
                                          << "127.0.1.2" << false;
        QTest::newRow("same, leading zero") << "127.0.1.02"
                                            << "127.0.1.2" << false;
        QTest::newRow("other on the same network") << "127.0.1.3"
                                                   << "127.0.1.2" << true;
        QTest::newRow("other network") << "10.0.0.5"
                                       << "192.168.0.20" << true;
        QTest::newRow("other, with a port") << "192.168.0.30:8080"
                                            << "192.168.0.20" << true;
        QTest::newRow("empty") << ""
                               << "127.0.1.2" << false;
        QTest::newRow("blank before the colon counts") << "127.0.1.2 :80"
                                                       << "127.0.1.2" << true;
    }
    void probeCondition() {
        QFETCH(QString, address);
        QFETCH(QString, first);
        QFETCH(bool, probed);
        QCOMPARE(rules::ShouldProbe(address, first), probed);
        SheetInput in = validInput();
        in.ipAssignment.ipAddress = address;
        in.firstIPAddress = first;
        ProbeLog log;
        log.answer = true;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, log.probe());
        QCOMPARE(log.asked, probed ? QStringList{address} : QStringList{});  // the whole text, port included
        QCOMPARE(bool(refusal), probed);
        if (!probed) return;
        QCOMPARE(refusal->field, Field::SysIPAddress);
        QCOMPARE(refusal->tabKey, QString("IPAssignment"));
        QCOMPARE(refusal->lead, address);
        QVERIFY(refusal->critical);
        // Nobody answers: the run goes on to the mask.
        log.answer = false;
        in.ipAssignment.subnetMask = "255.0.255.0";
        QCOMPARE(rules::CheckSheet(in, log.probe())->field, Field::SysSubnetMask);
    }

    void hostPart_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::newRow("plain") << "127.0.1.2"
                               << "127.0.1.2";
        QTest::newRow("blanks around") << "  127.0.1.2 "
                                       << "127.0.1.2";
        QTest::newRow("port") << "127.0.1.2:80"
                              << "127.0.1.2";
        QTest::newRow("blank before the port stays") << " 127.0.1.2 :80"
                                                     << " 127.0.1.2 ";
    }
    void hostPart() {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(HostPart(address), host);
    }

    // Two texts joined by CR LF; the WEP message numbers its rules; the in-use message leads with
    // the address.
    void messageText() {
        const rules::TextLookup text = [](const QString& section, const QString& key) {
            return "[" + section + "/" + key + "]";
        };
        Refusal two;
        two.keys = QStringList{"A", "B"};
        QCOMPARE(rules::MessageText(two, text), QString("[frmProperty/A]\r\n[frmProperty/B]"));
        Refusal four;
        four.keys = QStringList{"A", "B", "C", "D"};
        QCOMPARE(rules::MessageText(four, text),
                 QString("[frmProperty/A]\r\n1. [frmProperty/B]\r\n2. [frmProperty/C]\r\n3. [frmProperty/D]"));
        Refusal inUse;
        inUse.lead = "127.0.1.3";
        inUse.section = "General";
        inUse.keys = QStringList{"str_Msg3"};
        QCOMPARE(rules::MessageText(inUse, text), QString("127.0.1.3\r\n[General/str_Msg3]"));
        // The day's range is the month's own.
        Refusal day;
        day.keys = QStringList{"A", "B"};
        day.args = QStringList{"30"};
        const rules::TextLookup range = [](const QString&, const QString& key) {
            return key == "B" ? QString("from 1 to %1") : key;
        };
        QCOMPARE(rules::MessageText(day, range), QString("A\r\nfrom 1 to 30"));
    }

    // The message of a refused box of digits, in the program's own texts, names that box's
    // range: a port is no year, and a trigger's interval is neither.
    void digitBoxesNameTheirRange_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        QTest::newRow("channel") << Field::WlanChannel << "x" << "from 1 to 14";
        QTest::newRow("web port") << Field::SysWebServerPort << "0" << "from 1 to 65535";
        QTest::newRow("brightness") << Field::ImageBrightness << "-5" << "from 1 to 128";
        QTest::newRow("year") << Field::Year << "1969" << "from 1970 to 2099";
        QTest::newRow("month") << Field::Month << "13" << "from 1 to 12";
        QTest::newRow("day of April") << Field::Date << "31" << "from 1 to 30";
        QTest::newRow("hour") << Field::Hour << "24" << "from 0 to 23";
        QTest::newRow("minute") << Field::Minute << "60" << "from 0 to 59";
        QTest::newRow("trigger interval") << Field::Trigger1SendingInterval << "2s" << "seconds from 0 to 999";
        QTest::newRow("trigger sending times") << Field::Trigger2SendingTimes << "x" << "e-mails from 0 to 99";
        QTest::newRow("output time") << Field::Trigger1Output1Time << "x" << "seconds from 0 to 999";
    }
    void digitBoxesNameTheirRange() {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, range);
        IniFile texts;
        texts.SetFileName(QString(TARNEL_RESOURCES_DIR) + "/lang/english.ini");
        texts.Load();
        SheetInput in = validInput();
        in.dateTime.dateMode = 1;
        in.dateTime.year = "2024";
        in.dateTime.month = "4";
        rules::TextOf(in, field) = text;
        const std::optional<Refusal> refusal = rules::CheckSheet(in, {});
        QVERIFY(refusal);
        QCOMPARE(refusal->field, field);
        const QString message = rules::MessageText(*refusal, [&texts](const QString& section, const QString& key) {
            return texts.ReadKey(section, key).toString();
        });
        QVERIFY2(message.contains(range), qPrintable(message));
        QVERIFY2(!message.contains("port") || field == Field::SysWebServerPort, qPrintable(message));
        QVERIFY2(!message.contains("year") || field == Field::Year, qPrintable(message));
    }

    void boxNames() {
        QCOMPARE(rules::BoxName(Field::SysAdminID), QString("txtSysAdminID"));
        QCOMPARE(rules::BoxName(Field::Date), QString("txtDate"));
        QCOMPARE(rules::BoxName(Field::Trigger2Output1Time), QString("txtTrigger2Output1Time"));
        QCOMPARE(rules::BoxName(Field::None), QString());
    }
};

TARNEL_TEST_MAIN(TestFieldRules)
#include "tst_FieldRules.moc"
