#include "platform/widgets/TabControl.h"
#include "support/TestSupport.h"
#include "util/RuntimeError.h"

#include <QLabel>
#include <QSignalSpy>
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

    // Enabled and shown states read back as set; a disabled tab is not brought to the front by a
    // click, a hidden one leaves the strip and the tab in front moves off it.
    void enabledAndHiddenTabs() {
        TabControl tabs;
        addThree(tabs);
        tabs.resize(400, 300);
        tabs.show();
        QVERIFY(tabs.TabEnabled(2) && tabs.TabVisible(2));
        tabs.SetTabEnabled(2, false);
        QVERIFY(!tabs.TabEnabled(2));
        QVERIFY(!tabs.view()->isTabEnabled(1));
        QTabBar* bar = tabs.view()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(tabs.SelectedIndex(), 1);
        tabs.SetTabEnabled(2, true);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(tabs.SelectedIndex(), 2);

        tabs.SetTabVisible(2, false);
        QVERIFY(!tabs.TabVisible(2));
        QVERIFY(tabs.TabEnabled(2));
        QVERIFY(tabs.SelectedIndex() != 2);
        QVERIFY(bar->tabRect(1).isEmpty() || !bar->isTabVisible(1));
        // The keyboard passes over the hidden tab, both ways.
        tabs.SelectTab(1);
        QTest::keyClick(tabs.view(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs.SelectedIndex(), 3);
        QTest::keyClick(tabs.view(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs.SelectedIndex(), 1);
        tabs.SetTabVisible(2, true);
        QVERIFY(tabs.TabVisible(2));
        QCOMPARE(tabs.TabCount(), 3);
        QCOMPARE(ErrorOf([&] { tabs.SetTabVisible(4, false); }), int(errSubscript));
        QCOMPARE(ErrorOf([&] { (void)tabs.TabEnabled(0); }), int(errSubscript));
    }

    // Every change of the tab in front, by a click or from the program, names the new tab.
    void tabClickNamesTheNewTab() {
        TabControl tabs;
        addThree(tabs);
        tabs.resize(400, 300);
        tabs.show();
        QSignalSpy spy(&tabs, &TabControl::TabClick);
        QTabBar* bar = tabs.view()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        tabs.SelectTab("SystemConfiguration");
        tabs.SelectTab(2);  // already in front: no click
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QString("Networking"));
        QCOMPARE(spy.at(1).at(0).toString(), QString("SystemConfiguration"));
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
