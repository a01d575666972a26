#include "DialogRun.h"
#include "mainwin/frmAbout.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

class TestFrmAbout : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsRun> m_home;

    // A program that leaves a mark when it runs.
    QString markingProgram() {
        const QString path =
            m_home->write("sysinfo.sh", "#!/bin/sh\ntouch \"" + m_home->file("started").toUtf8() + "\"\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    bool markAppears() {
        return QTest::qWaitFor([&] { return QFile::exists(m_home->file("started")); }, 5000);
    }

private slots:
    void init() {
        m_home = std::make_unique<SettingsRun>();
    }
    void cleanup() { m_home.reset(); }

    // The name and version are the program's own whatever the language file says.
    void textsAndFixedTexts() {
        QByteArray texts = m_home->read("lang/english.ini");
        texts.replace("[frmAbout]\n",
                      "[frmAbout]\nstr_frmAbout_Title = Wrong\nstr_lblTitle = Wrong\nstr_lblVersion = Wrong\n");
        m_home->write("lang/english.ini", texts);
        m_home->UseLanguage();
        frmAbout d;
        QCOMPARE(d.windowTitle(), QString("About Tarnel"));
        QCOMPARE(d.lblTitle->text(), QString("Tarnel"));
        QCOMPARE(d.lblVersion->text(), QString("3.82.0.20040510"));
        QCOMPARE(AboutVersionText(), QString("3.82.0.20040510"));
        for (const auto& [label, key] :
             {std::pair{d.lblDescription, "str_lblDescription"}, std::pair{d.lblDisclaimer, "str_lblDisclaimer"}}) {
            QCOMPARE(label->text(), LangText("frmAbout", key));
            QVERIFY(!label->text().isEmpty());
        }
        QCOMPARE(d.cmdOK->text(), LangText("frmAbout", "str_cmdOK"));
        QCOMPARE(d.cmdSysInfo->text(), LangText("frmAbout", "str_cmdSysInfo"));
        QCOMPARE(d.lblVersion->font().pointSizeF(), 8.25);
    }

    void findsTheFirstProgramThatExists() {
        const QString mine = markingProgram();
        QCOMPARE(FindSysInfoProgram({m_home->file("none"), "no-such-program-here", mine, "/bin/sh"}), mine);
        QCOMPARE(FindSysInfoProgram({"no-such-program-here", "sh"}), QStandardPaths::findExecutable("sh"));
        QVERIFY(FindSysInfoProgram({m_home->file("none"), "no-such-program-here"}).isEmpty());
        QVERIFY(!SysInfoPrograms().isEmpty());
    }

    void startsTheProgramWithoutWaiting() {
        frmAbout d;
        d.show();
        d.SysInfoCandidates = {m_home->file("none"), markingProgram()};
        d.cmdSysInfo->click();
        QVERIFY(markAppears());
        QVERIFY(forms::MsgBoxLog().isEmpty());
        QVERIFY(d.isVisible());  // the box stays open
    }

    void noProgramSaysSo_data() {
        QTest::addColumn<bool>("existsButCannotStart");
        QTest::newRow("none found") << false;
        QTest::newRow("found, not startable") << true;
    }
    void noProgramSaysSo() {
        QFETCH(bool, existsButCannotStart);
        frmAbout d;
        d.SysInfoCandidates = {existsButCannotStart ? m_home->write("plain.txt", "no program") : m_home->file("none")};
        d.cmdSysInfo->click();
        QCOMPARE(forms::MsgBoxLog().size(), 1);
        const forms::MsgBoxRecord& box = forms::MsgBoxLog().first();
        QCOMPARE(box.text, LangText("frmAbout", "str_frmAbout_Msg1"));
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(box.buttons(), int(forms::vbOKOnly));
        QCOMPARE(box.icon(), 0);
        QVERIFY(box.title.isEmpty());
    }

    void okCloses() {
        frmAbout d;
        d.show();
        d.cmdOK->click();
        QVERIFY(!d.isVisible());
    }
};

TARNEL_TEST_MAIN(TestFrmAbout)
#include "tst_frmAbout.moc"
