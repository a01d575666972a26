#include "MainFixture.h"

#include "platform/widgets/ElidedLabel.h"

#include "platform/camera/CameraControl.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "platform/ini/IniFile.h"
#include "settings/StoredLimits.h"
#include "util/modValue.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

// Start-up, the explorer, the tool states and the camera refresh of the main window.
class TestFrmMain : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    widgets::Explorer& explorer() { return *f->main->explorer; }
    widgets::Tool& tool(const char* id) { return f->main->tbr->Tools(id); }

    // The camera tools in the order of the expectation strings below: "1" enabled, "0" greyed,
    // "-" not written (keeps what it held before).
    static inline const char* const kCameraTools[] = {
        "ID_CameraEnable",  "ID_CameraDelete",           "ID_CameraProperty",         "ID_CameraCaptureFrameSingleFrame",
        "ID_CameraCaptureVideoStart", "ID_CameraCaptureVideoPause", "ID_CameraCaptureVideoStop", "ID_EnableMotion",
        "ID_Trigger1OFF",   "ID_Trigger2OFF"};

    // Puts camera 0 (127.0.1.1, enabled and connected after the start) into the named case;
    // false when the case cannot be made (a control that does not record yet).
    bool prepareCase(const QString& name) {
        auto& rec = CameraRecord[0];
        rec[cs::RecordingActionMode] = val::Lng(0);
        rec[cs::UseMotionDetect] = val::Lng(0);
        if (name == "not connected") cam(0).Disconnect();
        if (name == "broken") rec[cs::CtrlEnable] = val::Int(2);
        if (name == "disabled") {
            rec[cs::CtrlEnable] = val::Int(0);
            cam(0).Disconnect();
        }
        if (name == "motion recording mode") {
            rec[cs::RecordingActionMode] = val::Lng(2);
            rec[cs::UseMotionDetect] = val::Lng(1);
        }
        if (name == "trigger 1 on") cam(0).SetTriggerOutput1(1);
        if (name == "recording") {
            cam(0).SetRecordFileName(f->home->file("rec.avi"));
            return TryStep([] { cam(0).StartRecording(); });
        }
        return true;
    }

    // Sets every camera tool, its check marks and row 0's icon to a known state.
    void presetTools(bool enabled, int state, int icon) {
        for (const char* id : kCameraTools) tool(id).SetEnabled(enabled);
        tool("ID_CameraEnable").SetState(state);
        tool("ID_EnableMotion").SetState(state);
        explorer().ListPane().Row(0).SetRowIcon(icon);
    }

    void compareTools(const QString& expected, bool preset) {
        for (int i = 0; i < expected.size(); ++i) {
            const bool want = expected[i] == '-' ? preset : expected[i] == '1';
            QVERIFY2(tool(kCameraTools[i]).Enabled() == want, kCameraTools[i]);
        }
    }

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
        // The refusal shows on top of every window, the running copy's log-in box included.
        forms::ClearMsgBoxResponder();
        bool onTop = false;
        testsupport::OnModal([&](QWidget* w) {
            onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->defaultButton()->click();
        });
        try {
            f->start();
            QFAIL("the second copy went on");
        } catch (const ProgramEnded& e) {
            QCOMPARE(e.code, 0);
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        // No language file is loaded yet: the refusal is in plain English all the same.
        QCOMPARE(forms::MsgBoxLog().first().text,
                 QString("Tarnel is already running. Only one copy of the program can run at a time."));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbOKOnly));
        QCOMPARE(forms::MsgBoxLog().first().icon(), 0);
        QVERIFY(onTop);
        QVERIFY(!QFile::exists(f->home->file("main.ini")));  // nothing was written
        // The running copy keeps its lock: a third start is refused the same way.
        QVERIFY(first.isLocked());
        QVERIFY(QFile::exists(f->home->file("tarnel.lock")));
        forms::ReleaseInstanceLock();
        QVERIFY(forms::PrevInstance());
        forms::ReleaseInstanceLock();
        first.unlock();
        QVERIFY(!forms::PrevInstance());
        forms::ReleaseInstanceLock();
    }

    // The event line takes what room the status bar has: a long text is cut there with an
    // ellipsis (the whole of it in the tooltip), and the window keeps the width it was given.
    void longEventLineKeepsTheWindowWidth() {
        QVERIFY(f->start());
        f->main->Form_Activate();
        f->main->show();
        f->main->resize(900, 560);
        QCoreApplication::processEvents();
        QCOMPARE(f->main->width(), 900);
        QString text = "2026-12-13 15:00:00  127.0.1.1  ";
        while (text.size() < 200) text += "the alarm e-mail could not be sent ";
        text.truncate(200);
        f->main->SetEventLine(text);
        QCoreApplication::processEvents();
        QCOMPARE(f->main->width(), 900);
        QVERIFY(f->main->minimumSizeHint().width() < 900);
        QVERIFY(f->main->minimumWidth() < 900);
        QCOMPARE(f->main->EventLineText(), text);
        QVERIFY(f->main->EventLine->IsElided());
        // The window can still be made narrower, and wider again.
        f->main->resize(700, 560);
        QCoreApplication::processEvents();
        QCOMPARE(f->main->width(), 700);
        f->main->SetEventLine(QString());
        QVERIFY(!f->main->EventLine->IsElided());
        // A text that looks like markup (a mailer's answer) shows as it is.
        f->main->SetEventLine("<b>550</b> refused");
        QCOMPARE(f->main->EventLine->textFormat(), Qt::PlainText);
    }

    void unwritableFolderIsNoSecondInstance() {
        // A folder where no lock file can be made (its parent is a file) is no sign of another copy.
        forms::ReleaseInstanceLock();
        f->home->write("plain-file", "x");
        const QByteArray saved = qgetenv("TARNEL_HOME");
        qputenv("TARNEL_HOME", f->home->file("plain-file/inside").toUtf8());
        const bool prev = forms::PrevInstance();
        qputenv("TARNEL_HOME", saved);
        forms::ReleaseInstanceLock();
        QVERIFY(!prev);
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

    // A stored password that cannot be read: the start says what to do, and the log-in takes no
    // password, neither the empty one nor the default.
    void damagedPasswordLetsNoOneIn_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        QTest::newRow("default") << "admin";
    }
    void damagedPasswordLetsNoOneIn() {
        QFETCH(QString, password);
        f->home->write("main.ini", "[General]\r\nLanguageConfig=english\r\nUserName=admin\r\nPassword = a 12 8 7C 85\r\n");
        QVERIFY(!f->start("admin", password));
        const QString told = DamagedPasswordText();
        QVERIFY2(told.contains(f->home->file("main.ini")) && told.contains("Password"), qPrintable(told));
        QCOMPARE(f->boxes(), (QStringList{told, told}));  // at the start, then at OK
        QTRY_VERIFY(ClosingFlag);
    }

    void camerasAreSetUpLoggedInAndConnected() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}, {"127.0.1.3", 0}});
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
        f->useCameras({{"127.0.1.1", 1}});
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
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.3", 0}, {"127.0.1.4", 2}});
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
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.3", 0}, {"127.0.1.2", 1}});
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

    // Every camera tool, both check marks and the row icon, for each case of the selected camera;
    // run twice from opposite presets so that a value not written shows up as kept.
    void toolStateTable_data() {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("tools");  // Enable Delete Property Snap Start Pause Stop Motion Trig1 Trig2
        QTest::addColumn<int>("enableState");
        QTest::addColumn<int>("motionState");  // -1: not written
        QTest::addColumn<int>("icon");         // -1: not written
        QTest::newRow("no selection") << "none" << "00000000--" << 0 << -1 << -1;
        QTest::newRow("connected") << "connected" << "1111110000" << 1 << 0 << 1;
        QTest::newRow("motion recording mode") << "motion recording mode" << "1111110100" << 1 << 1 << 1;
        QTest::newRow("trigger output 1 on") << "trigger 1 on" << "1111110010" << 1 << 0 << 1;
        QTest::newRow("not connected") << "not connected" << "-111000000" << 0 << 0 << 0;
        QTest::newRow("broken") << "broken" << "-1000000--" << 0 << -1 << 2;
        QTest::newRow("disabled") << "disabled" << "-1100000--" << 0 << -1 << 0;
        QTest::newRow("recording") << "recording" << "0001011000" << 1 << 0 << 3;
    }
    void toolStateTable() {
        QFETCH(QString, camera);
        QFETCH(QString, tools);
        QFETCH(int, enableState);
        QFETCH(int, motionState);
        QFETCH(int, icon);
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        QVERIFY2(prepareCase(camera), "the camera could not be put into the case");
        explorer().ListPane().SetSelectedRow(camera == "none" ? -1 : 0);
        for (const bool preset : {true, false}) {
            const int presetIcon = icon < 0 ? (preset ? 3 : 0) : (icon + (preset ? 1 : 2)) % 4;
            presetTools(preset, preset ? 1 : 0, presetIcon);
            f->main->UpdateToolStates();
            compareTools(tools, preset);
            QCOMPARE(tool("ID_CameraEnable").State(), enableState);
            QCOMPARE(tool("ID_EnableMotion").State(), motionState < 0 ? (preset ? 1 : 0) : motionState);
            QCOMPARE(explorer().ListPane().Row(0).RowIcon(), icon < 0 ? presetIcon : icon);
        }
    }

    // The selection sets a subset at once, by CtrlEnable and the recording state only.
    void selectionTable_data() {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("tools");  // Enable Delete Property Snap Start Pause Stop Motion Trig1 Trig2
        QTest::addColumn<int>("icon");
        QTest::newRow("enabled") << "connected" << "11111-00--" << 1;
        QTest::newRow("enabled, not connected") << "not connected" << "11111-00--" << 1;
        QTest::newRow("motion recording mode") << "motion recording mode" << "11111-01--" << 1;
        QTest::newRow("broken") << "broken" << "01000000--" << 2;
        QTest::newRow("disabled") << "disabled" << "111000-0--" << 0;
        QTest::newRow("recording") << "recording" << "10010-10--" << 3;
    }
    void selectionTable() {
        QFETCH(QString, camera);
        QFETCH(QString, tools);
        QFETCH(int, icon);
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        QVERIFY2(prepareCase(camera), "the camera could not be put into the case");
        explorer().ListPane().SetSelectedRow(0);
        for (const bool preset : {true, false}) {
            presetTools(preset, 1, (icon + (preset ? 1 : 2)) % 4);
            f->main->explorer_SelectionChanged();
            compareTools(tools, preset);
            QCOMPARE(tool("ID_CameraEnable").State(), 1);  // the selection writes no check mark
            QCOMPARE(tool("ID_EnableMotion").State(), 1);
            QCOMPARE(explorer().ListPane().Row(0).RowIcon(), icon);
        }
        // Nothing at all while a command runs, or with no row selected.
        const int presetIcon = (icon + 1) % 4;
        presetTools(true, 1, presetIcon);
        BusyFlag = true;
        f->main->explorer_SelectionChanged();
        BusyFlag = false;
        explorer().ListPane().SetSelectedRow(-1);
        f->main->explorer_SelectionChanged();
        compareTools("1111111111", true);
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), presetIcon);
    }

    // Until the first activation has run the tools follow the selection but no icon changes.
    void noIconChangeDuringStartUp() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->start());
        explorer().ListPane().SetSelectedRow(0);
        explorer().ListPane().Row(0).SetRowIcon(2);
        f->main->UpdateToolStates();
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), 2);
        QVERIFY(tool("ID_CameraCaptureVideoStart").Enabled());
    }

    void motionModesFollowRecordingModesAtFirstActivation() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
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
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        cam(0).Disconnect();
        cam(0).ClearCallLog();
        forms::SetNow(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        f->main->UpdateCamInfo(0);
        forms::ClearNow();
        const auto& rec = CameraRecord[0];
        QCOMPARE(val::CStr(rec[cs::DevFWVersion]), cam(0).FWVersion());
        QCOMPARE(val::CStr(rec[cs::DevHWVersion]), cam(0).HWVersion());
        QCOMPARE(val::CStr(rec[cs::DevROMVersion]), cam(0).ROMVersion());
        QCOMPARE(val::CStr(rec[cs::DevServerModel]), QString("CS-300"));
        QCOMPARE(val::CStr(rec[cs::SysName]), cam(0).ServerName());
        QCOMPARE(val::CStr(rec[cs::SysMACAddress]), QString("0.13.136.16.1.1"));
        QCOMPARE(rec[cs::SysGetImagePort], val::Int(8481));
        QCOMPARE(val::CStr(rec[cs::SysRealTimeData]), QString("2026-1-2  3:4:5"));
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(4), QString("2026-1-2  3:4:5"));
        // Logged in, then connected with the camera's administrator password at hand.
        const QStringList log = cam(0).CallLog();
        const int login = log.indexOf("Login()");
        const int connect = log.indexOf("Connect()");
        QVERIFY(login >= 0 && connect > login);
        QVERIFY(cam(0).ViewState() != 0);
        QCOMPARE(cam(0).AccessUser(), QString("admin"));
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(0), val::CStr(rec[cs::SysName]));
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), 1);
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(5), LangText("General", "str_CamStatus_Enable"));
        QCOMPARE(tool("ID_CameraEnable").State(), 1);
    }

    // A camera may report a name, a location or a version as long as it likes: the record, the
    // list and the profile keep what a profile holds, and the saved profile is one the reader takes.
    void updateCamInfoKeepsWhatAProfileHolds() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        camsim::SimulatedDevice* device = camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.1");
        const QString name = QString(200, 'n') + QString(200, 'N');
        device->SetValue("SysName", name);
        device->SetValue("SysLocation", QString(5000, 'l'));
        device->fwVersion = QString(1000, 'v');
        f->main->UpdateCamInfo(0);
        const auto& rec = CameraRecord[0];
        QCOMPARE(val::CStr(rec[cs::SysName]), name.left(255));
        QCOMPARE(val::CStr(rec[cs::SysLocation]), QString(255, 'l'));
        QCOMPARE(val::CStr(rec[cs::DevFWVersion]), QString(255, 'v'));
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(0), name.left(255));

        const QString saved = f->home->file("saved.tnl");
        QVERIFY(SaveConfig(saved));
        IniFile profile;
        profile.SetFileName(saved);
        profile.Load();
        for (const QString& section : profile.Sections()) {
            const auto tooLong = FindTooLongValue(profile, section, stored::ProfileTextLimits(section));
            QVERIFY2(!tooLong, qPrintable(section + "/" + (tooLong ? tooLong->key : QString())));
        }
        QCOMPARE(profile.ReadKey("0", "SysName"), QVariant(name.left(255)));
    }

    void updateCamInfoOfADisabledCameraLogsInOnly() {
        f->useCameras({{"127.0.1.1", 0}});
        QVERIFY(f->startAndActivate());
        // A device location of blanks gives way to the control's own location.
        camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.1")->SetValue("SysLocation", QString("   "));
        cam(0).ClearCallLog();
        tool("ID_CameraEnable").SetState(1);
        f->main->UpdateCamInfo(0);
        QVERIFY(!cam(0).CallLog().filter(QRegularExpression("^Login")).isEmpty());
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), 0);
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(5), LangText("General", "str_CamStatus_Disable"));
        QCOMPARE(tool("ID_CameraEnable").State(), 0);
        QCOMPARE(val::CStr(CameraRecord[0][cs::SysLocation]), cam(0).Location());
    }

    void updateCamInfoSkipsARecordingCamera() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        cam(0).SetRecordFileName(f->home->file("rec.avi"));
        QVERIFY2(TryStep([] { cam(0).StartRecording(); }), "the camera did not start recording");
        CameraRecord[0][cs::SysName] = QString("kept");
        cam(0).ClearCallLog();
        f->main->UpdateCamInfo(0);
        QCOMPARE(val::CStr(CameraRecord[0][cs::SysName]), QString("kept"));
        QCOMPARE(cam(0).ViewState(), 2);
        QVERIFY(cam(0).CallLog().filter(QRegularExpression("^(Disconnect|ProbeHost|Login)")).isEmpty());
    }

    void cameraThatDoesNotAnswerBecomesBrokenAndComesBack_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(forms::vbCancel);
        QTest::newRow("retry then cancel") << int(forms::vbRetry);
    }
    void cameraThatDoesNotAnswerBecomesBrokenAndComesBack() {
        QFETCH(int, answer);
        f->useCameras({{"127.0.1.99", 1}});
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

    // Coming back to the main window from a dialog rebuilds the explorer and restarts timer1.
    void returnFromADialogRebuildsTheExplorer() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        f->main->show();
        QVERIFY(QTest::qWaitForWindowActive(f->main.get()));
        CameraRecord[0][cs::SysName] = QString("Renamed");
        f->main->timer1.stop();
        QDialog dialog(f->main.get());
        testsupport::OnModal([](QWidget* w) { w->close(); });
        dialog.exec();
        f->main->activateWindow();  // the desktop gives the owner back its activation
        QTRY_COMPARE(explorer().ListPane().Row(0).SubItemText(0), QString("Renamed"));
        QVERIFY(f->main->timer1.isActive());
        QCOMPARE(explorer().ListPane().Row(0).RowIcon(), 1);
    }

    // A later activation rebuilds the list and keeps the selected camera (and its tools).
    void laterActivationKeepsTheSelection() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 0}});
        QVERIFY(f->startAndActivate());
        explorer().ListPane().SetSelectedRow(1);
        f->main->Form_Activate();
        QCOMPARE(explorer().ListPane().SelectedRow(), 1);
        QVERIFY(f->main->tbr->Tools("ID_CameraProperty").Enabled());
        QVERIFY(f->main->tbr->Tools("ID_CameraEnable").Enabled());
    }

    // The view window's close box goes back to the list, as its list command does: the main
    // window returns (an activation: the list is rebuilt, the camera still selected) and closing
    // it then ends the program.
    void viewWindowCloseBoxReturnsToTheList() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QVERIFY(f->startAndActivate());
        f->main->show();
        QVERIFY(QTest::qWaitForWindowActive(f->main.get()));
        explorer().ListPane().SetSelectedRow(1);
        f->main->tbr_ToolClick("ID_View4Cameras");
        QVERIFY(!f->main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&CamWindow()));
        CameraRecord[1][cs::SysName] = QString("Renamed");
        CamWindow().close();
        QVERIFY(!CamWindow().isVisible());
        QVERIFY(f->main->isVisible());
        QTRY_COMPARE(explorer().ListPane().Row(1).SubItemText(0), QString("Renamed"));
        QCOMPARE(explorer().ListPane().SelectedRow(), 1);
        QVERIFY(f->main->tbr->Tools("ID_CameraProperty").Enabled());
        QCOMPARE(f->main->tbr->Tools("ID_ViewList").State(), 1);
        f->main->close();
        f->main->tmrStop_Timer();
        QVERIFY(f->unloaded);
    }

    // Coming back from another application is no activation: the list is not rebuilt.
    void returnFromAnotherApplicationIsNoActivation() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        f->main->show();
        QVERIFY(QTest::qWaitForWindowActive(f->main.get()));
        explorer().ListPane().SetSelectedRow(0);
        const QString shown = explorer().ListPane().Row(0).SubItemText(0);
        CameraRecord[0][cs::SysName] = QString("Renamed");
        QWindow other;  // a window of no widget of the program stands for another application
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QTRY_VERIFY(!f->main->isActiveWindow());
        f->main->activateWindow();
        QTRY_VERIFY(f->main->isActiveWindow());
        QTest::qWait(50);
        QCOMPARE(explorer().ListPane().Row(0).SubItemText(0), shown);
        QCOMPARE(explorer().ListPane().SelectedRow(), 0);
    }

    void closeBoxOfTheLogInEndsTheProgram() {
        QVERIFY(!f->startWith([](frmLogin* login) { login->close(); }));
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(f->main->windowTitle(), QString("Tarnel"));  // the caption was never set
        QTRY_VERIFY(ClosingFlag);
        QVERIFY(!f->main->isVisible());
        f->main->tmrStop_Timer();
        QVERIFY(f->unloaded);
    }

    void missingToolbarLayoutEndsTheProgram() {
        QFile::remove(f->home->file("lang/english.atb"));
        QVERIFY(!f->start());
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Form_Load"));
        QTRY_VERIFY(ClosingFlag);
        f->main->tmrStop_Timer();
        QVERIFY(f->unloaded);
    }

    void failingFirstActivationStillEndsStartUp() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->start());
        CameraRecord[0][cs::CtrlIndex] = val::Int(99);  // every control access now fails
        f->main->Form_Activate();
        QVERIFY(!f->main->FirstActivatePending());
        QVERIFY(f->main->timer1.isActive());
        QVERIFY(f->main->tmrRecording.isActive());
        QVERIFY(f->main->tmrMotion.isActive());
        QVERIFY(!QGuiApplication::overrideCursor());  // the hourglass is gone
        QVERIFY(!BusyFlag);
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Form_Activate"));
        QVERIFY(forms::MsgBoxLog().first().text.startsWith(LangText("General", "str_Msg13")));
        // The tools of the first activation are enabled all the same.
        for (const char* id : {"ID_CameraAddCamera", "ID_FileNew", "ID_FileOpen", "ID_View1Camera", "ID_ToolsOptions"})
            QVERIFY2(tool(id).Enabled(), id);
        CameraRecord[0][cs::CtrlIndex] = val::Int(0);
        // And the program can be closed.
        f->main->close();
        QVERIFY(ClosingFlag);
    }
};

TARNEL_TEST_MAIN(TestFrmMain)
#include "tst_frmMain.moc"
