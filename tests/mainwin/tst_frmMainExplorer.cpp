#include "MainFixture.h"

#include "platform/camera/CameraControl.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "util/modValue.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeWidget>

// The camera explorer of the main window: how FillExplorer builds the list, the camera menu of
// the right click and the explorer's height.
class TestFrmMainExplorer : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    widgets::Explorer& explorer() { return *f->main->explorer; }
    widgets::ExplorerListPane& list() { return explorer().ListPane(); }
    void rebuild() {
        f->main->ClearExplorer();
        f->main->FillExplorer(false);
    }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

    void noCameraShowsColumnsAndTheRootOnly() {
        QVERIFY(f->start());
        QCOMPARE(list().RowCount(), 0);
        QCOMPARE(explorer().TreePane().Nodes().Count(), 1);
        QCOMPARE(explorer().TreePane().Nodes().Text(0), QString("Camera Explorer"));
        const QStringList captions = {"Name", "IP Address", "MAC Address", "Location", "Local Time", "Status"};
        QCOMPARE(list().Columns().Count(), captions.size());
        for (int k = 0; k < captions.size(); ++k) {
            QCOMPARE(list().Columns().Item(k).Caption(), captions[k]);
            QCOMPARE(list().Columns().Item(k).ColumnWidth(), ColumnTable[k].Width);
            QVERIFY(!list().Columns().Item(k).ColumnHidden());
        }
    }

    // Right after the load every row has icon 0 and its status by the control's data state,
    // whatever the camera's state is.
    void afterTheLoadIconZeroAndDataState() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.3", 0}, {"127.0.1.99", 2}});
        QVERIFY(f->start());
        QCOMPARE(list().RowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list().Row(i).Text(), QString("Cam%1").arg(i));  // slot order
            QCOMPARE(list().Row(i).RowIcon(), 0);
        }
        QCOMPARE(list().Row(0).SubItemText(5), LangText("General", "str_CamStatus_Enable"));
        QCOMPARE(list().Row(1).SubItemText(5), LangText("General", "str_CamStatus_NoData"));
        QCOMPARE(list().Row(2).SubItemText(5), LangText("General", "str_CamStatus_NoData"));
        QCOMPARE(list().Row(0).SubItemText(1), QString("127.0.1.1"));
        QCOMPARE(list().Row(0).SubItemText(2), QString("00 11 22 33 44 55"));
    }

    void laterRebuildByCameraState_data() {
        QTest::addColumn<QVariant>("enable");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("status");
        QTest::newRow("enabled, connected") << val::Int(1) << 1 << "str_CamStatus_Enable";
        QTest::newRow("disabled") << val::Int(0) << 0 << "str_CamStatus_Disable";
        QTest::newRow("broken") << val::Int(2) << 2 << "str_CamStatus_Broken";
        QTest::newRow("stored as text") << QVariant("2") << 2 << "str_CamStatus_Broken";
        // Any other state keeps the status number and the icon the row was added with.
        QTest::newRow("unknown state") << val::Int(5) << 0 << "";
    }
    void laterRebuildByCameraState() {
        QFETCH(QVariant, enable);
        QFETCH(int, icon);
        QFETCH(QString, status);
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->start());
        CameraRecord[0][cs::CtrlEnable] = enable;
        CameraRecord[0][cs::SysStatus] = val::Lng(17);
        rebuild();
        QCOMPARE(list().Row(0).RowIcon(), icon);
        QCOMPARE(list().Row(0).SubItemText(5), status.isEmpty() ? QString("17") : LangText("General", status));
    }

    void enabledCameraWithoutDataShowsNoData() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->start());
        cam(0).Disconnect();
        rebuild();
        QCOMPARE(list().Row(0).RowIcon(), 1);
        QCOMPARE(list().Row(0).SubItemText(5), LangText("General", "str_CamStatus_NoData"));
    }

    void recordingCameraShowsTheRecordingIcon() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->start());
        cam(0).SetRecordFileName(f->home->file("rec.avi"));
        cam(0).StartRecording();
        QCOMPARE(cam(0).ViewState(), 2);
        rebuild();
        QCOMPARE(list().Row(0).RowIcon(), 3);
        QCOMPARE(list().Row(0).SubItemText(5), LangText("General", "str_CamStatus_Enable"));
        cam(0).StopRecording();
    }

    // A stored MAC address that is no dotted six-byte address is shown as it is, and the rows
    // after it are still built.
    void malformedMacShownAsStored_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("three parts") << "1.2.3";
        QTest::newRow("not numbers") << "a.b.c.d.e.f";
        QTest::newRow("empty") << "";
        QTest::newRow("already shown form") << "00 11 22 33 44 55";
    }
    void malformedMacShownAsStored() {
        QFETCH(QString, stored);
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QVERIFY(f->start());
        CameraRecord[0][cs::SysMACAddress] = stored;
        rebuild();
        QCOMPARE(list().RowCount(), 2);
        QCOMPARE(list().Row(0).SubItemText(2), stored);
        QCOMPARE(list().Row(1).SubItemText(2), QString("00 11 22 33 44 56"));
        QCOMPARE(list().Row(1).RowIcon(), 1);
        QCOMPARE(list().Row(1).SubItemText(5), LangText("General", "str_CamStatus_Enable"));
    }

    void columnTableDecidesTheCells() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QVERIFY(f->start());
        NumOfColumn = 3;
        ColumnTable[0] = ColumnEntry{"SysIPAddress", "Where", -1, 140};
        ColumnTable[1] = ColumnEntry{"NoSuchSetting", "Nothing", 0, 60};
        ColumnTable[2] = ColumnEntry{"sysname", "Lower case", 0, 80};
        for (int n = 0; n < 3; ++n) rebuild();
        QCOMPARE(explorer().TreePane().Nodes().Count(), 1);
        QCOMPARE(list().Columns().Count(), 3);
        QCOMPARE(list().Columns().Item(0).Caption(), QString("Where"));
        QVERIFY(list().Columns().Item(0).ColumnHidden());  // added all the same, hidden
        QCOMPARE(list().Columns().Item(0).ColumnWidth(), 140);
        QCOMPARE(list().Columns().Item(1).ColumnWidth(), 60);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(list().Row(i).SubItemText(0), QString("127.0.1.%1").arg(i + 1));
            QCOMPARE(list().Row(i).SubItemText(1), QString());
            QCOMPARE(list().Row(i).SubItemText(2), QString());  // keys match case-sensitively
            QCOMPARE(list().Row(i).RowIcon(), 0);  // no status column: the icon it was added with
        }
    }

    void rightClickShowsTheCameraMenuAndTheChoiceIsAToolClick() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        f->main->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->main.get()));
        QSignalSpy clicks(f->main->tbr, &widgets::ToolBars::ToolClick);
        BusyFlag = true;  // the menu opens all the same; the command itself is then dropped
        bool timerWasOff = false;
        QStringList entries;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            timerWasOff = !f->main->timer1.isActive();
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) entries << a->objectName();
            QAction* add = f->main->tbr->Tools("ID_CameraAddCamera").action();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center());
        });
        QTreeWidget* view = list().widget();
        const QPoint at = view->visualItemRect(view->topLevelItem(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        QVERIFY(timerWasOff);
        QVERIFY(entries.contains("ID_CameraProperty"));
        QVERIFY(entries.contains("ID_CameraCaptureVideoStop"));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0][0].toString(), QString("ID_CameraAddCamera"));
        QVERIFY(f->main->timer1.isActive());
        BusyFlag = false;
    }

    void explorerTakesTheHeightTheStatusBarLeaves() {
        QVERIFY(f->startAndActivate());
        f->main->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->main.get()));
        widgets::Tool& tool = f->main->tbr->Tools("ID_ViewStatusBar");
        QCOMPARE(tool.State(), 1);
        const int shown = explorer().height();
        const int bar = f->main->StatusBar1->height();
        tool.SetState(0);
        f->main->tbr_ToolClick("ID_ViewStatusBar");
        QCOMPARE(explorer().height(), shown + bar);
        tool.SetState(1);
        f->main->tbr_ToolClick("ID_ViewStatusBar");
        QCOMPARE(explorer().height(), shown);
        f->main->resize(f->main->width(), f->main->height() + 50);
        QTRY_COMPARE(explorer().height(), shown + 50);
    }
};

TARNEL_TEST_MAIN(TestFrmMainExplorer)
#include "tst_frmMainExplorer.moc"
