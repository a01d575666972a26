#include "MainFixture.h"
#include "support/OddFiles.h"

#include "platform/camera/CameraControl.h"
#include "platform/ini/IniFile.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/ToolBars.h"
#include "support/QueuedInput.h"
#include "util/modValue.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QTreeWidget>
#include <QDialog>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolBar>

// The command dispatch, the profile commands and the close of the main window.
class TestFrmMainCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    frmMain& m() { return *f->main; }
    void click(const char* id) { m().tbr_ToolClick(id); }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

    void busyClickDoesNothing() {
        QVERIFY(f->startAndActivate());
        m().SetEventLine("event");
        m().tbr->Tools("ID_CameraDelete").SetEnabled(true);  // nothing selected: the refresh greys it
        BusyFlag = true;
        click("ID_View4Cameras");
        click("ID_NoSuchTool");
        QCOMPARE(m().EventLineText(), QString("event"));
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(m().tbr->Tools("ID_CameraDelete").Enabled());
        BusyFlag = false;
        click("ID_NoSuchTool");
        QCOMPARE(m().EventLineText(), QString());
        QVERIFY(!m().tbr->Tools("ID_CameraDelete").Enabled());
    }

    void viewCommandsWithoutCameras() {
        QVERIFY(f->startAndActivate());
        m().show();
        for (const char* id : {"ID_View1Camera", "ID_View4Cameras", "ID_View9Cameras", "ID_View16Cameras"}) {
            forms::MsgBoxLog().clear();
            m().tbr->Tools("ID_ViewList").SetState(0);
            m().tbr->Tools("ID_CameraDelete").SetEnabled(true);
            click(id);
            QCOMPARE(f->boxes(), QStringList{LangText("frmMain", "str_frmMain_Msg14")});
            QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbExclamation));
            QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbOKOnly));
            QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
            QCOMPARE(m().tbr->Tools("ID_ViewList").State(), 1);
            QVERIFY(m().isVisible());
            QVERIFY(!CamWindow().isVisible());
            QVERIFY(m().tbr->Tools("ID_CameraDelete").Enabled());  // no tool-state refresh
        }
        // Refresh with no camera does nothing at all.
        forms::MsgBoxLog().clear();
        click("ID_ViewRefresh");
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(m().tbr->Tools("ID_CameraDelete").Enabled());
    }

    void viewCommandsShowTheViewWindow_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("timerOn");
        QTest::newRow("1 pane") << "ID_View1Camera" << 1 << 0 << 1 << 1 << true;
        QTest::newRow("1 pane, none selected") << "ID_View1Camera" << -1 << 0 << 0 << 0 << true;
        QTest::newRow("4 panes") << "ID_View4Cameras" << 1 << 1 << 0 << 1 << false;
        QTest::newRow("16 panes, none selected") << "ID_View16Cameras" << -1 << 3 << 0 << -1 << false;
    }
    void viewCommandsShowTheViewWindow() {
        QFETCH(QString, id);
        QFETCH(int, selected);
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, active);
        QFETCH(bool, timerOn);
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QVERIFY(f->startAndActivate());
        m().show();
        m().explorer->ListPane().SetSelectedRow(selected);
        m().tbr_ToolClick(id);
        QVERIFY(!m().isVisible());
        QVERIFY(CamWindow().isVisible());
        QCOMPARE(CamWindow().ViewMode, mode);
        QCOMPARE(int(CamWindow().Page), page);
        QCOMPARE(int(ActiveCamera), active);
        QCOMPARE(CamWindow().tbr->Tools(id).State(), 1);
        QCOMPARE(m().timer1.isActive(), timerOn);
    }

    void toolbarAndStatusBarMarkTheProfileChanged() {
        QVERIFY(f->startAndActivate());
        m().tbr->Tools("ID_ViewStatusBar").SetState(0);
        click("ID_ViewStatusBar");
        QVERIFY(m().StatusBar1->isHidden());
        QVERIFY(m().m_bIsConfigDirty);
        QVERIFY(!BusyFlag);
        m().tbr->Tools("ID_ViewToolbar").SetState(0);
        click("ID_ViewToolbar");
        QVERIFY(!m().tbr->Toolbars("Toolbar").Visible());
    }

    // The camera list stays as it is behind the Save Profile dialog.
    void listStaysBehindTheSaveDialog() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.3", 1}});
        QVERIFY(f->startAndActivate());
        m().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m()));
        m().explorer->ListPane().SetSelectedRow(1);
        m().m_bIsConfigDirty = true;
        QTreeWidget* list = m().explorer->ListPane().widget();
        int rows = -1, columns = -1, selected = -1;
        bool shown = false;
        QString name;
        testsupport::OnModal([&](QWidget* dialog) {
            QTest::qWait(300);  // timer ticks and focus changes of the open dialog
            rows = list->topLevelItemCount();
            columns = list->columnCount();
            selected = m().explorer->ListPane().SelectedRow();
            shown = list->isVisible() && m().isVisible();
            name = rows > 1 ? list->topLevelItem(1)->text(0) : QString();
            static_cast<QDialog*>(dialog)->reject();
        });
        click("ID_FileSaveAs");
        QCOMPARE(rows, 2);
        QCOMPARE(columns, NumOfColumn);
        QCOMPARE(selected, 1);
        QVERIFY(shown);
        QCOMPARE(name, val::CStr(CameraRecord[1][cs::SysName]));
        QCOMPARE(m().explorer->ListPane().RowCount(), 2);
    }

    void saveAsThenReload() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.3", 1}});
        QVERIFY(f->startAndActivate());
        const QString target = f->home->file("saved.tnl");
        m().tbr->Tools("ID_ViewStatusBar").SetState(0);
        click("ID_ViewStatusBar");
        m().tbr->Tools("ID_ViewToolbar").SetState(0);
        click("ID_ViewToolbar");
        ColumnTable[3].Hide = -1;
        ColumnTable[3].Width = 123;
        forms::QueueFileDialogAnswer(target);
        click("ID_FileSaveAs");
        QCOMPARE(forms::FileDialogLog().last().title, QString("Save Profile"));
        QVERIFY(forms::FileDialogLog().last().save);
        QCOMPARE(m().windowTitle(), "Tarnel - " + target);
        QVERIFY(!m().m_bIsConfigDirty);
        QVERIFY(f->home->read("main.ini").contains("saved.tnl"));
        // Save without changes writes nothing.
        f->home->write("saved.tnl", f->home->read("saved.tnl") + "; marker\n");
        click("ID_FileSave");
        QVERIFY(f->home->read("saved.tnl").endsWith("; marker\n"));

        // The saved file reloads to the same cameras, columns and bars.
        f->main.reset();
        UnloadCamWindow();
        ResetAllGlobals();
        QVERIFY(f->start());
        QCOMPARE(ProfilePath, target);
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(val::CStr(CameraRecord[1][cs::SysIPAddress]), QString("127.0.1.3"));
        QVERIFY(f->main->StatusBar1->isHidden());
        QVERIFY(!f->main->tbr->Toolbars("Toolbar").Visible());
        // The View menu's check marks follow the bars the profile hid.
        QCOMPARE(f->main->tbr->Tools("ID_ViewStatusBar").State(), 0);
        QCOMPARE(f->main->tbr->Tools("ID_ViewToolbar").State(), 0);
        QCOMPARE(f->main->explorer->ListPane().Columns().Count(), 6);
        QVERIFY(f->main->explorer->ListPane().Columns().Item(3).ColumnHidden());
        QCOMPARE(ColumnTable[3].Width, 123);
        QCOMPARE(f->main->windowTitle(), "Tarnel - " + target);
    }

    void saveOfUntitledRunsSaveAs() {
        QVERIFY(f->startAndActivate());
        m().m_bIsConfigDirty = true;
        forms::QueueFileDialogAnswer(std::nullopt);
        click("ID_FileSave");
        QCOMPARE(forms::FileDialogLog().size(), 1);
        QVERIFY(m().m_bIsConfigDirty);  // cancelled: still changed
        QFile shipped(TARNEL_RESOURCES_DIR "/template/new.ini");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QCOMPARE(f->home->read("template/new.ini"), shipped.readAll());
    }

    void openRefusedOrCancelledChangesNothing() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        const QString before = ProfilePath;
        const QByteArray mainBefore = f->home->read("main.ini");
        m().m_bIsConfigDirty = true;
        // Cancelled dialog (after "No" in the save prompt).
        forms::ScriptMsgBoxAnswers({forms::vbNo});
        forms::QueueFileDialogAnswer(std::nullopt);
        click("ID_FileOpen");
        QVERIFY(cam(0).ViewState() != 0);
        QVERIFY(m().m_bIsConfigDirty);
        // A file that is no profile.
        f->home->write("text.tnl", "just some text\n");
        forms::ScriptMsgBoxAnswers({forms::vbNo});
        forms::QueueFileDialogAnswer(f->home->file("text.tnl"));
        forms::MsgBoxLog().clear();
        click("ID_FileOpen");
        QCOMPARE(f->boxes().last(), LangText("frmMain", "str_frmMain_Msg4"));
        QCOMPARE(ProfilePath, before);
        QCOMPARE(ProfileIni().FileName(), before);
        QCOMPARE(f->home->read("main.ini"), mainBefore);
        QVERIFY(cam(0).ViewState() != 0);
        QCOMPARE(NumOfCamera, int16_t(1));
    }

    // File > Open of a named pipe, a device, a folder or a file of megabytes is refused at once,
    // the file and what it is named; the profile and the cameras stay as they were.
    void openOddFileIsRefusedAtOnce_data() { testsupport::AddOddFileRows(); }
    void openOddFileIsRefusedAtOnce() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        const QString before = ProfilePath;
        const QByteArray mainBefore = f->home->read("main.ini");
        QStringList chosen{f->home->file("x.tnl")};
        QVERIFY(testsupport::PlantOddFile(kind, chosen.first()));
        if (kind == testsupport::OddFile::Device) chosen << "/dev/zero";
        for (const QString& path : chosen) {
            forms::MsgBoxLog().clear();
            forms::QueueFileDialogAnswer(path);
            {
                const testsupport::Deadline deadline(5000, "File > Open");
                click("ID_FileOpen");
            }
            QCOMPARE(forms::MsgBoxLog().size(), 1);
            QVERIFY2(f->boxes().first().contains(path + " " + words), qPrintable(f->boxes().first()));
            QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbCritical));
            QCOMPARE(ProfilePath, before);
            QCOMPARE(f->home->read("main.ini"), mainBefore);
            QCOMPARE(NumOfCamera, int16_t(1));
            QVERIFY(cam(0).ViewState() != 0);
        }
    }

    // A file the load would refuse for what it holds (a value too long, a column width or a
    // rotation that is no number, a column's hide mark or a bar that is no Boolean) is read whole and
    // refused before the profile in use is left: its cameras stay connected, its caption, its
    // unsaved changes and main.ini stay as they were, and the box names the file and the fault.
    void openOfAProfileTheLoadRefusesKeepsTheCurrentOne_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("fault");
        QTest::newRow("camera name too long") << QByteArray("SysName = s\"Cam1\"")
                                              << "SysName = s\"" + QByteArray(300, 'n') + "\"" << "Error 321. ";
        QTest::newRow("column width no number") << QByteArray("Width = l 120") << QByteArray("Width = s\"wide\"")
                                                << "Error 13. ";
        QTest::newRow("column hidden no Boolean") << QByteArray("Hide = b 0") << QByteArray("Hide = s\"perhaps\"")
                                                  << "Error 13. ";
        QTest::newRow("toolbar no Boolean") << QByteArray("Toolbar = b -1") << QByteArray("Toolbar = s\"maybe\"")
                                            << "Error 13. ";
        QTest::newRow("rotation no number") << QByteArray("SysName = s\"Cam1\"")
                                            << QByteArray("SysName = s\"Cam1\"\n\tRotateAngle = s\"upside\"")
                                            << "Error 13. ";
    }
    void openOfAProfileTheLoadRefusesKeepsTheCurrentOne() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, fault);
        const QString other = f->writeProfile({{"127.0.1.2", 1}, {"127.0.1.3", 1}}, "other.tnl");
        QByteArray text = f->home->read("other.tnl");
        QVERIFY(text.contains(from));
        text.replace(from, to);
        f->home->write("other.tnl", text);
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        const QString before = ProfilePath;
        const QString caption = m().windowTitle();
        const QByteArray mainBefore = f->home->read("main.ini");
        m().m_bIsConfigDirty = true;
        forms::MsgBoxLog().clear();
        forms::ScriptMsgBoxAnswers({forms::vbNo});  // the save prompt
        forms::QueueFileDialogAnswer(other);
        click("ID_FileOpen");
        QCOMPARE(forms::MsgBoxLog().size(), 2);
        const forms::MsgBoxRecord box = forms::MsgBoxLog().last();
        QCOMPARE(box.icon(), int(forms::vbCritical));
        QVERIFY2(box.text.startsWith(fault), qPrintable(box.text.left(300)));
        QVERIFY2(box.text.endsWith(LangText("frmMain", "str_Profile_NotOpened").arg(other)), qPrintable(box.text.left(300)));
        QCOMPARE(ProfilePath, before);
        QCOMPARE(ProfileIni().FileName(), before);
        QCOMPARE(m().windowTitle(), caption);
        QVERIFY(m().m_bIsConfigDirty);
        QCOMPARE(NumOfCamera, int16_t(1));
        QCOMPARE(val::CStr(CameraRecord[0][cs::SysIPAddress]), QString("127.0.1.1"));
        QCOMPARE(m().explorer->ListPane().RowCount(), 1);
        QVERIFY(cam(0).ViewState() != 0);
        QCOMPARE(f->home->read("main.ini"), mainBefore);
        QCOMPARE(f->home->read("other.tnl"), text);
    }

    void openLoadsAndRefreshes() {
        const QString other = f->writeProfile({{"127.0.1.2", 1}, {"127.0.1.3", 1}}, "other.tnl");
        QVERIFY(f->startAndActivate());
        forms::QueueFileDialogAnswer(other);
        click("ID_FileOpen");
        QCOMPARE(forms::FileDialogLog().last().title, QString("Open Profile"));
        QCOMPARE(ProfilePath, other);
        QCOMPARE(NumOfCamera, int16_t(2));
        QCOMPARE(m().windowTitle(), "Tarnel - " + other);
        QCOMPARE(m().explorer->ListPane().RowCount(), 2);
        QVERIFY(cam(1).ViewState() != 0);  // refreshed and connected
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());
    }

    // A name typed without an extension is saved as a profile the Open dialog lists; the untitled
    // profile's dialogs start in the home folder, then in the folder used last.
    void saveAsAddsTheProfileExtension() {
        QVERIFY(f->startAndActivate());
        forms::QueueFileDialogAnswer(f->home->file("mine"));
        click("ID_FileSaveAs");
        QCOMPARE(forms::FileDialogLog().last().initialDir, QDir::homePath());
        QVERIFY(QFile::exists(f->home->file("mine.tnl")));
        QVERIFY(!QFile::exists(f->home->file("mine")));
        QCOMPARE(ProfilePath, f->home->file("mine.tnl"));
        QVERIFY(QDir(f->home->path()).entryList({"*.tnl"}).contains("mine.tnl"));
        forms::QueueFileDialogAnswer(f->home->file("kept.name"));
        click("ID_FileSaveAs");
        QCOMPARE(forms::FileDialogLog().last().initialDir, f->home->path());
        QVERIFY(QFile::exists(f->home->file("kept.name")));
        forms::QueueFileDialogAnswer(std::nullopt);
        click("ID_FileNew");
        click("ID_FileOpen");
        QCOMPARE(forms::FileDialogLog().last().initialDir, f->home->path());
    }

    // A close requested while a refresh lets events run between cameras waits until the refresh
    // has ended (the close timer may tick meanwhile), then ends the program; the cameras' view
    // window is not brought back.
    // A view tool clicked while the refresh runs is dropped and leaves the tools as they were:
    // the list's tool checked, the one clicked not.
    void toolClickedDuringARefreshLeavesTheTools_data() {
        QTest::addColumn<QString>("tool");
        QTest::newRow("4 Cameras") << "ID_View4Cameras";
        QTest::newRow("List, checked already") << "ID_ViewList";
    }
    void toolClickedDuringARefreshLeavesTheTools() {
        QFETCH(QString, tool);
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QVERIFY(f->startAndActivate());
        m().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m()));
        QCOMPARE(m().tbr->Tools("ID_ViewList").State(), 1);
        QToolBar* bar = m().tbr->Toolbars("Toolbar").widget();
        QWidget* button = bar->widgetForAction(m().tbr->Tools(tool).action());
        QVERIFY(button);
        forms::SetSleepScale(0.2);  // the refresh waits about a second
        auto sleepBack = qScopeGuard([] { forms::SetSleepScale(0); });
        {
            testsupport::QueuedInput given;
            given.ClickAt(100, m().windowHandle(), button->mapTo(&m(), button->rect().center()));
            click("ID_ViewRefresh");
            QVERIFY(given.AllGiven());
        }
        QVERIFY(!BusyFlag);
        QVERIFY(!CamWindowShown());
        QCOMPARE(m().tbr->Tools("ID_ViewList").State(), 1);
        QCOMPARE(m().tbr->Tools("ID_View4Cameras").State(), 0);
    }

    void closeDuringARefreshWaitsForIt_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("refresh") << "ID_ViewRefresh";
        QTest::newRow("open") << "ID_FileOpen";
    }
    void closeDuringARefreshWaitsForIt() {
        QFETCH(QString, command);
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}, {"127.0.1.3", 1}, {"127.0.1.4", 1}});
        QVERIFY(f->startAndActivate());
        m().show();
        forms::QueueFileDialogAnswer(ProfilePath);
        QTimer::singleShot(0, &m(), [this] {
            m().close();
            if (m().tmrStop.isActive()) m().tmrStop_Timer();
        });
        m().tbr_ToolClick(command);
        QVERIFY(!f->unloaded);
        QVERIFY(ClosingFlag);
        QVERIFY(!m().isVisible());
        QVERIFY(m().tmrStop.isActive());
        QCOMPARE(cam(3).ViewState(), 0);
        m().tmrStop_Timer();
        QVERIFY(f->unloaded);
        QVERIFY(!CamWindowLoaded());
        QCOMPARE(testsupport::ErrorOf([] { cam(0); }), int(errObjectVariable));
        QVERIFY(!CamWindowLoaded());
    }

    // The close a command asks for (File Exit) still goes through at once.
    void exitClosesAtTheEndOfItsCommand() {
        QVERIFY(f->startAndActivate());
        m().show();
        click("ID_FileExit");
        QVERIFY(ClosingFlag);
        QVERIFY(!m().isVisible());
        m().tmrStop_Timer();
        QVERIFY(f->unloaded);
    }

    // The save prompt of New, Open, Exit and the close: Yes goes on only after a successful save.
    void savePromptAnswers_data() {
        QTest::addColumn<QString>("id");  // "close": the window's close box
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs");  // the Save As dialog: "" not shown, "cancel", "fail", "ok"
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("new, cancel") << "ID_FileNew" << int(forms::vbCancel) << "" << false;
        QTest::newRow("new, yes, save as cancelled") << "ID_FileNew" << int(forms::vbYes) << "cancel" << false;
        QTest::newRow("new, yes, save fails") << "ID_FileNew" << int(forms::vbYes) << "fail" << false;
        QTest::newRow("new, yes, saved") << "ID_FileNew" << int(forms::vbYes) << "ok" << true;
        QTest::newRow("new, no") << "ID_FileNew" << int(forms::vbNo) << "" << true;
        QTest::newRow("open, cancel") << "ID_FileOpen" << int(forms::vbCancel) << "" << false;
        QTest::newRow("open, yes, save as cancelled") << "ID_FileOpen" << int(forms::vbYes) << "cancel" << false;
        QTest::newRow("open, yes, save fails") << "ID_FileOpen" << int(forms::vbYes) << "fail" << false;
        QTest::newRow("open, no") << "ID_FileOpen" << int(forms::vbNo) << "" << true;
        QTest::newRow("exit, yes, save as cancelled") << "ID_FileExit" << int(forms::vbYes) << "cancel" << false;
        QTest::newRow("exit, yes, save fails") << "ID_FileExit" << int(forms::vbYes) << "fail" << false;
        QTest::newRow("exit, cancel") << "ID_FileExit" << int(forms::vbCancel) << "" << false;
        QTest::newRow("exit, no") << "ID_FileExit" << int(forms::vbNo) << "" << true;
        QTest::newRow("close, yes, save fails") << "close" << int(forms::vbYes) << "fail" << false;
        QTest::newRow("close, yes, saved") << "close" << int(forms::vbYes) << "ok" << true;
    }
    void savePromptAnswers() {
        QFETCH(QString, id);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesOn);
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        click("ID_FileNew");  // an untitled profile: Yes leads to Save As
        QVERIFY(m().Untitled());
        m().show();
        m().m_bIsConfigDirty = true;
        const QString caption = m().windowTitle();
        forms::MsgBoxLog().clear();
        forms::FileDialogLog().clear();
        forms::ScriptMsgBoxAnswers({answer});
        if (saveAs == "cancel") forms::QueueFileDialogAnswer(std::nullopt);
        if (saveAs == "fail") forms::QueueFileDialogAnswer(f->home->file("no/such/folder/x.tnl"));
        if (saveAs == "ok") forms::QueueFileDialogAnswer(f->home->file("saved.tnl"));
        forms::QueueFileDialogAnswer(std::nullopt);  // the Open dialog, when it comes
        if (id == "close") m().close();
        else m().tbr_ToolClick(id);

        QCOMPARE(f->boxes().first(), LangText("frmMain", "str_frmMain_Msg2"));
        QCOMPARE(forms::MsgBoxLog().first().buttons(), int(forms::vbYesNoCancel));
        QCOMPARE(forms::MsgBoxLog().first().icon(), int(forms::vbQuestion));
        QCOMPARE(forms::MsgBoxLog().first().title, QString("Tarnel"));
        if (saveAs == "fail") {
            QCOMPARE(forms::MsgBoxLog().size(), 2);
            QCOMPARE(forms::MsgBoxLog()[1].title, QString("SaveConfig"));
        }
        if (!goesOn) {
            // Nothing changed: still marked changed, same caption, window open.
            QVERIFY(m().m_bIsConfigDirty);
            QCOMPARE(m().windowTitle(), caption);
            QVERIFY(m().isVisible());
            QVERIFY(!ClosingFlag);
            QVERIFY(forms::FileDialogLog().size() <= (saveAs.isEmpty() ? 0 : 1));
            QVERIFY(!QFile::exists(f->home->file("no/such/folder/x.tnl")));
            return;
        }
        if (id == "ID_FileExit" || id == "close") {
            QVERIFY(ClosingFlag);
            QVERIFY(!m().isVisible());
        } else if (id == "ID_FileOpen") {
            QCOMPARE(forms::FileDialogLog().last().title, QString("Open Profile"));
        } else {
            QVERIFY(!m().m_bIsConfigDirty);
        }
        if (saveAs == "ok") QVERIFY(QFile::exists(f->home->file("saved.tnl")));
    }

    // A profile loaded with a corrected camera count (here a section missing) is a changed profile,
    // whether the start loads it or File > Open: Save writes the cameras as loaded, and the next
    // load says nothing.
    void correctedProfileIsChanged_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("at start") << false;
        QTest::newRow("opened") << true;
    }
    void correctedProfileIsChanged() {
        QFETCH(bool, opened);
        QByteArray text = f->home->read(QFileInfo(f->writeProfile({{"127.0.1.1", 1}, {"127.0.1.2", 1}})).fileName());
        text.replace("NumOfCamera = i 2", "NumOfCamera = i 3");
        f->home->write("four.tnl", text);
        if (!opened) f->useProfile(f->home->file("four.tnl"));
        QVERIFY(f->startAndActivate());
        if (opened) {
            QVERIFY(f->boxes().isEmpty());
            forms::QueueFileDialogAnswer(f->home->file("four.tnl"));
            click("ID_FileOpen");
        }
        QCOMPARE(f->boxes().size(), 1);
        QVERIFY2(f->boxes().first().contains("has no section [2]."), qPrintable(f->boxes().first()));
        QCOMPARE(NumOfCamera, int16_t(2));
        QVERIFY(m().m_bIsConfigDirty);
        QCOMPARE(f->home->read("four.tnl"), text);

        click("ID_FileSave");
        QVERIFY(!m().m_bIsConfigDirty);
        QVERIFY(f->home->read("four.tnl").contains("NumOfCamera = i 2\r\n"));
        IniFile saved;
        saved.SetFileName(f->home->file("four.tnl"));
        saved.Load();
        QCOMPARE(saved.ReadKey("1", "SysIPAddress").toString(), QString("127.0.1.2"));  // the second camera
    }

    // A profile that could not be read, at the start or by File > New (a damaged template): the box
    // says so, the program runs on the untitled profile with no camera, unchanged, main.ini as it
    // was, and a change then File > Save asks for a name: the file stays as it was, byte for byte.
    void unreadableProfileIsNeverSavedOver_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("appended");
        QTest::addColumn<QByteArray>("replaced");
        QTest::addColumn<QByteArray>("by");
        QTest::newRow("start, stray line") << "start" << "four.tnl" << QByteArray("oops\n") << QByteArray() << QByteArray();
        QTest::newRow("start, a line of another file")
            << "start" << "four.tnl" << QByteArray() << QByteArray("[General]") << QByteArray("root:x:0:0:root:/root:/bin/bash");
        QTest::newRow("new, damaged template") << "new" << "template/new.ini" << QByteArray("oops\n") << QByteArray() << QByteArray();
    }
    void unreadableProfileIsNeverSavedOver() {
        QFETCH(QString, how);
        QFETCH(QString, file);
        QFETCH(QByteArray, appended);
        QFETCH(QByteArray, replaced);
        QFETCH(QByteArray, by);
        const QString good = f->writeProfile({{"127.0.1.1", 1}}, "good.tnl");
        f->writeProfile({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QByteArray text = f->home->read(file) + appended;
        if (!replaced.isEmpty()) text.replace(replaced, by);
        f->home->write(file, text);
        f->useProfile(how == "start" ? f->home->file(file) : good);
        const QByteArray mainIni = f->home->read("main.ini");
        QVERIFY(f->startAndActivate());
        if (how == "new") click("ID_FileNew");
        QCOMPARE(f->boxes().size(), 1);
        if (how != "new")
            QVERIFY2(f->boxes().first().endsWith("The profile " + f->home->file(file) + " was not loaded and is left as it is. "
                                                 "The program goes on with a new, untitled profile: saving it asks for a file name."),
                     qPrintable(f->boxes().first().left(300)));
        QVERIFY(m().Untitled());
        QCOMPARE(m().windowTitle(), QString("Tarnel - [New Configuration]"));
        QCOMPARE(NumOfCamera, int16_t(0));
        QCOMPARE(m().explorer->ListPane().RowCount(), 0);
        // main.ini names a profile only once it has loaded; the untitled profile standing in is
        // the untouched template.
        QCOMPARE(f->home->read("main.ini"), mainIni);
        QVERIFY(!m().m_bIsConfigDirty);

        m().tbr->Tools("ID_ViewStatusBar").SetState(0);
        click("ID_ViewStatusBar");
        QVERIFY(m().m_bIsConfigDirty);
        forms::FileDialogLog().clear();
        forms::QueueFileDialogAnswer(std::nullopt);
        click("ID_FileSave");
        QCOMPARE(forms::FileDialogLog().size(), 1);
        QCOMPARE(forms::FileDialogLog().last().title, QString("Save Profile"));
        QCOMPARE(f->home->read(file), text);
    }

    void closeStopsEveryCameraAndEnds() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 1}});
        QVERIFY(f->startAndActivate());
        m().show();
        cam(0).SetMotionMode(9);
        cam(1).SetTriggerOutput1(1);
        m().close();
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(ClosingFlag);
        QVERIFY(!m().isVisible());
        QVERIFY(m().tmrStop.isActive());
        QVERIFY(!m().timer1.isActive() && !m().tmrRecording.isActive() && !m().tmrMotion.isActive());
        QCOMPARE(cam(0).MotionMode(), 0);
        QCOMPARE(cam(0).ViewState(), 0);
        m().tmrStop_Timer();
        QVERIFY(f->unloaded);
        QVERIFY(m().TerFlag);
        QVERIFY(!m().NotifyProcedureInstalled());
        QVERIFY(!CamWindowLoaded());
        QVERIFY(camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.2")->TriggerOutput(1) == 0);
    }

    void closeWaitsForABusyMailerAndGivesUp() {
        QVERIFY(f->startAndActivate());
        m().close();
        MailerBusy[2] = true;
        for (int tick = 0; tick < 30; ++tick) m().tmrStop_Timer();
        QVERIFY(!f->unloaded);
        QCOMPARE(m().EndCount, int16_t(30));
        QVERIFY(!f->endCatcher.code());
        m().tmrStop_Timer();  // the end comes inside the close event
        QCOMPARE(f->endCatcher.code().value_or(-1), 259);
        QVERIFY(m().EndFlag);
    }

    // One camera whose control fails does not stop the close of the others.
    void closeGoesOnPastAFailingCamera() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.3", 1}});
        QVERIFY(f->startAndActivate());
        m().show();
        cam(1).SetTriggerOutput1(1);
        CameraRecord[0][cs::CtrlIndex] = val::Int(99);  // every call on camera 0 now fails
        m().close();
        QVERIFY(ClosingFlag);
        QVERIFY(!m().isVisible());
        QVERIFY(m().tmrStop.isActive());
        QCOMPARE(cam(1).ViewState(), 0);
        m().tmrStop_Timer();
        QVERIFY(f->unloaded);
        QCOMPARE(camsim::SimulatedNetwork::Instance().DeviceAt("127.0.1.3")->TriggerOutput(1), 0);
        CameraRecord[0][cs::CtrlIndex] = val::Int(0);
    }

    // A close request during the close runs the first stage again and keeps the count of ticks.
    void secondCloseRequestKeepsTheCount() {
        QVERIFY(f->startAndActivate());
        m().close();
        MailerBusy[0] = true;
        m().tmrStop_Timer();
        m().tmrStop_Timer();
        m().close();
        QVERIFY(m().tmrStop.isActive());
        QCOMPARE(m().EndCount, int16_t(2));
        MailerBusy[0] = false;
        m().tmrStop_Timer();
        QVERIFY(f->unloaded);
        QVERIFY(m().TerFlag && !m().EndFlag);
    }

    void cancelInTheClosePromptKeepsTheChanges() {
        QVERIFY(f->startAndActivate());
        m().show();
        m().m_bIsConfigDirty = true;
        forms::ScriptMsgBoxAnswers({forms::vbCancel});
        m().close();
        QVERIFY(m().isVisible());
        QVERIFY(!ClosingFlag);
        QVERIFY(m().m_bIsConfigDirty);
    }

    // Each refresh reads every camera's clock, and its row shows the time read.
    void refreshShowsTheCameraClocks() {
        f->useCameras({{"127.0.1.1", 1}, {"127.0.1.2", 0}});
        QVERIFY(f->startAndActivate());
        int column = -1;
        for (int k = 0; k < NumOfColumn; ++k)
            if (ColumnTable[k].Key == "SysRealTimeData") column = k;
        QVERIFY(column >= 0);
        for (const QDateTime& now : {QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)),
                                     QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58))}) {
            forms::SetNow(now);
            click("ID_ViewRefresh");
            const QString shown = QString("%1-%2-%3  %4:%5:%6")
                                      .arg(now.date().year())
                                      .arg(now.date().month())
                                      .arg(now.date().day())
                                      .arg(now.time().hour())
                                      .arg(now.time().minute())
                                      .arg(now.time().second());
            for (int slot = 0; slot < 2; ++slot) {
                QCOMPARE(val::CStr(CameraRecord[slot][cs::SysRealTimeData]), shown);
                QCOMPARE(m().explorer->ListPane().Row(slot).SubItemText(column), shown);
            }
        }
        forms::ClearNow();
    }

    void aFailingCommandRestoresTheFlags() {
        f->useCameras({{"127.0.1.1", 1}});
        QVERIFY(f->startAndActivate());
        CameraRecord[0][cs::CtrlIndex] = val::Int(99);  // the refresh fails at its first camera
        click("ID_ViewRefresh");
        QVERIFY(!BusyFlag);
        QVERIFY(m().timer1.isActive());
        QVERIFY(!QGuiApplication::overrideCursor());
        CameraRecord[0][cs::CtrlIndex] = val::Int(0);
        click("ID_ViewRefresh");
        QVERIFY(cam(0).ViewState() != 0);
    }
};

TARNEL_TEST_MAIN(TestFrmMainCommands)
#include "tst_frmMainCommands.moc"
