#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/ToolBars.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"
#include "view/frmCam.h"

#include <QRegularExpression>

namespace {
using testsupport::ProgramEnded;

struct Camera {
    QString address;
    int enable;
    QString password;
};

// The calls of a control from its first log-in set-up on, without the reads of the picture.
QStringList setUpCalls(camera::CameraControl& c) {
    QStringList log = c.CallLog();
    const int first = log.indexOf(QRegularExpression("^LoginMode=.*"));
    return first < 0 ? QStringList() : log.mid(first);
}
}  // namespace

// The view window's load (every camera set up and logged in, the enabled ones connected, its
// toolbar) and its unload.
class TestFrmCam : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_home;
    std::unique_ptr<testsupport::EndProgramCatcher> m_endCatcher;

    // Fills the records of the cameras the way the profile loader leaves them.
    void useCameras(const QList<Camera>& cameras) {
        for (int i = 0; i < cameras.size(); ++i) {
            for (int s = 0; s < kNumSettings; ++s) PutNewSetting(i, s, QVariant());
            auto& rec = CameraRecord[i];
            rec[cs::CtrlIndex] = val::Int(static_cast<int16_t>(i));
            rec[cs::SysIPAddress] = cameras[i].address;
            rec[cs::SysMACAddress] = QString("0.13.136.16.1.%1").arg(i + 1);
            rec[cs::CtrlEnable] = val::Int(static_cast<int16_t>(cameras[i].enable));
            rec[cs::LoginUser] = QString("admin");
            rec[cs::LoginPassword] = cameras[i].password;
        }
        NumOfCamera = static_cast<int16_t>(cameras.size());
    }

