// camnet.ini: the default network, devices keeping their state from one run to the next, and
// a damaged file reported and left alone.
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/CamNetIni.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WholeFile.h"
#include "support/FreshRun.h"
#include "support/OddFiles.h"
#include "util/modValue.h"

#include <QRegularExpression>
#include <memory>

using camera::CameraControl;
using camsim::SimulatedNetwork;

class TestSimulatedNetwork : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;

    QString iniPath() const { return m_home->file("camnet.ini"); }

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>(false);
        QFile::remove(iniPath());  // the tests read and write camnet.ini themselves
    }
    void cleanup() { m_home.reset(); }

    void missingFileIsWrittenWithTheDefaultDevices() {
        QVERIFY(!QFile::exists(iniPath()));
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QVERIFY(QFile::exists(iniPath()));
        QVERIFY(net.Persistent());
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(net.DeviceCount(), 5);
        QSet<QString> macs;
        for (int i = 0; i < net.DeviceCount(); ++i) {
            const camsim::SimulatedDevice& d = net.Device(i);
            QVERIFY(camsim::IsLoopback(d.Address()));
            macs.insert(d.MacText());
            if (i < 4) QCOMPARE(camsim::FormatIPv4(d.Address()), QStringLiteral("127.0.1.%1").arg(i + 1));
        }
        QCOMPARE(macs.size(), 5);
        QVERIFY((net.Device(4).Address() & 0xFFFFFF00) != (net.Device(0).Address() & 0xFFFFFF00));

        // It holds the devices' passwords: for the owner only.
        QCOMPARE(testsupport::PermissionsOf(iniPath()), 0600);
        // Reading the written file gives the same network.
        const QByteArray written = m_home->read("camnet.ini");
        QVERIFY(written.contains("\r\n[Device5]\r\n"));
        SimulatedNetwork& again = SimulatedNetwork::Reload();
        QCOMPARE(again.DeviceCount(), 5);
        QCOMPARE(again.Device(1).Users().size(), 2);
        QCOMPARE(again.Device(3).protocol, QString("1010002001"));
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    void changesSurviveAReload() {
        forms::SetNow(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
        SimulatedNetwork::Reload();
        {
            CameraControl c;
            c.SetRemoteHost("127.0.1.2");
            c.SetParameter("SysName", QString("Yard\\North\nside"));
            c.SetParameter("TriggerIndex", val::Int(1));
            c.SetParameter("TriggerOutputTimeIndex", val::Int(1));
            c.SetParameter("TriggerOutputTime", val::Int(42));
            c.CommitSettings(1, 0);
            QTRY_COMPARE(c.ProbeHost(), -1);
            c.AddUser("night", "shift", 1);
            c.SetDeviceTime(0, 0, 13, 2, 1, 0, 2024);
            c.SetTargetMAC("0.13.136.16.2.1");
            QCOMPARE(c.SetNetworkAddress("127.0.1.7", "255.255.255.0", ""), -1);
        }
        SimulatedNetwork::Reload();
        // A copy left readable by all (an older version wrote it so) is owner-only once saved.
        QVERIFY(testsupport::OpenToAll(iniPath()));
        CameraControl c;
        c.SetRemoteHost("127.0.1.2");
        QCOMPARE(c.GetParameter("SysName"), QString("Yard\\North\nside"));
        c.SetParameter("TriggerIndex", val::Int(1));
        c.SetParameter("TriggerOutputTimeIndex", val::Int(1));
        QCOMPARE(c.GetNumericParameter("TriggerOutputTime"), 42);
        c.SetParameter("TriggerOutputTimeIndex", val::Int(0));
        QCOMPARE(c.GetNumericParameter("TriggerOutputTime"), 1);
        QCOMPARE(c.UserCount(), qint16(3));
        qint16 s, mi, h, d, mo, w, y;
        c.GetDeviceTime(s, mi, h, d, mo, w, y);
        QCOMPARE(QList<qint16>({y, mo, d, h}), QList<qint16>({2024, 1, 2, 13}));
        c.SetRemoteHost("127.0.1.7");
        QCOMPARE(c.ProbeHost(), -1);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        SimulatedNetwork::Instance().Save();
        QCOMPARE(testsupport::PermissionsOf(iniPath()), 0600);
    }

    void damagedFileIsReportedAndKept_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("line");
        const QByteArray head = "[Network]\r\nHostAddress=127.0.1.254\r\n[Device1]\r\nMACAddress=0.1.2.3.4.5\r\n";
        QTest::newRow("not a key") << head + "SysName\r\n" << 5;
        QTest::newRow("unknown key") << head + "SysNickname=x\r\n" << 5;
        QTest::newRow("number expected") << head + "ImageHue=bright\r\n" << 5;
        QTest::newRow("value not taken") << head + "ImageBrightness=500\r\n" << 5;
        QTest::newRow("address off loopback") << head + "SysIPAddress=192.168.0.20\r\n" << 5;
        QTest::newRow("bad MAC address") << QByteArray("[Device1]\r\nMACAddress=0.1.2.3.4\r\n") << 2;
        QTest::newRow("no address") << head << 3;
        QTest::newRow("key twice") << head + "SysIPAddress=127.0.1.1\r\nSysName=a\r\nSysName=b\r\n" << 7;
        QTest::newRow("unknown section") << QByteArray("\r\n[Cameras]\r\n") << 2;
        QTest::newRow("key before a section") << QByteArray("; note\r\nSysName=a\r\n") << 2;
        QTest::newRow("same MAC twice")
            << head + "SysIPAddress=127.0.1.1\r\n[Device2]\r\nMACAddress=0.1.2.3.4.5\r\nSysIPAddress=127.0.1.2\r\n"
            << 6;
        QTest::newRow("user numbers with a gap")
            << head + "SysIPAddress=127.0.1.1\r\nUser1.Name=a\r\nUser3.Name=b\r\n" << 7;
        QTest::newRow("host off loopback") << QByteArray("[Network]\r\nHostAddress=10.0.0.1\r\n") << 2;
        // A clock no date could show: the largest and smallest offsets, and one some 31 700 years ahead.
        const QByteArray device = head + "SysIPAddress=127.0.1.1\r\nClockOffset=";
        QTest::newRow("clock at the largest offset") << device + "9223372036854775807\r\n" << 6;
        QTest::newRow("clock at the smallest offset") << device + "-9223372036854775808\r\n" << 6;
        QTest::newRow("clock 10^12 s ahead") << device + "1000000000000\r\n" << 6;
        QTest::newRow("clock before 1970") << device + "-1800000000\r\n" << 6;
        QTest::newRow("clock not a number") << device + "soon\r\n" << 6;
    }
    void damagedFileIsReportedAndKept() {
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        forms::SetNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));  // the clock rows are read against it
        m_home->write("camnet.ini", content);
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QVERIFY2(box.text.contains(iniPath()), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("line %1:").arg(line)), qPrintable(box.text));
        QCOMPARE(box.title, QString("Tarnel"));
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QVERIFY(!net.Persistent());
        QCOMPARE(net.DeviceCount(), 5);  // the defaults, for this run

        // A change while running does not overwrite the damaged file.
        CameraControl c;
        c.SetRemoteHost("127.0.1.1");
        c.AddUser("someone", "pw", 0);
        QCOMPARE(c.UserCount(), qint16(1));
        QCOMPARE(m_home->read("camnet.ini"), content);
    }

    // camnet.ini a named pipe, a device, a folder or a file of megabytes: the run starts at once
    // on the default cameras, says which file is what, and leaves the name as it is (a pipe is
    // neither waited on nor replaced by a save).
    void oddFileIsReportedAndKept_data() { testsupport::AddOddFileRows(); }
    void oddFileIsReportedAndKept() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        QVERIFY(testsupport::PlantOddFile(kind, iniPath()));
        const QFileInfo before(iniPath());
        const testsupport::Deadline deadline(5000, "Reading camnet.ini");
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QVERIFY2(box.text.contains(iniPath() + " cannot be used (it " + words), qPrintable(box.text));
        QVERIFY(!net.Persistent());
        QCOMPARE(net.DeviceCount(), 5);

        CameraControl c;  // a lasting change while running saves nothing over the name
        c.SetRemoteHost("127.0.1.1");
        c.AddUser("someone", "pw", 0);
        const QFileInfo after(iniPath());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.size(), before.size());
    }

    // A file without a single device would leave every camera of the profile "not answering"
    // without a word: it is reported like any damaged file.
    void fileWithoutCameraIsReportedAndKept_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("comments only") << QByteArray("; nothing here\r\n\r\n");
        QTest::newRow("network only") << QByteArray("[Network]\r\nHostAddress=127.0.1.254\r\n");
    }
    void fileWithoutCameraIsReportedAndKept() {
        QFETCH(QByteArray, content);
        m_home->write("camnet.ini", content);
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QVERIFY2(box.text.contains(iniPath() + " cannot be used (it holds no camera"), qPrintable(box.text));
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QVERIFY(!net.Persistent());
        QCOMPARE(net.DeviceCount(), 5);
        QVERIFY(net.DeviceAt("127.0.1.1") != nullptr);
        QCOMPARE(m_home->read("camnet.ini"), content);
    }

    // Lines ended by CR alone (an editor of another system) read as lines, not as one comment.
    void crOnlyLineEndsAreLines() {
        SimulatedNetwork::Reload();
        SimulatedNetwork::Instance().Device(2).SetValue("SysName", QString("Gate\rNorth"));
        SimulatedNetwork::Instance().Save();
        QByteArray text = m_home->read("camnet.ini");
        text.replace("\r\n", "\r");
        m_home->write("camnet.ini", text);
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(net.Persistent());
        QCOMPARE(net.DeviceCount(), 5);
        QCOMPARE(net.Device(2).Value("SysName").toString(), QString("Gate\rNorth"));
        QCOMPARE(net.Device(4).MacText(), QString("0.13.136.16.2.1"));
    }

    // The clock a stored offset gives is the one the camera reports.
    void clockOffsetWithinTheChipsYears() {
        forms::SetNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        m_home->write("camnet.ini", "[Device1]\r\nMACAddress=0.1.2.3.4.5\r\nSysIPAddress=127.0.1.1\r\n"
                                    "ClockOffset=86400\r\n");
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(net.Device(0).Clock(), QDateTime(QDate(2024, 5, 18), QTime(10, 30)));
    }

    // A clock the program set near the chip's last second and that has run past it since: the
    // camera keeps its place and settings with its clock put back to the last second (said on
    // stderr), and the other cameras load.
    void clockThatRanPastTheChipIsPutBack() {
        forms::SetNow(QDateTime(QDate(2026, 12, 13), QTime(19, 0)));
        SimulatedNetwork& before = SimulatedNetwork::Reload();
        QVERIFY(before.Device(0).SetClock(45, 59, 23, 31, 12, 2099));
        before.Device(0).SetValue("SysName", QString("Entrance"));
        before.Save();
        const QString address = before.Device(0).Value("SysIPAddress").toString();
        const QString second = before.Device(1).Value("SysName").toString();

        forms::SetNow(QDateTime(QDate(2026, 12, 13), QTime(19, 1)));  // a minute on: past the last year
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape("[Device1] (" + address + ") had run past "
                                                                           "2099-12-31 23:59:59")));
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(net.Persistent());
        QCOMPARE(net.DeviceCount(), 5);
        QCOMPARE(net.Device(0).Value("SysName").toString(), QString("Entrance"));
        QCOMPARE(net.Device(0).Value("SysIPAddress").toString(), address);
        QCOMPARE(net.Device(0).Clock(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(net.Device(1).Value("SysName").toString(), second);
        QCOMPARE(net.Device(1).Clock(), forms::Now());

        // The corrected clock is written back: read again at that moment, it is not corrected
        // (nor warned about) a second time, and the other cameras are kept as they were.
        QVERIFY(m_home->read("camnet.ini").contains("ClockOffset=" + QByteArray::number(net.Device(0).clockOffsetSecs)));
        QTest::failOnWarning(QRegularExpression("run past"));
        SimulatedNetwork& again = SimulatedNetwork::Reload();
        QCOMPARE(again.Device(0).Clock(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(again.Device(1).Value("SysName").toString(), second);

        // The clock stopped at the chip's last second and stays there at later starts, unwarned,
        // until it is set again.
        forms::SetNow(QDateTime(QDate(2027, 3, 1), QTime(8, 0)));
        SimulatedNetwork& later = SimulatedNetwork::Reload();
        QCOMPARE(later.Device(0).Clock(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
        QVERIFY(!later.Device(0).ClockPutBack());
        QVERIFY(later.Device(0).SetClock(0, 0, 12, 1, 6, 2030));
        later.Save();
        QVERIFY(!m_home->read("camnet.ini").contains("ClockStopped"));
        forms::SetNow(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
        QCOMPARE(SimulatedNetwork::Reload().Device(0).Clock(), QDateTime(QDate(2030, 6, 1), QTime(13, 0)));
    }

    // A clock that reaches the chip's last second while the program runs is stored as stopped
    // then, not at some later save: a start after it finds it stopped, not run past.
    void aClockIsStoredAsStoppedWhenItStops() {
        forms::SetNow(QDateTime(QDate(2026, 12, 13), QTime(19, 0)));
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QVERIFY(net.Device(0).SetClock(58, 59, 23, 31, 12, 2099));  // a second before the end
        QVERIFY(!m_home->read("camnet.ini").contains("ClockStopped"));

        forms::SetNow(QDateTime(QDate(2026, 12, 13), QTime(19, 1)));
        QTRY_VERIFY(m_home->read("camnet.ini").contains("ClockStopped=1"));
        QTest::failOnWarning(QRegularExpression("run past"));
        SimulatedNetwork& later = SimulatedNetwork::Reload();
        QCOMPARE(later.Device(0).Clock(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
        QVERIFY(!later.Device(0).ClockPutBack());
    }

    // A corrected clock that cannot be written back is reported as any other failed camnet.ini
    // write, and the run goes on with the corrected clock.
    void correctedClockThatCannotBeSavedIsReported() {
        forms::SetNow(QDateTime(QDate(2026, 12, 13), QTime(19, 0)));
        SimulatedNetwork& before = SimulatedNetwork::Reload();
        QVERIFY(before.Device(0).SetClock(45, 59, 23, 31, 12, 2099));
        before.Save();
        const QByteArray file = m_home->read("camnet.ini");

        forms::SetNow(QDateTime(QDate(2026, 12, 13), QTime(19, 1)));
        QStringList reports;
        SimulatedNetwork::SetSaveFailureReport([&](const QString& path, const QString& reason) { reports << path + ": " + reason; });
        forms::FailNextWriteAfter(0, "camnet.ini");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("had run past"));
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        forms::FailNextWriteAfter(-1);
        SimulatedNetwork::SetSaveFailureReport(nullptr);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().startsWith(iniPath() + ": "), qPrintable(reports.first()));
        QCOMPARE(m_home->read("camnet.ini"), file);
        QCOMPARE(net.Device(0).Clock(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
    }

    void handWrittenFileIsRead() {
        m_home->write("camnet.ini",
                      "; two cameras\n[Network]\nHostAddress=127.0.3.1\nHostMask=255.255.0.0\nControlVersion=3.9\n"
                      "[Device1]\nMACAddress=0.1.2.3.4.5\nSysIPAddress=127.0.9.9\nDeviceType=0x20000000\n"
                      "LoginRequired=1\nSysAdminID=boss\nSysAdminPassword=C:\\pass\nUser1.Name=eve\n"
                      "User1.Password=x\nUser1.Flags=1\nTrigger2.TriggerOutputTime2=9\n"
                      "[Device2]\nMACAddress=0.1.2.3.4.6\nSysIPAddress=127.1.0.1\n");
        SimulatedNetwork& net = SimulatedNetwork::Reload();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(net.DeviceCount(), 2);
        QCOMPARE(net.ControlVersion(), QString("3.9"));
        const camsim::SimulatedDevice& d = net.Device(0);
        QVERIFY(d.loginRequired);
        QCOMPARE(d.Value("SysAdminPassword").toString(), QString("C:\\pass"));  // a lone backslash stays
        QCOMPARE(d.Value("TriggerOutputTime", 1, 1).toInt(), 9);
        QCOMPARE(d.Value("ImageBrightness").toInt(), 64);  // missing keys take the factory value
        QCOMPARE(d.Users().size(), 1);
        QVERIFY(net.DeviceAt("127.0.9.9") != nullptr);   // on the 127.0/16 subnet of the host
        QVERIFY(net.DeviceAt("127.1.0.1") == nullptr);   // beyond it
        QVERIFY(net.DeviceByMac("0.1.2.3.4.6") != nullptr);
    }

    void iniValuesRoundTrip() {
        camsim::IniSection s{"Device1", 0, {}};
        s.Add("A", "back\\slash\r\nnew line = yes");
        s.Add("B", "  blanks  ");
        QList<camsim::IniSection> read;
        camsim::IniError error;
        QVERIFY(camsim::ParseIni(camsim::WriteIni({s}, {"comment"}), read, error));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].entries[0].value, QString("back\\slash\r\nnew line = yes"));
        QCOMPARE(read[0].entries[1].value, QString("  blanks  "));
        QCOMPARE(read[0].entries[1].line, 5);  // after the comment, a blank line and the section
    }
};

TARNEL_TEST_MAIN(TestSimulatedNetwork)
#include "tst_simulatedNetwork.moc"
