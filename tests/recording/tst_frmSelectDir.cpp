// The directory chooser and its new-folder prompt on a temporary folder: where it opens, what New
// Folder makes and refuses, and how OK, Cancel and the close box leave it for the next Browse.
#include "platform/forms/MsgBox.h"
#include "recording/DirChoice.h"
#include "recording/frmNewFolder.h"
#include "recording/frmSelectDir.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "support/ModalScript.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

using testsupport::ModalScript;

namespace {
// Types the name into the prompt and presses OK (or Cancel when name is empty).
std::function<void(QWidget*)> answerPrompt(const QString& name) {
    return [name](QWidget* w) {
        auto* prompt = static_cast<frmNewFolder*>(w);
        prompt->txtNewFolder->setText(name);
        (name.isEmpty() ? prompt->cmdCancel : prompt->cmdOK)->click();
    };
}
QStringList treeTexts(const QTreeWidget* tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) texts << (*it)->text(0);
    return texts;
}
}  // namespace

class TestFrmSelectDir : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::FreshRun> m_run;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_dir;

    frmSelectDir& chooserAt(const QString& dir) {
        frmSelectDir& c = frmSelectDirForm().get();
        c.OpenDirectory(dir);
        return c;
    }

private slots:
    void init() {
        m_run = std::make_unique<testsupport::FreshRun>();
        m_run->UseLanguage();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = QDir::cleanPath(m_tmp->path());
        QDir(m_dir).mkpath("Data/Old");
    }
    void cleanup() {
        frmSelectDirForm().unload();
        frmNewFolderForm().unload();
        m_tmp.reset();
        m_run.reset();
    }

    void childFolders_data() {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("under the root") << "/" << "Rec" << "/Rec";
        QTest::newRow("under a folder") << "/data" << "Rec" << "/data/Rec";
        QTest::newRow("blanks kept") << "/data" << " Rec " << "/data/ Rec ";
        QTest::newRow("two folders") << "/data" << "a/b" << "";
        QTest::newRow("leading slash") << "/data" << "/Rec" << "";
        QTest::newRow("dot") << "/data" << "." << "";
        QTest::newRow("dot dot") << "/data" << ".." << "";
        QTest::newRow("blanks only") << "/data" << "   " << "";
        QTest::newRow("dots in a name") << "/data" << "..Rec" << "/data/..Rec";
    }
    void childFolders() {
        QFETCH(QString, dir);
        QFETCH(QString, name);
        QTEST(dirchoice::ChildFolder(dir, name), "target");
    }

    void drivesAndTree() {
        const QStringList drives = dirchoice::Drives();
        QCOMPARE(drives.first(), QString("/"));
        QCOMPARE(drives.count("/"), 1);
        QCOMPARE(dirchoice::DriveOf("/mnt/usb/x", {"/", "/mnt/usb", "/mnt"}), QString("/mnt/usb"));
        QCOMPARE(dirchoice::DriveOf("/mnt/usbstick", {"/", "/mnt/usb"}), QString("/"));
        QCOMPARE(dirchoice::FolderChain("/a/b", "/"), QStringList({"/", "/a", "/a/b"}));
        QCOMPARE(dirchoice::FolderChain("/mnt/usb/a", "/mnt/usb"), QStringList({"/mnt/usb", "/mnt/usb/a"}));
        QCOMPARE(dirchoice::FolderChain("/", "/"), QStringList({"/"}));

        frmSelectDir& c = chooserAt(m_dir + "/Data");
        QDir(m_dir).mkdir("Data/.hidden");
        c.OpenDirectory(m_dir + "/Data");
        const QStringList texts = treeTexts(c.Dir1);
        QCOMPARE(texts.first(), dirchoice::DriveOf(m_dir, dirchoice::Drives()));
        QCOMPARE(texts.mid(texts.size() - 2), QStringList({"Data", "Old"}));
        QCOMPARE(c.Dir1->currentItem()->text(0), QString("Data"));
        QCOMPARE(c.lblPath->text(), " " + m_dir + "/Data");
        QCOMPARE(c.Drive1->currentText(), dirchoice::DriveOf(m_dir, dirchoice::Drives()));
        // A double click on a folder opens it.
        QTreeWidgetItem* old = c.Dir1->findItems("Old", Qt::MatchExactly | Qt::MatchRecursive).first();
        emit c.Dir1->itemActivated(old, 0);
        QCOMPARE(c.OpenDirectory(), m_dir + "/Data/Old");
        QVERIFY(!c.OpenDirectory(m_dir + "/missing"));
        QCOMPARE(c.OpenDirectory(), m_dir + "/Data/Old");
    }

    void loadsWithTextsAtTheCurrentDirectory() {
        frmSelectDir& c = frmSelectDirForm().get();
        QCOMPARE(c.OpenDirectory(), QDir::cleanPath(QDir::currentPath()));
        QCOMPARE(c.windowTitle(), LangText("frmSelectDir", "str_frmSelectDir_Title"));
        QCOMPARE(c.cmdNewFolder->text(), LangText("frmSelectDir", "str_cmdNewFolder"));
        QCOMPARE(c.cmdOK->text(), LangText("General", "str_cmdOK"));
        QVERIFY(!c.windowTitle().isEmpty());
    }

    // What New Folder does with the name typed into the prompt.
    void newFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened");  // relative to the temporary folder
        QTest::addColumn<bool>("refused");
        QTest::newRow("new") << "Rec" << "Data/Rec" << false;
        QTest::newRow("existing") << "Old" << "Data/Old" << false;
        QTest::newRow("two levels") << "a/b" << "Data" << true;
        QTest::newRow("up") << ".." << "Data" << true;
        QTest::newRow("blanks") << "  " << "Data" << true;
        QTest::newRow("a file's name") << "notes.txt" << "Data" << true;
        QTest::newRow("cancelled") << "" << "Data" << false;
    }
    void newFolder() {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        QFile file(m_dir + "/Data/notes.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList before = QDir(m_dir + "/Data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        frmSelectDir& c = chooserAt(m_dir + "/Data");
        ModalScript script;
        script.When("frmNewFolder", answerPrompt(name));
        c.cmdNewFolder->click();
        QVERIFY(script.Pending().isEmpty());
        QVERIFY(!frmNewFolderForm().loaded());
        QCOMPARE(c.OpenDirectory(), m_dir + "/" + opened);
        QCOMPARE(c.lblPath->text(), " " + m_dir + "/" + opened);
        QCOMPARE(forms::MsgBoxLog().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(forms::MsgBoxLog().first().text, LangText("frmSelectDir", "str_frmSelectDir_Msg1"));
            QVERIFY(!forms::MsgBoxLog().first().text.isEmpty());
            QCOMPARE(forms::MsgBoxLog().first().style, int(forms::vbOKOnly));
        }
        // Exactly the one folder asked for, inside the open directory.
        if (!refused && !name.isEmpty() && !before.contains(name)) before << name;
        before.sort();
        QStringList after = QDir(m_dir + "/Data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        after.sort();
        QCOMPARE(after, before);
        QVERIFY(!QFileInfo::exists(m_dir + "/Data/a"));
        QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Data"});
    }

    void promptStartsEmptyWithOkDisabled() {
        frmNewFolder& p = frmNewFolderForm().get();
        QCOMPARE(p.windowTitle(), LangText("frmNewFolder", "str_frmNewFolder_Title"));
        QVERIFY(!p.cmdOK->isEnabled());
        p.txtNewFolder->setText(" ");
        QVERIFY(p.cmdOK->isEnabled());
        p.txtNewFolder->clear();
        QVERIFY(!p.cmdOK->isEnabled());
        QVERIFY(p.cmdOK->isDefault());
        // Esc and the close box give no name.
        for (const bool closeBox : {false, true}) {
            testsupport::OnModal([closeBox](QWidget* w) {
                static_cast<frmNewFolder*>(w)->txtNewFolder->setText("Rec");
                if (closeBox) w->close();
                else QTest::keyClick(w, Qt::Key_Escape);
            });
            QCOMPARE(AskNewFolderName(), QString());
            QVERIFY(!frmNewFolderForm().loaded());
        }
        testsupport::OnModal([](QWidget* w) {
            QTest::keyClicks(static_cast<frmNewFolder*>(w)->txtNewFolder, " x ");
            QTest::keyClick(static_cast<frmNewFolder*>(w)->txtNewFolder, Qt::Key_Return);
        });
        QCOMPARE(AskNewFolderName(), QString(" x "));
    }

    // OK and Cancel leave the chooser where it was, also when its owner has gone; the close box
    // unloads it, and it opens again at the program's current directory.
    void nextBrowse() {
        auto owner = std::make_unique<QDialog>();
        ModalScript script;
        script.When("frmSelectDir", [this](QWidget* w) {
            auto* c = static_cast<frmSelectDir*>(w);
            c->OpenDirectory(m_dir + "/Data");
            c->cmdOK->click();
        });
        QCOMPARE(ChooseDirectory(owner.get()), std::optional<QString>(m_dir + "/Data"));
        owner.reset();
        QVERIFY(frmSelectDirForm().loaded());

        QString shown;
        script.When("frmSelectDir", [&shown](QWidget* w) {
            auto* c = static_cast<frmSelectDir*>(w);
            shown = c->OpenDirectory();
            QTest::keyClick(c, Qt::Key_Escape);  // Esc is not Cancel
            QTest::keyClick(c, Qt::Key_Return);  // nor Enter OK
            QVERIFY(c->isVisible());
            c->cmdCancel->click();
        });
        QCOMPARE(ChooseDirectory(nullptr), std::nullopt);
        QCOMPARE(shown, m_dir + "/Data");

        script.When("frmSelectDir", [&shown](QWidget* w) {
            shown = static_cast<frmSelectDir*>(w)->OpenDirectory();
            w->close();
        });
        QCOMPARE(ChooseDirectory(nullptr), std::nullopt);
        QCOMPARE(shown, m_dir + "/Data");
        QVERIFY(!frmSelectDirForm().loaded());

        script.When("frmSelectDir", [&shown](QWidget* w) {
            shown = static_cast<frmSelectDir*>(w)->OpenDirectory();
            static_cast<frmSelectDir*>(w)->cmdOK->click();
        });
        QCOMPARE(ChooseDirectory(nullptr), std::optional<QString>(QDir::cleanPath(QDir::currentPath())));
        QCOMPARE(shown, QDir::cleanPath(QDir::currentPath()));
        QVERIFY(script.Pending().isEmpty());
    }

    // A folder New Folder made stays when the chooser is then cancelled.
    void newFolderThenCancel() {
        ModalScript script;
        script.When("frmSelectDir", [this](QWidget* w) {
            auto* c = static_cast<frmSelectDir*>(w);
            c->OpenDirectory(m_dir);
            c->cmdNewFolder->click();
            c->cmdCancel->click();
        });
        script.When("frmNewFolder", answerPrompt("Rec"));
        QCOMPARE(ChooseDirectory(nullptr), std::nullopt);
        QVERIFY(QFileInfo(m_dir + "/Rec").isDir());
        QVERIFY(script.Pending().isEmpty());
    }
};

TARNEL_TEST_MAIN(TestFrmSelectDir)
#include "tst_frmSelectDir.moc"
