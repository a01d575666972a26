// The TFTP component against a real TFTP server (tftpd-hpa, started on 127.0.0.1 by the test)
// and against a simulated camera in upgrade mode; failures and interruption.
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/tftp/TftpClient.h"
#include "support/FreshRun.h"
#include "util/RuntimeError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>
#include <memory>
#include <pwd.h>
#include <unistd.h>

using camsim::SimulatedNetwork;
using tftp::TftpClient;

namespace {

const char* const kTftpd = "/usr/sbin/in.tftpd";

// A firmware image of exactly size bytes that carries version (when not empty).
QByteArray firmwareImage(int size, const QString& version) {
    QByteArray image = testsupport::RandomBytes(size);
    const QByteArray tag = version.isEmpty() ? QByteArray() : "\nFWVersion=" + version.toLatin1() + "\n";
    image.replace(100, tag.size(), tag);
    return image;
}

// Everything a component reports, in order: "start", "transfer N", "error", "end".
class Recorder {
public:
    explicit Recorder(TftpClient& c) {
        QObject::connect(&c, &TftpClient::TransferStart, [this] { events << "start"; });
        QObject::connect(&c, &TftpClient::Transfer, [this](qint32 n) {
            events << "transfer";
            bytes << n;
        });
        QObject::connect(&c, &TftpClient::TransferError, [this] { events << "error"; });
        QObject::connect(&c, &TftpClient::TransferEnd, [this] { events << "end"; });
    }
    bool WaitForEnd(int ms = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (!events.contains("end") && clock.elapsed() < ms) QTest::qWait(10);
        return events.contains("end");
    }
    QStringList events;
    QList<qint32> bytes;
};

// The run of transfer reports collapsed to one: "start", "transfer", "end".
QStringList outline(QStringList events) {
    events.removeDuplicates();
    return events;
}

// A UDP port that is free right now on 127.0.0.1.
quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

QString userName() {
    const passwd* pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::fromLocal8Bit(qgetenv("USER"));
}

// Packets of the protocol, built by hand.
QByteArray packet(quint16 opcode, quint16 value, const QByteArray& rest = {}) {
    QByteArray p(4, '\0');
    qToBigEndian(opcode, p.data());
    qToBigEndian(value, p.data() + 2);
    return p + rest;
}

QByteArray request(quint16 opcode, const QByteArray& name, const QByteArray& mode) {
    QByteArray p(2, '\0');
    qToBigEndian(opcode, p.data());
    return p + name + '\0' + mode + '\0';
}

// The next datagram that arrives at s while the event loop runs, or an empty one.
QNetworkDatagram answerOn(QUdpSocket& s) {
    QElapsedTimer clock;
    clock.start();
    while (!s.hasPendingDatagrams() && clock.elapsed() < 3000) QTest::qWait(5);
    return s.hasPendingDatagrams() ? s.receiveDatagram() : QNetworkDatagram();
}

}  // namespace

class tst_tftp : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::FreshRun> m_home;
    QTemporaryDir m_served;
    QProcess m_tftpd;
    quint16 m_tftpdPort = 0;

