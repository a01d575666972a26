// Opening recording files: names and folders, the choice among the four paths, and room made
// by deleting old recordings, on folders made for the test with a free space the test sets.
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/TestSupport.h"
#include "util/modValue.h"
#include "capture/RecordingFiles.h"
#include "view/frmCam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace recfiles;

namespace {
constexpr double kGB = 1073741824.0;
const QDateTime kNow(QDate(2026, 3, 4), QTime(5, 6, 7));

void touch(const QString& file, const QDateTime& modified, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.flush();
    QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

bool setModified(const QString& file, const QDateTime& modified) {
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(modified, QFileDevice::FileModificationTime);
}

QStringList namesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// The name the program gives its n-th recording of a day ("-k" when the name was taken): name
// order is the order of n.
QString recName(int n, int k = 0) {
    const QString stamp = QString("20260101%1").arg(n, 6, 10, QChar('0'));
    return (k ? stamp + "-" + QString::number(k) : stamp) + ".avi";
}

// Every entry of the folder, links and folders too.
QStringList entriesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A disk on which every AVI file of the folder takes 100 MB of a fixed capacity.
double diskWithFiles(const QString& folder, double capacity) {
    return capacity - 104857600.0 * static_cast<double>(AviFiles(folder).size());
}
}  // namespace

class TestRecordingFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;
    QStringList m_inUse;
    int m_deletions = 0;

    Disk disk(std::function<double(const QString&)> freeSpace) {
        return {std::move(freeSpace), [this](const QString& f) { return m_inUse.contains(f); },
                [this] { ++m_deletions; }, kNow};
    }
    QString path(int n) const { return m_home->file(QString("rec%1").arg(n)); }

