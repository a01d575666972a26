// The Camera menu of the main window on the simulated cameras: adding cameras through the
// add-camera dialog, deleting them with the later cameras moving down (their controls, run-time
// values, recordings and queued notifications with them), enabling and disabling, motion and
// trigger tools, and the property sheet behind the administrator check.
#include "capture/RecordingFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/camera/CameraNotifyEvent.h"
#include "platform/camera/sim/SimulatedDevice.h"
#include "platform/ini/IniFile.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "platform/widgets/PVListBox.h"
#include "property/frmProperty.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/RecordingPage.h"
#include "recording/frmMotionSetting.h"
#include "recording/frmSchedule.h"
#include "settings/CameraSetup.h"
#include "settings/modProfile.h"
#include "setup/SetupFixture.h"
#include "setup/frmCheckIDPwd.h"
#include "util/modValue.h"
#include "capture/RecordingSupervisor.h"
#include "support/QueuedInput.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWindow>

using namespace setuptest;

namespace {
// Types an address into the add-camera dialog and presses Add.
std::function<void(QWidget*)> AddAt(const QString& address) {
    return [address](QWidget* w) {
        auto* d = static_cast<frmAddCam*>(w);
        d->txtIPAddress->setText(address);
        d->cmdAdd->click();
    };
}
// Types into an administrator prompt and presses OK.
std::function<void(QWidget*)> TypeAdmin(const QString& id, const QString& password) {
    return [id, password](QWidget* w) {
        auto* d = static_cast<AdminPromptDialog*>(w);
        d->txtSysID->setText(id);
        d->txtPassword->setText(password);
        d->cmdOK->click();
    };
}

// What the property sheet saw of its camera while it was open.
struct SheetVisit {
    bool opened = false;
    QString slot;
    int viewState = -1;
    int motionMode = -1;
    QString user;
    QString password;
};

// What the sheet's reader shows of the camera's address and recording settings, for a sheet whose
// tabs it has left empty, so that OK stores the record's own values back.
void ShowAsRead(frmProperty& sheet, const CameraRecordData& r) {
    // A camera fresh from the factory has no name, and the sheet takes none without one.
    if (sheet.General->txtSysName->text().isEmpty()) sheet.General->txtSysName->setText("Camera");
    if (!sheet.IPAssignment->txtSysIPAddress->text().isEmpty()) return;  // the reader filled them
    sheet.IPAssignment->txtSysIPAddress->setText(r.Address());
    sheet.IPAssignment->txtSysSubnetMask->setText("255.255.255.0");
    sheet.FirstIPAddress = r.Address();
    RecordingPage& p = *sheet.Recording;
    (val::CLng(r.RecordingOptions()) == 0 ? p.optFullTime : p.optDynamic)->setChecked(true);
    pages::ChooseOption({p.optNone, p.optSchedule, p.optMotion}, r.RecordingMode());
    for (int row = 0; row < p.ListViewPath->ListCount(); ++row) p.ListViewPath->SetCellText(row, 2, r.RecordingPath(row + 1));
    sheet.iPathSele = val::CInt(r.PathOptions());
    sheet.iWorkingPath = val::CInt(r.DriverIndex());
}

int statusColumn() {
    for (int k = 0; k < NumOfColumn; ++k)
        if (ColumnTable[k].Key == "SysStatus") return k;
    return -1;
}
}  // namespace

class TestFrmMainCameras : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;
    std::unique_ptr<ModalScript> script;

    frmMain& m() { return *f->main; }
    void click(const char* id) { m().tbr_ToolClick(id); }
    void select(int slot) { m().explorer->ListPane().SetSelectedRow(slot); }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    camera::CameraControl& control(int slot) { return cam(val::CInt(rec(slot)[cs::CtrlIndex])); }
    int rowIcon(int slot) { return m().explorer->ListPane().Row(slot).RowIcon(); }
    QString statusText(int slot) { return m().explorer->ListPane().Row(slot).SubItemText(statusColumn()); }
    bool tool(const char* id) { return m().tbr->Tools(id).Enabled(); }

    bool startWith(const RecordingFixture::Cameras& cameras) {
        if (!f->startRecordingInto(cameras)) return false;
        m().show();
        forms::MsgBoxLog().clear();
        m().m_bIsConfigDirty = false;
        return true;
    }
    // The sheet: records what it saw, runs act on it, then OK (or Cancel).
    void onSheet(SheetVisit& visit, bool ok, std::function<void(frmProperty&)> act = {}) {
        script->When("frmProperty", [this, &visit, ok, act](QWidget* w) {
            auto* sheet = static_cast<frmProperty*>(w);
            const int slot = sheet->m_iActiveCamera.toInt();
            visit = {true, sheet->m_iActiveCamera, control(slot).ViewState(), control(slot).MotionMode(),
                     ActiveLoginUser, ActiveLoginPassword};
            // The operator sees the sheet once it has read its camera, as its first activation does.
            if (sheet->m_bNeedReload) sheet->Form_Activate();
            if (act) act(*sheet);
            if (ok) ShowAsRead(*sheet, CameraRecord[slot]);
            if (ok) sheet->cmdOK->click();
            else sheet->cmdCancel->click();
        });
    }

