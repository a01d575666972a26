// The files the program keeps on a full or read-only disk: each keeps its old content byte for
// byte when the new one cannot be written whole, and the operator is told which file and why.
#include "MainFixture.h"
#include "capture/CameraControls.h"
#include "capture/Recording.h"
#include "capture/Snapshot.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "util/modValue.h"
#include "platform/forms/WholeFile.h"
#include "support/SmallDisk.h"

#include <QFileInfo>

using camsim::SimulatedDevice;
using camsim::SimulatedNetwork;
using testsupport::SmallDisk;

namespace {
enum class Fault { Injected, FullDisk };
enum class Told { Box, EventLine };
}  // namespace
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Told)

class TestFullDisk : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    std::unique_ptr<SmallDisk> m_disk;

    // The program folder on a small disk of its own; false where none can be mounted.
    bool mountDisk() {
        m_disk = std::make_unique<SmallDisk>(f->home->path(), 1024);
        return m_disk->mounted();
    }
    QString eventLine() const { return f->main->EventLineText(); }

    // What the operator does that writes the file.
    void act(const QString& file) {
        if (file == "camnet.ini") {
            SimulatedNetwork::Instance().Device(0).SetValue("SysName", QString("Front door"));
            SimulatedNetwork::Instance().Save();
        } else {
            f->main->m_bIsConfigDirty = true;
            QVERIFY(!f->main->SaveProfile());
        }
    }