private slots:
    void initTestCase() {
        if (!QFile::exists(kTftpd)) return;
        m_tftpdPort = freeUdpPort();
        m_tftpd.start(kTftpd, {"-L", "-a", QStringLiteral("127.0.0.1:%1").arg(m_tftpdPort), "-c", "-u", userName(),
                               "-s", m_served.path()});
        QVERIFY(m_tftpd.waitForStarted(5000));
        // Listening once its port is taken.
        QUdpSocket probe;
        QElapsedTimer clock;
        clock.start();
        while (probe.bind(QHostAddress::LocalHost, m_tftpdPort) && clock.elapsed() < 5000) {
            probe.close();
            QTest::qWait(20);
        }
        QVERIFY2(m_tftpd.state() == QProcess::Running, m_tftpd.readAllStandardError().constData());
    }

    void cleanupTestCase() {
        m_tftpd.kill();
        m_tftpd.waitForFinished(2000);
    }

    void init() { m_home = std::make_unique<testsupport::FreshRun>(false); }

    void cleanup() {
        TftpClient::SetTimeoutsForTest(0, 0);
        m_home.reset();
    }

    void uploadToServer_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("several blocks and a part") << 200003;
        QTest::newRow("whole blocks only") << 4 * 512;
        QTest::newRow("empty file") << 0;
    }

    void uploadToServer() {
        if (!QFile::exists(kTftpd)) QSKIP("the TFTP peer in.tftpd (Debian tftpd-hpa) is not installed");
        QFETCH(int, size);
        const QByteArray image = testsupport::RandomBytes(size);
        const QString name = QStringLiteral("image%1.bin").arg(size);
        TftpClient client;
        Recorder rec(client);
        client.SetTftpHost(QStringLiteral("127.0.0.1:%1").arg(m_tftpdPort));
        client.SetTftpLocalFile(m_home->write(name, image));
        client.SetTftpAction(2);
        QCOMPARE(client.TftpAction(), 2);
        QVERIFY(rec.WaitForEnd());

        QCOMPARE(outline(rec.events), (QStringList{"start", "transfer", "end"}));
        QCOMPARE(rec.bytes.last(), size);
        for (int i = 1; i < rec.bytes.size(); ++i) QVERIFY(rec.bytes[i - 1] <= rec.bytes[i]);
        QCOMPARE(client.TftpAction(), 0);
        QFile received(m_served.filePath(name));
        QTRY_VERIFY(received.size() == size);
        QVERIFY(received.open(QIODevice::ReadOnly));
        QVERIFY(received.readAll() == image);
    }

    void uploadIntoCamera_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("version");  // "" : the image carries none
        QTest::addColumn<QString>("expected");
        QTest::newRow("address alone") << "127.0.1.1" << 70001 << "2.10.7" << "2.10.7";
        QTest::newRow("address with the TFTP port") << "127.0.1.1:69" << 2048 << "3.0 beta" << "3.0 beta";
        QTest::newRow("no version in the image") << "127.0.1.1" << 3000 << "" << "";
    }

    void uploadIntoCamera() {
        QFETCH(QString, host);
        QFETCH(int, size);
        QFETCH(QString, version);
        QFETCH(QString, expected);
        camera::CameraControl cam;
        cam.SetRemoteHost("127.0.1.1");
        const QString before = cam.FWVersion();
        if (expected.isEmpty()) expected = before;
        QVERIFY(before != "2.10.7" && !before.isEmpty());
        cam.Disconnect();
        QVERIFY(cam.PrepareUpgrade());
        QVERIFY(SimulatedNetwork::Instance().TftpPortAt("127.0.1.1") > 1024);

        TftpClient client;
        Recorder rec(client);
        client.SetTftpHost(host);
        client.SetTftpLocalFile(m_home->write("temp.bin", firmwareImage(size, version)));
        client.SetTftpAction(2);
        QVERIFY(rec.WaitForEnd());
        QCOMPARE(outline(rec.events), (QStringList{"start", "transfer", "end"}));
        QCOMPARE(rec.bytes.last(), size);

        // The camera restarts with the new firmware and leaves upgrade mode.
        QTRY_VERIFY(cam.ProbeHost() == -1);
        QCOMPARE(cam.FWVersion(), expected);
        QVERIFY(!SimulatedNetwork::Instance().Device(0).InUpgradeMode());
        QCOMPARE(SimulatedNetwork::Instance().TftpPortAt("127.0.1.1"), 0);
        // ... and keeps it.
        QCOMPARE(SimulatedNetwork::Reload().Device(0).fwVersion, expected);
    }

    // The camera's side of the protocol, spoken by hand: refusals, a second client, a lost
    // answer, and the image arriving in two blocks.
    void cameraServerProtocol() {
        camera::CameraControl cam;
        cam.SetRemoteHost("127.0.1.1");
        QVERIFY(cam.PrepareUpgrade());
        const QHostAddress camera("127.0.1.1");
        const auto listening = static_cast<quint16>(SimulatedNetwork::Instance().TftpPortAt("127.0.1.1"));
        QUdpSocket client;
        QUdpSocket other;
        QVERIFY(client.bind(QHostAddress::LocalHost, 0));
        QVERIFY(other.bind(QHostAddress::LocalHost, 0));
        const auto exchange = [&](QUdpSocket& from, const QByteArray& p, quint16 port) {
            from.writeDatagram(p, camera, port);
            return answerOn(from).data();
        };

        QCOMPARE(exchange(client, request(1, "fw.bin", "octet"), listening).left(4), packet(5, 2));
        QCOMPARE(exchange(client, request(2, "fw.bin", "netascii"), listening).left(4), packet(5, 4));
        client.writeDatagram(request(2, "fw.bin", "octet"), camera, listening);
        const QNetworkDatagram first = answerOn(client);
        QCOMPARE(first.data(), packet(4, 0));
        const auto transfer = static_cast<quint16>(first.senderPort());
        QVERIFY(transfer != listening);  // the transfer's own port
        QCOMPARE(exchange(other, request(2, "fw.bin", "octet"), listening).left(4), packet(5, 0));  // busy
        QCOMPARE(exchange(other, packet(3, 1, "x"), transfer).left(4), packet(5, 5));             // unknown TID

        QByteArray block(512, 'x');
        block.replace(0, 16, "FWVersion=7.7.7\n");
        QCOMPARE(exchange(client, packet(3, 1, block), transfer), packet(4, 1));
        QCOMPARE(exchange(client, packet(3, 1, block), transfer), packet(4, 1));  // our answer got lost
        QCOMPARE(exchange(client, packet(3, 2, "last part"), transfer), packet(4, 2));
        QTRY_VERIFY(cam.ProbeHost() == -1 && cam.FWVersion() == "7.7.7");
    }

    void failures_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("events");
        // The camera is there but not in upgrade mode: nobody answers on port 69.
        QTest::newRow("camera not in upgrade mode") << "127.0.1.2" << "temp.bin" << QStringList{"start", "error", "end"};
        QTest::newRow("no such camera") << "127.0.1.99" << "temp.bin" << QStringList{"start", "error", "end"};
        QTest::newRow("local file missing") << "127.0.1.2" << "gone.bin" << QStringList{"error", "end"};
        QTest::newRow("local file not set") << "127.0.1.2" << "" << QStringList{"error", "end"};
        QTest::newRow("port not a number") << "127.0.1.2:tftp" << "temp.bin" << QStringList{"error", "end"};
        QTest::newRow("no host") << "" << "temp.bin" << QStringList{"error", "end"};
        QTest::newRow("host off the loopback network") << "192.0.2.1" << "temp.bin" << QStringList{"error", "end"};
    }

    void failures() {
        QFETCH(QString, host);
        QFETCH(QString, file);
        QFETCH(QStringList, events);
        m_home->write("temp.bin", testsupport::RandomBytes(1000));
        TftpClient::SetTimeoutsForTest(500, 3000);
        TftpClient client;
        Recorder rec(client);
        client.SetTftpHost(host);
        client.SetTftpLocalFile(file.isEmpty() ? QString() : m_home->file(file));
        client.SetTftpAction(2);
        QVERIFY(rec.WaitForEnd());
        QCOMPARE(rec.events, events);
        QCOMPARE(client.TftpAction(), 0);
    }

    void interrupt() {
        QUdpSocket silent;  // takes the request and never answers
        QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
        TftpClient client;
        Recorder rec(client);
        client.SetTftpHost(QStringLiteral("127.0.0.1:%1").arg(silent.localPort()));
        client.SetTftpLocalFile(m_home->write("temp.bin", testsupport::RandomBytes(5000)));
        QCOMPARE(testsupport::ErrorOf([&] { client.SetTftpAction(1); }), int(errInvalidCall));
        client.SetTftpAction(2);
        QCOMPARE(testsupport::ErrorOf([&] { client.SetTftpAction(2); }), int(errInvalidCall));  // one at a time
        QVERIFY(silent.waitForReadyRead(5000));
        QTRY_COMPARE(rec.events, QStringList{"start"});

        client.TftpInterrupt();
        QCOMPARE(client.TftpAction(), 0);
        QTest::qWait(300);
        QCOMPARE(rec.events, QStringList{"start"});  // nothing after the interrupt

        client.SetTftpAction(2);  // a new transfer may start at once
        QCOMPARE(client.TftpAction(), 2);
        // Ends with the component even while the server stays silent.
    }
};

TARNEL_TEST_MAIN(tst_tftp)
#include "tst_tftp.moc"
