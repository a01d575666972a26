// The view window on the simulated cameras: its panes, pages and camera buttons, and the
// commands of its toolbar and camera menu.
#include "capture/RecordingFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "util/modValue.h"
#include "capture/Recording.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace {
// Six cameras: 0 and 5 enabled, 1 and 2 disabled, 3 broken (set after the start-up, which
// connects it again), 4 disabled at an address where no camera answers.
const RecordingFixture::Cameras kCameras{{"127.0.1.1", 1}, {"127.0.1.2", 0}, {"127.0.1.4", 0},
                                         {"127.0.1.1", 0}, {"127.0.1.99", 0}, {"127.0.1.3", 1}};
}  // namespace

class TestFrmCamCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingFixture> f;

    frmMain& m() { return *f->main; }
    frmCam& view() { return CamWindow(); }
    CameraRecordData& rec(int slot) { return CameraRecord[slot]; }
    int icon(int slot) { return m().explorer->ListPane().Row(slot).RowIcon(); }
    widgets::Tool& tool(const char* id) { return view().tbr->Tools(id); }
    void click(const char* id) { view().tbr_ToolClick(id); }
    // Clicks a toggle tool as the operator does: its state changes, then the command runs.
    void toggle(const char* id) { tool(id).action()->trigger(); }
    // Clicks a camera button; the camera menu it opens is closed again (and noted).
    bool clickButton(int index) {
        bool menuShown = false;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuShown = menu == view().tbr->Tools("ID_CameraFullScreen").menu();
                menu->close();
            }
        });
        view().cmdCam[index]->click();
        return menuShown;
    }
    bool isGreen(int index) {
        return view().cmdCam[index]->palette().color(QPalette::Button) == QColor(0, 255, 0);
    }
    QRect paneArea() { return view().PaneArea()->rect(); }

    void start() {
        QVERIFY(f->startRecordingInto(kCameras));
        rec(3)[cs::CtrlEnable] = val::Int(CamBroken);
        rec(4)[cs::CtrlEnable] = val::Int(CamDisabled);
        view().resize(800, 600);
        QCoreApplication::processEvents();
        forms::MsgBoxLog().clear();
    }