private slots:
    void init() {
        f = std::make_unique<MainFixture>();
        f->useCameras({{"127.0.1.1", 1}});
    }
    void cleanup() {
        forms::FailNextWriteAfter(-1);
        f->main.reset();
        forms::ReleaseInstanceLock();
        m_disk.reset();  // before the folder itself goes
        f.reset();
    }

    void failedWriteKeepsTheFile_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("file");    // the file that is not written
        QTest::addColumn<QString>("cut");     // the file the injected failure cuts
        QTest::addColumn<Told>("told");
        QTest::newRow("profile, injected") << Fault::Injected << "four.tnl" << "four.tnl" << Told::Box;
        QTest::newRow("main.ini after the profile, injected") << Fault::Injected << "main.ini" << "main.ini" << Told::Box;
        QTest::newRow("camnet.ini, injected") << Fault::Injected << "camnet.ini" << "camnet.ini" << Told::EventLine;
        QTest::newRow("profile, full disk") << Fault::FullDisk << "four.tnl" << "" << Told::Box;
        QTest::newRow("camnet.ini, full disk") << Fault::FullDisk << "camnet.ini" << "" << Told::EventLine;
    }
    void failedWriteKeepsTheFile() {
        QFETCH(Fault, fault);
        QFETCH(QString, file);
        QFETCH(QString, cut);
        QFETCH(Told, told);
        if (fault == Fault::FullDisk && !mountDisk()) QSKIP(qPrintable(m_disk->why()));
        QVERIFY(f->startAndActivate());
        forms::MsgBoxLog().clear();
        const QStringList kept = {"main.ini", "four.tnl", "camnet.ini"};
        QMap<QString, QByteArray> before;
        for (const QString& name : kept) before[name] = f->home->read(name);
        QVERIFY(!before["camnet.ini"].isEmpty());
        if (fault == Fault::Injected) forms::FailNextWriteAfter(100, cut);
        else QVERIFY(m_disk->fill());
        f->main->SetEventLine(QString());

        act(file);
        // The file that failed, and every other one but the profile written before it, as it was.
        for (const QString& name : kept)
            if (name == file || file != "main.ini") QCOMPARE(f->home->read(name), before[name]);
        const QString path = f->home->file(file);
        if (told == Told::Box) {
            QCOMPARE(forms::MsgBoxLog().size(), 1);
            QCOMPARE(forms::MsgBoxLog().first().title, QString("SaveConfig"));
            QVERIFY2(forms::MsgBoxLog().first().text.contains(path), qPrintable(forms::MsgBoxLog().first().text));
            QVERIFY(forms::MsgBoxLog().first().text.contains("No space left on device"));
            QVERIFY(f->main->m_bIsConfigDirty);  // still to be saved
        } else {
            QVERIFY(forms::MsgBoxLog().isEmpty());
            QVERIFY2(eventLine().contains(path), qPrintable(eventLine()));
            QVERIFY(eventLine().contains("No space left on device"));
        }
    }

    // The snapshot tool on a full disk: no picture can be written into the program folder, and
    // the operator is told so with the system's reason instead of nothing happening.
    void snapshotOnAFullDiskSaysWhy() {
        if (!mountDisk()) QSKIP(qPrintable(m_disk->why()));
        QVERIFY(f->startAndActivate());
        f->main->explorer->ListPane().SetSelectedRow(0);
        f->main->tbr->Tools("ID_CameraEnable").SetState(1);
        QTRY_VERIFY(!cam(0).CurrentJpeg().isEmpty());  // the camera has a picture to give
        forms::MsgBoxLog().clear();
        QVERIFY(m_disk->fill());
        f->main->tbr_ToolClick("ID_CameraCaptureFrameSingleFrame");
        QCOMPARE(f->boxes().size(), 1);
        const QString text = f->boxes().first();
        QVERIFY2(text.startsWith(LangText("frmMain", "str_Snapshot_NotWritten").section("%1", 0, 0)), qPrintable(text));
        QVERIFY2(text.contains(f->home->path() + "/tmp"), qPrintable(text));
        QVERIFY(text.contains("No space left on device"));
        QVERIFY(forms::FileDialogLog().isEmpty());
        QVERIFY(!val::CBool(CameraRecord[0][cs::CaptureFlag]));
    }

    // The picture was taken, but the disk is full when it is saved: the box names the file and
    // the reason, and Save Image asks again.
    void savingOnAFullDiskSaysWhy() {
        if (!mountDisk()) QSKIP(qPrintable(m_disk->why()));
        QVERIFY(f->startAndActivate());
        forms::MsgBoxLog().clear();
        cam(0).SetNotifyWindow(nullptr);  // hold the notification back until the disk is full
        RequestSnapshot(0);
        const QString picture = val::CStr(CameraRecord[0][cs::TempFileName]);
        QTRY_VERIFY(QFileInfo(picture).isFile());
        QVERIFY(m_disk->fill());
        const QString saved = f->home->file("gate.jpg");
        forms::QueueFileDialogAnswer(saved);
        forms::QueueFileDialogAnswer(std::nullopt);
        camera::PostCameraNotify(f->main.get(), camera::kNotifySnapshot, 0, 0);
        QTRY_VERIFY(!val::CBool(CameraRecord[0][cs::CaptureFlag]));
        QCOMPARE(forms::FileDialogLog().size(), 2);
        QCOMPARE(f->boxes().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("HandleCapture"));
        QVERIFY2(f->boxes().first().contains(saved), qPrintable(f->boxes().first()));
        QVERIFY(f->boxes().first().contains("No space left on device"));
        QVERIFY(!QFileInfo::exists(saved));
        QVERIFY(!QFileInfo::exists(picture));
    }

    // Opening a profile records it in main.ini; when that cannot be written the profile is still
    // opened, and the box says the choice was not kept.
    void openedProfileIsLoadedWhenMainIniIsNotWritten() {
        QVERIFY(f->startAndActivate());
        const QString other = f->writeProfile({{"127.0.1.2", 1}, {"127.0.1.3", 1}}, "two.tnl");
        const QByteArray mainIni = f->home->read("main.ini");
        forms::MsgBoxLog().clear();
        forms::QueueFileDialogAnswer(other);
        forms::FailNextWriteAfter(0, "main.ini");
        f->main->OpenProfile();
        QCOMPARE(f->home->read("main.ini"), mainIni);
        QCOMPARE(f->boxes().size(), 1);
        QVERIFY(f->boxes().first().contains(f->home->file("main.ini")));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("EnterProfile"));
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(ProfilePath, other);
    }

    // With no room even for the instance lock the start goes on: no "already running", a box
    // that says the folder cannot be written, and the cameras as before.
    void noRoomForTheLockIsSaidAtStart() {
        if (!mountDisk()) QSKIP(qPrintable(m_disk->why()));
        QVERIFY(m_disk->fill());
        QVERIFY(f->startAndActivate());
        QCOMPARE(f->boxes().size(), 1);
        QVERIFY(!f->boxes().first().contains("already running"));
        QCOMPARE(f->boxes().first(), LangText("frmMain", "str_frmMain_FolderNotWritable")
                                         .arg(f->home->path(), QString("No space left on device")));
        QCOMPARE(NumOfCamera, int16_t(1));
    }

    // A read-only program folder: told once at start, then on the event line after each camera
    // change, which stays in memory.
    void readOnlyFolderTellsOfEachCameraChange() {
        if (!mountDisk()) QSKIP(qPrintable(m_disk->why()));
        QVERIFY(m_disk->setReadOnly(true));
        const QByteArray camnet = f->home->read("camnet.ini");
        QVERIFY(f->startAndActivate());
        QCOMPARE(f->boxes(), QStringList{LangText("frmMain", "str_frmMain_FolderNotWritable")
                                             .arg(f->home->path(), QString("Read-only file system"))});
        for (const QString& name : {QString("Front door"), QString("Side door")}) {
            f->main->SetEventLine(QString());
            SimulatedDevice& device = SimulatedNetwork::Instance().Device(0);
            device.SetValue("SysName", name);
            SimulatedNetwork::Instance().DeviceChanged(&device);
            QVERIFY2(eventLine().contains(f->home->file("camnet.ini")), qPrintable(eventLine()));
            QVERIFY(eventLine().contains("Read-only file system"));
            QCOMPARE(SimulatedNetwork::Instance().Device(0).Value("SysName").toString(), name);
        }
        QCOMPARE(f->boxes().size(), 1);
        QCOMPARE(f->home->read("camnet.ini"), camnet);
    }
};

TARNEL_TEST_MAIN(TestFullDisk)
#include "tst_FullDisk.moc"