private slots:
    void init() {
        m_home = std::make_unique<testsupport::FreshRun>();
        InitCameraRecords();
        m_home->UseLanguage();
        m_endCatcher = std::make_unique<testsupport::EndProgramCatcher>();
    }
    void cleanup() {
        m_home.reset();  // unloads the view window while the program's end is still caught
        m_endCatcher.reset();
    }

    void loadLogsInEveryCameraAndConnectsTheEnabledOnes() {
        // Enabled; disabled; broken; enabled but its log-in is refused.
        useCameras({{"127.0.1.1", 1, ""}, {"127.0.1.2", 0, "admin"}, {"127.0.1.3", 2, ""}, {"127.0.1.4", 1, "wrong"}});
        ProxyFlag = 1;  // no proxy host: the control reports the flag off, and that is kept
        ProxyPort = 40000;
        forms::SetNow(QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8)));
        QVERIFY(!CamWindowLoaded());
        cam(0);  // the first access creates the window and runs its load
        QVERIFY(CamWindowLoaded());

        const QStringList first = setUpCalls(cam(0));
        const QStringList expected = {"LoginMode=99", "ConnectMode=3", "ProxyFlag=1", "ProxyHost=",
                                      "ProxyPort=40000", "RemoteHost=127.0.1.1", "TargetMAC=0.13.136.16.1.1",
                                      "AccessUser=admin", "AccessCredential=", "Login()", "AccessOption=0",
                                      "GetParameter(SysAdminID)"};
        QCOMPARE(first.mid(0, expected.size()), expected);
        QVERIFY(first.value(expected.size()).startsWith("AccessUser="));
        QCOMPARE(first.value(expected.size() + 1), QString("GetParameter(SysAdminPassword)"));
        QVERIFY(first.value(expected.size() + 2).startsWith("AccessPassword="));
        QCOMPARE(first.last(), QString("Connect()"));
        QCOMPARE(ProxyFlag, int16_t(0));

        for (int i = 0; i < 4; ++i) {
            const QStringList calls = setUpCalls(cam(i));
            QCOMPARE(calls.count("Login()"), 1);
            QCOMPARE(val::CStr(CameraRecord[i][cs::LastSendsec]), QString("2026-04-05 06:07:08"));
        }
        QCOMPARE(cam(0).ViewState(), 1);
        for (int i : {1, 2, 3}) {
            QVERIFY2(!setUpCalls(cam(i)).contains("Connect()"), qPrintable(QString::number(i)));
            QCOMPARE(cam(i).ViewState(), 0);
        }
        QVERIFY(setUpCalls(cam(4)).isEmpty());  // no camera in that slot
        QVERIFY(forms::MsgBoxLog().isEmpty());

        // Its own toolbar: the view layout of the language, the mirror hidden.
        frmCam& w = CamWindow();
        QCOMPARE(w.tbr->LayoutPath(), m_home->path() + "/lang/english_v.atb");
        QVERIFY(!w.tbr->Tools("ID_Mirror").Visible());
        QVERIFY(w.tbr->Tools("ID_CW").Visible());
        QVERIFY(w.tbr->Tools("ID_Trigger2OFF").Visible());
    }

    // A camera that does not answer must not keep the cameras after it from being connected,
    // nor the window from getting its toolbar.
    void cameraThatDoesNotAnswerStopsOnlyItself() {
        useCameras({{"127.0.1.99", 1, ""}, {"127.0.1.1", 1, ""}});
        cam(0);
        QCOMPARE(cam(0).ViewState(), 0);
        QCOMPARE(cam(1).ViewState(), 1);
        QVERIFY(CamWindow().tbr->HasTool("ID_ViewList"));
    }

    void oldControlEndsTheProgram() {
        QByteArray net = m_home->read("camnet.ini");
        QVERIFY(net.contains("ControlVersion=4"));
        net.replace("ControlVersion=4", "ControlVersion=3");
        m_home->write("camnet.ini", net);
        camsim::SimulatedNetwork::Reload();
        useCameras({{"127.0.1.1", 1, ""}});
        try {
            cam(0);
            QFAIL("the program went on");
        } catch (const ProgramEnded& e) {
            QCOMPARE(e.code, 0);
        }
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const auto box = forms::MsgBoxLog().first();
        QCOMPARE(box.text, LangText("frmMain", "str_frmMain_Msg15"));
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(box.icon(), int(forms::vbQuestion));
        QCOMPARE(box.buttons(), int(forms::vbOKOnly));
        QCOMPARE(box.title, QString("Tarnel"));
        QVERIFY(setUpCalls(*CamWindow().cam[0]).isEmpty());  // no camera was touched
    }

    void unloadDisconnectsAllSixteen() {
        useCameras({{"127.0.1.1", 1, ""}});
        cam(0);
        QCOMPARE(cam(0).ViewState(), 1);
        std::array<camera::CameraControl*, 16> controls = CamWindow().cam;
        for (auto* c : controls) c->ClearCallLog();
        CamWindow().Form_Unload();
        for (auto* c : controls) QCOMPARE(c->CallLog(), QStringList{"Disconnect()"});
        QCOMPARE(cam(0).ViewState(), 0);
    }

    // The view tools of the window's own toolbar choose the mode (one pane: the active camera;
    // the others from their first page); the page tools step within the pages of the mode.
    void viewToolsChooseModeAndPage_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("nextPage");
        QTest::newRow("1 pane") << "ID_View1Camera" << 5 << 0 << 5 << 6;
        QTest::newRow("4 panes") << "ID_View4Cameras" << 5 << 1 << 0 << 1;
        QTest::newRow("9 panes") << "ID_View9Cameras" << 5 << 2 << 0 << 0;
        QTest::newRow("16 panes") << "ID_View16Cameras" << 5 << 3 << 0 << 0;
        QTest::newRow("not a view tool: mode and page kept") << "ID_CW" << 5 << 0 << 0 << 1;
    }
    void viewToolsChooseModeAndPage() {
        QFETCH(QString, id);
        QFETCH(int, active);
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, nextPage);
        useCameras({{"127.0.1.1", 0, ""}, {"127.0.1.2", 0, ""}, {"127.0.1.3", 0, ""}, {"127.0.1.4", 0, ""},
                    {"127.0.1.5", 0, ""}, {"127.0.1.6", 0, ""}, {"127.0.1.7", 0, ""}});
        frmCam& w = CamWindow();
        ActiveCamera = static_cast<int16_t>(active);
        w.tbr->Tools(id).action()->trigger();
        QCOMPARE(w.ViewMode, mode);
        QCOMPARE(int(w.Page), page);
        w.tbr->Tools("ID_NextPage").action()->trigger();
        QCOMPARE(int(w.Page), nextPage);
    }

    void controlIndexOutOfRangeRaises() {
        QVERIFY_THROWS_EXCEPTION(RuntimeError, cam(16));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, cam(-1));
    }
};

TARNEL_TEST_MAIN(TestFrmCam)
#include "tst_frmCam.moc"
