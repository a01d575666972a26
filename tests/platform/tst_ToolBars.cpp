#include "support/OddFiles.h"
#include "support/TestSupport.h"
#include "platform/widgets/ToolBars.h"
#include "util/RuntimeError.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using widgets::Tool;
using widgets::ToolBars;

namespace {

QString resourceLayout(const QString& name) { return QStringLiteral(TARNEL_RESOURCES_DIR "/lang/") + name; }

// Every tool id the main window addresses: its command table, the start-up and tool-state tools.
const QStringList kMainIds = {
    "ID_FileNew", "ID_FileOpen", "ID_FileSave", "ID_FileSaveAs", "ID_FileExit", "ID_ViewToolbar",
    "ID_ViewStatusBar", "ID_ViewColumns", "ID_ViewList", "ID_View1Camera", "ID_View4Cameras",
    "ID_View9Cameras", "ID_View16Cameras", "ID_ViewRefresh", "ID_Camera", "ID_CameraAddCamera",
    "ID_CameraDelete", "ID_CameraProperty", "ID_CameraEnable", "ID_CameraCaptureFrameSingleFrame",
    "ID_CameraCaptureVideoStart", "ID_CameraCaptureVideoPause", "ID_CameraCaptureVideoStop", "ID_ToolsOptions",
    "ID_HelpContents", "ID_HelpAbout", "ID_EnableMotion", "ID_Trigger1OFF", "ID_Trigger2OFF"};

// Every tool id the view window addresses: its commands, its tool states and its pop-up menu.
const QStringList kViewIds = {
    "ID_ViewList", "ID_View1Camera", "ID_View4Cameras", "ID_View9Cameras", "ID_View16Cameras",
    "ID_CameraEnable", "ID_CameraCaptureFrameSingleFrame", "ID_CameraCaptureVideoStart",
    "ID_CameraCaptureVideoPause", "ID_CameraCaptureVideoStop", "ID_NextPage", "ID_PreviousPage", "ID_Mirror",
    "ID_CW", "ID_CCW", "ID_EnableMotion", "ID_Trigger1OFF", "ID_Trigger2OFF", "ID_CameraFullScreen"};

// The entries of a menu as ids, "-" for separators.
QStringList menuItems(Tool& menu) {
    QStringList ids;
    for (QAction* a : menu.menu()->actions()) ids << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return ids;
}

// A small layout used by the behaviour tests.
const char* const kSmallLayout = R"(
; comment
[Layout]
MenuBar = ID_File, ID_Camera

[Toolbar Toolbar]
Items = ID_New, -, ID_Enable, ID_One, ID_Four

[Toolbar Extra Bar]
Visible = 0
Items = ID_Plain

[Menu ID_File]
Caption = &File
Items = ID_New, -, ID_Exit

[Menu ID_Camera]
Caption = &Camera
Items = ID_Enable, -, ID_One, ID_Four, ID_Disabled

[Tool ID_New]
Caption = &New...
Icon = std:SP_FileIcon
Shortcut = Ctrl+N

[Tool ID_Exit]
Caption = E&xit

[Tool ID_Enable]
Caption = &Enable
Style = Toggle

[Tool ID_One]
Caption = &1 Camera
Style = Option
Group = Mode
State = 1

[Tool ID_Four]
Caption = &4 Cameras
Style = Option
Group = Mode

[Tool ID_Disabled]
Caption = Off
Enabled = 0

[Tool ID_Plain]
Caption = Plain
Visible = 0
)";

// Chooses an entry of the pop-up menu that opens next (or closes it when id is empty).
void choosePopupEntry(const QString& id) {
    QTimer::singleShot(0, [id]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        if (id.isEmpty()) {
            menu->close();
            return;
        }
        for (QAction* a : menu->actions())
            if (a->objectName() == id) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
        QFAIL("entry not in the pop-up menu");
    });
}

QToolButton* buttonOf(QToolBar* bar, Tool& tool) {
    return qobject_cast<QToolButton*>(bar->widgetForAction(tool.action()));
}

}  // namespace

class TestToolBars : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeLayout(const QString& name, const QByteArray& text) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }

