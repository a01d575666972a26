// The recording path dialog as its caller drives it: inputs in, modal show, outputs read back;
// Browse through the directory chooser; a usable path without a folder refused.
#include "platform/forms/MsgBox.h"
#include "recording/frmFilePath.h"
#include "recording/frmSelectDir.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using testsupport::ModalScript;

namespace {
struct Result {
    bool dirty;
    QString path;
    bool checked;
    bool working;
};

// The caller's protocol: load, inputs with m_bDirtyConfig False, show, read, unload.
Result runDialog(const QString& path, bool checked, bool working) {
    frmFilePath& d = frmFilePathForm().get();
    d.m_bDirtyConfig = false;
    d.m_sPath = path;
    d.m_bChecked = checked;
    d.m_bWorkIng = working;
    d.m_lPathIndex = 2;
    forms::ShowModal(d, nullptr);
    const Result r{d.m_bDirtyConfig, d.m_sPath, d.m_bChecked, d.m_bWorkIng};
    frmFilePathForm().unload();
    return r;
}

frmFilePath* dialog(QWidget* w) { return static_cast<frmFilePath*>(w); }
}  // namespace

class TestFrmFilePath : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<QTemporaryDir> m_tmp;

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
        m_tmp = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        frmFilePathForm().unload();
        frmSelectDirForm().unload();
        m_tmp.reset();
        m_run.reset();
    }

    void textsFromTheLanguageFile() {
        frmFilePath& d = frmFilePathForm().get();
        QCOMPARE(d.windowTitle(), LangText("frmFilePath", "str_frmFilePath_Title"));
        QCOMPARE(d.chkPath->text(), LangText("frmFilePath", "str_chkPath"));
        QCOMPARE(d.chkWorkingPath->text(), LangText("frmFilePath", "str_chkWorkingPath"));
        QCOMPARE(d.cmdBrowse->text(), LangText("frmFilePath", "str_cmdBrowse"));
        QCOMPARE(d.cmdCancel->text(), LangText("General", "str_cmdCancel"));
        for (const char* key : {"str_frmFilePath_Title", "str_chkPath", "str_chkWorkingPath", "str_cmdBrowse",
                                "str_frmFilePath_Msg1"})
            QVERIFY2(!LangText("frmFilePath", key).isEmpty(), key);
    }

    // OK without a change gives the inputs back as they came, blanks included.
    void okWithoutChange_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("working");
        QTest::newRow("working path") << "/rec" << true << true;
        QTest::newRow("usable") << " /rec 2 " << true << false;
        QTest::newRow("working only") << "/rec" << false << true;
        QTest::newRow("unused, empty") << "" << false << false;
    }
    void okWithoutChange() {
        QFETCH(QString, path);
        QFETCH(bool, checked);
        QFETCH(bool, working);
        testsupport::OnModal([](QWidget* w) { dialog(w)->cmdOK->click(); });
        const Result r = runDialog(path, checked, working);
        QVERIFY(r.dirty);
        QCOMPARE(r.path, path);
        QCOMPARE(r.checked, checked);
        QCOMPARE(r.working, working);
        QVERIFY(forms::MsgBoxLog().isEmpty());
    }

    // Cancel, Esc and the close box give nothing back, also after a Browse.
    void cancelled_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("browse");
        QTest::newRow("Cancel") << 0 << false;
        QTest::newRow("Esc") << 1 << false;
        QTest::newRow("close box") << 2 << false;
        QTest::newRow("Cancel after Browse") << 0 << true;
        QTest::newRow("close box after Browse") << 2 << true;
    }
    void cancelled() {
        QFETCH(int, how);
        QFETCH(bool, browse);
        ModalScript script;
        script.When("frmFilePath", [how, browse](QWidget* w) {
            dialog(w)->txtWorkingPath->setText("/other");
            dialog(w)->chkPath->setChecked(false);
            if (browse) dialog(w)->cmdBrowse->click();
            if (how == 0) dialog(w)->cmdCancel->click();
            else if (how == 1) QTest::keyClick(w, Qt::Key_Escape);
            else w->close();
        });
        if (browse)
            script.When("frmSelectDir", [this](QWidget* w) {
                static_cast<frmSelectDir*>(w)->OpenDirectory(m_tmp->path());
                static_cast<frmSelectDir*>(w)->cmdOK->click();
            });
        const Result r = runDialog("/rec", true, true);
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(!r.dirty);
        QCOMPARE(r.path, QString("/rec"));
        QVERIFY(r.checked);
        QVERIFY(r.working);
    }

    // Browse keeps what was changed before it; only a chosen folder replaces the typed one.
    void browse_data() {
        QTest::addColumn<bool>("chooserOK");
        QTest::newRow("chooser OK") << true;
        QTest::newRow("chooser Cancel") << false;
    }
    void browse() {
        QFETCH(bool, chooserOK);
        const QString chosen = QDir::cleanPath(m_tmp->path());
        ModalScript script;
        script.When("frmFilePath", [](QWidget* w) {
            dialog(w)->txtWorkingPath->setText(" /typed ");
            dialog(w)->chkWorkingPath->setChecked(true);
            dialog(w)->cmdBrowse->click();
            QVERIFY(dialog(w)->chkWorkingPath->isChecked());
            dialog(w)->cmdOK->click();
        });
        script.When("frmSelectDir", [chooserOK, chosen](QWidget* w) {
            auto* c = static_cast<frmSelectDir*>(w);
            c->OpenDirectory(chosen);
            (chooserOK ? c->cmdOK : c->cmdCancel)->click();
        });
        const Result r = runDialog("/rec", true, false);
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(r.dirty);
        QCOMPARE(r.path, chooserOK ? chosen : QString(" /typed "));
        QVERIFY(r.checked);
        QVERIFY(r.working);
        // The chooser outlives the dialog; the next one's Browse finds it where it was left.
        QVERIFY(frmSelectDirForm().loaded());
        QCOMPARE(frmSelectDirForm().get().OpenDirectory(), chosen);
    }

    // A usable path must name a folder: OK is refused until it does or "Path" is cleared.
    void usablePathNeedsAFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void usablePathNeedsAFolder() {
        QFETCH(QString, folder);
        ModalScript script;
        script.When("frmFilePath", [folder](QWidget* w) {
            auto* d = dialog(w);
            d->txtWorkingPath->setText(folder);
            d->chkWorkingPath->setChecked(false);
            d->cmdOK->click();
            QVERIFY(d->isVisible());
            QCOMPARE(forms::MsgBoxLog().size(), 1);
            QCOMPARE(forms::MsgBoxLog().first().text, LangText("frmFilePath", "str_frmFilePath_Msg1"));
            // What the operator changed is kept for the next try.
            QCOMPARE(d->txtWorkingPath->text(), folder);
            QVERIFY(!d->chkWorkingPath->isChecked());
            QVERIFY(!d->m_bDirtyConfig);
            d->chkPath->setChecked(false);
            d->cmdOK->click();
        });
        const Result r = runDialog("/rec", true, true);
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(r.dirty);
        QCOMPARE(r.path, folder);
        QVERIFY(!r.checked);
        QVERIFY(!r.working);
    }
};

TARNEL_TEST_MAIN(TestFrmFilePath)
#include "tst_frmFilePath.moc"