private slots:
    void init() {
        f = std::make_unique<RecordingFixture>();
        script = std::make_unique<ModalScript>();
    }
    void cleanup() {
        script.reset();
        f.reset();
    }

    // ---- adding ---------------------------------------------------------------------------

    void addingSelectsTheNewCamera_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");  // typed in the camera log-in prompt; "" none asked
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("location");
        QTest::newRow("open camera") << kGate << "" << "Admin" << "Gate" << "Main gate";
        QTest::newRow("camera user") << kYard << "guest" << "User" << "Yard" << "Back yard";
    }
    void addingSelectsTheNewCamera() {
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(QString, loginId);
        QFETCH(QString, name);
        QFETCH(QString, location);
        QVERIFY(startWith({{kEntrance, 1}, {kEntrance, 1}}));
        // The first camera leaves; the control it had is free again and keeps its old settings.
        control(0).SetRotateAngle(180);
        control(0).SetMotionMode(5);
        m().DeleteCamera(0, 1);
        m().m_bIsConfigDirty = false;
        QCOMPARE(int(NumOfCamera), 1);

        script->When("frmAddCam", AddAt(address));
        if (!user.isEmpty()) script->When("frmLoginCam", LogIn(user, user));
        click("ID_CameraAddCamera");
        QVERIFY(script->Pending().isEmpty());
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(int(NumOfCamera), 2);
        QCOMPARE(m().explorer->ListPane().SelectedRow(), 1);
        QCOMPARE(m().explorer->ListPane().RowCount(), 2);
        QCOMPARE(m().explorer->ListPane().Row(1).Text(), name);
        QVERIFY(m().m_bIsConfigDirty);
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());
        QVERIFY(tool("ID_CameraDelete"));

        const CameraRecordData& r = rec(1);
        QCOMPARE(val::CStr(r[cs::SysIPAddress]), address);
        QCOMPARE(val::CStr(r[cs::SysMACAddress]), DeviceAt(address).MacText());
        QCOMPARE(val::CStr(r[cs::SysName]), name);
        QCOMPARE(val::CStr(r[cs::SysLocation]), location);
        QCOMPARE(val::CStr(r[cs::DevServerModel]), DeviceAt(address).serverModel);
        QCOMPARE(val::CStr(r[cs::DevProtocol]), DeviceAt(address).protocol);
        QCOMPARE(val::CStr(r[cs::DevFWVersion]), QString("3.82.14"));
        QCOMPARE(val::CStr(r[cs::NewLoginID]), loginId);
        QCOMPARE(val::CStr(r[cs::LoginUser]), user);
        if (!user.isEmpty()) QVERIFY(!val::CStr(r[cs::LoginPassword]).isEmpty());
        QVERIFY(QRegularExpression(R"(^\d{4}-\d{1,2}-\d{1,2}  \d{1,2}:\d{1,2}:\d{1,2}$)")
                    .match(val::CStr(r[cs::SysRealTimeData]))
                    .hasMatch());
        QCOMPARE(val::CInt(r[cs::CtrlEnable]), int16_t(1));
        QCOMPARE(val::CLng(r[cs::SysGetImagePort]), 8481);
        QCOMPARE(val::CLng(r[cs::AVIFileSize]), 30);
        QCOMPARE(val::CLng(r[cs::MotionSensitivity]), 16);
        QCOMPARE(val::CLng(r[cs::DisplayDateMode]), 0);
        // The lowest free control, set up as a loaded camera's, logged in and connected.
        QCOMPARE(val::CInt(r[cs::CtrlIndex]), int16_t(0));
        camera::CameraControl& c = cam(0);
        QCOMPARE(c.NotifyId(), 1);
        QCOMPARE(c.NotifyWindow(), static_cast<QObject*>(&m()));
        QCOMPARE(c.SnapshotFile(), forms::ProgramFolder() + "/Email 1.jpg");
        QCOMPARE(c.RotateAngle(), 0);
        QCOMPARE(c.MotionMode(), 0);
        QCOMPARE(c.RemoteHost(), address);
        QCOMPARE(c.ViewState(), 1);
    }

    void addingIsRefused_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("sixteen cameras") << "full";
        QTest::newRow("camera already listed") << "listed";
        QTest::newRow("dialog cancelled") << "cancel";
    }
    void addingIsRefused() {
        QFETCH(QString, why);
        QVERIFY(startWith({{kEntrance, 1}}));
        rec(0)[cs::SysMACAddress] = DeviceAt(kGate).MacText();
        const CameraRecordData next = rec(1);
        if (why == "full") NumOfCamera = 16;
        if (why == "cancel") script->When("frmAddCam", CancelIt());
        else script->When("frmAddCam", AddAt(kGate));
        click("ID_CameraAddCamera");
        const QStringList expected{why == "full" ? LangText("frmMain", "str_frmMain_Msg6")
                                                 : LangText("frmMain", "str_frmMain_Msg7")};
        QCOMPARE(f->boxes(), why == "cancel" ? QStringList{} : expected);
        if (why != "cancel") QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
        // The dialog did not even open for a 17th camera.
        QCOMPARE(script->Pending().isEmpty(), why != "full");
        if (why == "full") {
            QVERIFY(!frmAddCamForm().loaded());
            NumOfCamera = 1;
        }
        QCOMPARE(int(NumOfCamera), 1);
        for (int k = 0; k < kNumSettings; ++k) QCOMPARE(rec(1)[k], next[k]);
        QVERIFY(!m().m_bIsConfigDirty);
        QVERIFY(!BusyFlag);
    }

    // ---- deleting -------------------------------------------------------------------------

    // The second and third cameras move to slots 0 and 1 with their controls, run-time values
    // and recording; the third camera's recording goes on into the same file.
    void deletingTheFirstOfThree() {
        QVERIFY(startWith({{kEntrance, 1}, {kYard, 1}, {kGate, 1}}));
        QCOMPARE(m().CmdCameraCaptureVideoStart(2, 0), StartResult::Started);
        const QString file = cam(2).RecordFileName();
        Trigger1Armed[2] = true;
        RecordingRestart[1] = true;
        select(0);
        forms::ScriptMsgBoxAnswers({forms::vbYes});
        click("ID_CameraDelete");
        QCOMPARE(f->boxes(), QStringList{LangText("frmMain", "str_frmMain_Msg5")});
        QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbYesNo));
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbQuestion));

        QCOMPARE(int(NumOfCamera), 2);
        QCOMPARE(val::CStr(rec(0)[cs::SysIPAddress]), kYard);
        QCOMPARE(val::CStr(rec(1)[cs::SysIPAddress]), kGate);
        for (int k = 0; k < kNumSettings; ++k) QCOMPARE(rec(2)[k], QVariant(QString()));
        QCOMPARE(val::CInt(rec(0)[cs::CtrlIndex]), int16_t(1));
        QCOMPARE(val::CInt(rec(1)[cs::CtrlIndex]), int16_t(2));
        QCOMPARE(cam(1).NotifyId(), 0);
        QCOMPARE(cam(2).NotifyId(), 1);
        QCOMPARE(cam(1).SnapshotFile(), forms::ProgramFolder() + "/Email 0.jpg");
        QCOMPARE(cam(2).SnapshotFile(), forms::ProgramFolder() + "/Email 1.jpg");
        QVERIFY(RecordingRestart[0] && !RecordingRestart[1]);
        QVERIFY(Trigger1Armed[1] && !Trigger1Armed[2]);
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(m().explorer->ListPane().RowCount(), 2);
        QCOMPARE(rowIcon(1), 3);
        QVERIFY(m().m_bIsConfigDirty);
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());

        RecordingRestart[0] = false;
        tmrRecording_Timer();
        QCOMPARE(cam(2).ViewState(), 2);
        QCOMPARE(cam(2).RecordFileName(), file);
        QVERIFY(f->boxes().size() == 1);
    }

    void deletingAnsweredNoOrWithoutSelection() {
        QVERIFY(startWith({{kEntrance, 1}, {kGate, 1}}));
        select(1);
        forms::ScriptMsgBoxAnswers({forms::vbNo});
        click("ID_CameraDelete");
        QCOMPARE(int(NumOfCamera), 2);
        QCOMPARE(cam(1).ViewState(), 1);
        QVERIFY(!m().m_bIsConfigDirty);
        QVERIFY(m().timer1.isActive());
        // A selection count of 0 only disconnects the camera.
        m().DeleteCamera(1, 0);
        QCOMPARE(int(NumOfCamera), 2);
        QCOMPARE(cam(1).ViewState(), 0);
        QVERIFY(!m().m_bIsConfigDirty);
        // The last camera: only the count goes down, its record stays.
        m().DeleteCamera(1, 1);
        QCOMPARE(int(NumOfCamera), 1);
        QCOMPARE(val::CStr(rec(1)[cs::SysIPAddress]), kGate);
        QVERIFY(m().m_bIsConfigDirty);
    }

    // Notifications the controls queued before a delete belong to the cameras that sent them:
    // the camera that moved from slot 2 to 1 records on its motion, the one now in slot 2 does
    // not, and the deleted camera's motion starts nothing for the camera now in its slot.
    void queuedNotificationsFollowTheirCameras() {
        QVERIFY(startWith({{kEntrance, 1}, {kGate, 1}, {kEntrance, 1}, {kGate, 1}}));
        for (int slot = 0; slot < 4; ++slot) {
            rec(slot)[cs::RecordingActionMode] = val::Lng(2);
            rec(slot)[cs::UseMotionDetect] = val::Lng(1);
            LastMotionStart[slot] = forms::Now().addSecs(-60);
        }
        camera::PostCameraNotify(&m(), camera::kNotifyMotion, 0, 0);
        camera::PostCameraNotify(&m(), camera::kNotifyMotion, 2, 0);
        m().DeleteCamera(0, 1);
        QCOMPARE(PendingSlotRemovals.size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(PendingSlotRemovals.isEmpty());
        QCOMPARE(cam(1).ViewState(), 1);  // now slot 0
        QCOMPARE(cam(2).ViewState(), 2);  // now slot 1: its own motion
        QCOMPARE(cam(3).ViewState(), 1);  // now slot 2
        QCOMPARE(val::CLng(rec(1)[cs::AVIStartMode]), 2);
        // From now on the new numbers count.
        camera::PostCameraNotify(&m(), camera::kNotifyMotion, 2, 0);
        QCoreApplication::processEvents();
        QCOMPARE(cam(3).ViewState(), 2);
        QCOMPARE(cam(1).ViewState(), 1);
    }

    // ---- enable, motion, trigger outputs -----------------------------------------------------

    void enableFollowsTheTransitionTable_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("status");  // "data": no data or connected
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("changed");
        QTest::newRow("disable") << kEntrance << 1 << "" << 0 << 0 << 0 << "str_CamStatus_Disable" << false << true;
        QTest::newRow("enable an enabled camera") << kEntrance << 1 << "" << 1 << 1 << 1 << "data" << true << false;
        QTest::newRow("enable, answers") << kEntrance << 0 << "" << 1 << 1 << 1 << "data" << true << true;
        QTest::newRow("enable, log-in accepted") << kYard << 0 << "" << 1 << 1 << 1 << "data" << true << true;
        QTest::newRow("enable, log-in refused") << kYard << 0 << "wrong log-in" << 1 << 2 << 2
                                                << "str_CamStatus_Broken" << false << true;
        QTest::newRow("enable, no answer") << "127.0.1.200" << 0 << "silent" << 1 << 2 << 2 << "str_CamStatus_Broken"
                                           << false << true;
        QTest::newRow("broken camera ignores it") << kEntrance << 1 << "broken" << 0 << 2 << 2 << "" << true << false;
        QTest::newRow("recording camera ignores it") << kEntrance << 1 << "recording" << 0 << 1 << 3 << "" << true
                                                     << false;
    }
    void enableFollowsTheTransitionTable() {
        QFETCH(QString, address);
        QFETCH(int, before);
        QFETCH(QString, prep);
        QFETCH(int, clicked);
        QFETCH(int, after);
        QFETCH(int, icon);
        QFETCH(QString, status);
        QFETCH(bool, connected);
        QFETCH(bool, changed);
        QVERIFY(startWith({{address, before}}));
        if (prep == "wrong log-in") {
            rec(0)[cs::LoginPassword] = QString("wrong");
            m().UpdateCamInfo(0);
        } else if (prep == "silent") {
            rec(0)[cs::CtrlEnable] = val::Int(0);  // the start-up's refresh gave up on it
            m().SetRowIcon(0, 0);
        } else if (prep == "broken") {
            rec(0)[cs::CtrlEnable] = val::Int(2);
            m().SetRowIcon(0, 2);
        } else if (prep == "recording") {
            QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        }
        select(0);
        forms::MsgBoxLog().clear();
        m().tbr->Tools("ID_CameraEnable").SetState(clicked);
        click("ID_CameraEnable");
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(val::CInt(rec(0)[cs::CtrlEnable]), int16_t(after));
        QCOMPARE(rowIcon(0), icon);
        if (status == "data")
            QVERIFY(statusText(0) == LangText("General", "str_CamStatus_NoData") ||
                    statusText(0) == LangText("General", "str_CamStatus_Enable"));
        else if (!status.isEmpty())
            QCOMPARE(statusText(0), LangText("General", status.toLatin1()));
        QCOMPARE(cam(0).ViewState() != 0, connected);
        QCOMPARE(m().m_bIsConfigDirty, changed);
        if (prep.isEmpty()) QCOMPARE(tool("ID_CameraCaptureFrameSingleFrame"), after == 1);
        QVERIFY(!BusyFlag);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A camera enabled again says "No data" until its picture comes; once it streams the status
    // follows it without waiting for a refresh of the list.
    // A camera that sends no picture goes on saying so.
    void statusFollowsThePictureOnceItArrives_data() {
        QTest::addColumn<bool>("stalled");
        QTest::newRow("picture streams") << false;
        QTest::newRow("no picture") << true;
    }
    void statusFollowsThePictureOnceItArrives() {
        QFETCH(bool, stalled);
        QVERIFY(startWith({{kEntrance, 0}}));
        DeviceAt(kEntrance).SetPictureStalled(stalled);
        QVERIFY(QTest::qWaitForWindowActive(&m()));  // no activation rebuilds the list meanwhile
        QCoreApplication::processEvents();
        select(0);
        m().tbr->Tools("ID_CameraEnable").SetState(1);
        click("ID_CameraEnable");
        QCOMPARE(statusText(0), LangText("General", "str_CamStatus_NoData"));
        if (stalled) QTest::qWait(1500);
        else QTRY_VERIFY(!control(0).CurrentJpeg().isEmpty());
        m().timer1_Timer();
        QCOMPARE(statusText(0), LangText("General", stalled ? "str_CamStatus_NoData" : "str_CamStatus_Enable"));
        QCOMPARE(rowIcon(0), 1);
    }

    // View > Refresh re-queries the cameras that do not record and leaves the recording ones
    // alone; the rows and the tools show each camera's real state, during the refresh as after it.
    void refreshShowsEachCamerasRealState() {
        QVERIFY(startWith({{kEntrance, 1}, {"127.0.1.200", 1}, {kGate, 1}, {kYard, 1}, {kStairs, 0}}));
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        QCOMPARE(m().CmdCameraCaptureVideoStart(2, 0), StartResult::Started);
        // The operator works in the main window: no activation rebuilds the list meanwhile.
        QVERIFY(QTest::qWaitForWindowActive(&m()));
        QCoreApplication::processEvents();
        select(3);  // an idle camera: Start on, Stop greyed
        m().UpdateToolStates();
        QVERIFY(tool("ID_CameraCaptureVideoStart") && !tool("ID_CameraCaptureVideoStop"));
        // The camera that does not answer asks mid-way: by then the list's first camera, which
        // records, is selected, and the tools say so.
        bool asked = false, startOff = false, stopOn = false;
        forms::SetMsgBoxResponder([&](const forms::MsgBoxRecord&) {
            asked = true;
            startOff = !tool("ID_CameraCaptureVideoStart");
            stopOn = tool("ID_CameraCaptureVideoStop");
            return int(forms::vbCancel);
        });
        click("ID_ViewRefresh");
        forms::ClearMsgBoxResponder();
        QVERIFY(asked);
        QVERIFY(startOff);
        QVERIFY(stopOn);
        QCOMPARE(m().explorer->ListPane().SelectedRow(), 0);
        QCOMPARE(control(0).ViewState(), 2);
        QCOMPARE(control(2).ViewState(), 2);
        const QList<int> icons{rowIcon(0), rowIcon(1), rowIcon(2), rowIcon(3), rowIcon(4)};
        QCOMPARE(icons, (QList<int>{3, 2, 3, 1, 0}));
        QVERIFY(!tool("ID_CameraCaptureVideoStart"));
        QVERIFY(tool("ID_CameraCaptureVideoStop"));
        QCOMPARE(m().tbr->Tools("ID_CameraEnable").State(), 1);  // the selected camera is enabled
        QVERIFY(!BusyFlag);
    }

    void motionToolMarksTheProfileChanged() {
        QVERIFY(startWith({{kEntrance, 1}}));
        rec(0)[cs::RecordingActionMode] = val::Lng(2);
        rec(0)[cs::MotionDetectMode] = val::Lng(7);
        rec(0)[cs::UseMotionDetect] = val::Lng(0);
        select(0);
        m().tbr->Tools("ID_EnableMotion").SetState(1);
        click("ID_EnableMotion");
        QCOMPARE(val::CLng(rec(0)[cs::UseMotionDetect]), 1);
        QCOMPARE(cam(0).MotionMode(), 7);
        QVERIFY(m().m_bIsConfigDirty);
        m().m_bIsConfigDirty = false;
        m().tbr->Tools("ID_EnableMotion").SetState(0);
        click("ID_EnableMotion");
        QCOMPARE(cam(0).MotionMode(), 4);
        QVERIFY(m().m_bIsConfigDirty);
        // The same state again changes nothing that is saved.
        m().m_bIsConfigDirty = false;
        m().tbr->Tools("ID_EnableMotion").SetState(0);
        click("ID_EnableMotion");
        QVERIFY(!m().m_bIsConfigDirty);
        // A camera that does not record on motion detects none.
        rec(0)[cs::RecordingActionMode] = val::Lng(0);
        m().tbr->Tools("ID_EnableMotion").SetState(1);
        click("ID_EnableMotion");
        QCOMPARE(cam(0).MotionMode(), 0);
        QVERIFY(!BusyFlag);
    }

    void triggerOffClearsOneOutput() {
        QVERIFY(startWith({{kGate, 1}}));
        select(0);
        cam(0).SetTriggerOutput1(1);
        cam(0).SetTriggerOutput2(1);
        Trigger1Armed[0] = Trigger2Armed[0] = true;
        click("ID_Trigger1OFF");
        QCOMPARE(cam(0).TriggerOutput1(), 0);
        QCOMPARE(cam(0).TriggerOutput2(), 1);
        QVERIFY(!Trigger1Armed[0] && Trigger2Armed[0]);
        click("ID_Trigger2OFF");
        QCOMPARE(cam(0).TriggerOutput2(), 0);
        QVERIFY(!Trigger2Armed[0]);
    }

    // Without a selected camera these commands do nothing at all, not even the tool refresh.
    void cameraCommandsNeedASelection_data() {
        QTest::addColumn<QString>("id");
        for (const char* id : {"ID_CameraDelete", "ID_CameraProperty", "ID_CameraEnable",
                               "ID_CameraCaptureFrameSingleFrame", "ID_CameraCaptureVideoStart",
                               "ID_CameraCaptureVideoStop", "ID_EnableMotion", "ID_Trigger1OFF", "ID_Trigger2OFF"})
            QTest::newRow(id) << QString(id);
    }
    void cameraCommandsNeedASelection() {
        QFETCH(QString, id);
        QVERIFY(startWith({{kEntrance, 1}}));
        select(-1);
        cam(0).SetMotionMode(3);
        m().tbr->Tools("ID_CameraDelete").SetEnabled(true);
        m().tbr->Tools("ID_EnableMotion").SetState(1);
        m().tbr_ToolClick(id);
        QVERIFY(tool("ID_CameraDelete"));
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(int(NumOfCamera), 1);
        QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(cam(0).MotionMode(), 3);
        QVERIFY(!frmPropertyForm().loaded());
        QVERIFY(!BusyFlag);
    }

    // ---- the property sheet ------------------------------------------------------------------

    void administratorCheck_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("prompt");  // the prompt that shows; "" none
        QTest::addColumn<QString>("typed");   // "id/password" typed in it; "" cancel
        QTest::addColumn<QString>("box");     // the message key; "" none
        QTest::addColumn<QString>("sheetLogin");  // "user/password" the sheet gets; "" no sheet
        QTest::newRow("administrator log-in") << kEntrance << "Admin" << "" << "" << "" << "admin/admin";
        QTest::newRow("ID and password typed") << kYard << "User" << "frmCheckIDPwd" << "admin/admin" << ""
                                               << "admin/admin";
        QTest::newRow("typed password refused") << kYard << "User" << "frmCheckIDPwd" << "admin/wrong"
                                                << "str_frmMain_Msg20" << "";
        QTest::newRow("ID prompt cancelled") << kYard << "User" << "frmCheckIDPwd" << "" << "" << "";
        QTest::newRow("administrator check passed") << kGate << "User" << "frmCheckPassword" << "admin/gate" << ""
                                                    << "admin/admin";
        QTest::newRow("administrator check cancelled") << kGate << "User" << "frmCheckPassword" << "" << "" << "";
        QTest::newRow("stored log-in refused") << kEntrance << "User" << "" << "" << "str_frmMain_Msg21" << "";
    }
    void administratorCheck() {
        QFETCH(QString, address);
        QFETCH(QString, loginId);
        QFETCH(QString, prompt);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, sheetLogin);
        QVERIFY(startWith({{address, 1}}));
        rec(0)[cs::NewLoginID] = loginId;
        // A camera that asks for a log-in but has no administrator takes no log-in at all.
        const bool refusing = box == "str_frmMain_Msg21";
        if (refusing) DeviceAt(address).loginRequired = true;
        cam(0).SetMotionMode(5);
        select(0);
        if (!prompt.isEmpty())
            script->When(prompt, typed.isEmpty() ? CancelIt() : TypeAdmin(typed.section('/', 0, 0), typed.section('/', 1)));
        SheetVisit visit;
        onSheet(visit, true);
        click("ID_CameraProperty");
        if (refusing) DeviceAt(address).loginRequired = false;

        QCOMPARE(script->Pending().contains(prompt), false);
        QCOMPARE(f->boxes(), box.isEmpty() ? QStringList{} : QStringList{LangText("frmMain", box.toLatin1())});
        if (!box.isEmpty()) QCOMPARE(forms::MsgBoxLog().first().icon(), 0);
        QCOMPARE(visit.opened, !sheetLogin.isEmpty());
        QVERIFY(!frmCheckIDPwdForm().loaded() && !frmCheckPasswordForm().loaded() && !frmPropertyForm().loaded());
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        if (visit.opened) {
            QCOMPARE(visit.slot, QString("0"));
            QCOMPARE(visit.viewState, 0);
            QCOMPARE(visit.motionMode, 0);
            QCOMPARE(visit.user + "/" + visit.password, sheetLogin);
            QCOMPARE(cam(0).MotionMode(), 0);  // as its recording settings call for
        } else {
            // Refused or cancelled: the camera works on as before.
            QCOMPARE(cam(0).MotionMode(), 5);
        }
        if (!refusing) QCOMPARE(cam(0).ViewState(), 1);
        QCOMPARE(val::CInt(rec(0)[cs::CtrlEnable]), int16_t(1));
    }

    // After the sheet the camera keeps the CtrlEnable the sheet left: refreshed after OK only,
    // connected only while enabled, and the profile marked changed when that changed, or when
    // OK changed the record (here: the motion mode's bit for motion recording put in line).
    void sheetReturn_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("sheetSets");  // -1: the sheet leaves CtrlEnable alone
        QTest::addColumn<int>("motion");     // MotionDetectMode before the sheet
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("changed");
        QTest::newRow("OK") << 1 << true << -1 << 7 << true << false;
        QTest::newRow("OK, motion mode put in line") << 1 << true << -1 << 5 << true << true;
        QTest::newRow("Cancel") << 1 << false << -1 << 5 << true << false;
        QTest::newRow("gave up on the camera in the sheet") << 1 << true << 0 << 5 << false << true;
        QTest::newRow("disabled camera, Cancel") << 0 << false << -1 << 5 << false << false;
        QTest::newRow("disabled camera enabled in the sheet") << 0 << true << 1 << 5 << true << true;
    }
    void sheetReturn() {
        QFETCH(int, before);
        QFETCH(bool, ok);
        QFETCH(int, sheetSets);
        QFETCH(int, motion);
        QFETCH(bool, connected);
        QFETCH(bool, changed);
        QVERIFY(startWith({{kEntrance, before}}));
        rec(0)[cs::SysName] = QString("stale");
        rec(0)[cs::RecordingActionMode] = val::Lng(2);
        rec(0)[cs::UseMotionDetect] = val::Lng(0);
        rec(0)[cs::MotionDetectMode] = val::Lng(motion);
        rec(0)[cs::RecordingOptions] = val::Lng(1);  // dynamic, as bit 4 above says
        select(0);
        SheetVisit visit;
        onSheet(visit, ok, [sheetSets](frmProperty&) {
            if (sheetSets >= 0) CameraRecord[0][cs::CtrlEnable] = val::Int(static_cast<int16_t>(sheetSets));
        });
        click("ID_CameraProperty");
        QVERIFY(visit.opened);
        QCOMPARE(val::CInt(rec(0)[cs::CtrlEnable]), int16_t(sheetSets >= 0 ? sheetSets : before));
        QCOMPARE(cam(0).ViewState() != 0, connected);
        QCOMPARE(m().m_bIsConfigDirty, changed);
        QCOMPARE(val::CStr(rec(0)[cs::SysName]), QString(ok ? "Entrance" : "stale"));
        QCOMPARE(m().explorer->ListPane().Row(0).Text(), val::CStr(rec(0)[cs::SysName]));
        QCOMPARE(rowIcon(0), connected ? 1 : 0);
        QCOMPARE(val::CLng(rec(0)[cs::MotionDetectMode]), 7);
        QCOMPARE(cam(0).MotionMode(), 4);
        QVERIFY(!BusyFlag);
    }

    // What OK stores in the camera's record reaches the saved profile: a new name, a new
    // administrator password (with which the next start logs in). What the schedule and motion
    // dialogs kept is dropped with the sheet's Cancel: the saved profile is byte for byte the same.
    void sheetAndSavedProfile_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("ok");
        QTest::newRow("rename, OK") << "rename" << true;
        QTest::newRow("new password, OK") << "password" << true;
        QTest::newRow("motion dialog, sheet cancelled") << "frmMotionSetting" << false;
        QTest::newRow("schedule dialog, sheet cancelled") << "frmSchedule" << false;
    }
    void sheetAndSavedProfile() {
        QFETCH(QString, edit);
        QFETCH(bool, ok);
        QVERIFY(startWith({{kEntrance, 1}}));
        QVERIFY(SaveConfig(QString()));
        const QString profile = ProfilePath;
        const QByteArray before = f->home->read(QFileInfo(profile).fileName());
        select(0);
        SheetVisit visit;
        onSheet(visit, ok, [this, edit](frmProperty& sheet) {
            if (edit == "rename") {
                sheet.General->txtSysName->setText("Porch");
            } else if (edit == "password") {
                sheet.General->txtSysAdminPassword->setText("n3w");
                sheet.General->txtSysAdminPasswordConfirm->setText("n3w");
            } else {
                const bool schedule = edit == "frmSchedule";
                (schedule ? sheet.Recording->optSchedule : sheet.Recording->optMotion)->setChecked(true);
                script->When(edit, [](QWidget* w) {
                    if (auto* d = qobject_cast<frmSchedule*>(w)) {
                        d->OptScheduleMode[1]->setChecked(true);
                        d->chkWeek[0]->setChecked(false);
                        d->cmdOK->click();
                    } else if (auto* d = qobject_cast<frmMotionSetting*>(w)) {
                        d->chkSendEMail->setChecked(true);
                        d->ChkTrigger1->setChecked(!d->ChkTrigger1->isChecked());
                        d->cmdOK->click();
                    }
                });
                (schedule ? sheet.Recording->cmdScheduleSetting : sheet.Recording->cmdMotionActiveSetting)->click();
            }
        });
        click("ID_CameraProperty");
        QVERIFY(visit.opened);
        QVERIFY(script->Pending().isEmpty());
        QCOMPARE(m().m_bIsConfigDirty, ok);
        QVERIFY(m().SaveProfile());
        if (!ok) {
            // The record as it is now, written out: the same bytes as before the sheet.
            QVERIFY(SaveConfig(QString()));
            QCOMPARE(f->home->read(QFileInfo(profile).fileName()), before);
            return;
        }
        IniFile saved;
        saved.SetFileName(profile);
        saved.Load();
        if (edit == "rename") QCOMPARE(val::CStr(saved.ReadKey("0", "SysName")), QString("Porch"));
        if (edit == "password") {
            camera::CameraControl probe;
            PointControlAt(probe, kEntrance);
            QCOMPARE(LogInControl(probe, val::CStr(saved.ReadKey("0", "LoginUser")),
                                  val::CStr(saved.ReadKey("0", "LoginPassword"))),
                     -1);
        }
    }

    // OK stands against the Esc, close box or Cancel the operator gave during its pause. Where
    // the window system holds that input back until OK's commit has ended, it reaches the sheet OK
    // has closed before the sheet's run returns: the camera's record and the explorer still take
    // the new name and location, and the profile is marked changed.
    void sheetOkStandsAgainstInputHeldBehindIt_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close";
        QTest::newRow("Cancel") << "Cancel";
    }
    void sheetOkStandsAgainstInputHeldBehindIt() {
        QFETCH(QString, input);
        QVERIFY(startWith({{kEntrance, 1}}));
        select(0);
        forms::SetSleepScale(0.05);  // OK's pause 150 ms
        auto sleepBack = qScopeGuard([] { forms::SetSleepScale(0); });
        bool given = false;
        script->When("frmProperty", [&given, input](QWidget* w) {
            auto* sheet = static_cast<frmProperty*>(w);
            if (sheet->m_bNeedReload) sheet->Form_Activate();
            ShowAsRead(*sheet, CameraRecord[0]);
            sheet->General->txtSysName->setText("Porch");
            sheet->General->txtSysLocation->setText("Hall");
            testsupport::QueuedInput queued;
            QWindow* window = sheet->windowHandle();
            if (input == "Esc") queued.KeyAt(50, window, Qt::Key_Escape);
            else if (input == "close") queued.CloseAt(50, window);
            else queued.ClickAt(50, window, sheet->cmdCancel->mapTo(sheet, sheet->cmdCancel->rect().center()));
            sheet->cmdOK->click();
            given = queued.AllGiven();
            // The end of this scope delivers what was queued, to the sheet OK has hidden.
        });
        click("ID_CameraProperty");
        QVERIFY(script->Pending().isEmpty());
        QVERIFY(given);
        QCOMPARE(val::CStr(rec(0)[cs::SysName]), QString("Porch"));
        QCOMPARE(val::CStr(rec(0)[cs::SysLocation]), QString("Hall"));
        QCOMPARE(m().explorer->ListPane().Row(0).Text(), QString("Porch"));
        QVERIFY(m().m_bIsConfigDirty);
        QVERIFY(!BusyFlag);
    }

    void factoryResetRemovesTheCamera_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("command") << false;
        QTest::newRow("double click") << true;
    }
    void factoryResetRemovesTheCamera() {
        QFETCH(bool, doubleClick);
        QVERIFY(startWith({{kEntrance, 1}, {kGate, 1}}));
        select(0);
        SheetVisit visit;
        onSheet(visit, false, [this](frmProperty&) {
            m().Factory = true;
            m().m_bIsConfigDirty = true;
        });
        if (doubleClick) emit m().explorer->ItemDblClick(0);
        else click("ID_CameraProperty");
        QVERIFY(visit.opened);
        QCOMPARE(int(NumOfCamera), 1);
        QCOMPARE(val::CStr(rec(0)[cs::SysIPAddress]), kGate);
        QCOMPARE(cam(1).NotifyId(), 0);
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(m().explorer->ListPane().RowCount(), 1);
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());
    }

    // Both ways of opening the sheet hold the main window: a tool clicked while the sheet or its
    // commit runs (Properties again, Delete camera on the same row) does nothing.
    void sheetHoldsTheMainWindow_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("tool");
        QTest::newRow("command, Properties") << false << "ID_CameraProperty";
        QTest::newRow("double click, Properties") << true << "ID_CameraProperty";
        QTest::newRow("double click, Delete") << true << "ID_CameraDelete";
    }
    void sheetHoldsTheMainWindow() {
        QFETCH(bool, doubleClick);
        QFETCH(QString, tool);
        QVERIFY(startWith({{kEntrance, 1}, {kGate, 1}}));
        select(0);
        SheetVisit visit;
        bool busy = false;
        int opened = 0;
        onSheet(visit, true, [this, &busy, &opened, tool](frmProperty&) {
            ++opened;
            busy = BusyFlag;
            click(qPrintable(tool));
        });
        if (doubleClick) emit m().explorer->ItemDblClick(0);
        else click("ID_CameraProperty");
        QVERIFY(visit.opened);
        QVERIFY(busy);
        QCOMPARE(opened, 1);
        QVERIFY(f->boxes().isEmpty());               // no question of Delete
        QCOMPARE(int(NumOfCamera), 2);
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());
    }

    // A recording or broken camera gets no sheet from the command, a recording one none from a
    // double click, and nothing opens while a command runs.
    void noSheetForARecordingOrBrokenCamera() {
        QVERIFY(startWith({{kEntrance, 1}, {kGate, 1}}));
        QCOMPARE(m().CmdCameraCaptureVideoStart(0, 0), StartResult::Started);
        rec(1)[cs::CtrlEnable] = val::Int(2);
        SheetVisit visit;
        onSheet(visit, false);
        select(0);
        click("ID_CameraProperty");
        emit m().explorer->ItemDblClick(0);
        select(1);
        click("ID_CameraProperty");
        BusyFlag = true;
        emit m().explorer->ItemDblClick(1);
        BusyFlag = false;
        QCoreApplication::processEvents();
        QVERIFY(!visit.opened);
        QVERIFY(f->boxes().isEmpty());
        QCOMPARE(cam(0).ViewState(), 2);
        QCOMPARE(cam(1).ViewState(), 1);
        // A double click on the broken camera does open its sheet.
        emit m().explorer->ItemDblClick(1);
        QVERIFY(visit.opened);
    }
};

TARNEL_TEST_MAIN(TestFrmMainCameras)
#include "tst_frmMainCameras.moc"
