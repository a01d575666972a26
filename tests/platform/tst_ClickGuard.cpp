// The click filter: a control ignores the input given while it was greyed, as the operator saw it,
// and nothing else. The input is handed in through the window system's queue with stamps of a
// running clock, as a desktop delivers it, since the offscreen platform's own stamps are made up.
#include "platform/forms/ClickGuard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowClock.h"
#include "support/QueuedInput.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using testsupport::QueuedInput;
using Reads = QList<QPair<qint64, quint64>>;  // (monotonic ms, stamp) as the clock read them

namespace {

// A dialog with a box, a check box and two buttons; OK is the default button.
struct Form {
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QCheckBox* check = new QCheckBox("Check", &dialog);
    QPushButton* ok = new QPushButton("OK", &dialog);
    QPushButton* cancel = new QPushButton("Cancel", &dialog);
    QStringList acted;

    Form() {
        dialog.resize(320, 120);
        box->setGeometry(10, 10, 150, 24);
        check->setGeometry(10, 44, 150, 24);
        ok->setGeometry(170, 10, 100, 30);
        cancel->setGeometry(170, 50, 100, 30);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] { acted << "ok"; });
        QObject::connect(cancel, &QPushButton::clicked, &dialog, [this] { acted << "cancel"; });
    }
    bool Show() {
        dialog.show();
        if (!QTest::qWaitForWindowActive(&dialog)) return false;
        box->setFocus();
        return true;
    }
    QWindow* Window() { return dialog.windowHandle(); }
    static QPoint At(QWidget* w) { return w->geometry().center(); }
    void GreyButtons(bool grey) {
        for (QPushButton* b : {ok, cancel}) b->setEnabled(!grey);
    }
};

}  // namespace

class TestClickGuard : public QObject {
    Q_OBJECT

private slots:
    void init() {
        forms::SetSleepScale(1);
        forms::SetWindowSystemClock(&QueuedInput::Clock);
    }
    void cleanup() {
        forms::SetSleepScale(0);
        forms::SetWindowSystemClock({});
        QueuedInput::ClearWrap();
    }

