// The property sheet's device settings writer: the calls it makes on the camera's control, in
// order, with each value's type; the encodings of its fields; what it reports of the values the
// camera did not take; and what the simulated camera (camnet.ini) holds after the commit. Also
// the choice of write that OK and Apply make and the address the record keeps.
#include "SheetWriteFixture.h"
#include "property/ReaderMappings.h"
#include "property/SettingsWriter.h"
#include "util/RuntimeError.h"

#include <QComboBox>
#include <QRadioButton>

using sheettest::Described;
using sheettest::SentValues;
using sheettest::SheetValues;
using sheettest::SheetWriteFixture;

namespace {

// The calls of SaveDeviceSettings(1, 0) for the values of SheetValues, on the camera's control.
QStringList FullSequence(const QString& commit) {
    const auto trigger = [](int index, const char* server, const char* sender, const char* receiver, int interval,
                            int times, int out1, int out2) {
        return QStringList{QStringLiteral("TriggerIndex=%1 [16]").arg(index),
                           "TriggerOption=3 [16]",
                           QStringLiteral("TriggerSMTPAddress=%1 [text]").arg(server),
                           QStringLiteral("TriggerMailSender=%1 [text]").arg(sender),
                           QStringLiteral("TriggerMailReceiver=%1 [text]").arg(receiver),
                           QStringLiteral("TriggerSendingInterval=%1 [16]").arg(interval),
                           QStringLiteral("TriggerSendingTimes=%1 [16]").arg(times),
                           "TriggerOutputOption=3 [16]",
                           "TriggerOutputTimeIndex=0 [16]",
                           QStringLiteral("TriggerOutputTime=%1 [16]").arg(out1),
                           "TriggerOutputTimeIndex=1 [16]",
                           QStringLiteral("TriggerOutputTime=%1 [16]").arg(out2)};
    };
    return QStringList{"SysName=Yard 2 [text]",
                       "SysLocation=Back yard 2 [text]",
                       "SysAdminID=admin [text]",
                       "SysAdminPassword=secret [text]",
                       "AccessUser=admin",
                       "AccessPassword=secret",
                       "SysIPAssignment=1025 [16]",  // by hand (bit 0), DHCP (bit 10)
                       "SysIPAddress=127.0.1.2 [text]",
                       "SysSubnetMask=255.255.255.0 [text]",
                       "SysDefaultGateway=127.0.1.254 [text]",
                       "SysPPPoEServiceName=svc [text]",
                       "SysPPPoEUserID=user [text]",
                       "SysPPPoEPassword=pw [text]",
                       "SysDNS1IPAddress=127.0.0.53 [text]",
                       "SysDNS2IPAddress=127.0.0.54 [text]",
                       "WlanMode=1 [16]",
                       "WlanESSID=Home [text]",
                       "WlanChannel=11 [16]",
                       "WlanWEPKeyHEX=0123456789 [text]",
                       "SysLEDControl=2 [16]",
                       "SysActiveXLocation=http://127.0.0.1/viewer [text]",
                       "SysPortFlag=3 [16]",
                       "SysWebServerPort=-25536 [16]",  // 40000: the same 16 bits
                       "SysGetImagePort=8482 [16]",
                       "ImageBrightness=70 [16]",
                       "ImageContrast=80 [16]",
                       "ImageHue=90 [16]",
                       "ImageCompression=3 [16]",
                       "ImageResolution=2 [16]",
                       "ImageFrameRate=15 [16]",
                       "ImageLightFreq=1 [32]",
                       "DateMode=1 [16]",
                       "DateSyncServer=127.0.0.1 [text]",
                       "DateSyncProtocol=1 [16]",
                       "DateSyncTimeZone=480 [16]"} +
           trigger(0, "127.0.0.1:2525", "a@b", "c@d", 30, 3, 5, 7) +
           trigger(1, "127.0.0.1:2526", "e@f", "g@h", 40, 4, 8, 9) + QStringList{commit};
}

QStringList CallNames(const camera::CameraControl& c) {
    QStringList out;
    for (const camera::ControlCall& call : c.Calls()) out << call.name;
    return out;
}

}  // namespace

class TestSettingsWriter : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetWriteFixture> f;

