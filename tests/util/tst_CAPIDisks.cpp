#include "StdErrorReports.h"
#include "support/TestSupport.h"
#include "util/CAPIDisks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cmath>

namespace {
// One column of df for the volume that holds path ("avail", "size", "fstype").
QString DfColumn(const QString& column, const QString& path) {
    QProcess df;
    df.start("df", {"-B1", "--output=" + column, path});
    if (!df.waitForFinished(30000) || df.exitCode() != 0) return {};
    const QStringList lines = QString::fromLocal8Bit(df.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return lines.size() == 2 ? lines.at(1).trimmed() : QString();
}

void VerifyWithinOnePercent(double actual, double expected) {
    QVERIFY2(expected > 0, "df gave no figure");
    QVERIFY2(std::abs(actual - expected) <= expected / 100,
             qPrintable(QString("%1 against df's %2").arg(actual, 0, 'f', 0).arg(expected, 0, 'f', 0)));
}
}  // namespace

class TestCAPIDisks : public QObject {
    Q_OBJECT
    CAPIDisks m_disks;
    QTemporaryDir m_temp;
    int16_t m_tempDrive = -1;  // the drive whose volume holds the temporary folder

private slots:
    void initTestCase() {
        QVERIFY(m_temp.isValid());
        // The drive with the longest root that is a prefix of the folder holds it.
        const QString folder = QFileInfo(m_temp.path()).canonicalFilePath() + "/";
        qsizetype longest = 0;
        for (int16_t i = 0; i < m_disks.GetDriveCount(); ++i) {
            const QString root = m_disks.LogicalDrives(i);
            if (folder.startsWith(root) && root.size() > longest) {
                longest = root.size();
                m_tempDrive = i;
            }
        }
        QVERIFY2(m_tempDrive >= 0, "no drive holds the temporary folder");
    }

    void driveList() {
        const int16_t count = m_disks.GetDriveCount();
        QVERIFY(count >= 1);
        QCOMPARE(m_disks.LogicalDrives(0), QString("/"));
        QStringList roots;
        for (int16_t i = 0; i < count; ++i) roots << m_disks.LogicalDrives(i);
        for (const QString& root : roots) {
            QVERIFY2(root.endsWith('/') && QFileInfo(root).isDir(), qPrintable(root));
            // proc and sysfs are mounted wherever this runs: they are no drives.
            QVERIFY2(!root.startsWith("/proc/") && !root.startsWith("/sys/") && !root.startsWith("/dev/"),
                     qPrintable(root));
        }
        QStringList ordered = roots;
        ordered.sort();
        ordered.removeDuplicates();
        QCOMPARE(roots, ordered);  // one root per mount point, in a stable order
        QCOMPARE(m_disks.LogicalDrives(count), QString());
        QCOMPARE(m_disks.LogicalDrives(-1), QString());
    }

    void freeSpaceOfAFolderIsItsVolumes() {
        const QString folder = m_temp.path() + "/recordings/cam1";
        QVERIFY(QDir().mkpath(folder));
        const double free = m_disks.DiskFreeSpace(folder);
        VerifyWithinOnePercent(free, DfColumn("avail", folder).toDouble());
        VerifyWithinOnePercent(m_disks.DiskFreeSpace(folder + "/"), free);  // the volume is in use meanwhile
    }

