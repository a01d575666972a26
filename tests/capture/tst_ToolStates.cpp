#include "capture/ToolIds.h"
#include "capture/ToolStates.h"
#include "platform/camera/CameraStates.h"

#include <QTest>
#include <map>
#include <optional>

using namespace toolstates;

namespace {
using Key = std::pair<std::string, ToolWrite::What>;
using Result = std::map<Key, int>;

// What the tools show after the rows are written in order ("icon" for the row's icon).
Result finalValues(const ToolWrites& rows) {
    Result out;
    for (const ToolWrite& w : rows) out[{w.id ? w.id : "icon", w.what}] = w.value;
    return out;
}
Key on(const char* id) { return {id, ToolWrite::Enabled}; }
Key check(const char* id) { return {id, ToolWrite::State}; }
Key shown(const char* id) { return {id, ToolWrite::Visible}; }
const Key icon{"icon", ToolWrite::Icon};

SelectedCamera enabled(bool recording, int viewState) {
    SelectedCamera c;
    c.ctrlEnable = CamEnabled;
    c.recordActive = recording;
    c.viewState = viewState;
    return c;
}
SelectedCamera withEnable(int ctrlEnable) {
    SelectedCamera c;
    c.ctrlEnable = ctrlEnable;
    return c;
}
}  // namespace

Q_DECLARE_METATYPE(Result)
Q_DECLARE_METATYPE(SelectedCamera)

using namespace tool;

