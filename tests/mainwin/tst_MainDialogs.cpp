#include "MainFixture.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmColumns.h"
#include "mainwin/frmOptions.h"
#include "platform/widgets/Explorer.h"
#include "platform/widgets/PVListBox.h"
#include "util/modValue.h"

#include <QLabel>
#include <QPushButton>

// The main window's commands that open its own dialogs: the column dialog, the options and the
// about box.
class TestMainDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    frmMain& m() { return *f->main; }
    widgets::ExplorerListPane& list() { return m().explorer->ListPane(); }
    void click(const char* id) { m().tbr_ToolClick(id); }
    QStringList explorerCaptions() {
        QStringList out;
        for (int k = 0; k < list().Columns().Count(); ++k) out << list().Columns().Item(k).Caption();
        return out;
    }
    QStringList tableCaptions() {
        QStringList out;
        for (int k = 0; k < NumOfColumn; ++k) out << ColumnTable[k].Caption;
        return out;
    }

    // Acts on the dialog of type T once it shows, noting whether the tool states were paused.
    template <class T>
    void onDialog(std::function<void(T&)> act, bool* timerWasOff, bool* busy = nullptr) {
        testsupport::OnModal([this, act, timerWasOff, busy](QWidget* w) {
            auto* d = qobject_cast<T*>(w);
            if (!d) return;
            *timerWasOff = !m().timer1.isActive();
            if (busy) *busy = BusyFlag;
            act(*d);
        });
    }

private slots:
    void init() {
        f = std::make_unique<MainFixture>();
        f->useCameras({{"127.0.1.1", 0}, {"127.0.1.2", 0}});
        QVERIFY(f->startAndActivate());
        QVERIFY(m().timer1.isActive());
    }
    void cleanup() { f.reset(); }

    // OK: the table takes the new order and ticks, the profile is changed and the list is built
    // anew; a save and a new opening of the profile keep it.
    void columnsOkRebuildsTheList() {
        ColumnTable[1].Width = 150;
        const QString movedKey = ColumnTable[1].Key, movedCaption = ColumnTable[1].Caption;
        QCOMPARE(movedKey, QString("SysIPAddress"));
        list().SetSelectedRow(1);
        bool timerOff = false, busy = false;
        onDialog<frmColumns>(
            [](frmColumns& d) {
                d.lstColumn->SetListIndex(1);
                d.cmdMoveDown->click();
                d.lstColumn->SetListIndex(4);
                d.cmdHide->click();
                d.cmdOK->click();
            },
            &timerOff, &busy);
        click("ID_ViewColumns");
        QVERIFY(timerOff);
        QVERIFY(busy);
        QVERIFY(m().timer1.isActive());
        QVERIFY(!BusyFlag);
        QVERIFY(!frmColumnsForm().loaded());
        QVERIFY(m().m_bIsConfigDirty);
        QCOMPARE(ColumnTable[2].Key, movedKey);
        QCOMPARE(explorerCaptions(), tableCaptions());
        QCOMPARE(list().Columns().Item(2).Caption(), movedCaption);
        QCOMPARE(list().Columns().Item(2).ColumnWidth(), 150);
        QVERIFY(list().Columns().Item(4).ColumnHidden());
        QCOMPARE(list().SelectedRow(), 1);
        QCOMPARE(list().Row(1).SubItemText(2), QString("127.0.1.2"));

        click("ID_FileSave");
        QVERIFY(!m().m_bIsConfigDirty);
        const QStringList saved = tableCaptions();
        ColumnTable = ColumnList{};
        forms::QueueFileDialogAnswer(ProfilePath);
        click("ID_FileOpen");
        QCOMPARE(tableCaptions(), saved);
        QCOMPARE(ColumnTable[2].Key, movedKey);
        QCOMPARE(ColumnTable[2].Width, 150);
        QVERIFY(ColumnTable[4].Hide != 0);
        QCOMPARE(explorerCaptions(), saved);
        QVERIFY(list().Columns().Item(4).ColumnHidden());
    }

    void columnsCancelChangesNothing() {
        const QStringList before = tableCaptions();
        bool timerOff = false;
        onDialog<frmColumns>(
            [](frmColumns& d) {
                d.lstColumn->SetListIndex(3);
                d.cmdMoveUp->click();
                d.cmdHide->click();
                d.close();  // the close box is Cancel
            },
            &timerOff);
        click("ID_ViewColumns");
        QVERIFY(timerOff);
        QVERIFY(m().timer1.isActive());
        QVERIFY(!BusyFlag);
        QVERIFY(!m().m_bIsConfigDirty);
        QCOMPARE(tableCaptions(), before);
        QCOMPARE(explorerCaptions(), before);
        for (int k = 0; k < NumOfColumn; ++k) QVERIFY(!list().Columns().Item(k).ColumnHidden());
        // The next opening starts from the table as it is.
        bool again = false;
        QString shown;
        onDialog<frmColumns>(
            [&shown](frmColumns& d) {
                shown = d.lstColumn->CellText(2, 0);
                d.cmdOK->click();
            },
            &again);
        click("ID_ViewColumns");
        QCOMPARE(shown, before[2]);
        QVERIFY(m().m_bIsConfigDirty);  // OK without a change still counts as a change
    }

    // The options stay loaded between openings, unless their close box closed them.
    void optionsPauseTheToolStates() {
        bool timerOff = false, busy = false;
        onDialog<frmOptions>([](frmOptions& d) { d.cmdCancel->click(); }, &timerOff, &busy);
        click("ID_ToolsOptions");
        QVERIFY(timerOff);
        QVERIFY(busy);
        QVERIFY(m().timer1.isActive());
        QVERIFY(!BusyFlag);
        QVERIFY(frmOptionsForm().loaded());

        timerOff = false;
        onDialog<frmOptions>(
            [](frmOptions& d) {
                d.txtUserName->setText("newname");
                d.cmdOK->click();
            },
            &timerOff);
        click("ID_ToolsOptions");
        QVERIFY(timerOff);
        QCOMPARE(UserName, QString("newname"));
        QVERIFY(m().timer1.isActive());
        QVERIFY(!m().m_bIsConfigDirty);  // the profile is not touched

        onDialog<frmOptions>([](frmOptions& d) { d.close(); }, &timerOff);
        click("ID_ToolsOptions");
        QVERIFY(!frmOptionsForm().loaded());
        QVERIFY(m().timer1.isActive());
    }

    void aboutPausesTheToolStates_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }
    void aboutPausesTheToolStates() {
        QFETCH(bool, closeBox);
        bool timerOff = false, busy = false;
        QString caption;
        onDialog<frmAbout>(
            [&caption, closeBox](frmAbout& d) {
                caption = d.windowTitle();
                if (closeBox) d.close();
                else d.cmdOK->click();
            },
            &timerOff, &busy);
        click("ID_HelpAbout");
        QCOMPARE(caption, QString("About Tarnel"));
        QVERIFY(timerOff);
        QVERIFY(busy);
        QVERIFY(m().timer1.isActive());
        QVERIFY(!BusyFlag);
        QVERIFY(!frmAboutForm().loaded());
    }
};

TARNEL_TEST_MAIN(TestMainDialogs)
#include "tst_MainDialogs.moc"