    // "Unknown" is -1, whatever failed: 0 would read as a full disk.
    void freeSpaceUnknown_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << "missing/cam1";
        QTest::newRow("below a file") << "file.avi/cam1";
        QTest::newRow("empty path") << "";
    }
    void freeSpaceUnknown() {
        QFETCH(QString, relative);
        QFile file(m_temp.filePath("file.avi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString path = relative.isEmpty() ? QString() : m_temp.filePath(relative);
        QCOMPARE(m_disks.DiskFreeSpace(path), -1.0);
    }

    void volumeOfTheTemporaryFolder() {
        const QString fileSystem = DfColumn("fstype", m_temp.path());
        QCOMPARE(m_disks.DriveFileSystemType(m_tempDrive), fileSystem);
        const double total = m_disks.DiskTotalSpace(m_tempDrive);
        VerifyWithinOnePercent(total, DfColumn("size", m_temp.path()).toDouble());
        QVERIFY(total >= m_disks.DiskFreeSpace(m_temp.path()));

        const int32_t type = m_disks.DriveType(m_tempDrive);
        if (fileSystem == "tmpfs") QCOMPARE(type, int32_t(CAPIDisks::kDriveRamDisk));
        else QVERIFY2(type == CAPIDisks::kDriveFixed || type == CAPIDisks::kDriveRemovable, qPrintable(QString::number(type)));

        const int32_t flags = m_disks.DriveFlags(m_tempDrive);
        QVERIFY(flags & CAPIDisks::kCaseSensitiveSearch);  // a Linux folder tells "a" from "A"
        QVERIFY(!(flags & CAPIDisks::kReadOnlyVolume));    // the test writes there
        const QString serial = m_disks.DriveSerialNumber(m_tempDrive);
        QVERIFY2(serial.isEmpty() || (serial.toULongLong(nullptr, 16) != 0 && serial == serial.toUpper() &&
                                      !serial.startsWith('0')),
                 qPrintable(serial));
        QVERIFY(m_disks.IsDriveReady(m_tempDrive));
    }

    void noSuchDrive() {
        for (const int16_t drive : {m_disks.GetDriveCount(), int16_t(-1)}) {
            QCOMPARE(m_disks.DiskTotalSpace(drive), -1.0);
            QCOMPARE(m_disks.DriveFileSystemType(drive), QString());
            QCOMPARE(m_disks.DriveFlags(drive), 0);
            QCOMPARE(m_disks.DriveLabel(drive), QString());
            QCOMPARE(m_disks.DriveSerialNumber(drive), QString());
            QCOMPARE(m_disks.DriveType(drive), 0);
            QVERIFY(!m_disks.IsDriveReady(drive));
        }
    }

    // Readiness follows the query itself, not an error code some earlier call left behind.
    void readinessIgnoresEarlierErrors() {
        QCOMPARE(m_disks.DiskFreeSpace(m_temp.filePath("missing")), -1.0);
        errno = ENOENT;
        QVERIFY(m_disks.IsDriveReady(m_tempDrive));
        errno = 0;
        QVERIFY(!m_disks.IsDriveReady(m_disks.GetDriveCount()));
    }

    void driveTypeNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Unknown";
        QTest::newRow("1") << 1 << "No root";
        QTest::newRow("2") << 2 << "Removable";
        QTest::newRow("3") << 3 << "Fixed";
        QTest::newRow("4") << 4 << "Remote";
        QTest::newRow("5") << 5 << "CDROM";
        QTest::newRow("6") << 6 << "RAM Disk";
        QTest::newRow("7") << 7 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void driveTypeNames() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(m_disks.DriveTypeToString(code), text);
    }

    void volumeFlagNames_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("1 and 4") << 5 << "Supports case-sensitive searching, Uses Unicode file names";
        QTest::newRow("compressed volume") << 32768 << "Volume is compressed";
        QTest::newRow("every named flag")
            << (1 | 2 | 4 | 8 | 16 | 32768)
            << "Supports case-sensitive searching, Permits case-sensitive names, Uses Unicode file names, "
               "Uses persistent ACLs, Supports file-level compression, Volume is compressed";
        QTest::newRow("unnamed bits only") << (0x10000 | 0x80000 | 32 | 0x4000) << "";
        QTest::newRow("all bits") << -1
                                  << "Supports case-sensitive searching, Permits case-sensitive names, Uses Unicode "
                                     "file names, Uses persistent ACLs, Supports file-level compression, Volume is "
                                     "compressed";
    }
    void volumeFlagNames() {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(m_disks.VolumeFlagsToString(flags), text);
    }

    void driveLetters_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("report");
        QTest::newRow("A") << 0 << "A" << "";
        QTest::newRow("Z") << 25 << "Z" << "";
        QTest::newRow("after Z") << 26 << "[" << "";
        QTest::newRow("last code") << 190 << QString(QChar(255)) << "";
        QTest::newRow("past the code page") << 191 << "" << "DriveLetterFromNumber: 5";
        QTest::newRow("below code 0") << -66 << "" << "DriveLetterFromNumber: 5";
        QTest::newRow("16-bit sum overflows") << 32767 << "" << "DriveLetterFromNumber: 6";
    }
    void driveLetters() {
        QFETCH(int, number);
        QFETCH(QString, letter);
        QFETCH(QString, report);
        const StdErrorReports reports;
        QCOMPARE(m_disks.DriveLetterFromNumber(static_cast<int16_t>(number)), letter);
        QCOMPARE(reports.list(), report.isEmpty() ? QStringList() : QStringList{report});
    }
};

TARNEL_TEST_MAIN(TestCAPIDisks)
#include "tst_CAPIDisks.moc"