private slots:
    void cleanup() { f.reset(); }

    // ---- OK and Apply's choice, and the stored address ----------------------------------------

    void chooseWrite_data() {
        QTest::addColumn<int>("changeMask");
        QTest::addColumn<int>("imageMask");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::newRow("nothing marked") << 0 << 0 << 0 << 0;
        QTest::newRow("restart group") << 2 << 0 << 1 << 0;
        QTest::newRow("restart and live groups: the full write") << 6 << 3 << 1 << 0;
        QTest::newRow("date and triggers") << 4 << 6 << 2 << 6;
        QTest::newRow("image") << 4 << 1 << 2 << 1;
        QTest::newRow("an image mask without its live bit") << 0 << 7 << 0 << 0;
    }
    void chooseWrite() {
        QFETCH(int, changeMask);
        QFETCH(int, imageMask);
        QFETCH(int, mode);
        QFETCH(int, mask);
        QCOMPARE(writer::ChooseWrite(changeMask, imageMask), (writer::WriteChoice{mode, mask}));
    }

    // The whole address counts: a camera moved to another network is reached at its new address.
    void storedAddressAfterWrite_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("notApplied");
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<QString>("kept");
        const QString before = "192.168.0.20";
        const QString after = "10.0.0.7";
        QTest::newRow("taken") << true << 1 << QStringList() << false << after;
        QTest::newRow("taken, another value refused") << true << 1 << QStringList{"SysWebServerPort"} << false << after;
        QTest::newRow("address refused") << true << 1 << QStringList{"SysIPAddress"} << false << before;
        QTest::newRow("commit unanswered") << true << 1 << QStringList() << true << before;
        QTest::newRow("live write: the address not committed") << true << 2 << QStringList() << false << before;
        QTest::newRow("no write") << true << 0 << QStringList() << false << before;
        QTest::newRow("assigned automatically") << false << 1 << QStringList() << false << before;
    }
    void storedAddressAfterWrite() {
        QFETCH(bool, manual);
        QFETCH(int, mode);
        QFETCH(QStringList, notApplied);
        QFETCH(bool, unanswered);
        QFETCH(QString, kept);
        writer::WriteResult result;
        result.mode = mode;
        result.notApplied = notApplied;
        result.commitUnanswered = unanswered;
        QCOMPARE(writer::StoredAddressAfterWrite("192.168.0.20", "10.0.0.7", manual, result), kept);
        // Same first characters or not, one rule.
        QCOMPARE(writer::StoredAddressAfterWrite("192.168.0.20", "192.168.1.7", manual, result),
                 kept == "10.0.0.7" ? QString("192.168.1.7") : QString("192.168.0.20"));
    }

    // ---- encodings ----------------------------------------------------------------------------

    void zones_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("zoneRead");
        QTest::addColumn<int>("sent");  // -1: nothing
        QTest::newRow("-8") << 4 << 0 << 0x81E0;
        QTest::newRow("-12") << 0 << 0 << 0x82D0;
        QTest::newRow("+0") << 12 << 0 << 0;
        QTest::newRow("+13") << 25 << 0 << 780;
        QTest::newRow("+8") << 20 << 0 << 480;
        QTest::newRow("+5:30 read, +5 still shown") << 17 << 330 << 330;
        QTest::newRow("+5:30 read, +6 chosen") << 18 << 330 << 360;
        QTest::newRow("-3:30 read, -4 still shown") << 8 << (0x8000 | 210) << (0x8000 | 210);
        QTest::newRow("-5 read as shown") << 7 << (0x8000 | 300) << (0x8000 | 300);
        QTest::newRow("nothing chosen") << -1 << 0 << -1;
        QTest::newRow("-13 read: no entry shows it, nothing chosen") << -1 << 0x830C << -1;
    }
    void zones() {
        QFETCH(int, position);
        QFETCH(int, zoneRead);
        QFETCH(int, sent);
        const std::optional<int16_t> zone = writer::ZoneToSend(position, static_cast<int16_t>(zoneRead));
        QCOMPARE(zone.has_value(), sent >= 0);
        if (zone) QCOMPARE(int(static_cast<uint16_t>(*zone)), sent);
    }

    void shownZonePosition() {
        QCOMPARE(reader::TimeZoneIndex(330), 17);
        QCOMPARE(reader::TimeZoneIndex(static_cast<int16_t>(0x8000 | 210)), 8);
        QCOMPARE(reader::TimeZoneIndex(static_cast<int16_t>(0x8000 | 300)), 7);
        for (int position = 0; position < 26; ++position)
            QCOMPARE(reader::TimeZoneIndex(writer::ZoneMinutes(position)), position);
    }

    void frameRates_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("sent");  // -1: nothing
        QTest::newRow("zemta 6") << "zemta" << 6 << 9;
        QTest::newRow("zemta 4") << "zemta" << 4 << 5;
        QTest::newRow("zemta 8") << "zemta" << 8 << 20;
        QTest::newRow("zemta 9: beyond") << "zemta" << 9 << -1;
        QTest::newRow("english 4") << "english" << 4 << 15;
        QTest::newRow("english 6: beyond") << "english" << 6 << -1;
        QTest::newRow("Zemta is another language") << "Zemta" << 6 << -1;
        QTest::newRow("auto") << "english" << 0 << 0;
        QTest::newRow("nothing chosen") << "zemta" << -1 << -1;
    }
    void frameRates() {
        QFETCH(QString, language);
        QFETCH(int, position);
        QFETCH(int, sent);
        const std::optional<int16_t> rate = writer::FrameRateValue(position, language);
        QCOMPARE(rate.has_value(), sent >= 0);
        if (rate) QCOMPARE(int(*rate), sent);
    }

    // Only the camera with the short list (model "001") counts from 1.
    void resolutions_data() {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("sent");  // -1: nothing
        QTest::newRow("model 001, first entry") << "1010000100" << 0 << 1;
        QTest::newRow("model 001, last entry") << "1010000100" << 1 << 2;
        QTest::newRow("model 002: character 8 is 2") << "1010000200" << 1 << 1;
        QTest::newRow("model 010") << "1010001000" << 2 << 2;
        QTest::newRow("video server with 001") << "1011000100" << 1 << 1;
        QTest::newRow("7 characters") << "1010001" << 1 << 1;
        QTest::newRow("not read") << "" << 2 << 2;
        QTest::newRow("nothing chosen") << "1010000100" << -1 << -1;
    }
    void resolutions() {
        QFETCH(QString, protocol);
        QFETCH(int, position);
        QFETCH(int, sent);
        const std::optional<int16_t> resolution = writer::ResolutionValue(position, protocol);
        QCOMPARE(resolution.has_value(), sent >= 0);
        if (resolution) QCOMPARE(int(*resolution), sent);
    }

    void lightFrequency_data() {
        QTest::addColumn<bool>("videoServer");
        QTest::addColumn<int>("lightFreq");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("sent");  // -1: nothing
        QTest::newRow("camera 60 Hz") << false << 1 << 1 << 1 << 1;
        QTest::newRow("camera 50 Hz") << false << 0 << -1 << -1 << 0;
        QTest::newRow("camera, nothing chosen") << false << -1 << 1 << 1 << -1;
        QTest::newRow("Composite, PAL") << true << 0 << 1 << 1 << 3;
        QTest::newRow("S-Video, PAL") << true << 1 << 0 << 1 << 2;
        QTest::newRow("Composite, NTSC") << true << 1 << 1 << 0 << 1;
        QTest::newRow("video server, nothing chosen") << true << 1 << -1 << -1 << 0;
    }
    void lightFrequency() {
        QFETCH(bool, videoServer);
        QFETCH(int, lightFreq);
        QFETCH(int, source);
        QFETCH(int, standard);
        QFETCH(int, sent);
        const std::optional<int32_t> freq = writer::LightFreqValue(videoServer, lightFreq, source, standard);
        QCOMPARE(freq.has_value(), sent >= 0);
        if (freq) QCOMPARE(int(*freq), sent);
    }

    void imageLevels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("level");
        QTest::newRow("empty") << ""
                               << "64";
        QTest::newRow("0") << "0"
                           << "1";
        QTest::newRow("200") << "200"
                             << "128";
        QTest::newRow("above 16 bits") << "99999999"
                                       << "128";
        QTest::newRow("no number") << "abc"
                                   << "1";
        QTest::newRow("0.5") << "0.5"
                             << "1";
        QTest::newRow("1 stays") << "1"
                                 << "1";
        QTest::newRow("128 stays") << "128"
                                   << "128";
        QTest::newRow("blank in front stays") << " 7"
                                              << " 7";
    }
    void imageLevels() {
        QFETCH(QString, text);
        QFETCH(QString, level);
        QCOMPARE(writer::NormalizedImageLevel(text), level);
    }

    void wlanChannels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("channel");
        QTest::newRow("empty") << ""
                               << "14";
        QTest::newRow("no number") << "x"
                                   << "14";
        QTest::newRow("15") << "15"
                            << "14";
        QTest::newRow("beyond 16 bits") << "40000"
                                        << "14";
        QTest::newRow("0") << "0"
                           << "1";
        QTest::newRow("-3") << "-3"
                            << "1";
        QTest::newRow("14.6") << "14.6"
                              << "14";
        QTest::newRow("0.4") << "0.4"
                             << "1";
        QTest::newRow("1") << "1"
                           << "1";
        QTest::newRow("14") << "14"
                            << "14";
        QTest::newRow("blank and 7 stay") << " 7"
                                          << " 7";
        QTest::newRow("7.4 stays") << "7.4"
                                   << "7.4";
    }
    void wlanChannels() {
        QFETCH(QString, text);
        QFETCH(QString, channel);
        QCOMPARE(writer::NormalizedWlanChannel(text), channel);
    }

    void ports_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bits");   // as a signed 16-bit number
        QTest::addColumn<int>("error");  // 0: none
        QTest::newRow("80") << "80" << 80 << 0;
        QTest::newRow("32767") << "32767" << 32767 << 0;
        QTest::newRow("40000") << "40000" << -25536 << 0;
        QTest::newRow("65535") << "65535" << -1 << 0;
        QTest::newRow("65536") << "65536" << 0 << int(errOverflow);
        QTest::newRow("no number") << "eighty" << 0 << int(errTypeMismatch);
    }
    void ports() {
        QFETCH(QString, text);
        QFETCH(int, bits);
        QFETCH(int, error);
        int16_t sent = 0;
        QCOMPARE(testsupport::ErrorOf([&] { sent = writer::PortBits(text); }), error);
        if (!error) QCOMPARE(int(sent), bits);
    }

    // ---- the writer on the sheet --------------------------------------------------------------

    // Every parameter in its order with its value's type, the access account among them, the
    // commit last with the writer's own mode and mask; the clock (date group marked, set by
    // hand) on the preview control.
    void fullSequence_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::newRow("(1, 0)") << 1 << 0;
        QTest::newRow("(2, 0)") << 2 << 0;
        QTest::newRow("(2, 6)") << 2 << 6;
    }
    void fullSequence() {
        QFETCH(int, mode);
        QFETCH(int, mask);
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        s.m_lImageChangeMask = 2;
        const int16_t weekday = static_cast<int16_t>(f->device().Clock().date().dayOfWeek() % 7);
        f->control.ClearCallLog();
        const writer::WriteResult result = s.SaveDeviceSettings(mode, mask);

        QCOMPARE(Described(f->control.Calls()),
                 FullSequence(QStringLiteral("CommitSettings(%1, %2)").arg(mode).arg(mask)));
        QCOMPARE(f->control.Calls().last().args.at(0).typeId(), int(QMetaType::Int));
        QCOMPARE(
            Described(s.Image->camPreview->Calls()),
            QStringList({"GetDeviceTime()", QStringLiteral("SetDeviceTime(6, 5, 4, 13, 12, %1, 2026)").arg(weekday)}));
        QVERIFY2(result.Complete(), qPrintable(result.notApplied.join(", ")));
        QCOMPARE(result.mode, mode);
        QCOMPARE(result.sentAddress, QString("127.0.1.2"));
        QCOMPARE(f->control.AccessUser(), QString("admin"));
        QCOMPARE(f->control.AccessPassword(), QString("secret"));
        QCOMPARE(f->device().Clock().date(), QDate(2026, 12, 13));
    }

    // After the commit camnet.ini holds what the camera took: mode 1 everything and a restart,
    // mode 2 only the groups of its mask.
    void cameraAfterTheCommit_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::newRow("(1, 0)") << 1 << 0;
        QTest::newRow("(2, 1) image") << 2 << 1;
        QTest::newRow("(2, 6) date and triggers") << 2 << 6;
    }
    void cameraAfterTheCommit() {
        QFETCH(int, mode);
        QFETCH(int, mask);
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        const QMap<QString, QString> before = f->stored();
        QCOMPARE(before.value("SysName"), QString("Yard"));
        s.SaveDeviceSettings(mode, mask);
        QCOMPARE(f->control.ProbeHost() == 0, mode == 1);  // restarting: away for a while
        QTRY_COMPARE(f->control.ProbeHost(), -1);
        const QMap<QString, QString> after = f->stored();
        const bool all = mode == 1;
        const auto expect = [&](const char* key, const char* value, bool applied) {
            QCOMPARE(after.value(key), applied ? QString(value) : before.value(key));
        };
        expect("SysName", "Yard 2", all);
        expect("SysWebServerPort", "40000", all);
        expect("SysDNS1IPAddress", "127.0.0.53", all);
        expect("WlanWEPKeyHEX", "0123456789", all);
        expect("ImageBrightness", "70", all || (mask & 1));
        expect("ImageLightFreq", "1", all || (mask & 1));
        expect("DateSyncServer", "127.0.0.1", all || (mask & 2));
        expect("DateSyncTimeZone", "480", all || (mask & 2));
        expect("Trigger2.TriggerSMTPAddress", "127.0.0.1:2526", all || (mask & 4));
        expect("Trigger1.TriggerOutputTime2", "7", all || (mask & 4));
        expect("Trigger2.TriggerOutputTime1", "8", all || (mask & 4));
        // A port above 32767 is the camera's as it was typed, also for the add-camera dialog.
        if (all) QCOMPARE(f->control.GetNumericParameter("SysWebServerPort"), 40000);
    }

    // A half-hour zone goes back as it was read when another setting is written, unless the
    // operator chose another entry.
    void halfHourZoneSurvives_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("stored");
        QTest::newRow("full write, +5 still shown") << 1 << 17 << 330;
        QTest::newRow("date write, +5 still shown") << 2 << 17 << 330;
        QTest::newRow("date write, +6 chosen") << 2 << 18 << 360;
    }
    void halfHourZoneSurvives() {
        QFETCH(int, mode);
        QFETCH(int, position);
        QFETCH(int, stored);
        f = std::make_unique<SheetWriteFixture>();
        f->device().SetValue("DateSyncTimeZone", 330);
        SheetValues v;
        v.date.timeZone = 17;  // the reader shows 330 minutes as "+5"
        frmProperty& s = f->sheet(v);
        s.m_iStartTimeZone = 330;
        s.DateTime->cboDateSyncTimeZone->setCurrentIndex(position);
        s.DateTime->txtDateSyncServer->setText("127.0.0.9");  // the setting written
        s.SaveDeviceSettings(mode, 2);
        QCOMPARE(SentValues(f->control, "DateSyncTimeZone"), QStringList{QStringLiteral("%1 [16]").arg(stored)});
        QTRY_COMPARE(f->control.ProbeHost(), -1);
        QCOMPARE(f->stored().value("DateSyncTimeZone"), QString::number(stored));
        QCOMPARE(f->stored().value("DateSyncServer"), QString("127.0.0.9"));
    }

    // The encodings as the writer sends them from the sheet's fields.
    void fieldEncodings_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("zone -8") << "zone 4"
                                 << "DateSyncTimeZone" << QStringList{"-32288 [16]"};  // 0x81E0
        QTest::newRow("zone -12") << "zone 0"
                                  << "DateSyncTimeZone" << QStringList{"-32048 [16]"};  // 0x82D0
        QTest::newRow("zone +0") << "zone 12"
                                 << "DateSyncTimeZone" << QStringList{"0 [16]"};
        QTest::newRow("zone +13") << "zone 25"
                                  << "DateSyncTimeZone" << QStringList{"780 [16]"};
        QTest::newRow("no zone") << "zone -1"
                                 << "DateSyncTimeZone" << QStringList();
        QTest::newRow("zemta frame rate 6") << "zemta 6"
                                            << "ImageFrameRate" << QStringList{"9 [16]"};
        QTest::newRow("frame rate 4") << "rate 4"
                                      << "ImageFrameRate" << QStringList{"15 [16]"};
        QTest::newRow("frame rate 6") << "rate 6"
                                      << "ImageFrameRate" << QStringList();
        QTest::newRow("no frame rate") << "rate -1"
                                       << "ImageFrameRate" << QStringList();
        QTest::newRow("Composite, PAL") << "video server"
                                        << "ImageLightFreq" << QStringList{"3 [32]"};
        QTest::newRow("60 Hz") << "60 Hz"
                               << "ImageLightFreq" << QStringList{"1 [32]"};
        QTest::newRow("no light frequency") << "no light"
                                            << "ImageLightFreq" << QStringList();
        QTest::newRow("no compression") << "no compression"
                                        << "ImageCompression" << QStringList();
        QTest::newRow("no resolution") << "no resolution"
                                       << "ImageResolution" << QStringList();
        QTest::newRow("short list, first entry") << "model 001"
                                                 << "ImageResolution" << QStringList{"1 [16]"};
        QTest::newRow("model 002: position as is") << "model 002"
                                                   << "ImageResolution" << QStringList{"1 [16]"};
        QTest::newRow("no LED choice") << "no LED"
                                       << "SysLEDControl" << QStringList();
        QTest::newRow("no connection mode") << "no mode"
                                            << "WlanMode" << QStringList{"0 [16]"};
        QTest::newRow("empty gateway") << "empty gateway"
                                       << "SysDefaultGateway" << QStringList{" [text]"};
        QTest::newRow("empty address") << "empty address"
                                       << "SysIPAddress" << QStringList{"192.168.0.20 [text]"};
        QTest::newRow("empty mask") << "empty mask"
                                    << "SysSubnetMask" << QStringList{"255.255.255.0 [text]"};
        QTest::newRow("ESSID Any") << "Any"
                                   << "WlanESSID" << QStringList{" [text]"};
        QTest::newRow("ESSID any") << "any"
                                   << "WlanESSID" << QStringList{"any [text]"};
        QTest::newRow("ASCII key") << "ASCII"
                                   << "WlanWEPKey" << QStringList{"0123456789 [text]"};
        QTest::newRow("channel 0") << "channel 0"
                                   << "WlanChannel" << QStringList{"1 [16]"};
        QTest::newRow("second port greyed") << "port flag greyed"
                                            << "SysPortFlag" << QStringList{"0 [16]"};
        QTest::newRow("triggers unticked") << "unticked"
                                           << "TriggerOption" << QStringList{"0 [16]", "0 [16]"};
        QTest::newRow("empty trigger numbers")
            << "empty trigger numbers"
            << "TriggerOutputTime" << QStringList{"0 [16]", "0 [16]", "0 [16]", "0 [16]"};
        QTest::newRow("neither date mode") << "no date mode"
                                           << "DateMode" << QStringList();
        QTest::newRow("neither sync protocol") << "no protocol"
                                               << "DateSyncProtocol" << QStringList();
    }
    void fieldEncodings() {
        QFETCH(QString, field);
        QFETCH(QString, parameter);
        QFETCH(QStringList, sent);
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        const auto number = [&field] { return field.section(' ', -1).toInt(); };
        if (field.startsWith("zone")) v.date.timeZone = number();
        if (field.startsWith("rate")) v.image.frameRate = number();
        if (field == "zemta 6") {
            f->run().UseLanguage("zemta", "lang/english.ini");
            v.image.frameRates = QStringList{"Auto", "1", "2", "3", "5", "7", "9", "15", "20"};
            v.image.frameRate = 6;
        }
        if (field == "60 Hz") v.image.lightFreq = 1;
        if (field == "no light") v.image.lightFreq = -1;
        if (field == "no compression") v.image.compression = -1;
        if (field == "no resolution") v.image.resolution = -1;
        if (field.startsWith("model")) {
            f->device().protocol = field == "model 001" ? "1010000100" : "1010000200";
            v.image.resolutions = QStringList{"320 * 240", "640 * 480"};
            v.image.resolution = field == "model 001" ? 0 : 1;
        }
        if (field == "empty gateway") v.ip.defaultGateway.clear();
        if (field == "empty address") v.ip.ipAddress.clear();
        if (field == "empty mask") v.ip.subnetMask.clear();
        if (field == "Any" || field == "any") v.wireless.essid = field;
        if (field == "ASCII") v.wireless.wepKeyFormat = 0;
        if (field == "channel 0") v.wireless.channel = "0";
        if (field == "unticked")
            v.trigger1.sendEMail = v.trigger1.triggerOutput = v.trigger2.sendEMail = v.trigger2.triggerOutput = false;
        if (field == "empty trigger numbers") {
            for (sheet::TriggerFields* t : {&v.trigger1, &v.trigger2}) {
                t->sendingInterval.clear();
                t->output1Time.clear();
                t->output2Time.clear();
            }
        }
        frmProperty& s = f->sheet(v);
        if (field == "video server") {
            s.m_lDeviceCaps = 1 << 28;
            s.Image->cboImageLightFreq->setCurrentIndex(0);
        }
        const auto noChoice = [](const QList<QRadioButton*>& options) {
            for (QRadioButton* o : options) {
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
        };
        if (field == "no LED") noChoice(s.Misc->optSysLEDControl);
        if (field == "no mode") noChoice(s.Wireless->optConnectionMode);
        if (field == "no date mode") noChoice(s.DateTime->optDateMode);
        if (field == "no protocol") noChoice(s.DateTime->optDateSyncProtocol);
        if (field == "port flag greyed") {
            s.Misc->chkSysPortFlag->setTristate(true);
            s.Misc->chkSysPortFlag->setCheckState(Qt::PartiallyChecked);
        }
        s.SaveDeviceSettings(2, 7);
        QCOMPARE(SentValues(f->control, parameter), sent);
        if (field == "empty gateway" || field == "empty address") {
            // The boxes stay empty.
            QVERIFY(s.IPAssignment->txtSysDefaultGateway->text().isEmpty() == (field == "empty gateway"));
            QVERIFY(s.IPAssignment->txtSysIPAddress->text().isEmpty() == (field == "empty address"));
        }
        if (field == "channel 0") QCOMPARE(s.Wireless->txtWlanChannel->text(), QString("1"));
        if (field == "empty trigger numbers") {
            QCOMPARE(s.Trigger2->txtOutput2Time->text(), QString("0"));
            QCOMPARE(SentValues(f->control, "TriggerSendingInterval"), QStringList({"0 [16]", "0 [16]"}));
        }
        if (field == "ASCII") QVERIFY(SentValues(f->control, "WlanWEPKeyHEX").isEmpty());
    }

    // The image boxes are made levels before they are sent, and show the level sent.
    void imageBoxesNormalized() {
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        v.image.brightness = "";
        v.image.contrast = "0";
        v.image.hue = "200";
        frmProperty& s = f->sheet(v);
        s.SaveDeviceSettings(2, 1);
        QCOMPARE(SentValues(f->control, "ImageBrightness"), QStringList{"64 [16]"});
        QCOMPARE(SentValues(f->control, "ImageContrast"), QStringList{"1 [16]"});
        QCOMPARE(SentValues(f->control, "ImageHue"), QStringList{"128 [16]"});
        QCOMPARE(s.Image->txtImageBrightness->text(), QString("64"));
        QCOMPARE(s.Image->txtImageContrast->text(), QString("1"));
        QCOMPARE(s.Image->txtImageHue->text(), QString("128"));
    }

    // Empty port boxes get their default text, which is sent.
    void emptyPortsTakeTheirDefaults() {
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        v.misc.webServerPort.clear();
        v.misc.getImagePort.clear();
        frmProperty& s = f->sheet(v);
        s.SaveDeviceSettings(1, 0);
        QCOMPARE(SentValues(f->control, "SysWebServerPort"), QStringList{"80 [16]"});
        QCOMPARE(SentValues(f->control, "SysGetImagePort"), QStringList{"8481 [16]"});
        QCOMPARE(s.Misc->txtSysWebServerPort->text(), QString("80"));
        QCOMPARE(s.Misc->txtSysGetImagePort->text(), QString("8481"));
    }

    // The clock only when the date and time group is marked and the date is set by hand (the
    // boxes hold what was read when the sheet opened), whatever the mode.
    void clockOnlyWhenSetByHand_data() {
        QTest::addColumn<int>("imageMask");
        QTest::addColumn<int>("dateMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("written");
        QTest::newRow("marked, by hand, live write") << 2 << 1 << 2 << true;
        QTest::newRow("marked, by hand, full write") << 2 << 1 << 1 << true;
        QTest::newRow("marked, time server") << 2 << 0 << 2 << false;
        QTest::newRow("not marked, by hand, full write") << 5 << 1 << 1 << false;
        QTest::newRow("nothing marked") << 0 << 1 << 2 << false;
    }
    void clockOnlyWhenSetByHand() {
        QFETCH(int, imageMask);
        QFETCH(int, dateMode);
        QFETCH(int, mode);
        QFETCH(bool, written);
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        v.date.dateMode = dateMode;
        frmProperty& s = f->sheet(v);
        s.m_lImageChangeMask = imageMask;
        const QDate before = f->device().Clock().date();
        const writer::WriteResult result = s.SaveDeviceSettings(mode, 2);
        QCOMPARE(CallNames(*s.Image->camPreview),
                 written ? QStringList({"GetDeviceTime", "SetDeviceTime"}) : QStringList());
        QCOMPARE(f->device().Clock().date(), written ? QDate(2026, 12, 13) : before);
        QVERIFY(!result.notApplied.contains("SetDeviceTime"));
    }

    // Empty clock boxes are set to "0"; a clock the camera does not take, or a box that is no
    // number, is named; the parameters go all the same.
    void clockThatCannotBeSet_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("previewCalls");
        QTest::newRow("empty month: 0, refused") << "" << QStringList({"GetDeviceTime", "SetDeviceTime"});
        QTest::newRow("month no number: the clock is left") << "ab" << QStringList();
    }
    void clockThatCannotBeSet() {
        QFETCH(QString, month);
        QFETCH(QStringList, previewCalls);
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        v.date.month = month;
        v.date.second.clear();
        frmProperty& s = f->sheet(v);
        s.m_lImageChangeMask = 2;
        const writer::WriteResult result = s.SaveDeviceSettings(2, 2);
        QCOMPARE(CallNames(*s.Image->camPreview), previewCalls);
        QCOMPARE(result.notApplied, QStringList{"SetDeviceTime"});
        QCOMPARE(s.DateTime->txtSecond->text(), QString("0"));
        QCOMPARE(f->control.Calls().size(), FullSequence("").size());
    }

    // What the writer could not send and what the camera refused are named, the rest is applied
    // all the same; the record keeps an address the camera did not take.
    void refusedValuesAreNamed_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QStringList>("notApplied");
        QTest::addColumn<int>("sent");  // how often the parameter went to the control
        QTest::newRow("address off the camera network") << "address"
                                                        << "SysIPAddress" << QStringList{"SysIPAddress"} << 1;
        QTest::newRow("port 0") << "port 0"
                                << "SysWebServerPort" << QStringList{"SysWebServerPort"} << 1;
        QTest::newRow("port beyond 16 bits: not sent") << "port 70000"
                                                       << "SysWebServerPort" << QStringList{"SysWebServerPort"} << 0;
        QTest::newRow("output time of trigger 2")
            << "output time"
            << "TriggerOutputTime" << QStringList{"Trigger2.TriggerOutputTime1"} << 4;
        QTest::newRow("sending times no number: not sent")
            << "sending times"
            << "TriggerSendingTimes" << QStringList{"Trigger1.TriggerSendingTimes"} << 1;
    }
    void refusedValuesAreNamed() {
        QFETCH(QString, change);
        QFETCH(QString, parameter);
        QFETCH(QStringList, notApplied);
        QFETCH(int, sent);
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        if (change == "address") v.ip.ipAddress = "192.168.0.20";
        if (change == "port 0") v.misc.webServerPort = "0";
        if (change == "port 70000") v.misc.webServerPort = "70000";
        if (change == "output time") v.trigger2.output1Time = "-5";
        if (change == "sending times") v.trigger1.sendingTimes = "ab";
        frmProperty& s = f->sheet(v);
        const writer::WriteResult result = s.SaveDeviceSettings(1, 0);
        QCOMPARE(result.notApplied, notApplied);
        QVERIFY(!result.commitUnanswered);
        QVERIFY(!result.Complete());
        QCOMPARE(SentValues(f->control, parameter).size(), sent);
        QTRY_COMPARE(f->control.ProbeHost(), -1);
        const QMap<QString, QString> stored = f->stored();
        QCOMPARE(stored.value("SysName"), QString("Yard 2"));  // the rest was applied
        QCOMPARE(stored.value("SysIPAddress"), QString("127.0.1.2"));
        QCOMPARE(CameraRecordAt(0).Address(), QString("127.0.1.2"));
        if (change == "output time") QCOMPARE(stored.value("Trigger2.TriggerOutputTime1"), QString("1"));
    }

    // No camera answers: nothing is taken, the commit is reported unanswered, the record keeps
    // its address; the writer went through every step.
    void noCameraAnswers() {
        f = std::make_unique<SheetWriteFixture>();
        frmProperty& s = f->sheet();
        s.IPAssignment->txtSysIPAddress->setText("127.0.1.30");
        f->control.SetRemoteHost("127.0.1.99");
        f->control.ClearCallLog();
        const writer::WriteResult result = s.SaveDeviceSettings(1, 0);
        QVERIFY(result.commitUnanswered);
        QVERIFY(result.notApplied.contains("SysName"));
        QVERIFY(result.notApplied.contains("Trigger2.TriggerOutputTime2"));
        QCOMPARE(f->control.Calls().size(), FullSequence("").size());
        QCOMPARE(f->control.Calls().last().name, QString("CommitSettings"));
        QCOMPARE(CameraRecordAt(0).Address(), QString("127.0.1.2"));
    }

    // A camera moved by hand is reached at its new address, whatever its first characters; a
    // live write or an automatic assignment leaves the record's address alone.
    void recordFollowsTheAddressTaken_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        QTest::newRow("by hand, full write") << true << 1 << "127.0.1.30";
        QTest::newRow("by hand, live write") << true << 2 << "127.0.1.2";
        QTest::newRow("automatically") << false << 1 << "127.0.1.2";
    }
    void recordFollowsTheAddressTaken() {
        QFETCH(bool, manual);
        QFETCH(int, mode);
        QFETCH(QString, stored);
        f = std::make_unique<SheetWriteFixture>();
        SheetValues v;
        v.ip.manual = manual;
        v.ip.ipAddress = "127.0.1.30";
        frmProperty& s = f->sheet(v);
        const writer::WriteResult result = s.SaveDeviceSettings(mode, 0);
        QVERIFY(result.Complete());
        // What OK and Apply keep in the record after this write.
        QCOMPARE(writer::StoredAddressAfterWrite(CameraRecordAt(0).Address(), result.sentAddress, manual, result), stored);
    }
};

TARNEL_TEST_MAIN(TestSettingsWriter)
#include "tst_SettingsWriter.moc"
