// The property sheet's recording path list: the operator's check boxes and the path dialog,
// on a sheet filled as its reader fills it (no camera is read).
#include "platform/forms/MsgBox.h"
#include "platform/widgets/PVListBox.h"
#include "property/frmProperty.h"
#include "property/pages/RecordingPage.h"
#include "recording/PathList.h"
#include "recording/frmFilePath.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <memory>

using testsupport::ModalScript;

namespace {
const QString kWorking = QStringLiteral("Working");

class PathSheet {
public:
    PathSheet(int sele, int working) {
        m_run.UseLanguage();
        frmProperty& s = sheet();
        sheet::RecordingFields f = s.Recording->Fields();
        for (int n = 1; n <= 4; ++n) f.paths[n - 1] = {bool(sele & (1 << (n - 1))), n == working, QString("/rec%1").arg(n)};
        s.Recording->Show(f);
        s.iPathSele = int16_t(sele);
        s.iWorkingPath = int16_t(working);
        s.m_bProfileChanged = false;
    }
    ~PathSheet() {
        frmFilePathForm().unload();
        frmPropertyForm().unload();
    }
    frmProperty& sheet() { return frmPropertyForm().get(); }
    widgets::PVListBox* list() { return sheet().Recording->ListViewPath; }

    // As the operator's click on a row's check box.
    void click(int n, bool checked) {
        list()->view()->topLevelItem(n - 1)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    void doubleClick(int n) {
        list()->SetListIndex(n - 1);
        emit list()->view()->itemDoubleClicked(list()->view()->topLevelItem(n - 1), 0);
    }
    // The list's check boxes as bits, and the one row showing "Working" (0 none, -1 several).
    int checkedBits() {
        int bits = 0;
        for (int row = 0; row < 4; ++row)
            if (list()->ItemChecked(row)) bits |= 1 << row;
        return bits;
    }
    int markedRow() {
        int marked = 0;
        for (int row = 0; row < 4; ++row)
            if (list()->CellText(row, 1) == kWorking) marked = marked ? -1 : row + 1;
        return marked;
    }
    // The list shows what the two values hold.
    void verifyInStep() {
        QCOMPARE(checkedBits(), int(sheet().iPathSele));
        QCOMPARE(markedRow(), int(sheet().iWorkingPath));
    }

private:
    testsupport::FreshRun m_run;
};
}  // namespace

class TestPathListHandlers : public QObject {
    Q_OBJECT

private slots:
    // The sheet follows the path rules (tested on their own) and the list stays in step.
    void checkBoxes_data() {
        QTest::addColumn<int>("sele");
        QTest::addColumn<int>("working");
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("checked");
        QTest::newRow("check") << 0b0001 << 1 << 3 << true;
        QTest::newRow("uncheck the only row") << 0b0001 << 1 << 1 << false;
        QTest::newRow("uncheck the working row") << 0b0110 << 2 << 2 << false;
        QTest::newRow("uncheck another row") << 0b0111 << 3 << 2 << false;
    }
    // The event's own row counts, also while the list has no current row.
    void checkBoxes() {
        QFETCH(int, sele);
        QFETCH(int, working);
        QFETCH(int, path);
        QFETCH(bool, checked);
        PathSheet s(sele, working);
        QCOMPARE(s.list()->ListIndex(), -1);
        QSignalSpy events(s.list(), &widgets::PVListBox::CheckChanged);
        s.click(path, checked);
        QCOMPARE(events.count(), 1);  // a row checked again by the rules raises no second event
        recpaths::PathList expected{int16_t(sele), int16_t(working)};
        expected.CheckChanged(path, checked);
        QCOMPARE(s.sheet().iPathSele, expected.PathSele());
        QCOMPARE(s.sheet().iWorkingPath, expected.WorkingPath());
        s.verifyInStep();
        QVERIFY(s.sheet().m_bProfileChanged);
        QCOMPARE(s.sheet().Recording->Fields().paths[path - 1].path, QString("/rec%1").arg(path));
    }

    // What the path dialog gives back, applied to its row.
    void pathDialog_data() {
        QTest::addColumn<int>("sele");
        QTest::addColumn<int>("working");
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("workingBox");
        QTest::newRow("usable and working") << 0b0001 << 1 << 2 << true << true;
        QTest::newRow("working only") << 0b0011 << 2 << 2 << false << true;
        QTest::newRow("neither, working row") << 0b0011 << 1 << 1 << false << false;
    }
    void pathDialog() {
        QFETCH(int, sele);
        QFETCH(int, working);
        QFETCH(int, path);
        QFETCH(bool, usable);
        QFETCH(bool, workingBox);
        PathSheet s(sele, working);
        ModalScript script;
        script.When("frmFilePath", [&](QWidget* w) {
            auto* d = static_cast<frmFilePath*>(w);
            QCOMPARE(d->txtWorkingPath->text(), QString("/rec%1").arg(path));
            QCOMPARE(d->chkPath->isChecked(), bool(sele & (1 << (path - 1))));
            QCOMPARE(d->chkWorkingPath->isChecked(), working == path);
            QCOMPARE(d->m_lPathIndex, path);
            QVERIFY(!d->parentWidget());
            d->txtWorkingPath->setText("/new");
            d->chkPath->setChecked(usable);
            d->chkWorkingPath->setChecked(workingBox);
            d->cmdOK->click();
        });
        s.doubleClick(path);
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(!frmFilePathForm().loaded());
        QCOMPARE(s.list()->CellText(path - 1, 2), QString("/new"));
        recpaths::PathList expected{int16_t(sele), int16_t(working)};
        expected.ApplyDialog(path, usable, workingBox);
        QCOMPARE(s.sheet().iPathSele, expected.PathSele());
        QCOMPARE(s.sheet().iWorkingPath, expected.WorkingPath());
        s.verifyInStep();
        QVERIFY(s.sheet().m_bProfileChanged);
    }

    // Cancel, the close box, or no current row: nothing changes but the profile mark.
    void nothingApplied_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("no current row") << 2;
    }
    void nothingApplied() {
        QFETCH(int, how);
        PathSheet s(0b0011, 2);
        ModalScript script;
        script.When("frmFilePath", [how](QWidget* w) {
            auto* d = static_cast<frmFilePath*>(w);
            d->txtWorkingPath->setText("/new");
            d->chkPath->setChecked(false);
            if (how == 0) d->cmdCancel->click();
            else w->close();
        });
        if (how == 2) {
            s.list()->SetListIndex(-1);
            s.sheet().ListViewPath_DblClick();
            QVERIFY(!frmFilePathForm().loaded());
        } else {
            s.doubleClick(2);
            QVERIFY(script.Pending().isEmpty());
        }
        QVERIFY(!frmFilePathForm().loaded());
        QCOMPARE(s.list()->CellText(1, 2), QString("/rec2"));
        QCOMPARE(int(s.sheet().iPathSele), 0b0011);
        QCOMPARE(int(s.sheet().iWorkingPath), 2);
        s.verifyInStep();
        QVERIFY(s.sheet().m_bProfileChanged);
    }
};

TARNEL_TEST_MAIN(TestPathListHandlers)
#include "tst_PathListHandlers.moc"