    // Slot 0: camera "Gate" at 127.0.1.1 with four recording paths, path 1 usable.
    void useCamera() {
        InitCameraRecords();
        for (int s = 0; s < kNumSettings; ++s) PutNewSetting(0, s, QVariant());
        auto& rec = CameraRecord[0];
        rec[cs::CtrlIndex] = val::Int(0);
        rec[cs::SysIPAddress] = QString("127.0.1.1");
        rec[cs::SysMACAddress] = QString("0.13.136.1.2.255");
        rec[cs::SysName] = QString("Gate");
        rec[cs::AVIFilePath] = path(1);
        rec[cs::AVIFilePath2] = path(2);
        rec[cs::AVIFilePath3] = path(3);
        rec[cs::AVIFilePath4] = path(4);
        rec[cs::PathOptions] = val::Lng(1);
        rec[cs::DriverIndex] = val::Lng(1);
        NumOfCamera = 1;
        DiskReservedSpace = 500;
        UseOverWrite = 0;
        OverWriteMode = 0;
        OverWriteTime = 1440;
        KeepMotionFile = 1;
    }
    bool open(int32_t& code, int32_t mode = 0) { return OpenNextAviFile(0, code, mode); }
    QString recordFileName() { return cam(0).RecordFileName(); }

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        m_home->UseLanguage();
        m_inUse.clear();
        m_deletions = 0;
        forms::SetNow(kNow);
        SetRecordingFreeSpace([](const QString&) { return 100 * kGB; });
        forms::ScriptMsgBoxAnswers({});
        useCamera();
    }
    void cleanup() {
        SetRecordingFreeSpace(nullptr);
        m_home.reset();
    }

    void fmtPadsButNeverCuts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << "7" << 2 << "07";
        QTest::newRow("longer stays") << "2026" << 2 << "2026";
        QTest::newRow("exact") << "12" << 2 << "12";
        QTest::newRow("empty") << "" << 3 << "000";
    }
    void fmtPadsButNeverCuts() {
        QFETCH(QString, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(Fmt(value, digits), expected);
    }

    void folderNamesStayOnePathComponent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "Gate" << "Gate";
        QTest::newRow("up and over") << "../x" << ".._x";
        QTest::newRow("parent") << ".." << "__";
        QTest::newRow("self") << "." << "_";
        QTest::newRow("slashes") << "a/b\\c" << "a_b_c";
        QTest::newRow("control characters") << QString("in\tout\n") << "in_out_";
        QTest::newRow("empty: the MAC address") << "" << "00-0D-88-01-02-FF";
        QTest::newRow("blank: the MAC address") << "   " << "00-0D-88-01-02-FF";
        QTest::newRow("over-long is cut") << QString(300, u'g') << QString(240, u'g');
    }
    void folderNamesStayOnePathComponent() {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(CameraFolderName(name, "0.13.136.1.2.255"), folder);
    }

    void folderAndStampNames() {
        QCOMPARE(TimeStamp(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), QString("20260304050607"));
        QCOMPARE(RecordingFolder("/rec", "Gate", false), QString("/rec/Gate"));
        QCOMPARE(RecordingFolder("/rec/", "Gate", false), QString("/rec/Gate"));
        QCOMPARE(RecordingFolder("/rec", "Gate", true), QString("/rec/Gate_MotionFiles"));
    }

    void pathOrder_data() {
        QTest::addColumn<int>("driverIndex");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("blank");  // the paths left empty
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("all, from 1") << 1 << 15 << "" << QList<int>{1, 2, 3, 4};
        QTest::newRow("all, from 3 wrapping") << 3 << 15 << "" << QList<int>{3, 4, 1, 2};
        QTest::newRow("none usable") << 1 << 0 << "" << QList<int>{};
        QTest::newRow("only path 2") << 1 << 2 << "" << QList<int>{2};
        QTest::newRow("empty unusable path 2 passed over") << 1 << 5 << "2" << QList<int>{1, 3};
        QTest::newRow("empty usable path skipped") << 1 << 7 << "2" << QList<int>{1, 3};
        QTest::newRow("empty usable path 1 skipped") << 1 << 3 << "1" << QList<int>{2};
        QTest::newRow("path in use outside 1..4") << 9 << 15 << "" << QList<int>{1, 2, 3, 4};
    }
    void pathOrder() {
        QFETCH(int, driverIndex);
        QFETCH(int, options);
        QFETCH(QString, blank);
        QFETCH(QList<int>, order);
        std::array<QString, 4> texts{"/a", "/b", "/c", "/d"};
        for (const QChar c : blank) texts[c.digitValue() - 1] = "  ";
        QCOMPARE(PathOrder(driverIndex, options, texts), order);
    }

    void freeFileNameNeverTakesAnExistingFile() {
        const QString folder = m_home->file("names");
        QCOMPARE(FreeFileName(folder, "20260304050607", [](const QString& f) { return QFileInfo::exists(f); }),
                 folder + "/20260304050607.avi");
        touch(folder + "/20260304050607.avi", kNow);
        touch(folder + "/20260304050607-1.avi", kNow);
        QCOMPARE(FreeFileName(folder, "20260304050607", [](const QString& f) { return QFileInfo::exists(f); }),
                 folder + "/20260304050607-2.avi");
    }

    // Oldest first, never a file a camera records into, never a file dated in the future, and
    // a stop as soon as the reserve (plus the margin) is free.
    void clearingByFreeSpaceDeletesOldestFirstAndStopsAtTheReserve() {
        const QString folder = m_home->file("space");
        for (int i = 0; i < 8; ++i) touch(folder + "/" + recName(i), kNow.addSecs(-3600 * (8 - i)));
        touch(folder + "/" + recName(99), kNow.addSecs(3600));
        touch(folder + "/notes.txt", kNow.addDays(-30));
        m_inUse = {folder + "/" + recName(0)};  // the oldest: another camera records into it
        const double reserved = 500 * kMegabyte;
        // Nine AVI files leave 100 MB of a 1000 MB disk; each one gone frees 100 MB.
        const auto free = [&](const QString& f) { return diskWithFiles(f, 1000 * kMegabyte); };
        const ClearResult r = ClearByFreeSpace(folder, reserved, free(folder), disk(free));
        QCOMPARE(r.outcome, Clearing::Room);
        QVERIFY(r.freeSpace > reserved + kPlainMargin);
        QCOMPARE(namesIn(folder), (QStringList{recName(0), recName(6), recName(7), recName(99), "notes.txt"}));
        QCOMPARE(m_deletions, 5);
    }

    void clearingByFreeSpaceThatRunsOutIsShort_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("left");
        const QString a = recName(1), b = recName(2), c = recName(3), d = recName(4), e = recName(5);
        QTest::newRow("four recordings: the oldest goes") << QStringList{a, b, c, d} << QStringList{b, c, d};
        QTest::newRow("three recordings stay") << QStringList{a, b, c} << QStringList{a, b, c};
        QTest::newRow("nothing that may go") << QStringList{a, b, c, d, e} << QStringList{a, b, c, d, e};
    }
    void clearingByFreeSpaceThatRunsOutIsShort() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, left);
        const QString folder = m_home->file("short");
        for (int i = 0; i < files.size(); ++i) touch(folder + "/" + files[i], kNow.addSecs(-60 * (10 - i)));
        if (files.size() == 5) {
            for (const QString& f : files) m_inUse << folder + "/" + f;
        }
        const auto full = [](const QString&) { return 10 * kMegabyte; };
        const ClearResult r = ClearByFreeSpace(folder, 500 * kMegabyte, full(folder), disk(full));
        QCOMPARE(r.outcome, Clearing::Short);
        QCOMPARE(namesIn(folder), left);
    }

    void clearingByFreeSpaceLeavesAPathWithRoomAlone() {
        const QString folder = m_home->file("roomy");
        touch(folder + "/" + recName(1), kNow.addDays(-9));
        const auto roomy = [](const QString&) { return 500 * kMegabyte + kClearingMargin + 1; };
        QCOMPARE(ClearByFreeSpace(folder, 500 * kMegabyte, roomy(folder), disk(roomy)).outcome, Clearing::Room);
        QCOMPARE(namesIn(folder), QStringList{recName(1)});
    }

    // Only recordings older than the limit go, and the decision uses the space measured after
    // they went.
    void clearingByAgeDeletesOnlyOldRecordingsAndMeasuresAfterwards() {
        const QString folder = m_home->file("age");
        touch(folder + "/" + recName(1), kNow.addSecs(-61 * 60));
        touch(folder + "/" + recName(2).toUpper(), kNow.addSecs(-120 * 60));
        touch(folder + "/" + recName(3), kNow.addSecs(-60 * 60));  // exactly the limit: stays
        touch(folder + "/" + recName(4), kNow.addSecs(-5 * 60));
        touch(folder + "/old.txt", kNow.addDays(-5));
        // Short before the deletions, room once two recordings are gone.
        const auto free = [&](const QString& f) { return diskWithFiles(f, 850 * kMegabyte); };
        QVERIFY(free(folder) < 500 * kMegabyte);
        const ClearResult r = ClearByAge(folder, 500 * kMegabyte, 60, disk(free));
        QCOMPARE(r.outcome, Clearing::Room);
        QCOMPARE(namesIn(folder), (QStringList{recName(3), recName(4), "old.txt"}));
    }

    // Recordings are regular files named as the program names them (".avi" in any case): other
    // files of the folder, however old, are the operator's, and clearing never deletes them.
    void onlyTheProgramsOwnNamesAreRecordings() {
        const QString folder = m_home->file("kinds");
        const QStringList own{recName(1), recName(2, 1).toUpper(), recName(3, 12)};
        const QStringList foreign{"old.avi", "navi", "notes.avi.txt", "2026010100000.avi", "202601010000001.avi",
                                  recName(4) + ".txt", "x" + recName(5), recName(6, 1).replace("-", "_"),
                                  "20260101000007-.avi", "20260101000008-x.avi",
                                  // suffixes the program never makes, and a name with a line end after ".avi"
                                  "20260101000009-0.avi", "20260101000010-01.avi", "20260101000011.avi\n"};
        for (const QString& name : own + foreign) touch(folder + "/" + name, kNow.addDays(-9));
        QStringList expected;
        for (const QString& name : own) expected << folder + "/" + name;
        expected.sort();
        QCOMPARE(AviFiles(folder), expected);
        const auto full = [](const QString&) { return 10 * kMegabyte; };
        QCOMPARE(ClearByAge(folder, 500 * kMegabyte, 60, disk(full)).outcome, Clearing::Short);
        QStringList left = foreign;
        left.sort();
        QCOMPARE(namesIn(folder), left);
    }

    void clearingByAgeStillShortTakesTheOldestThenReportsShort() {
        const QString folder = m_home->file("ageShort");
        for (int n = 1; n <= 4; ++n) touch(folder + "/" + recName(n), kNow.addSecs(-120));
        QVERIFY(setModified(folder + "/" + recName(3), kNow.addSecs(-300)));
        const auto full = [](const QString&) { return 10 * kMegabyte; };
        const ClearResult r = ClearByAge(folder, 500 * kMegabyte, 60, disk(full));
        QCOMPARE(r.outcome, Clearing::Short);
        QCOMPARE(namesIn(folder), (QStringList{recName(1), recName(2), recName(4)}));
    }

    // ---- OpenNextAviFile on a camera slot -------------------------------------------------

    void opensUnderTheCameraFolderOfPathOne_data() {
        QTest::addColumn<QString>("pathSuffix");
        QTest::newRow("no trailing slash") << "";
        QTest::newRow("trailing slash") << "/";
    }
    void opensUnderTheCameraFolderOfPathOne() {
        QFETCH(QString, pathSuffix);
        CameraRecord[0][cs::AVIFilePath] = path(1) + pathSuffix;
        int32_t code = -1;
        QVERIFY(open(code));
        QCOMPARE(code, 0);
        QCOMPARE(recordFileName(), path(1) + "/Gate/20260304050607.avi");
        QVERIFY(QFileInfo(path(1) + "/Gate").isDir());
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 1);
    }

    // Two opens in one second (or an hour repeated when the clocks go back) must not destroy the
    // recording made first.
    void aSecondOpenInTheSameSecondKeepsTheFirstRecording() {
        int32_t code = 0;
        QVERIFY(open(code));
        const QString first = recordFileName();
        touch(first, kNow, "first recording");
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), path(1) + "/Gate/20260304050607-1.avi");
        QCOMPARE(m_home->read("rec1/Gate/20260304050607.avi"), QByteArray("first recording"));
    }

    // Anything under the next name takes it, a link that leads nowhere too: the file is made
    // under the next free name, and nothing is made where a link leads.
    void anEntryOfAnyKindTakesTheName_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("planted");  // entries of that kind: the name, then "-1", ...
        QTest::newRow("regular file") << "file" << 1;
        QTest::newRow("dangling link") << "dangling" << 1;
        QTest::newRow("two dangling links") << "dangling" << 2;
        QTest::newRow("link to a file") << "link" << 1;
        QTest::newRow("folder") << "folder" << 1;
    }
    void anEntryOfAnyKindTakesTheName() {
        QFETCH(QString, kind);
        QFETCH(int, planted);
        const QString folder = path(1) + "/Gate";
        QVERIFY(QDir().mkpath(folder));
        m_home->write("outside/kept", "kept");
        const QString stamp = "20260304050607";
        for (int k = 0; k < planted; ++k) {
            const QString name = folder + "/" + stamp + (k ? "-" + QString::number(k) : QString()) + ".avi";
            if (kind == "file") touch(name, kNow, "earlier");
            else if (kind == "folder") QVERIFY(QDir().mkdir(name));
            else QVERIFY(QFile::link(m_home->file(kind == "link" ? "outside/kept" : "outside/missing"), name));
        }
        int32_t code = -1;
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), folder + "/" + stamp + "-" + QString::number(planted) + ".avi");
        cam(0).SetRemoteHost("127.0.1.1");
        cam(0).Connect();
        cam(0).StartRecording();
        QVERIFY(cam(0).RecordActive());
        QTest::qWait(300);
        cam(0).StopRecording();
        cam(0).Disconnect();
        QVERIFY(QFileInfo(recordFileName()).size() > 0);
        QCOMPARE(entriesIn(m_home->file("outside")), QStringList{"kept"});
        QCOMPARE(m_home->read("outside/kept"), QByteArray("kept"));
        QCOMPARE(entriesIn(folder).size(), planted + 1);
    }

    // Clearing deletes the program's own recordings alone: a link named like one is neither
    // followed nor deleted nor counted, and the operator's files stay.
    void clearingLeavesLinksAndForeignFiles_data() {
        QTest::addColumn<bool>("byAge");
        QTest::addColumn<QStringList>("left");
        const QStringList links{recName(0), recName(9, 1)};
        QTest::newRow("by age") << true << (links + QStringList{recName(5), "notes.txt"});
        QTest::newRow("by free space")
            << false << (links + QStringList{recName(4), recName(5), "notes.txt"});
    }
    void clearingLeavesLinksAndForeignFiles() {
        QFETCH(bool, byAge);
        QFETCH(QStringList, left);
        const QString folder = m_home->file("links");
        const QDateTime old = kNow.addDays(-9);
        touch(m_home->file("outside/kept.avi"), old.addDays(-1), "kept");
        touch(m_home->file("elsewhere/" + recName(8)), old.addDays(-1), "another recording");
        for (int n = 1; n <= 4; ++n) touch(folder + "/" + recName(n), old.addSecs(n));
        touch(folder + "/" + recName(5), kNow, "young");
        touch(folder + "/notes.txt", old.addDays(-1));
        QVERIFY(QFile::link(m_home->file("outside/kept.avi"), folder + "/" + recName(0)));
        QVERIFY(QFile::link(m_home->file("outside/missing.avi"), folder + "/" + recName(9, 1)));
        QVERIFY(QFile::link(m_home->file("elsewhere/" + recName(8)), folder + "/" + recName(8)));
        left << recName(8);
        left.sort();
        // Never enough room: clearing goes as far as it may.
        const auto full = [](const QString&) { return 10 * kMegabyte; };
        const ClearResult r = byAge ? ClearByAge(folder, 500 * kMegabyte, 60, disk(full))
                                    : ClearByFreeSpace(folder, 500 * kMegabyte, full(folder), disk(full));
        QCOMPARE(r.outcome, Clearing::Short);
        QCOMPARE(entriesIn(folder), left);
        QCOMPARE(entriesIn(m_home->file("outside")), QStringList{"kept.avi"});
        QCOMPARE(m_home->read("outside/kept.avi"), QByteArray("kept"));
        QCOMPARE(m_home->read("elsewhere/" + recName(8)), QByteArray("another recording"));
    }

    void cameraNamesStayInsideTheRecordingPath_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("up and over") << "../x" << ".._x";
        QTest::newRow("empty") << "" << "00-0D-88-01-02-FF";
        QTest::newRow("blank") << " " << "00-0D-88-01-02-FF";
    }
    void cameraNamesStayInsideTheRecordingPath() {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        CameraRecord[0][cs::SysName] = name;
        int32_t code = 0;
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), path(1) + "/" + folder + "/20260304050607.avi");
        QCOMPARE(QDir(path(1)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{folder});
        QVERIFY(!QFileInfo::exists(m_home->file("x")));
    }

    void noUsablePathFailsWithCodeZero() {
        CameraRecord[0][cs::PathOptions] = val::Lng(0);
        CameraRecord[0][cs::DriverIndex] = val::Lng(3);
        int32_t code = -1;
        QVERIFY(!open(code));
        QCOMPARE(code, 0);
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 3);
    }

    void anUnusablePathOneRecordsOnPathTwo() {
        CameraRecord[0][cs::PathOptions] = val::Lng(2);
        int32_t code = 0;
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), path(2) + "/Gate/20260304050607.avi");
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 2);
    }

    void anEmptyUsablePathIsPassedOver() {
        CameraRecord[0][cs::PathOptions] = val::Lng(1 | 2 | 4);
        CameraRecord[0][cs::AVIFilePath] = QString("  ");
        CameraRecord[0][cs::AVIFilePath2] = QString();
        int32_t code = 0;
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), path(3) + "/Gate/20260304050607.avi");
    }

    // Over-writing begins on path 1 and stays on the path it used; a path short of room with
    // nothing to delete is reported and the next path is tried.
    void overWriteBeginsOnPathOneAndEndsOnThePathUsed() {
        UseOverWrite = 1;
        OverWriteMode = 1;
        CameraRecord[0][cs::PathOptions] = val::Lng(15);
        CameraRecord[0][cs::DriverIndex] = val::Lng(3);
        SetRecordingFreeSpace([this](const QString& folder) {
            return folder.startsWith(path(1)) ? 200 * kMegabyte : 100 * kGB;
        });
        int32_t code = -1;
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), path(2) + "/Gate/20260304050607.avi");
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 2);
        // The low-space report of path 1: free space and reserve in MB.
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().first();
        QCOMPARE(box.text, QString("127.0.1.1\r\n") + LangText("General", "str_Msg11") + "\r\n" +
                               LangText("General", "str_FreeSpaceMB") + " 200\r\n" +
                               LangText("General", "str_ReservedSpaceMB") + " 500");
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QCOMPARE(box.title, QString("Tarnel"));
    }

    // A disk below its reserve is no success: with no other path the open fails.
    void aShortDiskEverywhereFailsWithCodeZero() {
        UseOverWrite = 1;
        OverWriteMode = 1;
        CameraRecord[0][cs::DriverIndex] = val::Lng(1);
        SetRecordingFreeSpace([](const QString&) { return 400 * kMegabyte; });  // above the warning: no box
        int32_t code = -1;
        QVERIFY(!open(code));
        QCOMPARE(code, 0);
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 1);
    }

    void anUnknownFreeSpaceIsAFailedPathNotAFullDisk() {
        UseOverWrite = 1;
        OverWriteMode = 1;
        CameraRecord[0][cs::PathOptions] = val::Lng(3);
        touch(path(1) + "/Gate/" + recName(0), kNow.addDays(-3));
        for (int n = 1; n <= 4; ++n) touch(path(1) + "/Gate/" + recName(n), kNow.addDays(-2));
        SetRecordingFreeSpace([this](const QString& folder) { return folder.startsWith(path(1)) ? -1 : 100 * kGB; });
        int32_t code = -1;
        QVERIFY(open(code));
        QCOMPARE(recordFileName(), path(2) + "/Gate/20260304050607.avi");
        QVERIFY(QFileInfo::exists(path(1) + "/Gate/" + recName(0)));
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    void aMotionStartKeptApartDeletesNothingAndKeepsThePath() {
        UseOverWrite = 1;
        OverWriteMode = 1;
        CameraRecord[0][cs::PathOptions] = val::Lng(15);
        CameraRecord[0][cs::DriverIndex] = val::Lng(3);
        for (int n = 1; n <= 5; ++n) touch(path(3) + "/Gate_MotionFiles/" + recName(n), kNow.addDays(-2));
        SetRecordingFreeSpace([this](const QString& folder) {
            return folder.startsWith(path(3)) ? 10 * kMegabyte : 100 * kGB;
        });
        int32_t code = -1;
        QVERIFY(open(code, 2));
        QCOMPARE(recordFileName(), path(4) + "/Gate_MotionFiles/20260304050607.avi");
        QCOMPARE(namesIn(path(3) + "/Gate_MotionFiles").size(), 5);
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 4);
        // Over-writing would have begun on path 1: a motion start kept apart leaves it.
        CameraRecord[0][cs::DriverIndex] = val::Lng(3);
        SetRecordingFreeSpace([](const QString&) { return 100 * kGB; });
        QVERIFY(open(code, 2));
        QCOMPARE(val::CLng(CameraRecord[0][cs::DriverIndex]), 3);
    }

    // Two cameras of one name share a folder: the clearing of one must leave the file the
    // other records into, however old it looks.
    void clearingLeavesTheFileAnotherCameraRecordsInto() {
        UseOverWrite = 1;
        OverWriteMode = 1;
        const QString folder = path(1) + "/Gate";
        for (int n = 2; n <= 5; ++n) touch(folder + "/" + recName(n), kNow.addDays(-1));
        // Control 1 records into a.avi; its camera sends no pictures, so the file keeps its date
        // (real waits: the stalled picture is noticed only after two seconds).
        forms::SetSleepScale(1);
        camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.1")->SetPictureStalled(true);
        camera::CameraControl& other = cam(1);
        other.SetRemoteHost("127.0.1.1");
        other.Connect();
        other.SetRecordFileName(folder + "/../Gate/" + recName(1));
        other.StartRecording();
        QVERIFY(other.RecordActive());
        QVERIFY(setModified(folder + "/" + recName(1), kNow.addDays(-5)));
        // Short until the folder is empty.
        SetRecordingFreeSpace([](const QString& f) { return AviFiles(f).isEmpty() ? 100 * kGB : kMegabyte; });
        int32_t code = -1;
        QVERIFY(!open(code));
        QCOMPARE(code, 0);
        QVERIFY(QFileInfo::exists(folder + "/" + recName(1)));
        QVERIFY(other.RecordActive());
        other.StopRecording();
    }
};

TARNEL_TEST_MAIN(TestRecordingFiles)
#include "tst_RecordingFiles.moc"
