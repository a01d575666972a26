// A factory reset from the property sheet, opened by the main window: the sheet closes as
// cancelled, the camera leaves the list and the profile counts as changed.
#include "capture/RecordingFixture.h"

#include "platform/widgets/Explorer.h"
#include "property/frmProperty.h"
#include "property/pages/ToolsPage.h"
#include "support/ModalScript.h"
#include "util/modValue.h"

#include <QPushButton>

class TestFrmMainFactoryReset : public QObject {
    Q_OBJECT

private slots:
    void sheetResetRemovesTheCamera() {
        RecordingFixture f;
        QVERIFY(f.startRecordingInto({{"127.0.1.1", 1}, {"127.0.1.3", 1}}));
        frmMain& m = *f.main;
        m.show();
        forms::MsgBoxLog().clear();
        m.m_bIsConfigDirty = false;
        m.explorer->ListPane().SetSelectedRow(0);
        forms::ScriptMsgBoxAnswers({forms::vbYes});
        bool cancelled = false;
        testsupport::ModalScript script;
        script.When("frmProperty", [&cancelled](QWidget* w) {
            auto* sheet = static_cast<frmProperty*>(w);
            sheet->Tools->cmdFactoryReset->click();
            cancelled = sheet->Cancel && !sheet->isVisible();
        });
        m.tbr_ToolClick("ID_CameraProperty");
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(cancelled);
        QCOMPARE(f.boxes(), QStringList{LangText("frmProperty", "str_frmProperty_Msg51")});
        QCOMPARE(int(NumOfCamera), 1);
        QCOMPARE(val::CStr(CameraRecord[0][cs::SysIPAddress]), QString("127.0.1.3"));
        QCOMPARE(m.explorer->ListPane().RowCount(), 1);
        QVERIFY(m.m_bIsConfigDirty);
        QVERIFY(!frmPropertyForm().loaded());
    }
};

TARNEL_TEST_MAIN(TestFrmMainFactoryReset)
#include "tst_frmMainFactoryReset.moc"
