#include "MainFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "util/modValue.h"

#include <QCloseEvent>
#include <QLockFile>

// Start-up, the explorer, the tool states and the camera refresh of the main window.
class TestFrmMain : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    widgets::Explorer& explorer() { return *f->main->explorer; }
    widgets::Tool& tool(const char* id) { return f->main->tbr->Tools(id); }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

    void freshStartUp() {
        QVERIFY(f->start());
        QCOMPARE(f->main->windowTitle(), QString("Tarnel - [New Configuration]"));
        QVERIFY(f->main->Untitled());
        QVERIFY(f->main->NotifyProcedureInstalled());
        QCOMPARE(explorer().TreePane().Nodes().Count(), 1);
        QCOMPARE(explorer().ListPane().Columns().Count(), 6);
        QCOMPARE(explorer().ListPane().RowCount(), 0);
        QVERIFY(CamWindowLoaded());  // created after the explorer when the profile has no camera
        QVERIFY(!tool("ID_FileNew").Enabled());
        QVERIFY(!tool("ID_Trigger2OFF").Enabled());
        QVERIFY(!tool("ID_HelpContents").Visible());
        QVERIFY(tool("ID_FileExit").Enabled());

        // No close until the first activation has run.
        QVERIFY(f->main->FirstActivatePending());
        QCloseEvent refused;
        QApplication::sendEvent(f->main.get(), &refused);
        QVERIFY(!refused.isAccepted());
        QVERIFY(!ClosingFlag);

        f->main->Form_Activate();
        QVERIFY(!f->main->FirstActivatePending());
        for (const char* id : {"ID_CameraAddCamera", "ID_ViewList", "ID_ViewRefresh", "ID_FileNew", "ID_FileOpen",
                               "ID_FileSave", "ID_ToolsOptions", "ID_View1Camera", "ID_View16Cameras"})
            QVERIFY2(tool(id).Enabled(), id);
        QVERIFY(f->main->timer1.isActive());
        QVERIFY(f->main->tmrRecording.isActive());
        QVERIFY(f->main->tmrMotion.isActive());
        QVERIFY(!tool("ID_CameraDelete").Enabled());  // nothing selected
        QVERIFY(f->boxes().isEmpty());
    }

    void secondInstanceShowsItsMessageAndEnds() {
        forms::ReleaseInstanceLock();
        QLockFile first(f->home->file("tarnel.lock"));  // another copy runs on this folder
        QVERIFY(first.tryLock(0));
        try {
            f->start();
            QFAIL("the second copy went on");
        } catch (const ProgramEnded& e) {
            QCOMPARE(e.code, 0);
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        // No language file is loaded yet, so only the fixed words show.
        QCOMPARE(forms::MsgBoxLog().first().text, QString(" Only one the Tarnel"));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QCOMPARE(forms::MsgBoxLog().first().style, int(forms::vbOKOnly));
        QVERIFY(!QFile::exists(f->home->file("main.ini")));  // nothing was written
        forms::ReleaseInstanceLock();
    }

    void cancelledLogInEndsTheProgram() {
        QVERIFY(!f->start("admin", "wrong"));
        QCOMPARE(f->boxes(), QStringList{LangText("frmLogin", "str_frmLogin_Msg2")});
        QCOMPARE(f->main->explorer->TreePane().Nodes().Count(), 0);  // never filled
        QTRY_VERIFY(ClosingFlag);
        QVERIFY(f->main->tmrStop.isActive());
        QCOMPARE(f->main->tmrStop.interval(), 2000);
        f->main->tmrStop_Timer();
        QVERIFY(f->unloaded);
    }

    void camerasAreSetUpLoggedInAndConnected() {
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}, {"127.0.1.2", 1}, {"127.0.1.3", 0}}));
        QVERIFY(f->start());
        QCOMPARE(NumOfCamera, int16_t(3));
        QCOMPARE(explorer().ListPane().RowCount(), 3);
        // Every loaded camera's control got its values, in order, after the view window's load.
        const QStringList log = cam(0).CallLog();
        const QStringList expected = {"NotifyOption=200", "NotifyWindow=", "NotifyId=0", "SnapshotFile=",
                                      "RotateAngle=", "RecordKBytes=", "DisplayDateMode=", "MotionSensitivity=",
                                      "MotionMode="};
        int at = log.indexOf(QRegularExpression("^NotifyOption=.*"));
        QVERIFY(at > log.indexOf(QRegularExpression("^Login.*")));
        for (const QString& e : expected) {
            QVERIFY2(log.value(at).startsWith(e), qPrintable(log.value(at) + " / " + e));
            ++at;
        }
        QCOMPARE(cam(1).SnapshotFile(), f->home->path() + "/Email 1.jpg");
        // Logged in all, connected the enabled ones only.
        for (int i = 0; i < 3; ++i)
            QVERIFY(cam(i).CallLog().filter(QRegularExpression("^Login")).size() >= 1);
        QVERIFY(cam(0).ViewState() != 0);
        QCOMPARE(cam(2).ViewState(), 0);
    }

    void oldControlEndsTheProgram() {
        QByteArray net = f->home->read("camnet.ini");
        net.replace("ControlVersion=4", "ControlVersion=3");
        f->home->write("camnet.ini", net);
        camsim::SimulatedNetwork::Reload();
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}}));
        try {
            f->start();
            QFAIL("the program went on");
        } catch (const ProgramEnded&) {
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().text, LangText("frmMain", "str_frmMain_Msg15"));
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbQuestion));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QVERIFY(cam(0).CallLog().filter(QRegularExpression("^Login")).isEmpty());
    }

    void explorerRowsColumnsAndIcons() {
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}, {"127.0.1.3", 0}, {"127.0.1.4", 2}}));
        QVERIFY(f->start());
        auto& list = explorer().ListPane();
        QCOMPARE(list.Row(0).SubItemText(2), QString("00 11 22 33 44 55"));
        for (int i = 0; i < 3; ++i) QCOMPARE(list.Row(i).RowIcon(), 0);  // right after the load
        CameraRecord[1][cs::SysMACAddress] = QString("not a mac");
        ColumnTable[3].Hide = -1;
        for (int n = 0; n < 3; ++n) {
            f->main->ClearExplorer();
            f->main->FillExplorer(false);
        }
        QCOMPARE(explorer().TreePane().Nodes().Count(), 1);
        QCOMPARE(explorer().TreePane().Nodes().Text(0), QString("Camera Explorer"));
        QVERIFY(list.Columns().Item(3).ColumnHidden());
        QCOMPARE(list.Row(1).SubItemText(2), QString("not a mac"));
        QCOMPARE(list.Row(0).RowIcon(), 1);
        QCOMPARE(list.Row(1).RowIcon(), 0);
        QCOMPARE(list.Row(1).SubItemText(5), LangText("General", "str_CamStatus_Disable"));
        QCOMPARE(list.Row(2).RowIcon(), 2);
        QCOMPARE(list.Row(2).SubItemText(5), LangText("General", "str_CamStatus_Broken"));
    }

    void toolStates() {
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}, {"127.0.1.3", 0}, {"127.0.1.2", 1}}));
        QVERIFY(f->startAndActivate());
        auto& list = explorer().ListPane();
        // Connected, idle.
        list.SetSelectedRow(0);
        f->main->UpdateToolStates();
        QVERIFY(tool("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(!tool("ID_CameraCaptureVideoStop").Enabled());
        QVERIFY(tool("ID_CameraProperty").Enabled());
        QCOMPARE(tool("ID_CameraEnable").State(), 1);
        QCOMPARE(list.Row(0).RowIcon(), 1);
        // Enabled but not connected.
        cam(2).Disconnect();
        list.SetSelectedRow(2);
        f->main->UpdateToolStates();
        QCOMPARE(list.Row(2).RowIcon(), 0);
        QVERIFY(tool("ID_CameraDelete").Enabled());
        QVERIFY(tool("ID_CameraCaptureFrameSingleFrame").Enabled());
        QVERIFY(!tool("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(!tool("ID_CameraCaptureVideoPause").Enabled());
        QCOMPARE(tool("ID_CameraEnable").State(), 0);
        // Broken.
        CameraRecord[2][cs::CtrlEnable] = val::Int(2);
        f->main->explorer_SelectionChanged();
        f->main->UpdateToolStates();
        QCOMPARE(list.Row(2).RowIcon(), 2);
        QVERIFY(tool("ID_CameraDelete").Enabled());
        for (const char* id : {"ID_CameraEnable", "ID_CameraProperty", "ID_CameraCaptureFrameSingleFrame",
                               "ID_CameraCaptureVideoStart", "ID_EnableMotion"})
            QVERIFY2(!tool(id).Enabled(), id);
        // No selection greys every camera tool.
        list.SetSelectedRow(-1);
        f->main->UpdateToolStates();
        for (const char* id : {"ID_CameraEnable", "ID_CameraDelete", "ID_CameraProperty",
                               "ID_CameraCaptureFrameSingleFrame", "ID_CameraCaptureVideoStart",
                               "ID_CameraCaptureVideoPause", "ID_CameraCaptureVideoStop", "ID_EnableMotion"})
            QVERIFY2(!tool(id).Enabled(), id);
        QCOMPARE(tool("ID_CameraEnable").State(), 0);
    }

    void motionModesFollowRecordingModesAtFirstActivation() {
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}, {"127.0.1.2", 1}}));
        QVERIFY(f->start());
        CameraRecord[0][cs::RecordingActionMode] = val::Lng(2);
        CameraRecord[0][cs::UseMotionDetect] = val::Lng(0);
        CameraRecord[0][cs::MotionDetectMode] = val::Lng(9);
        CameraRecord[1][cs::RecordingActionMode] = val::Lng(0);
        CameraRecord[1][cs::UseMotionDetect] = val::Lng(0);
        CameraRecord[1][cs::MotionDetectMode] = val::Lng(7);
        f->main->Form_Activate();
        QCOMPARE(CameraRecord[0][cs::MotionDetectMode].toInt(), 11);
        QCOMPARE(cam(0).MotionMode(), 0);
        QCOMPARE(CameraRecord[1][cs::MotionDetectMode].toInt(), 5);
        QCOMPARE(cam(1).MotionMode(), 4);
    }

    void updateCamInfoReadsTheCamera() {
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}}));
        QVERIFY(f->startAndActivate());
        forms::SetNow(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        f->main->UpdateCamInfo(0);
        forms::ClearNow();
        const auto& rec = CameraRecord[0];
        QCOMPARE(val::CStr(rec[cs::DevFWVersion]), cam(0).FWVersion());
        QCOMPARE(val::CStr(rec[cs::SysName]), cam(0).ServerName());
        QCOMPARE(val::CStr(rec[cs::SysMACAddress]), cam(0).MACAddress());
        QCOMPARE(rec[cs::SysGetImagePort], val::Int(8481));
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{1,2}-\\d{1,2}  \\d{1,2}:\\d{1,2}:\\d{1,2}$")
                     .match(val::CStr(rec[cs::SysRealTimeData])).hasMatch(),
                 qPrintable(val::CStr(rec[cs::SysRealTimeData])));
        QVERIFY(cam(0).ViewState() != 0);
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(0), val::CStr(rec[cs::SysName]));
    }

    void cameraThatDoesNotAnswerBecomesBrokenAndComesBack_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(forms::vbCancel);
        QTest::newRow("retry then cancel") << int(forms::vbRetry);
    }
    void cameraThatDoesNotAnswerBecomesBrokenAndComesBack() {
        QFETCH(int, answer);
        f->useProfile(f->writeProfile({{"127.0.1.99", 1}}));
        QVERIFY(f->startAndActivate());
        forms::MsgBoxLog().clear();
        forms::ScriptMsgBoxAnswers({answer, forms::vbCancel});
        f->main->UpdateCamInfo(0);
        QCOMPARE(forms::MsgBoxLog().size(), answer == forms::vbRetry ? 2 : 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.buttons(), int(forms::vbRetryCancel));
        QCOMPARE(box.icon(), int(forms::vbExclamation));
        QVERIFY(box.text.startsWith("127.0.1.99\r\n"));
        QCOMPARE(CameraRecord[0][cs::CtrlEnable], val::Int(2));
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), 2);
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(5), LangText("General", "str_CamStatus_Broken"));

        CameraRecord[0][cs::SysIPAddress] = QString("127.0.1.1");
        f->main->UpdateCamInfo(0);
        QCOMPARE(CameraRecord[0][cs::CtrlEnable], val::Int(1));
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), 1);
        QVERIFY(cam(0).ViewState() != 0);
    }

    void failingFirstActivationStillEndsStartUp() {
        f->useProfile(f->writeProfile({{"127.0.1.1", 1}}));
        QVERIFY(f->start());
        CameraRecord[0][cs::CtrlIndex] = val::Int(99);  // every control access now fails
        f->main->Form_Activate();
        QVERIFY(!f->main->FirstActivatePending());
        QVERIFY(f->main->timer1.isActive());
        QVERIFY(f->main->tmrRecording.isActive());
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Form_Activate"));
        CameraRecord[0][cs::CtrlIndex] = val::Int(0);
    }
};

TARNEL_TEST_MAIN(TestFrmMain)
#include "tst_frmMain.moc"