// The tool-state rules of the main window, checked on the rows the window writes.
class TestToolStates : public QObject {
    Q_OBJECT
private slots:
    void regularRefresh_data() {
        QTest::addColumn<std::optional<SelectedCamera>>("camera");
        QTest::addColumn<Result>("expected");
        QTest::newRow("no selection") << std::optional<SelectedCamera>() << Result{
            {on(CameraEnable), 0}, {check(CameraEnable), 0}, {on(CameraDelete), 0}, {on(CameraProperty), 0},
            {on(CameraCaptureFrameSingleFrame), 0}, {on(CameraCaptureVideoPause), 0},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 0}, {on(EnableMotion), 0}};
        // Stop, Pause and Snapshot can be clicked; Enable keeps its check mark but is greyed.
        QTest::newRow("recording") << std::optional(enabled(true, camera::Recording)) << Result{
            {icon, IconRecording}, {on(CameraEnable), 0}, {check(CameraEnable), 1}, {on(CameraDelete), 0},
            {on(CameraProperty), 0}, {on(CameraCaptureFrameSingleFrame), 1}, {on(CameraCaptureVideoPause), 1},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 1}, {on(EnableMotion), 0},
            {check(EnableMotion), 0}, {on(Trigger1OFF), 0}, {on(Trigger2OFF), 0}};
        QTest::newRow("enabled, not connected") << std::optional(enabled(false, camera::NotConnected)) << Result{
            {icon, IconDisabled}, {check(CameraEnable), 0}, {on(CameraDelete), 1}, {on(CameraProperty), 1},
            {on(CameraCaptureFrameSingleFrame), 1}, {on(CameraCaptureVideoPause), 0},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 0}, {on(EnableMotion), 0},
            {check(EnableMotion), 0}, {on(Trigger1OFF), 0}, {on(Trigger2OFF), 0}};
        QTest::newRow("connected") << std::optional(enabled(false, camera::Connected)) << Result{
            {icon, IconEnabled}, {on(CameraEnable), 1}, {check(CameraEnable), 1}, {on(CameraDelete), 1},
            {on(CameraProperty), 1}, {on(CameraCaptureFrameSingleFrame), 1}, {on(CameraCaptureVideoPause), 1},
            {on(CameraCaptureVideoStart), 1}, {on(CameraCaptureVideoStop), 0}, {on(EnableMotion), 0},
            {check(EnableMotion), 0}, {on(Trigger1OFF), 0}, {on(Trigger2OFF), 0}};
        // The trigger tools keep their states; Enable is greyed only by the selection event.
        QTest::newRow("broken") << std::optional(withEnable(CamBroken)) << Result{
            {icon, IconBroken}, {on(CameraProperty), 0}, {on(CameraDelete), 1}, {check(CameraEnable), 0},
            {on(CameraCaptureFrameSingleFrame), 0}, {on(CameraCaptureVideoPause), 0},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 0}, {on(EnableMotion), 0}};
        // Any value but enabled or broken counts as disabled.
        const Result disabled{
            {icon, IconDisabled}, {on(CameraProperty), 1}, {on(CameraDelete), 1}, {check(CameraEnable), 0},
            {on(CameraCaptureFrameSingleFrame), 0}, {on(CameraCaptureVideoPause), 0},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 0}, {on(EnableMotion), 0}};
        QTest::newRow("disabled") << std::optional(withEnable(CamDisabled)) << disabled;
        QTest::newRow("unknown CtrlEnable") << std::optional(withEnable(7)) << disabled;
    }
    void regularRefresh() {
        QFETCH(std::optional<SelectedCamera>, camera);
        QFETCH(Result, expected);
        QCOMPARE(finalValues(UpdateToolStates(camera, false)), expected);
        // Until the first activation has run, the icons the explorer's build gave stay.
        Result noIcon = expected;
        noIcon.erase(icon);
        QCOMPARE(finalValues(UpdateToolStates(camera, true)), noIcon);
    }

    // The motion tool follows the recording mode and the detection switch, the trigger tools
    // their outputs, whatever the case of an enabled camera.
    void motionAndTriggerTools() {
        for (const auto& c : {enabled(true, camera::Recording), enabled(false, camera::Connected)}) {
            SelectedCamera cam = c;
            cam.motionRecording = true;
            cam.motionDetectOn = true;
            cam.trigger2On = true;
            const Result r = finalValues(UpdateToolStates(cam, false));
            QCOMPARE(r.at(on(EnableMotion)), 1);
            QCOMPARE(r.at(check(EnableMotion)), 1);
            QCOMPARE(r.at(on(Trigger1OFF)), 0);
            QCOMPARE(r.at(on(Trigger2OFF)), 1);
        }
        SelectedCamera idle = enabled(false, camera::NotConnected);
        idle.motionRecording = true;
        QCOMPARE(finalValues(UpdateToolStates(idle, false)).at(on(EnableMotion)), 0);
    }

    // The order of writing: common values first, the case's own after them.
    void writeOrderOfANotConnectedCamera() {
        const SelectedCamera c = enabled(false, camera::NotConnected);
        const ToolWrites expected{
            {ToolWrite::Enabled, CameraCaptureFrameSingleFrame, 1}, {ToolWrite::Enabled, CameraCaptureVideoPause, 1},
            {ToolWrite::State, CameraEnable, 1},          {ToolWrite::Enabled, EnableMotion, 0},
            {ToolWrite::State, EnableMotion, 0},          {ToolWrite::Enabled, Trigger1OFF, 0},
            {ToolWrite::Enabled, Trigger2OFF, 0},         {ToolWrite::Icon, nullptr, IconDisabled},
            {ToolWrite::Enabled, CameraDelete, 1},        {ToolWrite::Enabled, CameraProperty, 1},
            {ToolWrite::State, CameraEnable, 0},          {ToolWrite::Enabled, CameraCaptureVideoPause, 0},
            {ToolWrite::Enabled, CameraCaptureVideoStart, 0}, {ToolWrite::Enabled, CameraCaptureVideoStop, 0},
            {ToolWrite::Enabled, EnableMotion, 0},
        };
        const ToolWrites rows = UpdateToolStates(c, false);
        QCOMPARE(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].what, expected[i].what);
            QCOMPARE(QByteArray(rows[i].id), QByteArray(expected[i].id));
            QCOMPARE(rows[i].value, expected[i].value);
        }
    }

    void selectionChanged_data() {
        QTest::addColumn<SelectedCamera>("camera");
        QTest::addColumn<Result>("expected");
        QTest::newRow("broken") << withEnable(CamBroken) << Result{
            {icon, IconBroken}, {on(CameraEnable), 0}, {on(CameraCaptureFrameSingleFrame), 0},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 0}, {on(CameraCaptureVideoPause), 0},
            {on(CameraDelete), 1}, {on(CameraProperty), 0}, {on(EnableMotion), 0}};
        QTest::newRow("recording") << enabled(true, camera::Recording) << Result{
            {icon, IconRecording}, {on(CameraEnable), 1}, {on(CameraCaptureFrameSingleFrame), 1},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 1}, {on(CameraDelete), 0},
            {on(CameraProperty), 0}, {on(EnableMotion), 0}};
        // The selection does not look at the connection: an enabled camera counts as connected.
        QTest::newRow("enabled, idle") << enabled(false, camera::NotConnected) << Result{
            {icon, IconEnabled}, {on(CameraEnable), 1}, {on(CameraCaptureFrameSingleFrame), 1},
            {on(CameraCaptureVideoStart), 1}, {on(CameraCaptureVideoStop), 0}, {on(CameraDelete), 1},
            {on(CameraProperty), 1}, {on(EnableMotion), 0}};
        QTest::newRow("disabled") << withEnable(CamDisabled) << Result{
            {icon, IconDisabled}, {on(EnableMotion), 0}, {on(CameraDelete), 1}, {on(CameraProperty), 1},
            {on(CameraEnable), 1}, {on(CameraCaptureFrameSingleFrame), 0}, {on(CameraCaptureVideoStart), 0},
            {on(CameraCaptureVideoPause), 0}};
        QTest::newRow("unknown CtrlEnable") << withEnable(5) << Result{};
    }
    void selectionChanged() {
        QFETCH(SelectedCamera, camera);
        QFETCH(Result, expected);
        QCOMPARE(finalValues(SelectionChanged(camera)), expected);
    }

    // A later activation: the trigger tools shown by the camera's capability, then the tools by
    // CtrlEnable (the icons are the activation's own).
    void laterActivation() {
        SelectedCamera c = enabled(false, camera::Connected);
        c.noTriggerOutputs = true;
        c.trigger1On = true;
        Result r = finalValues(LaterActivation(c));
        QCOMPARE(r.at(shown(Trigger1OFF)), 0);
        QCOMPARE(r.at(shown(Trigger2OFF)), 0);
        QCOMPARE(r.at(on(Trigger1OFF)), 1);
        QCOMPARE(r.at(on(CameraCaptureVideoStart)), 1);
        QVERIFY(!r.count(icon));
        QCOMPARE(finalValues(LaterActivation(withEnable(9))),
                 (Result{{shown(Trigger1OFF), 1}, {shown(Trigger2OFF), 1}}));
        r = finalValues(LaterActivation(withEnable(CamBroken)));
        QCOMPARE(r.at(on(CameraDelete)), 1);
        QCOMPARE(r.at(on(CameraProperty)), 0);
    }

    void activationIcon_data() {
        QTest::addColumn<int>("ctrlEnable");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("expected");
        QTest::newRow("broken") << int(CamBroken) << false << int(IconBroken);
        QTest::newRow("enabled") << int(CamEnabled) << false << int(IconEnabled);
        QTest::newRow("recording") << int(CamEnabled) << true << int(IconRecording);
        QTest::newRow("disabled") << int(CamDisabled) << true << int(IconDisabled);
        QTest::newRow("other") << 4 << false << -1;
    }
    void activationIcon() {
        QFETCH(int, ctrlEnable);
        QFETCH(bool, recording);
        QFETCH(int, expected);
        bool asked = false;
        QCOMPARE(ActivationIcon(ctrlEnable, [&] { return asked = true, recording; }), expected);
        QCOMPARE(asked, ctrlEnable == CamEnabled);  // the control is asked only for an enabled camera
    }

    // The view window's camera tools, by the state of the camera selected with its button.
    void viewCameraTools_data() {
        QTest::addColumn<SelectedCamera>("camera");
        QTest::addColumn<Result>("expected");
        // Only the view-mode and paging entries stay usable.
        QTest::newRow("broken") << withEnable(CamBroken) << Result{
            {check(EnableMotion), 0}, {check(CameraEnable), 0}, {on(CameraEnable), 0},
            {on(CameraCaptureFrameSingleFrame), 0}, {on(CameraCaptureVideoStart), 0},
            {on(CameraCaptureVideoPause), 0}, {on(CameraCaptureVideoStop), 0}, {check(Mirror), 0}, {on(Mirror), 0},
            {on(CW), 0}, {on(CCW), 0}, {on(EnableMotion), 0}};
        QTest::newRow("disabled: only Enable can be clicked") << withEnable(CamDisabled) << Result{
            {check(EnableMotion), 0}, {check(CameraEnable), 0}, {on(CameraEnable), 1},
            {on(CameraCaptureFrameSingleFrame), 0}, {on(CameraCaptureVideoStart), 0},
            {on(CameraCaptureVideoPause), 0}, {on(CameraCaptureVideoStop), 0}, {check(Mirror), 0}, {on(Mirror), 0},
            {on(CW), 0}, {on(CCW), 0}, {on(EnableMotion), 0}};
        SelectedCamera recording = enabled(true, camera::Recording);
        recording.mirrorOn = true;
        recording.trigger2On = true;
        recording.motionDetectOn = true;
        QTest::newRow("recording: not disabled, turned or started again") << recording << Result{
            {check(EnableMotion), 1}, {check(CameraEnable), 1}, {on(CameraCaptureFrameSingleFrame), 1},
            {on(CameraCaptureVideoPause), 1}, {on(EnableMotion), 0}, {on(Trigger1OFF), 0}, {on(Trigger2OFF), 1},
            {on(CameraCaptureVideoStart), 0}, {on(CameraCaptureVideoStop), 1}, {on(CameraEnable), 0},
            {check(Mirror), 1}, {on(Mirror), 1}, {on(CW), 0}, {on(CCW), 0}};
        SelectedCamera idle = enabled(false, camera::Connected);
        idle.motionRecording = true;
        idle.trigger1On = true;
        QTest::newRow("enabled, idle") << idle << Result{
            {check(EnableMotion), 0}, {check(CameraEnable), 1}, {on(CameraCaptureFrameSingleFrame), 1},
            {on(CameraCaptureVideoPause), 1}, {on(EnableMotion), 1}, {on(Trigger1OFF), 1}, {on(Trigger2OFF), 0},
            {on(CameraCaptureVideoStart), 1}, {on(CameraCaptureVideoStop), 0}, {on(CameraEnable), 1},
            {check(Mirror), 0}, {on(Mirror), 1}, {on(CW), 1}, {on(CCW), 1}};
        // A value no camera should hold leaves every tool but the motion tick alone.
        QTest::newRow("other value") << withEnable(5) << Result{{check(EnableMotion), 0}};
    }
    void viewCameraTools() {
        QFETCH(SelectedCamera, camera);
        QFETCH(Result, expected);
        const ToolWrites rows = ViewCameraTools(camera);
        QCOMPARE(finalValues(rows), expected);
        QCOMPARE(int(rows.size()), int(expected.size()));  // each tool written once
    }
};

QTEST_APPLESS_MAIN(TestToolStates)
#include "tst_ToolStates.moc"
