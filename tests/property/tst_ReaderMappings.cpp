// How the values a camera reports become what the property sheet's tabs show, without a window:
// addresses, assignment bits, the WEP key's form, ports, the resolution and frame-rate lists,
// light frequency, time zone, clock, trigger bits, recording paths and bandwidth, and the
// firmware filter.
#include "property/ReaderMappings.h"
#include "property/SettingsReader.h"
#include "recording/RecordingStore.h"
#include "support/TestSupport.h"

#include <QHash>

using namespace reader;

namespace {
// A 16-bit value with the sign bit set, as the camera gives a negative time zone.
int16_t negative(int magnitude) { return static_cast<int16_t>(0x8000 | magnitude); }
}  // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class TestReaderMappings : public QObject {
    Q_OBJECT

private slots:
    // The box shows the configured address in the end, LastIPAddress the one the camera answered
    // at (with the fallbacks for "0.0.0.0"), FirstIPAddress the configured one without a port.
    void addresses_data() {
        QTest::addColumn<std::optional<QString>>("answering");
        QTest::addColumn<std::optional<QString>>("configured");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        using S = std::optional<QString>;
        QTest::newRow("the configured address") << S("127.0.1.2") << S("127.0.1.2") << "127.0.1.2"
                                                << "127.0.1.2"
                                                << "127.0.1.2";
        QTest::newRow("no live address, configured with a port") << S("0.0.0.0") << S("127.0.1.5:8080") << "127.0.1.5"
                                                                 << "127.0.1.5"
                                                                 << "127.0.1.5";
        QTest::newRow("a live address other than the configured one") << S("127.0.1.9") << S("127.0.1.2") << "127.0.1.2"
                                                                      << "127.0.1.9"
                                                                      << "127.0.1.2";
        QTest::newRow("both 0.0.0.0") << S("0.0.0.0") << S("0.0.0.0") << "0.0.0.0"
                                      << "192.168.0.20"
                                      << "0.0.0.0";
        QTest::newRow("a colon first is kept") << S("0.0.0.0") << S(":8080") << ":8080"
                                               << ":8080"
                                               << ":8080";
        QTest::newRow("the configured address unread") << S("127.0.1.9") << S() << "127.0.1.7"
                                                       << "127.0.1.9"
                                                       << "127.0.1.7";
    }
    void addresses() {
        QFETCH(std::optional<QString>, answering);
        QFETCH(std::optional<QString>, configured);
        QFETCH(QString, box);
        QFETCH(QString, last);
        QFETCH(QString, first);
        QCOMPARE(ReadAddress(answering, configured, "before", "127.0.1.7"), (AddressRead{box, last, first}));
    }

    void cutAtColon_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");
        QTest::newRow("no colon") << "127.0.1.2"
                                  << "127.0.1.2";
        QTest::newRow("a port") << "127.0.1.2:80"
                                << "127.0.1.2";
        QTest::newRow("two colons") << "127.0.1.2:80:1"
                                    << "127.0.1.2";
        QTest::newRow("colon first") << ":80"
                                     << ":80";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cutAtColon() {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(CutAtColon(text), cut);
    }

    // Bits 0 and 1 choose the mode, 8 to 11 the protocol (the highest wins, in either mode).
    void assignmentBits_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("mode");  // 1 manual, 0 automatic, -1 unchanged
        QTest::addColumn<int>("protocol");
        const auto with = [](std::initializer_list<int> bits) {
            int v = 0;
            for (int b : bits) v |= 1 << b;
            return v;
        };
        QTest::newRow("automatic with DHCP") << with({1, 10}) << 0 << int(sheet::ProtocolDHCP);
        QTest::newRow("automatic alone chooses DHCP") << with({1}) << 0 << int(sheet::ProtocolDHCP);
        QTest::newRow("automatic with BOOTP") << with({1, 9}) << 0 << int(sheet::ProtocolBOOTP);
        QTest::newRow("manual, PPPoE in the disabled group") << with({0, 8, 11}) << 1 << int(sheet::ProtocolPPPoE);
        QTest::newRow("manual keeps the protocol") << with({0}) << 1 << int(sheet::ProtocolRARP);
        QTest::newRow("RARP, BOOTP, DHCP: DHCP") << with({8, 9, 10}) << -1 << int(sheet::ProtocolDHCP);
        QTest::newRow("nothing") << 0 << -1 << int(sheet::ProtocolRARP);
    }
    void assignmentBits() {
        QFETCH(int, bits);
        QFETCH(int, mode);
        QFETCH(int, protocol);
        const AssignmentRead r = AssignmentOf(static_cast<int16_t>(bits), sheet::ProtocolRARP);
        QCOMPARE(r.manual.has_value(), mode != -1);
        if (r.manual) QCOMPARE(*r.manual, mode == 1);
        QCOMPARE(r.protocol, protocol);
    }

    void wirelessAndMisc() {
        QCOMPARE(SubnetMaskShown("0.0.0.0"), QString("255.255.255.0"));
        QCOMPARE(SubnetMaskShown("255.255.0.0"), QString("255.255.0.0"));
        QCOMPARE(EssidShown(""), QString("Any"));
        QCOMPARE(EssidShown("yard-net"), QString("yard-net"));
        QCOMPARE(OptionOf(2, 3, 0), 2);
        QCOMPARE(OptionOf(3, 3, 1), 1);
        QCOMPARE(OptionOf(-1, 3, 1), 1);
        QCOMPARE(WepFormatOf(0x0100), (WepFormat{1, 26, "WlanWEPKeyHEX"}));
        QCOMPARE(WepFormatOf(0x0101), (WepFormat{1, 26, "WlanWEPKeyHEX"}));
        QCOMPARE(WepFormatOf(0x00FF), (WepFormat{0, 13, "WlanWEPKey"}));
        QCOMPARE(PortShown(0, kWebServerPort), QString("80"));
        QCOMPARE(PortShown(0, kGetImagePort), QString("8481"));
        QCOMPARE(PortShown(8080, kWebServerPort), QString("8080"));
    }

    // The short list (a camera of model code "001") starts at 320 * 240, so the camera's number
    // is one more than the entry; a video server always has the three.
    void resolutionList_data() {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<int>("resolution");  // -1: not read
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("hueKey");
        QTest::newRow("camera 001, 640 * 480") << "1010100100" << 2 << 2 << 1 << "str_lblHueA2";
        QTest::newRow("camera 001, 320 * 240") << "1010100100" << 1 << 2 << 0 << "str_lblHueA2";
        QTest::newRow("camera 001, 160 * 120 is not offered") << "1010100100" << 0 << 2 << -1 << "str_lblHueA2";
        QTest::newRow("camera 010") << "1010001000" << 2 << 3 << 2 << "str_lblHue";
        QTest::newRow("camera 010, 160 * 120") << "1010001000" << 0 << 3 << 0 << "str_lblHue";
        QTest::newRow("video server with code 001") << "1011100100" << 2 << 3 << 2 << "str_lblHue";
        QTest::newRow("out of the list") << "1010001000" << 3 << 3 << -1 << "str_lblHue";
        QTest::newRow("not read") << "1010100100" << -1 << 2 << -1 << "str_lblHueA2";
        QTest::newRow("short flags string") << "101" << 1 << 3 << 1 << "str_lblHue";
    }
    void resolutionList() {
        QFETCH(QString, protocol);
        QFETCH(int, resolution);
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(QString, hueKey);
        const std::optional<int16_t> value =
            resolution < 0 ? std::nullopt : std::optional<int16_t>(static_cast<int16_t>(resolution));
        const ResolutionList list = ResolutionListOf(protocol, value);
        QCOMPARE(list.items.size(), entries);
        QCOMPARE(list.items.last(), QString("640 * 480"));
        QCOMPARE(list.selected, selected);
        QCOMPARE(list.hueKey, hueKey);
        QCOMPARE(UsesShortResolutionList(protocol), entries == 2);
    }

    void frameRates_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("entry");
        QTest::newRow("9 in zemta") << "zemta" << 9 << 6;
        QTest::newRow("9 in english") << "english" << 9 << -1;
        QTest::newRow("9 in Zemta") << "Zemta" << 9 << -1;
        QTest::newRow("Auto in zemta") << "zemta" << 0 << 0;
        QTest::newRow("Auto in english") << "english" << 0 << 0;
        QTest::newRow("15 in english") << "english" << 15 << 4;
        QTest::newRow("20 in zemta") << "zemta" << 20 << 8;
        QTest::newRow("30 is offered nowhere") << "zemta" << 30 << -1;
    }
    void frameRates() {
        QFETCH(QString, language);
        QFETCH(int, rate);
        QFETCH(int, entry);
        const QStringList rates = FrameRatesFor(language);
        QCOMPARE(rates.size(), language == "zemta" ? 9 : 6);
        QCOMPARE(FrameRateIndex(rates, static_cast<int16_t>(rate)), entry);
    }

    // Bit 0 is the light frequency of a camera, the video source of a video server; bit 1 the
    // video standard. The lists that do not apply keep their selection.
    void lightFrequency() {
        const LightFreqRead before{0, 0, 0};
        QCOMPARE(LightFreqOf(3, true, before), (LightFreqRead{0, 1, 1}));
        QCOMPARE(LightFreqOf(3, false, before), (LightFreqRead{1, 0, 0}));
        QCOMPARE(LightFreqOf(2, true, {1, 1, 0}), (LightFreqRead{1, 0, 1}));
        QCOMPARE(LightFreqOf(2, false, {1, 1, 1}), (LightFreqRead{0, 1, 1}));
        QCOMPARE(EntryOf(4, 5, 1), 4);
        QCOMPARE(EntryOf(5, 5, 1), 1);
    }

    // Sign and magnitude in minutes, rounded down to whole hours; the list runs from -12 to +13.
    void timeZone_data() {
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("entry");
        QTest::newRow("-300 minutes: -5") << int(negative(300)) << 7;
        QTest::newRow("330 minutes: +5") << 330 << 17;
        QTest::newRow("-210 minutes: -4") << int(negative(210)) << 8;
        QTest::newRow("0") << 0 << 12;
        QTest::newRow("minus 0") << int(negative(0)) << 12;
        QTest::newRow("-12 hours") << int(negative(720)) << 0;
        QTest::newRow("+13 hours") << 780 << 25;
        QTest::newRow("past -12 hours") << int(negative(721)) << -1;
        QTest::newRow("+14 hours") << 840 << -1;
    }
    void timeZone() {
        QFETCH(int, zone);
        QFETCH(int, entry);
        QCOMPARE(TimeZoneIndex(static_cast<int16_t>(zone)), entry);
    }

    void clockTexts() {
        QCOMPARE(ClockTextsOf(2026, 7, 3, 7, 5, 9), (ClockTexts{"2026", "07", "03", "07", "05", "09"}));
        QCOMPARE(ClockTextsOf(2026, 12, 31, 23, 59, 0), (ClockTexts{"2026", "12", "31", "23", "59", "00"}));
        QCOMPARE(ClockTextsOf(999, 1, 1, 0, 0, 0).year, QString("999"));
    }

    // A clock the camera reports that is no date and time shows empty boxes.
    void clockTextsOfNoDate_data() {
        QTest::addColumn<QList<int>>("clock");  // year, month, day, hour, minute, second
        QTest::newRow("invalid clock") << QList<int>{0, 0, 0, -1, -1, -1};
        QTest::newRow("negative year") << QList<int>{-318, 5, 17, 10, 30, 0};
        QTest::newRow("30 February") << QList<int>{2026, 2, 30, 10, 30, 0};
        QTest::newRow("hour 24") << QList<int>{2026, 2, 3, 24, 0, 0};
    }
    void clockTextsOfNoDate() {
        QFETCH(QList<int>, clock);
        QCOMPARE(ClockTextsOf(clock[0], clock[1], clock[2], clock[3], clock[4], clock[5]), ClockTexts{});
    }

    // The sheet's table holds 101 users: a camera with more shows its first 101.
    void usersKept() {
        QCOMPARE(UsersKept(2, 101), 2);
        QCOMPARE(UsersKept(101, 101), 101);
        QCOMPARE(UsersKept(150, 101), 101);
        QCOMPARE(UsersKept(-1, 101), 0);
    }

    void triggerBits() {
        QCOMPARE(TwoBitsOf(0), (TwoBits{false, false}));
        QCOMPARE(TwoBitsOf(1), (TwoBits{true, false}));
        QCOMPARE(TwoBitsOf(2), (TwoBits{false, true}));
        QCOMPARE(TwoBitsOf(7), (TwoBits{true, true}));
    }

    // The working path always counts as usable.
    void pathRepair_data() {
        QTest::addColumn<int>("pathOptions");
        QTest::addColumn<int>("driverIndex");
        QTest::addColumn<int>("repaired");  // -1: no repair
        QTest::newRow("path 3 working, only path 1 usable") << 1 << 3 << 5;
        QTest::newRow("working path usable") << 5 << 3 << -1;
        QTest::newRow("no path usable") << 0 << 1 << 1;
        QTest::newRow("path 4") << 1 << 4 << 9;
        QTest::newRow("no working path") << 1 << 0 << -1;
        QTest::newRow("working path beyond the list") << 1 << 5 << -1;
    }
    void pathRepair() {
        QFETCH(int, pathOptions);
        QFETCH(int, driverIndex);
        QFETCH(int, repaired);
        const PathRepair r = RepairPathOptions(pathOptions, driverIndex);
        QCOMPARE(r.repaired, repaired != -1);
        QCOMPARE(r.pathOptions, repaired == -1 ? pathOptions : repaired);
    }

    void pathRows() {
        const QList<sheet::PathRow> rows = PathRowsOf(5, 3, {"/a", "/b", "/c", ""});
        const QList<sheet::PathRow> expected{
            {true, false, "/a"}, {false, false, "/b"}, {true, true, "/c"}, {false, false, ""}};
        QCOMPARE(rows, expected);
    }

    void bandwidthAndAction() {
        const QHash<int, int> entries{{0, 0},   {50, 1},   {100, 2}, {200, 3}, {400, 4},
                                      {800, 5}, {1600, 6}, {300, 0}, {-1, 0},  {25, 0}};
        for (auto it = entries.begin(); it != entries.end(); ++it) QCOMPARE(BandwidthPosition(it.key()), it.value());
        QCOMPARE(RecordingActionOf(0), 0);
        QCOMPARE(RecordingActionOf(2), 2);
        QCOMPARE(RecordingActionOf(3), -1);
        QCOMPARE(RecordingActionOf(-1), -1);
    }

    // The model's own filter, else the model code's, else the built-in one; a camera's in
    // "Camera_FW_Path", a video server's in "Video_FW_Path".
    void firmwareFilter_data() {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("filter");
        QTest::newRow("the model's own") << "1010100100"
                                         << "CS-300"
                                         << "own";
        QTest::newRow("the code's default") << "1010100100"
                                            << "CS-301"
                                            << "default 001";
        QTest::newRow("a blank entry counts as none") << "1010100100"
                                                      << "CS-blank"
                                                      << "default 001";
        QTest::newRow("neither") << "1010002001"
                                 << "CS-210" << kBuiltInFirmwareFilter;
        QTest::newRow("a video server") << "1011100100"
                                        << "CS-300"
                                        << "video 001";
    }
    void firmwareFilter() {
        QFETCH(QString, protocol);
        QFETCH(QString, model);
        QFETCH(QString, filter);
        const QHash<QString, QString> file{{"Camera_FW_Path/str_001_CS-300", "own"},
                                           {"Camera_FW_Path/str_001_CS-blank", "  "},
                                           {"Camera_FW_Path/str_001_default", "default 001"},
                                           {"Video_FW_Path/str_001_default", "video 001"}};
        const LanguageText text = [&file](const QString& section, const QString& key) {
            return file.value(section + '/' + key);
        };
        QCOMPARE(FirmwareFilter(protocol, model, text), filter);
    }
};

TARNEL_TEST_MAIN(TestReaderMappings)
#include "tst_ReaderMappings.moc"
