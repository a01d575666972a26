#include "settings/modGlobal.h"
#include "setup/SetupFixture.h"
#include "setup/frmLoginCam.h"

#include <QLabel>

using setuptest::Fixture;

// The camera log-in dialog hands back what was typed; it checks nothing.
class TestFrmLoginCam : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> m_fix;

    // The callers' order: load, empty both boxes, (relabel), show modally, read, unload.
    void ShowAndType(const QString& user, const QString& password, bool relabel) {
        frmLoginCam& d = frmLoginCamForm().get();
        d.txtUserName->clear();
        d.txtPassword->clear();
        if (relabel) {
            d.lblUserName->setText("Administrator &ID:");
            d.lblPassword->setText("Administrator &Password:");
        }
        m_fix->Script().When("frmLoginCam", [&](QWidget*) {
            QTest::keyClicks(d.txtUserName, user);
            QTest::keyClicks(d.txtPassword, password);
            QTest::keyClick(&d, Qt::Key_Return);  // OK is the default button
        });
        forms::ShowModal(d, nullptr);
    }

private slots:
    void init() { m_fix = std::make_unique<Fixture>(); }
    void cleanup() { m_fix.reset(); }

    void returnsTheTypedTexts_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("relabel");
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("untrimmed") << " guest "
                                   << " pw" << false;
        QTest::newRow("relabelled for the administrator") << "admin"
                                                          << "stairs" << true;
    }
    void returnsTheTypedTexts() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, relabel);
        BusyFlag = true;
        ShowAndType(user, password, relabel);
        const frmLoginCam& d = frmLoginCamForm().get();
        QVERIFY(m_fix->Script().Pending().isEmpty());
        QVERIFY(!d.Cancel);
        QCOMPARE(d.UserName, user);
        QCOMPARE(d.Password, password);
        QVERIFY(!BusyFlag);
    }

    void boxesTakeTwelveAndEightCharacters() {
        ShowAndType("abcdefghijklmn", "123456789", false);
        const frmLoginCam& d = frmLoginCamForm().get();
        QCOMPARE(d.UserName, QString("abcdefghijkl"));
        QCOMPARE(d.Password, QString("12345678"));
        QCOMPARE(d.txtPassword->echoMode(), QLineEdit::Password);
    }

    // Cancel hands nothing new back: the texts of the earlier OK stay.
    void cancelKeepsTheEarlierTexts() {
        ShowAndType("guest", "guest", false);
        frmLoginCam& d = frmLoginCamForm().get();
        m_fix->Script().When("frmLoginCam", [&](QWidget*) {
            QTest::keyClicks(d.txtUserName, "other");
            d.close();  // the close box
        });
        forms::ShowModal(d, nullptr);
        QVERIFY(d.Cancel);
        QCOMPARE(d.UserName, QString("guest"));
        QCOMPARE(d.Password, QString("guest"));
    }

    void textsAndFontsFromTheLanguage() {
        const frmLoginCam& d = frmLoginCamForm().get();
        QCOMPARE(d.windowTitle(), LangText("frmLoginCam", "str_frmLoginCam_Title"));
        QVERIFY(!d.windowTitle().isEmpty());
        QCOMPARE(d.lblUserName->text(), LangText("frmLoginCam", "str_lblUserName"));
        QCOMPARE(d.lblPassword->text(), LangText("frmLoginCam", "str_lblPassword"));
        QCOMPARE(d.cmdOK->text(), LangText("frmLoginCam", "str_cmdOK"));
        QCOMPARE(d.cmdCancel->text(), LangText("frmLoginCam", "str_cmdCancel"));
        QCOMPARE(d.lblUserName->font().pointSizeF(), 8.25);
        QCOMPARE(d.txtPassword->font().pointSizeF(), 8.25);
        QVERIFY(d.cmdOK->isDefault());
    }
};

TARNEL_TEST_MAIN(TestFrmLoginCam)
#include "tst_frmLoginCam.moc"
