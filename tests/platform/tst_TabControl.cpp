#include "platform/widgets/TabControl.h"
#include "support/TestSupport.h"
#include "util/RuntimeError.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

using testsupport::ErrorOf;
using widgets::TabControl;

class TestTabControl : public QObject {
    Q_OBJECT

    static void addThree(TabControl& tabs) {
        QCOMPARE(tabs.AddTab("Account", "Account", new QLabel("one")), 1);
        QCOMPARE(tabs.AddTab("SystemConfiguration", "System", new QLabel("two")), 2);
        QCOMPARE(tabs.AddTab("Networking", "Networking", new QLabel("three")), 3);
    }

private slots:
    // Tabs count from 1, as the windows address them; the key finds the same tab.
    void tabsByIndexAndKey() {
        TabControl tabs;
        addThree(tabs);
        QCOMPARE(tabs.TabCount(), 3);
        QCOMPARE(tabs.IndexOfKey("Networking"), 3);
        QCOMPARE(tabs.TabKey(2), QString("SystemConfiguration"));
        tabs.SetTabCaption(2, "System Configuration");
        QCOMPARE(tabs.TabCaption(2), QString("System Configuration"));
        QCOMPARE(tabs.view()->tabText(1), QString("System Configuration"));
        QCOMPARE(static_cast<QLabel*>(tabs.Panel(3))->text(), QString("three"));
    }

    void bringingATabToTheFront() {
        TabControl tabs;
        addThree(tabs);
        QCOMPARE(tabs.SelectedIndex(), 1);
        QCOMPARE(tabs.SelectedKey(), QString("Account"));
        tabs.SelectTab("Networking");
        QCOMPARE(tabs.SelectedIndex(), 3);
        QCOMPARE(tabs.view()->currentIndex(), 2);
        tabs.SelectTab(2);
        QCOMPARE(tabs.SelectedKey(), QString("SystemConfiguration"));
    }

    void noSuchTabRaises() {
        TabControl tabs;
        addThree(tabs);
        QCOMPARE(ErrorOf([&] { tabs.SelectTab(0); }), int(errSubscript));
        QCOMPARE(ErrorOf([&] { tabs.SetTabCaption(4, "x"); }), int(errSubscript));
        QCOMPARE(ErrorOf([&] { tabs.SelectTab("networking"); }), int(errSubscript));
        QCOMPARE(tabs.SelectedIndex(), 1);
    }

    // The tab font is the captions' own; the panels keep theirs.
    void tabFontLeavesThePanelsAlone() {
        TabControl tabs;
        addThree(tabs);
        const QFont panelFont = tabs.Panel(1)->font();
        QFont f = tabs.TabFont();
        f.setPointSizeF(17);
        tabs.SetTabFont(f);
        QCOMPARE(tabs.TabFont().pointSizeF(), 17.0);
        QCOMPARE(tabs.view()->tabBar()->font().pointSizeF(), 17.0);
        QCOMPARE(tabs.Panel(1)->font(), panelFont);
    }
};

TARNEL_TEST_MAIN(TestTabControl)
#include "tst_TabControl.moc"