private slots:
    void shippedLayoutsHoldEveryToolId_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("main window") << "english.atb" << kMainIds;
        QTest::newRow("view window") << "english_v.atb" << kViewIds;
    }
    void shippedLayoutsHoldEveryToolId() {
        QFETCH(QString, file);
        QFETCH(QStringList, ids);
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(resourceLayout(file));
        for (const QString& id : ids) QVERIFY2(tbr.HasTool(id), qPrintable(id));
        QVERIFY(tbr.Toolbars("Toolbar").Visible());
        for (const QString& id : QStringList{"ID_CameraEnable", "ID_EnableMotion"})
            QCOMPARE(tbr.Tools(id).Style(), widgets::ToolStyle::Toggle);
        for (const QString& id : tbr.ToolIds()) {
            const Tool& t = tbr.Tools(id);
            QVERIFY2(!t.Caption().isEmpty(), qPrintable(id));
            QVERIFY2(t.Enabled() && t.Visible(), qPrintable(id));
        }
    }

    // The shipped English texts name each thing one way: the menus, captions and tooltips of
    // both layouts and every text of the language file. A tool both windows have reads the same.
    void shippedTextsNameEachThingOneWay() {
        QMainWindow mainWindow, viewWindow;
        ToolBars mainBars(&mainWindow), viewBars(&viewWindow);
        mainBars.LoadLayout(resourceLayout("english.atb"));
        viewBars.LoadLayout(resourceLayout("english_v.atb"));
        QStringList texts;
        for (ToolBars* bars : {&mainBars, &viewBars}) {
            for (const QString& id : bars->ToolIds()) {
                Tool& t = bars->Tools(id);
                texts << QString(t.Caption()).remove('&') << t.action()->toolTip().remove('&');
            }
        }
        for (const QString& id : viewBars.ToolIds())
            if (mainBars.HasTool(id)) QCOMPARE(viewBars.Tools(id).Caption(), mainBars.Tools(id).Caption());
        QFile ini(resourceLayout("english.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(ini.readAll()).split('\n')) {
            const int equals = line.indexOf('=');
            if (!line.startsWith(';') && equals > 0) texts << line.mid(equals + 1).remove('&');
        }
        // The one name of each thing, and the other names it had.
        const QList<QPair<QString, QString>> names = {
            {"Snapshot", "snap shot"}, {"Rotate Right", "clockwise"},      {"Properties", "\\bproperty\\b"},
            {"log-in", "\\blogin\\b"}, {"Search", "\\bfind\\b|\\bbrowse"}, {"space to keep free", "reserved"}};
        for (const auto& [name, others] : names) {
            const QRegularExpression other(others, QRegularExpression::CaseInsensitiveOption);
            for (const QString& text : texts)
                QVERIFY2(!other.match(text).hasMatch(), qPrintable(text + " (say " + name + ")"));
        }
    }

    void mainLayoutMenus() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(resourceLayout("english.atb"));
        QStringList titles;
        for (QAction* a : tbr.menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&View", "&Camera", "&Tools", "A&bout"}));
        // The camera menu is also the explorer's pop-up menu.
        QCOMPARE(menuItems(tbr.Tools("ID_Camera")),
                 QStringList({"ID_CameraAddCamera", "ID_CameraDelete", "-", "ID_CameraProperty", "-",
                              "ID_CameraEnable", "-", "ID_CameraCaptureFrameSingleFrame", "ID_EnableMotion",
                              "ID_Trigger1OFF", "ID_Trigger2OFF", "-", "ID_CameraCaptureVideoStart",
                              "ID_CameraCaptureVideoPause", "ID_CameraCaptureVideoStop"}));
        for (const QString& id : QStringList{"ID_ViewToolbar", "ID_ViewStatusBar", "ID_ViewList"})
            QCOMPARE(tbr.Tools(id).State(), 1);
    }

    void viewLayoutPopupMenu() {
        QWidget window;
        ToolBars tbr(&window);
        tbr.LoadLayout(resourceLayout("english_v.atb"));
        QCOMPARE(tbr.Tools("ID_CameraFullScreen").Caption(), QString("Camera Full Screen Menu"));
        QCOMPARE(menuItems(tbr.Tools("ID_CameraFullScreen")),
                 QStringList({"ID_CameraEnable", "-", "ID_Mirror", "ID_CW", "ID_CCW", "-",
                              "ID_CameraCaptureFrameSingleFrame", "-", "ID_CameraCaptureVideoStart",
                              "ID_CameraCaptureVideoStop", "-", "ID_ViewList", "ID_View1Camera", "ID_View4Cameras",
                              "ID_View9Cameras", "ID_View16Cameras", "-", "ID_PreviousPage", "ID_NextPage"}));
        QCOMPARE(tbr.Tools("ID_Mirror").Style(), widgets::ToolStyle::Toggle);
    }

    void badLayoutsRaiseNamingTheFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fragment");
        const QByteArray head = "[Layout]\nMenuBar = ID_M\n[Menu ID_M]\nItems = ID_A\n[Tool ID_A]\nCaption = A\n";
        QTest::newRow("empty file") << QByteArray() << "no [Layout]";
        QTest::newRow("unknown section") << head + "[Window X]\n" << "line 7: unknown section kind";
        QTest::newRow("key outside section") << QByteArray("Caption = x\n[Layout]\n") << "line 1: key outside";
        QTest::newRow("no equals sign") << head + "Icon\n" << "line 7: expected";
        QTest::newRow("blank in tool id") << head + "[Tool ID A]\n" << "line 7: bad name";
        QTest::newRow("unterminated header") << head + "[Tool ID_B\n" << "line 7: section header";
        QTest::newRow("unknown key") << head + "Colour = red\n" << "line 7: unknown key";
        QTest::newRow("key twice") << head + "Caption = B\n" << "line 7: key \"Caption\" given twice";
        QTest::newRow("bad flag") << head + "Visible = yes\n" << "line 7: \"yes\" is not 1 or 0";
        QTest::newRow("bad style") << head + "Style = Radio\n" << "line 7: unknown style";
        QTest::newRow("tool twice") << head + "[Menu ID_A]\n" << "line 7: tool \"ID_A\" defined twice";
        QTest::newRow("undefined item") << head + "[Toolbar T]\nItems = ID_A, ID_Z\n" << "item \"ID_Z\"";
        QTest::newRow("empty item") << head + "[Toolbar T]\nItems = ID_A,,ID_A\n" << "empty entry";
        QTest::newRow("menu bar names a tool") << QByteArray("[Layout]\nMenuBar = ID_A\n[Tool ID_A]\n")
                                               << "menu bar entry \"ID_A\"";
        QTest::newRow("option without group") << head + "Style = Option\n" << "option tool \"ID_A\" has no group";
        QTest::newRow("menu in itself") << QByteArray("[Layout]\n[Menu ID_M]\nItems = ID_N\n[Menu ID_N]\nItems = ID_M\n")
                                        << "contains itself";
        QTest::newRow("unknown standard icon") << head + "Icon = std:SP_NoSuchIcon\n" << "names no standard icon";
        QTest::newRow("missing icon file") << head + "Icon = icons/none.png\n" << "is no readable picture";
        QTest::newRow("bad shortcut") << head + "[Tool ID_B]\nShortcut = Ctrl+Bogus\n" << "bad shortcut";
    }
    void badLayoutsRaiseNamingTheFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, fragment);
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("good.atb", kSmallLayout));
        const QString path = writeLayout("bad.atb", text);
        try {
            tbr.LoadLayout(path);
            QFAIL("no error raised");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), int(errInvalidFileFormat));
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
            QVERIFY2(e.description().contains(fragment), qPrintable(e.description()));
        }
        // The layout shown before stays complete and working.
        QVERIFY(tbr.HasTool("ID_New"));
        QCOMPARE(tbr.LayoutPath(), m_dir.filePath("good.atb"));
        QCOMPARE(tbr.menuBar()->actions().size(), 2);
        QSignalSpy clicks(&tbr, &ToolBars::ToolClick);
        tbr.Tools("ID_New").action()->trigger();
        QCOMPARE(clicks.size(), 1);
    }

    void missingLayoutFile() {
        QMainWindow window;
        ToolBars tbr(&window);
        const QString path = m_dir.filePath("lang/none.atb");
        try {
            tbr.LoadLayout(path);
            QFAIL("no error raised");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), int(errFileNotFound));
            QVERIFY(e.description().contains(path));
        }
    }

    // A named pipe, a device, a folder or a file of megabytes where a layout belongs is refused
    // at once, named with what it is; the layout shown before stays.
    void oddLayoutFilesAreRefused_data() { testsupport::AddOddFileRows(); }
    void oddLayoutFilesAreRefused() {
        QFETCH(testsupport::OddFile, kind);
        QFETCH(QString, words);
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("good.atb", kSmallLayout));
        const QString path = m_dir.filePath(QStringLiteral("odd %1.atb").arg(int(kind)));
        QVERIFY(testsupport::PlantOddFile(kind, path));
        const testsupport::Deadline deadline(5000, "Loading the odd layout");
        try {
            tbr.LoadLayout(path);
            QFAIL("no error raised");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), int(errPathFileAccess));
            QVERIFY2(e.description().contains(path + " " + words), qPrintable(e.description()));
        }
        QCOMPARE(tbr.LayoutPath(), m_dir.filePath("good.atb"));
    }

    void toolStates() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        QVERIFY(!tbr.Tools("ID_Disabled").Enabled());
        QVERIFY(!tbr.Tools("ID_Plain").Visible());

        Tool& enable = tbr.Tools("ID_Enable");
        enable.SetEnabled(false);
        QVERIFY(!enable.Enabled());
        enable.SetState(1);
        QCOMPARE(enable.State(), 1);
        QVERIFY(enable.action()->isChecked());
        enable.SetVisible(false);
        QVERIFY(!enable.Visible());

        // Option tools of a group: checking one unchecks the other; both may end unchecked.
        QCOMPARE(tbr.Tools("ID_One").State(), 1);
        tbr.Tools("ID_Four").SetState(1);
        QCOMPARE(tbr.Tools("ID_One").State(), 0);
        tbr.Tools("ID_Four").SetState(0);
        QCOMPARE(tbr.Tools("ID_Four").State(), 0);
        QCOMPARE(tbr.Tools("ID_One").State(), 0);

        // A plain button keeps the state it is given; menus are tools too.
        tbr.Tools("ID_Exit").SetState(1);
        QCOMPARE(tbr.Tools("ID_Exit").State(), 1);
        QVERIFY(!tbr.Tools("ID_Exit").action()->isCheckable());
        tbr.Tools("ID_Camera").SetEnabled(false);
        QVERIFY(!tbr.Tools("ID_Camera").menu()->menuAction()->isEnabled());

        // Programmatic changes are no clicks.
        QSignalSpy clicks(&tbr, &ToolBars::ToolClick);
        tbr.Tools("ID_One").SetState(1);
        QCOMPARE(clicks.size(), 0);
    }

    void unknownToolOrToolbarRaises() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        QCOMPARE(testsupport::ErrorOf([&] { tbr.Tools("ID_Nothing"); }), int(errSubscript));
        QCOMPARE(testsupport::ErrorOf([&] { tbr.Toolbars("Nothing"); }), int(errSubscript));
        QCOMPARE(testsupport::ErrorOf([&] { tbr.PopupMenu("ID_New"); }), int(errInvalidCall));  // no menu
    }

    void toolbarVisibility() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        QCOMPARE(tbr.ToolbarNames(), QStringList({"Toolbar", "Extra Bar"}));
        QVERIFY(tbr.Toolbars("Toolbar").Visible());
        QVERIFY(!tbr.Toolbars("Extra Bar").Visible());
        // Read back while the window is hidden (the profile saves it during the close).
        tbr.Toolbars("Toolbar").SetVisible(false);
        QVERIFY(!tbr.Toolbars("Toolbar").Visible());
        window.show();
        QVERIFY(!tbr.Toolbars("Toolbar").widget()->isVisible());
        tbr.Toolbars("Toolbar").SetVisible(true);
        QVERIFY(tbr.Toolbars("Toolbar").widget()->isVisible());
        window.hide();
        QVERIFY(tbr.Toolbars("Toolbar").Visible());
    }

    void clicksRaiseToolClickWithNewState() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QToolBar* bar = tbr.Toolbars("Toolbar").widget();

        QStringList seen;
        connect(&tbr, &ToolBars::ToolClick, this,
                [&](const QString& id) { seen << QStringLiteral("%1=%2").arg(id).arg(tbr.Tools(id).State()); });
        QTest::mouseClick(buttonOf(bar, tbr.Tools("ID_New")), Qt::LeftButton);
        QTest::mouseClick(buttonOf(bar, tbr.Tools("ID_Enable")), Qt::LeftButton);  // toggled before the event
        QTest::mouseClick(buttonOf(bar, tbr.Tools("ID_Enable")), Qt::LeftButton);
        QTest::mouseClick(buttonOf(bar, tbr.Tools("ID_Four")), Qt::LeftButton);
        QTest::mouseClick(buttonOf(bar, tbr.Tools("ID_Four")), Qt::LeftButton);  // stays the chosen option
        tbr.Tools("ID_New").SetEnabled(false);
        QTest::mouseClick(buttonOf(bar, tbr.Tools("ID_New")), Qt::LeftButton);  // greyed: no click
        QCOMPARE(seen, QStringList({"ID_New=0", "ID_Enable=1", "ID_Enable=0", "ID_Four=1", "ID_Four=1"}));
        QCOMPARE(tbr.Tools("ID_One").State(), 0);
    }

    void menuEntryAndMenuBarClicks() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(&tbr, &ToolBars::ToolClick);
        // Opening a menu of the menu bar is a click on the menu tool; its entry is another.
        QMenuBar* bar = tbr.menuBar();
        choosePopupEntry("ID_Exit");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tbr.Tools("ID_File").action()).center());
        QTRY_COMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0][0].toString(), QString("ID_File"));
        QCOMPARE(clicks[1][0].toString(), QString("ID_Exit"));
    }

    void popupMenuChoiceArrivesAsToolClick() {
        QMainWindow window;
        ToolBars tbr(&window);
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList seen;
        bool popupOpen = false;
        connect(&tbr, &ToolBars::ToolClick, this, [&](const QString& id) {
            popupOpen = QApplication::activePopupWidget() != nullptr;
            seen << id;
        });
        choosePopupEntry("ID_Four");
        tbr.PopupMenu("ID_Camera", window.mapToGlobal(QPoint(20, 60)));
        // The pop-up itself is no click on "ID_Camera"; the chosen entry is, with the menu gone.
        QCOMPARE(seen, QStringList({"ID_Four"}));
        QVERIFY(!popupOpen);
        QCOMPARE(tbr.Tools("ID_Four").State(), 1);

        choosePopupEntry(QString());  // closed without a choice
        tbr.PopupMenu("ID_Camera", window.mapToGlobal(QPoint(20, 60)));
        QCOMPARE(seen.size(), 1);
    }

    void destroyedWithItsWindow() {
        auto* main = new QMainWindow;
        auto* mainBars = new ToolBars(main);
        mainBars->LoadLayout(resourceLayout("english.atb"));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        delete main;
        auto* view = new QWidget;
        new QVBoxLayout(view);
        auto* viewBars = new ToolBars(view);
        viewBars->LoadLayout(resourceLayout("english_v.atb"));
        viewBars->LoadLayout(resourceLayout("english_v.atb"));
        delete view;
    }

    void plainWidgetHostAndReload() {
        QWidget window;
        auto* box = new QVBoxLayout(&window);
        auto* content = new QWidget;
        box->addWidget(content);
        ToolBars tbr(&window);
        QCOMPARE(box->indexOf(tbr.BarArea()), 0);  // bars go above the window's own content
        tbr.LoadLayout(writeLayout("small.atb", kSmallLayout));
        QVERIFY(tbr.menuBar()->isVisibleTo(&window));
        const int actionsBefore = window.actions().size();
        QCOMPARE(actionsBefore, 7);  // the commands, for their shortcuts

        tbr.LoadLayout(resourceLayout("english_v.atb"));
        QVERIFY(!tbr.HasTool("ID_New"));
        QVERIFY(!tbr.menuBar()->isVisibleTo(&window));  // the view layout has no menu bar
        QCOMPARE(window.actions().size(), tbr.ToolIds().size() - 1);  // all but its one menu
        QSignalSpy clicks(&tbr, &ToolBars::ToolClick);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(buttonOf(tbr.Toolbars("Toolbar").widget(), tbr.Tools("ID_NextPage")), Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0][0].toString(), QString("ID_NextPage"));
    }
};

TARNEL_TEST_MAIN(TestToolBars)
#include "tst_ToolBars.moc"