private slots:
    void init() { f = std::make_unique<RecordingFixture>(); }
    void cleanup() {
        BusyFlag = false;
        f.reset();
    }

    // ---- panes and pages ----------------------------------------------------------------

    void panesOfAPageAndTheRest() {
        start();
        const int w = paneArea().width(), h = paneArea().height();
        view().LayoutPanes(1, 1);  // slots 4 and 5 in the top row of the 2 x 2 grid
        QCOMPARE(view().cam[4]->geometry(), QRect(0, 0, qRound(w / 2.0), qRound(h / 2.0)));
        QCOMPARE(view().cam[5]->pos(), QPoint(qRound(w / 2.0), 0));
        QCOMPARE(view().cam[5]->ViewWidth(), int(val::RoundHalfEven(w / 2.0)));
        QCOMPARE(view().cmdCam[5]->geometry(), QRect(qRound(w / 2.0), 0, 23, 23));
        QCOMPARE(view().cmdCam[5]->text(), QString("5"));
        for (int k : {0, 1, 2, 3, 6, 15}) {
            QCOMPARE(view().cam[k]->pos(), QPoint(w, h));  // just beyond the client area
            QCOMPARE(view().cmdCam[k]->geometry(), QRect(w, h, 23, 23));
        }
        QCOMPARE(view().cam[0]->ViewState(), 1);  // off the page, still connected

        // A page beyond the last camera leaves the arrangement as it is.
        view().LayoutPanes(1, 2);
        QCOMPARE(view().cam[5]->pos(), QPoint(qRound(w / 2.0), 0));
        QCOMPARE(view().cam[0]->pos(), QPoint(w, h));

        // A camera shows through the control of its own index, captioned with its slot.
        rec(0)[cs::CtrlIndex] = val::Int(9);
        view().LayoutPanes(0, 0);
        QCOMPARE(view().cam[9]->geometry(), paneArea());
        QCOMPARE(view().cmdCam[9]->text(), QString("0"));
        QCOMPARE(view().cam[0]->pos(), QPoint(w, h));

        // An index no control has (an edited profile) leaves that camera out, not the others.
        rec(0)[cs::CtrlIndex] = val::Int(99);
        view().LayoutPanes(1, 0);
        QCOMPARE(view().cam[1]->pos(), QPoint(qRound(w / 2.0), 0));
        QCOMPARE(view().cam[9]->pos(), QPoint(w, h));
        rec(0)[cs::CtrlIndex] = val::Int(0);
    }

    void resizeLaysOutAgain() {
        start();
        click("ID_View4Cameras");
        view().resize(640, 500);
        QCoreApplication::processEvents();
        QCOMPARE(view().cam[3]->geometry().bottomRight(), paneArea().bottomRight());
        QCOMPARE(view().cmdCam[3]->size(), QSize(23, 23));
    }

    // Activation shows the page of the active camera, its button green.
    void activationChoosesThePage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("activeAfter");
        QTest::newRow("1 pane") << 0 << 5 << 5 << 5;
        QTest::newRow("4 panes") << 1 << 5 << 1 << 5;
        QTest::newRow("9 panes") << 2 << 5 << 0 << 5;
        QTest::newRow("16 panes") << 3 << 5 << 0 << 5;
        QTest::newRow("no such camera") << 1 << 20 << 0 << 0;
    }
    void activationChoosesThePage() {
        QFETCH(int, mode);
        QFETCH(int, active);
        QFETCH(int, page);
        QFETCH(int, activeAfter);
        start();
        view().ViewMode = mode;
        ActiveCamera = static_cast<int16_t>(active);
        view().Form_Activate();
        QCOMPARE(int(view().Page), page);
        QCOMPARE(int(ActiveCamera), activeAfter);
        QVERIFY(isGreen(activeAfter));
    }

    // Every activation sets the camera tools from the active camera's state, as a camera button
    // does: here a camera whose recording the main window started while it was not active, then
    // an idle one and a disabled one.
    void activationSetsTheCameraTools() {
        start();
        ActiveCamera = 5;
        m().explorer->ListPane().SetSelectedRow(0);
        m().tbr_ToolClick("ID_CameraCaptureVideoStart");
        QVERIFY(cam(0).RecordActive());
        m().tbr_ToolClick("ID_View4Cameras");
        view().Form_Activate();
        QCOMPARE(int(ActiveCamera), 0);
        QVERIFY(!tool("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(tool("ID_CameraCaptureVideoStop").Enabled());
        QVERIFY(!tool("ID_CameraEnable").Enabled());
        QVERIFY(!tool("ID_CW").Enabled());

        ActiveCamera = 5;
        view().Form_Activate();
        QVERIFY(tool("ID_CameraCaptureVideoStart").Enabled());
        for (const char* id : {"ID_CameraCaptureVideoStop", "ID_EnableMotion", "ID_Trigger1OFF", "ID_Trigger2OFF"})
            QVERIFY2(!tool(id).Enabled(), id);
        QVERIFY(tool("ID_CameraEnable").Enabled());
        QCOMPARE(tool("ID_CameraEnable").State(), 1);

        ActiveCamera = 1;
        view().Form_Activate();
        QCOMPARE(tool("ID_CameraEnable").State(), 0);
        QVERIFY(tool("ID_CameraEnable").Enabled());
        QVERIFY(!tool("ID_CameraCaptureFrameSingleFrame").Enabled());
        QVERIFY(!tool("ID_CameraCaptureVideoStart").Enabled());
    }

    void pagingStopsAtTheEnds() {
        start();
        click("ID_View4Cameras");  // six cameras: two pages
        click("ID_NextPage");
        QCOMPARE(int(view().Page), 1);
        click("ID_NextPage");
        QCOMPARE(int(view().Page), 1);
        click("ID_PreviousPage");
        click("ID_PreviousPage");
        QCOMPARE(int(view().Page), 0);
        ActiveCamera = 0;
        click("ID_View1Camera");  // one camera a page
        for (int p = 1; p <= 6; ++p) click("ID_NextPage");
        QCOMPARE(int(view().Page), 5);
        QCOMPARE(view().cam[5]->geometry(), paneArea());
    }

    // In one pane the camera shown is the one the commands act on: paging makes it active (its
    // button green, its row selected, its tools set). The other modes page without changing it.
    void pagingInOnePaneMakesTheShownCameraActive() {
        start();
        ActiveCamera = 0;
        click("ID_View1Camera");
        click("ID_NextPage");
        QCOMPARE(int(view().Page), 1);
        QCOMPARE(int(ActiveCamera), 1);
        QVERIFY(isGreen(1));
        QVERIFY(!isGreen(0));
        QCOMPARE(m().explorer->ListPane().SelectedRow(), 1);
        QCOMPARE(tool("ID_CameraEnable").State(), 0);  // camera 1 is disabled
        QVERIFY(!tool("ID_CameraCaptureVideoStart").Enabled());

        for (int p = 2; p <= 5; ++p) click("ID_NextPage");
        QCOMPARE(int(ActiveCamera), 5);
        QVERIFY(tool("ID_CameraCaptureVideoStart").Enabled());
        click("ID_CameraCaptureVideoStart");  // records the camera on screen
        QVERIFY(cam(5).RecordActive());
        QVERIFY(!cam(0).RecordActive());
        QVERIFY(tool("ID_CameraCaptureVideoStop").Enabled());

        click("ID_PreviousPage");
        QCOMPARE(int(ActiveCamera), 4);
        QVERIFY(isGreen(4));
        QCOMPARE(m().explorer->ListPane().SelectedRow(), 4);
        QVERIFY(!tool("ID_CameraCaptureVideoStop").Enabled());

        click("ID_View4Cameras");
        click("ID_NextPage");
        QCOMPARE(int(view().Page), 1);
        QCOMPARE(int(ActiveCamera), 4);
        click("ID_PreviousPage");
        QCOMPARE(int(ActiveCamera), 4);
    }

    // ---- camera buttons -------------------------------------------------------------------

    void buttonSelectsItsCameraAndOpensTheMenu() {
        start();
        click("ID_View16Cameras");
        rec(5)[cs::RecordingActionMode] = val::Lng(2);
        QVERIFY(clickButton(5));
        QCOMPARE(int(ActiveCamera), 5);
        QCOMPARE(m().explorer->ListPane().SelectedRow(), 5);
        QVERIFY(isGreen(5));
        QVERIFY(tool("ID_CameraEnable").Enabled());
        QCOMPARE(tool("ID_CameraEnable").State(), 1);
        QVERIFY(tool("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(!tool("ID_CameraCaptureVideoStop").Enabled());
        QVERIFY(tool("ID_EnableMotion").Enabled());

        // A broken camera: every camera tool greyed, the menu still opens.
        QVERIFY(clickButton(3));
        for (const char* id : {"ID_CameraEnable", "ID_CameraCaptureFrameSingleFrame", "ID_CameraCaptureVideoStart",
                               "ID_CameraCaptureVideoStop", "ID_CameraCaptureVideoPause", "ID_Mirror", "ID_CW",
                               "ID_CCW", "ID_EnableMotion"})
            QVERIFY2(!tool(id).Enabled(), id);

        // A button no camera uses turns green; the tools stay with the camera active before.
        QVERIFY(clickButton(12));
        QCOMPARE(int(ActiveCamera), 3);
        QVERIFY(isGreen(12));
        // One green button at a time, also when the earlier one kept its focus (the window was
        // hidden and shown again).
        view().Form_Activate();
        QVERIFY(isGreen(3));
        QVERIFY(!isGreen(12));
    }

    // A camera that began recording by schedule after it was selected: its tools follow, so it
    // cannot be disabled from a tool that still shows it idle; a disable stops the recording
    // first and leaves a finished file.
    void toolsFollowARecordingThatStartsLater() {
        start();
        QVERIFY(clickButton(0));
        QVERIFY(tool("ID_CameraEnable").Enabled());
        QCOMPARE(StartCameraRecording(0, 1, false), StartResult::Started);
        QVERIFY(!tool("ID_CameraEnable").Enabled());
        QVERIFY(tool("ID_CameraCaptureVideoStop").Enabled());
        QVERIFY(!tool("ID_CW").Enabled());

        // Disabled anyway (the tool clicked while greyed, as a menu could): the file is closed.
        const QString file = cam(0).RecordFileName();
        tool("ID_CameraEnable").SetState(0);
        click("ID_CameraEnable");
        QVERIFY(!cam(0).RecordActive());
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(val::CInt(rec(0)[cs::CtrlEnable]), int16_t(0));
        QCOMPARE(icon(0), 0);
        QVERIFY(QFileInfo(file).size() > 0);
    }

    void zemtaLeftClickShowsTheCameraAlone() {
        start();
        click("ID_View4Cameras");
        CurrentLanguage = "zemta";
        QVERIFY(!clickButton(2));  // no menu
        QCOMPARE(view().ViewMode, 0);
        QCOMPARE(int(view().Page), 2);
        QCOMPARE(int(ActiveCamera), 2);
        QCOMPARE(m().explorer->ListPane().SelectedRow(), 2);
        QCOMPARE(tool("ID_View1Camera").State(), 1);
        QCOMPARE(view().cam[2]->geometry(), paneArea());
        CurrentLanguage = "english";
    }

    // ---- commands ---------------------------------------------------------------------------

    // A click while busy is dropped. No click empties the main window's event line: a report
    // written there while this window is shown waits for the operator's return to the list.
    void busyFlagDropsTheClickAndNoClickEmptiesTheEventLine() {
        start();
        ActiveCamera = 0;
        m().SetEventLine("earlier");
        BusyFlag = true;
        click("ID_CW");
        QCOMPARE(cam(0).RotateAngle(), 0);
        QCOMPARE(m().EventLineText(), QString("earlier"));
        BusyFlag = false;
        for (const char* id : {"ID_CameraCaptureVideoPause", "ID_NoSuchTool", "ID_CW", "ID_ViewList"}) {
            click(id);
            QCOMPARE(m().EventLineText(), QString("earlier"));
        }
    }

    // The click dropped while busy takes its check mark with it: the option the window shows and
    // the toggle keep the marks they had, and the command did not run.
    void aToolClickDroppedWhileBusyLeavesTheMarks_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("option: 4 Cameras") << "ID_View4Cameras";
        QTest::newRow("toggle: camera enable") << "ID_CameraEnable";
    }
    void aToolClickDroppedWhileBusyLeavesTheMarks() {
        QFETCH(QString, id);
        start();
        ActiveCamera = 0;
        view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view()));
        const auto marks = [this] {
            QStringList states;
            for (const QString& t : view().tbr->ToolIds()) states << t + "=" + QString::number(view().tbr->Tools(t).State());
            return states;
        };
        const QStringList before = marks();
        const int32_t mode = view().ViewMode;
        const QVariant enabled = rec(0)[cs::CtrlEnable];
        QWidget* button = view().tbr->Toolbars("Toolbar").widget()->widgetForAction(tool(qPrintable(id)).action());
        QVERIFY(button && button->isEnabled());

        BusyFlag = true;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(marks(), before);
        QCOMPARE(view().ViewMode, mode);
        QCOMPARE(rec(0)[cs::CtrlEnable], enabled);
        // Once the program is idle again the same click acts and keeps its mark.
        BusyFlag = false;
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(marks() != before);
    }

    // A camera whose control index no control has (an edited profile): the command fails with
    // the standard error box, and the program goes on.
    void aFailingCommandIsReported() {
        start();
        ActiveCamera = 0;
        rec(0)[cs::CtrlIndex] = val::Int(99);
        click("ID_CW");
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        QCOMPARE(forms::MsgBoxLog().first().title, QString("tbr_ToolClick"));
        QVERIFY(!QGuiApplication::overrideCursor());
        rec(0)[cs::CtrlIndex] = val::Int(0);
    }

    void rotationTurnsAndMarksTheProfile() {
        start();
        ActiveCamera = 0;
        m().m_bIsConfigDirty = false;
        click("ID_CW");
        QCOMPARE(cam(0).RotateAngle(), 270);
        QCOMPARE(val::CLng(rec(0)[cs::RotateAngle]), 270);
        QVERIFY(m().m_bIsConfigDirty);
        click("ID_CCW");
        click("ID_CCW");
        QCOMPARE(cam(0).RotateAngle(), 90);
        click("ID_Mirror");
        QCOMPARE(cam(0).Mirror(), 1);
        QCOMPARE(tool("ID_Mirror").State(), 1);
        click("ID_Mirror");
        QCOMPARE(cam(0).Mirror(), 0);
    }

    // Enabling: a camera that answers is connected; one that does not becomes broken. Every
    // change of the camera's state is kept in the profile.
    void enableAndDisable() {
        start();
        const int statusColumn = [] {
            for (int k = 0; k < NumOfColumn; ++k)
                if (ColumnTable[k].Key == "SysStatus") return k;
            return -1;
        }();
        QVERIFY(statusColumn >= 0);

        ActiveCamera = 4;  // no camera answers there
        m().m_bIsConfigDirty = false;
        toggle("ID_CameraEnable");
        QCOMPARE(val::CInt(rec(4)[cs::CtrlEnable]), int16_t(CamBroken));
        QCOMPARE(icon(4), 2);
        QCOMPARE(m().explorer->ListPane().Row(4).SubItemText(statusColumn),
                 LangText("General", "str_CamStatus_Broken"));
        QVERIFY(m().m_bIsConfigDirty);
        QVERIFY(f->boxes().isEmpty());

        // A broken camera stays broken (its tool is greyed now; the menu entry is the same tool,
        // so the command is run directly): only its capture tools are greyed.
        QVERIFY(!tool("ID_CameraEnable").Enabled());
        tool("ID_CameraCaptureVideoStart").SetEnabled(true);
        tool("ID_CameraEnable").SetState(0);
        click("ID_CameraEnable");
        QCOMPARE(val::CInt(rec(4)[cs::CtrlEnable]), int16_t(CamBroken));
        QVERIFY(!tool("ID_CameraCaptureVideoStart").Enabled());

        QVERIFY(clickButton(1));  // a disabled camera: Enable can be clicked, unticked
        QCOMPARE(tool("ID_CameraEnable").State(), 0);
        m().m_bIsConfigDirty = false;
        toggle("ID_CameraEnable");
        QCOMPARE(val::CInt(rec(1)[cs::CtrlEnable]), int16_t(CamEnabled));
        QCOMPARE(cam(1).ViewState(), 1);
        QCOMPARE(icon(1), 1);
        QVERIFY(tool("ID_CameraCaptureVideoStart").Enabled());
        QVERIFY(m().m_bIsConfigDirty);

        toggle("ID_CameraEnable");
        QCOMPARE(val::CInt(rec(1)[cs::CtrlEnable]), int16_t(CamDisabled));
        QCOMPARE(cam(1).ViewState(), 0);
        QCOMPARE(m().explorer->ListPane().Row(1).SubItemText(statusColumn),
                 LangText("General", "str_CamStatus_Disable"));
        QVERIFY(!tool("ID_CameraCaptureFrameSingleFrame").Enabled());
    }

    void motionDetectionOnAndOff_data() {
        QTest::addColumn<int>("detectMode");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("off");
        QTest::newRow("dynamic recording kept") << 6 << 6 << 4;
        QTest::newRow("beep and recording") << 3 << 3 << 0;
    }
    void motionDetectionOnAndOff() {
        QFETCH(int, detectMode);
        QFETCH(int, on);
        QFETCH(int, off);
        start();
        ActiveCamera = 0;
        rec(0)[cs::MotionDetectMode] = val::Lng(detectMode);
        tool("ID_EnableMotion").SetState(0);
        m().m_bIsConfigDirty = false;
        toggle("ID_EnableMotion");
        QCOMPARE(cam(0).MotionMode(), on);
        QCOMPARE(val::CLng(rec(0)[cs::UseMotionDetect]), 1);
        QVERIFY(m().m_bIsConfigDirty);
        toggle("ID_EnableMotion");
        QCOMPARE(cam(0).MotionMode(), off);
        QCOMPARE(val::CLng(rec(0)[cs::UseMotionDetect]), 0);
    }

    // The snapshot tool asks the active camera for a picture, only when it is enabled.
    void snapshotOfTheActiveCamera() {
        start();
        for (int slot : {1, 0}) {
            ActiveCamera = static_cast<int16_t>(slot);
            rec(slot)[cs::CaptureFlag] = val::Bool(false);
            click("ID_CameraCaptureFrameSingleFrame");
            QCOMPARE(val::CBool(rec(slot)[cs::CaptureFlag]), slot == 0);
        }
    }

    void triggerOutputsOff() {
        start();
        ActiveCamera = 5;
        for (int n : {1, 2}) {
            const TriggerOutput output = TriggerOutputOf(5, n);
            output.Write(cam(5), 1);
            output.armed = true;
            click(n == 1 ? "ID_Trigger1OFF" : "ID_Trigger2OFF");
            QCOMPARE(output.Read(cam(5)), 0);
            QVERIFY(!output.armed);
        }
    }
};

TARNEL_TEST_MAIN(TestFrmCamCommands)
#include "tst_frmCamCommands.moc"