    // A click that moves the focus out of a box whose check greys the buttons for a wait and
    // enables them again: the click was given to an enabled button and acts.
    void clickThatLeavesACheckedBox_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("OK") << "ok";
    }
    void clickThatLeavesACheckedBox() {
        QFETCH(QString, button);
        Form f;
        QObject::connect(f.box, &QLineEdit::editingFinished, &f.dialog, [&f] {
            f.GreyButtons(true);
            forms::Sleep(300);  // the level is pushed to the camera
            f.GreyButtons(false);
        });
        QVERIFY(f.Show());
        f.box->setText("50");
        {
            QueuedInput input;
            input.ClickAt(0, f.Window(), Form::At(button == "ok" ? f.ok : f.cancel));
            QTRY_VERIFY_WITH_TIMEOUT(input.AllGiven() && !f.acted.isEmpty(), 5000);
        }
        QCOMPARE(f.acted, QStringList{button});
    }

    // Input given while the program was busy, after the input that enables its target: typed
    // ahead, it acts once the earlier input has enabled the target.
    void typedAheadAfterTheInputThatEnables_data() {
        QTest::addColumn<bool>("keys");
        QTest::newRow("typing, then Return") << true;
        QTest::newRow("check box, then a click on the button") << false;
    }
    void typedAheadAfterTheInputThatEnables() {
        QFETCH(bool, keys);
        Form f;
        f.GreyButtons(true);
        QObject::connect(f.box, &QLineEdit::textChanged, &f.dialog, [&f](const QString& t) { f.ok->setEnabled(!t.isEmpty()); });
        QObject::connect(f.check, &QCheckBox::toggled, &f.dialog, [&f](bool on) { f.ok->setEnabled(on); });
        QVERIFY(f.Show());
        {
            QueuedInput input;
            if (keys) {
                input.KeyAt(20, f.Window(), Qt::Key_A);
                input.KeyAt(80, f.Window(), Qt::Key_Return);
            } else {
                input.ClickAt(20, f.Window(), f.check->mapTo(&f.dialog, QPoint(8, f.check->height() / 2)));
                input.ClickAt(80, f.Window(), Form::At(f.ok));
            }
            forms::Sleep(300);  // busy: all of it waits in the queue
            QVERIFY(input.AllGiven());
        }
        QTRY_COMPARE(f.acted, QStringList{"ok"});
    }

    // A button that greys itself for a wait ignores the clicks given during the wait, also when
    // the window system's clock wraps meanwhile; a click given after the wait acts.
    void clicksGivenDuringTheWait_data() {
        QTest::addColumn<int>("wrapIn");
        QTest::newRow("steady clock") << -1;
        QTest::newRow("clock wraps during the wait") << 200;
        QTest::newRow("clock wrapped before the button greyed") << 0;
    }
    void clicksGivenDuringTheWait() {
        QFETCH(int, wrapIn);
        if (wrapIn >= 0) QueuedInput::WrapIn(wrapIn);
        Form f;
        int applies = 0;
        QObject::connect(f.ok, &QPushButton::clicked, &f.dialog, [&] {
            ++applies;
            f.GreyButtons(true);
            forms::Sleep(600);
            f.GreyButtons(false);
        });
        QVERIFY(f.Show());
        {
            QueuedInput input;
            for (int ms : {0, 150, 400}) input.ClickAt(ms, f.Window(), Form::At(f.ok));
            QTRY_VERIFY_WITH_TIMEOUT(input.AllGiven() && f.ok->isEnabled(), 5000);
        }
        QTest::qWait(100);
        QCOMPARE(applies, 1);
        {
            QueuedInput input;
            input.ClickAt(0, f.Window(), Form::At(f.ok));
        }
        QTRY_COMPARE(applies, 2);
    }

    // Return given while the default button is greyed is the text's own in a box that takes Return.
    void returnInAMultiLineBox() {
        Form f;
        auto* text = new QPlainTextEdit(&f.dialog);
        text->setGeometry(10, 74, 150, 40);
        QVERIFY(f.Show());
        text->setFocus();
        f.GreyButtons(true);
        {
            QueuedInput input;
            input.KeyAt(50, f.Window(), Qt::Key_Return);
            forms::Sleep(300);
            f.GreyButtons(false);
        }
        QTRY_COMPARE(text->toPlainText(), QString("\n"));
        QVERIFY(f.acted.isEmpty());
    }

    // A dropped key whose release never came (the focus moved while it was held) does not eat
    // its next press.
    void droppedKeyWithoutItsRelease() {
        Form f;
        QVERIFY(f.Show());
        f.box->setFocus();
        f.GreyButtons(true);
        {
            QueuedInput input;
            input.KeyPressAt(50, f.Window(), Qt::Key_Return);  // dropped; its release never comes
            forms::Sleep(300);
            f.GreyButtons(false);
        }
        QTest::qWait(50);
        QVERIFY(f.acted.isEmpty());
        {
            QueuedInput input;
            input.KeyAt(0, f.Window(), Qt::Key_Return);
        }
        QTRY_COMPARE(f.acted, QStringList{"ok"});
    }

    // A question is never answered by input given before it was shown: a Return typed before the
    // box showed, read once the box has the focus, is ignored; Return given once it shows answers it.
    void questionIgnoresInputGivenBeforeItShowed() {
        forms::ClearMsgBoxResponder();
        auto responderBack = qScopeGuard([] { forms::ScriptMsgBoxAnswers({}); });
        Form f;
        int answer = 0;
        quint64 typedAt = 0;
        QObject::connect(f.cancel, &QPushButton::clicked, &f.dialog, [&] {
            typedAt = QueuedInput::Clock();  // the Return typed right after the click
            forms::Sleep(200);               // the work before the question
            answer = forms::MsgBox("Remove?", forms::vbYesNo | forms::vbQuestion, "Remove", &f.dialog);
        });
        QVERIFY(f.Show());
        // Steps taken inside the question's own event loop.
        int step = 0;
        bool openAfterEarlyReturn = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &f.dialog, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (step == 0) QueuedInput::KeyStamped(box->windowHandle(), Qt::Key_Return, typedAt);
            if (step == 10) {
                openAfterEarlyReturn = true;
                QueuedInput::KeyStamped(box->windowHandle(), Qt::Key_Return, QueuedInput::Clock());
            }
            ++step;
        });
        poll.start(10);
        {
            QueuedInput input;
            input.ClickAt(0, f.Window(), Form::At(f.cancel));
            QTRY_VERIFY_WITH_TIMEOUT(answer != 0, 5000);
        }
        QVERIFY(openAfterEarlyReturn);
        QCOMPARE(answer, int(forms::vbYes));
    }

    // The clock learnt from the stamps: it follows the earliest stamps, goes on past the wrap,
    // and is not put ahead by a lone stamp far ahead of it.
    void learntClock_data() {
        QTest::addColumn<Reads>("reads");
        QTest::addColumn<qint64>("monoNow");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("first stamp") << Reads{{1000, 50000}} << qint64(1500) << qint64(50500);
        QTest::newRow("read late, then on time") << Reads{{1000, 50000}, {2000, 51300}} << qint64(2000) << qint64(51300);
        QTest::newRow("a stamp 20 s ahead is not learnt")
            << Reads{{1000, 50000}, {2000, 71000}, {2100, 71100}, {3000, 52000}} << qint64(4000) << qint64(53000);
        QTest::newRow("a large lag confirmed a second later is learnt")
            << Reads{{1000, 50000}, {2000, 54000}, {3200, 55200}} << qint64(4000) << qint64(56000);
        QTest::newRow("past the wrap")
            << Reads{{1000, 0xffffff00u}, {2000, 0x2e8u}} << qint64(3000) << qint64(0x100000000 + 0x2e8 + 1000);
    }
    void learntClock() {
        QFETCH(Reads, reads);
        QFETCH(qint64, monoNow);
        QFETCH(qint64, expected);
        forms::WindowClock clock;
        for (const auto& [mono, stamp] : reads) clock.Learn(mono, stamp);
        QVERIFY(clock.Known());
        QCOMPARE(clock.Now(monoNow), expected);
    }
};

TARNEL_TEST_MAIN(TestClickGuard)
#include "tst_ClickGuard.moc"
