// Snapshots from the main window's single-frame command through the simulated camera's picture,
// its notification and the "Save Image" dialog to a JPEG file.
#include "mainwin/MainFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "util/modValue.h"
#include "capture/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <sys/stat.h>

class TestSnapshot : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    frmMain& m() { return *f->main; }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    bool pending(int slot) { return val::CBool(rec(slot)[cs::CaptureFlag]); }
    QString temporary(int slot) { return val::CStr(rec(slot)[cs::TempFileName]); }

    // The main window on cameras at 127.0.1.1 (enabled) and 127.0.1.2 (enable as given), the
    // first one selected with its enable tool pressed, as the tool refresh leaves it.
    bool startWithCamera(int secondEnable = 1) {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", secondEnable}});
        if (!f->startAndActivate()) return false;
        m().explorer->ListPane().SetSelectedRow(0);
        m().tbr->Tools("ID_CameraEnable").SetState(1);
        return true;
    }
    void clickSnapshot() { m().tbr_ToolClick("ID_CameraCaptureFrameSingleFrame"); }

    // Waits until the camera's picture has been handled (saved or not).
    bool handled(int slot) {
        return QTest::qWaitFor([&] { return !pending(slot); }, 5000);
    }

    static int umaskOf() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return int(mask);
    }

    static QImage decoded(const QString& file) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return {};
        return QImage::fromData(in.readAll(), "JPEG");
    }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

    void savedPictureIsAJpeg_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("with .jpg") << "pictures/gate.jpg" << "pictures/gate.jpg";
        QTest::newRow("without extension") << "pictures/gate" << "pictures/gate.jpg";
        QTest::newRow("other extension") << "pictures/gate.png" << "pictures/gate.png.jpg";
        QTest::newRow("upper case") << "pictures/GATE.JPG" << "pictures/GATE.JPG";
    }
    void savedPictureIsAJpeg() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QVERIFY(startWithCamera());
        QVERIFY(QDir().mkpath(f->home->file("pictures")));
        forms::QueueFileDialogAnswer(f->home->file(typed));
        clickSnapshot();
        QVERIFY(pending(0));
        const QString picture = temporary(0);
        QCOMPARE(QFileInfo(picture).absolutePath(), f->home->path());
        QCOMPARE(cam(0).SnapshotFile(), f->home->file("Email 0.jpg"));
        QCOMPARE(cam(0).NotifyId(), 0);
        QVERIFY(!BusyFlag);

        QVERIFY(handled(0));
        const QImage image = decoded(f->home->file(saved));
        QVERIFY(!image.isNull());
        // The saved picture has the operator's usual mode, not the temporary one's owner-only.
        QCOMPARE(testsupport::PermissionsOf(f->home->file(saved)), 0666 & ~umaskOf());
        QVERIFY(image.width() >= 160);
        QVERIFY(!QFile::exists(picture));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(forms::FileDialogLog().size(), 1);
        const forms::FileDialogRequest& asked = forms::FileDialogLog().first();
        QVERIFY(asked.save);
        QCOMPARE(asked.title, QString("Save Image"));
        QCOMPARE(asked.initialDir, f->home->path());
        QCOMPARE(asked.fileName, QString());
        QCOMPARE(asked.filter, QString("JPEG Image (*.jpg)"));

        // The next dialog opens with the name saved last.
        forms::QueueFileDialogAnswer(std::nullopt);
        clickSnapshot();
        QVERIFY(handled(0));
        QCOMPARE(forms::FileDialogLog().last().initialDir, f->home->file("pictures"));
        QCOMPARE(forms::FileDialogLog().last().fileName, QFileInfo(saved).fileName());
    }

    void cancelRemovesThePicture() {
        QVERIFY(startWithCamera());
        forms::QueueFileDialogAnswer(std::nullopt);
        clickSnapshot();
        const QString picture = temporary(0);
        QVERIFY(handled(0));
        QCOMPARE(forms::FileDialogLog().size(), 1);
        QVERIFY(!QFile::exists(picture));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QCOMPARE(QDir(f->home->path()).entryList({"*.tmp"}, QDir::Files), QStringList());
    }

    // A ".jpg" added to the typed name may name a file that exists; a save that fails is said
    // and asked again instead of losing the picture.
    void replaceIsAskedAndFailedSaveAskedAgain() {
        QVERIFY(startWithCamera());
        const QString existing = f->home->write("gate.jpg", "keep me");
        forms::QueueFileDialogAnswer(f->home->file("gate"));                  // exists once ".jpg" is added
        forms::QueueFileDialogAnswer(f->home->file("no such folder/x.jpg"));  // cannot be written
        forms::QueueFileDialogAnswer(f->home->file("gate"));
        forms::ScriptMsgBoxAnswers({forms::vbNo, forms::vbOK, forms::vbYes});
        clickSnapshot();
        QVERIFY(handled(0));
        QCOMPARE(forms::FileDialogLog().size(), 3);
        QCOMPARE(f->boxes().size(), 3);
        QCOMPARE(f->boxes()[0], "gate.jpg" + LangText("frmMain", "str_SaveImage_Replace"));
        QCOMPARE(forms::MsgBoxLog()[0].buttons(), int(forms::vbYesNo));
        QCOMPARE(forms::MsgBoxLog()[1].title, QString("HandleCapture"));
        QVERIFY(f->boxes()[1].contains("no such folder/x.jpg"));
        QVERIFY2(f->boxes()[1].contains("No such file or directory"), qPrintable(f->boxes()[1]));
        QVERIFY(!decoded(existing).isNull());
    }

    // A link under the chosen name is replaced by the picture; where it leads is left alone.
    void savingOverALinkReplacesTheLink_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("dangling link") << true;
        QTest::newRow("link to a file") << false;
    }
    void savingOverALinkReplacesTheLink() {
        QFETCH(bool, dangling);
        QVERIFY(startWithCamera());
        const QString kept = f->home->write("outside/kept.jpg", "kept");
        const QString saved = f->home->file("gate.jpg");
        QVERIFY(QFile::link(dangling ? f->home->file("outside/missing.jpg") : kept, saved));
        forms::QueueFileDialogAnswer(saved);
        forms::ScriptMsgBoxAnswers({forms::vbYes});
        clickSnapshot();
        QVERIFY(handled(0));
        QVERIFY(!QFileInfo(saved).isSymLink());
        QVERIFY(!decoded(saved).isNull());
        QCOMPARE(QDir(f->home->file("outside")).entryList(QDir::Files), QStringList{"kept.jpg"});
        QCOMPARE(f->home->read("outside/kept.jpg"), QByteArray("kept"));
    }

    void disabledCamera_data() {
        QTest::addColumn<int>("enable");
        QTest::newRow("disabled") << 0;
        QTest::newRow("broken") << 2;
    }
    void disabledCamera() {
        QFETCH(int, enable);
        QVERIFY(startWithCamera(enable));
        rec(1)[cs::CtrlEnable] = val::Int(static_cast<int16_t>(enable));  // the start's refresh mends a broken one
        m().explorer->ListPane().SetSelectedRow(1);
        m().tbr->Tools("ID_CameraEnable").SetState(1);
        cam(1).ClearCallLog();
        clickSnapshot();
        QCOMPARE(f->boxes(), QStringList{LangText("frmMain", "str_frmMain_Msg11")});
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbOKOnly));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QVERIFY(!pending(1));
        QVERIFY(cam(1).CallLog().filter("CaptureToFile").isEmpty());

        // The view window's command does nothing at all for it.
        forms::MsgBoxLog().clear();
        ActiveCamera = 1;
        TakeViewSnapshot();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(!pending(1));
        QVERIFY(cam(1).CallLog().filter("CaptureToFile").isEmpty());
    }

    void commandNeedsSelectionAndPressedEnableTool() {
        QVERIFY(startWithCamera());
        m().tbr->Tools("ID_CameraEnable").SetState(0);
        clickSnapshot();
        QVERIFY(!pending(0));
        m().tbr->Tools("ID_CameraEnable").SetState(1);
        m().explorer->ListPane().SetSelectedRow(-1);
        clickSnapshot();
        QVERIFY(!pending(0));
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    void viewWindowSnapshot() {
        QVERIFY(startWithCamera());
        ActiveCamera = 0;
        forms::QueueFileDialogAnswer(f->home->file("view.jpg"));
        TakeViewSnapshot();
        QVERIFY(pending(0));
        QVERIFY(handled(0));
        QVERIFY(!decoded(f->home->file("view.jpg")).isNull());
    }

    // A second request before the first picture was handled: the first file goes, and the one
    // notification then offers the second picture.
    void secondRequestReplacesThePendingOne() {
        QVERIFY(startWithCamera());
        cam(0).SetNotifyWindow(nullptr);  // hold the notifications back
        RequestSnapshot(0);
        const QString first = temporary(0);
        QTRY_VERIFY(QFile::exists(first));
        RequestSnapshot(0);
        const QString second = temporary(0);
        QVERIFY(second != first);
        QVERIFY(!QFile::exists(first));
        QTRY_VERIFY(QFile::exists(second));
        QFile in(second);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray picture = in.readAll();
        in.close();

        forms::QueueFileDialogAnswer(f->home->file("second.jpg"));
        camera::PostCameraNotify(&m(), camera::kNotifySnapshot, 0, 0);
        QVERIFY(handled(0));
        QCOMPARE(f->home->read("second.jpg"), picture);
        QVERIFY(!QFile::exists(second));
        // A repeated notification finds nothing to save: no dialog.
        camera::PostCameraNotify(&m(), camera::kNotifySnapshot, 0, 0);
        QTest::qWait(50);
        QCOMPARE(forms::FileDialogLog().size(), 1);
    }

    // A pending request whose file is gone must not block the camera's later snapshots.
    void missingTemporaryFileDoesNotBlock() {
        QVERIFY(startWithCamera());
        rec(0)[cs::CaptureFlag] = val::Bool(true);
        rec(0)[cs::TempFileName] = val::Str(f->home->file("gone.tmp"));
        forms::QueueFileDialogAnswer(f->home->file("after.jpg"));
        clickSnapshot();
        QVERIFY(pending(0));
        QVERIFY(temporary(0) != f->home->file("gone.tmp"));
        QVERIFY(handled(0));
        QVERIFY(!decoded(f->home->file("after.jpg")).isNull());
    }

    // A picture that is not there when its notification comes was not written: the operator
    // is told which file and why instead of nothing happening.
    void pictureNotWrittenIsReported_data() {
        QTest::addColumn<bool>("beforeFirstFrame");
        QTest::addColumn<QString>("reason");
        // The camera had no picture yet: it writes when the first one comes, and that fails
        // (the name is taken by a folder).
        QTest::newRow("written at the first frame, failed") << true << "Is a directory";
        // The file went before the notification was handled.
        QTest::newRow("gone before the notification") << false << "No such file or directory";
    }
    void pictureNotWrittenIsReported() {
        QFETCH(bool, beforeFirstFrame);
        QFETCH(QString, reason);
        QVERIFY(startWithCamera());
        const QString picture = f->home->file("capture.tmp");
        rec(0)[cs::CaptureFlag] = val::Bool(true);
        rec(0)[cs::TempFileName] = val::Str(picture);
        if (beforeFirstFrame) {
            QVERIFY(QDir().mkpath(picture));
            cam(0).Disconnect();
            cam(0).Connect();
            QVERIFY(cam(0).CurrentJpeg().isEmpty());
            cam(0).CaptureToFile(picture);
        } else {
            camera::PostCameraNotify(&m(), camera::kNotifySnapshot, 0, 0);
        }
        QVERIFY(handled(0));
        QTRY_COMPARE(f->boxes().size(), 1);
        QCOMPARE(f->boxes().first(), LangText("frmMain", "str_Snapshot_NotWritten").arg(picture, reason));
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        QVERIFY(forms::FileDialogLog().isEmpty());
    }

    // A request saved with a profile belongs to an earlier run.
    void profileLoadClearsThePendingRequest() {
        const QString profile = f->writeProfile({{"127.0.1.1", 1}});
        QByteArray text = f->home->read("four.tnl");
        text.replace("\tSysName = s\"Cam0\"\n",
                     "\tSysName = s\"Cam0\"\n\tCaptureFlag = b -1\n\tTempFileName = s\"/tmp/old run.tmp\"\n");
        f->home->write("four.tnl", text);
        f->useProfile(profile);
        QVERIFY(f->start());
        QVERIFY(!pending(0));
        QCOMPARE(temporary(0), QString());
    }
};

TARNEL_TEST_MAIN(TestSnapshot)
#include "tst_Snapshot.moc"
