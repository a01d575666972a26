// The fixed wait of the forms runtime: it blocks (no event, timer or queued call runs), yet the
// windows stay painted with the hourglass showing, and input that arrives meanwhile acts, in its
// order, once the wait is over.
#include "platform/forms/ClickGuard.h"
#include "platform/forms/Forms.h"
#include "support/QueuedInput.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QSpontaneKeyEvent>
#include <atomic>

namespace {

// A window that notes its paints and the pointer each was made under.
class PaintCounter : public QWidget {
public:
    int paints = 0;
    QList<Qt::CursorShape> pointers;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        const QCursor* c = QGuiApplication::overrideCursor();
        pointers << (c ? c->shape() : Qt::ArrowCursor);
    }
};

// A receiver of queued calls.
class Receiver : public QObject {
public:
    int events = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++events;
        return true;
    }
};

}  // namespace

class TestSleepWait : public QObject {
    Q_OBJECT

private slots:
    void init() { forms::SetSleepScale(1); }
    void cleanup() { forms::SetSleepScale(0); }

    // The windows are redrawn during the wait, under the hourglass, while the timer, the queued
    // event and the window system's events wait for the end of it.
    void windowsStayPaintedWhileNothingElseRuns() {
        PaintCounter window;
        window.resize(120, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        window.paints = 0;
        window.pointers.clear();
        bool ticked = false;
        QTimer::singleShot(0, &window, [&ticked] { ticked = true; });
        Receiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));

        forms::Sleep(350);

        QVERIFY2(window.paints >= 3, qPrintable(QString::number(window.paints)));
        for (Qt::CursorShape shape : window.pointers) QCOMPARE(shape, Qt::WaitCursor);
        QVERIFY(!ticked);
        QCOMPARE(receiver.events, 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);  // the pointer is back as it was
        QTRY_VERIFY(ticked);
        QCOMPARE(receiver.events, 1);
    }

    // Input that reached the program during the wait waits for its end, as a desktop program's
    // does (the window system queues it), and then acts: a key, the default button's Return and
    // the window manager's close box.
    void inputDuringTheWaitActsAfterIt_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Return on the default button") << "Return";
        QTest::newRow("close box") << "close";
    }
    void inputDuringTheWaitActsAfterIt() {
        QFETCH(QString, input);
        QDialog dialog;
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        int answers = 0;
        connect(&dialog, &QDialog::finished, &dialog, [&answers] { ++answers; });
        if (input == "close") {
            auto* close = new QCloseEvent;
            QSpontaneKeyEvent::setSpontaneous(close);
            QCoreApplication::postEvent(&dialog, close);
        } else {
            const int key = input == "Esc" ? Qt::Key_Escape : Qt::Key_Return;
            QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        }

        forms::Sleep(50);

        QCOMPARE(answers, 0);
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE(answers, 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), input == "Return" ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // Keys typed during the wait reach the box in the order they were typed.
    void keysTypedDuringTheWaitKeepTheirOrder() {
        QLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        const QList<std::pair<int, QString>> keys{
            {Qt::Key_5, "5"}, {Qt::Key_0, "0"}, {Qt::Key_Backspace, ""}, {Qt::Key_1, "1"}};
        for (const auto& [key, text] : keys) {
            QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        forms::Sleep(50);
        QCOMPARE(box.text(), QString());
        QTRY_COMPARE(box.text(), QString("51"));
    }

    // A button or slider pressed before a wait and let go during it gets its release once the
    // wait is over: the button its click, the slider its end of drag; nothing stays down. The
    // press may itself start the wait (a command that waits at once).
    void pressBeforeTheWaitGetsItsRelease_data() {
        QTest::addColumn<bool>("slider");
        QTest::addColumn<bool>("pressStartsTheWait");
        QTest::newRow("button") << false << false;
        QTest::newRow("button, the press waits") << false << true;
        QTest::newRow("slider") << true << false;
        QTest::newRow("slider, the press waits") << true << true;
    }
    void pressBeforeTheWaitGetsItsRelease() {
        QFETCH(bool, slider);
        QFETCH(bool, pressStartsTheWait);
        QWidget window;
        window.resize(240, 60);
        auto* button = new QPushButton("Go", &window);
        auto* bar = new QSlider(Qt::Horizontal, &window);
        button->setGeometry(10, 10, 100, 40);
        bar->setGeometry(120, 10, 110, 40);
        bar->setRange(0, 100);
        bar->setValue(50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* target = slider ? static_cast<QWidget*>(bar) : button;
        const QPoint at = target->geometry().center();
        int clicks = 0, releases = 0;
        connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        connect(bar, &QSlider::sliderReleased, &window, [&releases] { ++releases; });
        std::atomic<bool> down{false};
        auto wait = [&down] {
            down = true;
            forms::Sleep(300);
        };
        if (pressStartsTheWait) {
            connect(button, &QPushButton::pressed, &window, wait);
            connect(bar, &QSlider::sliderPressed, &window, wait);
        }
        testsupport::QueuedInput input;
        input.ReleaseLater(window.windowHandle(), at, [&down] { return down.load(); });

        testsupport::QueuedInput::Press(window.windowHandle(), at);
        if (!pressStartsTheWait) {
            QVERIFY(slider ? bar->isSliderDown() : button->isDown());
            wait();
        }

        QVERIFY(input.Given());
        QCOMPARE(clicks + releases, 0);  // nothing was handled during the wait
        QTRY_COMPARE(clicks + releases, 1);
        QCOMPARE(slider ? releases : clicks, 1);
        QVERIFY(!button->isDown());
        QVERIFY(!bar->isSliderDown());
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }

    // A button greyed for a wait ignores the clicks given while it was greyed, which come only
    // after it is enabled again; a click on another control given meanwhile acts after the wait,
    // and so does a click on the button given after the wait.
    void greyedButtonIgnoresClicksGivenMeanwhile() {
        forms::SetWindowSystemClock(&testsupport::QueuedInput::Clock);
        auto clockBack = qScopeGuard([] { forms::SetWindowSystemClock({}); });
        QWidget window;
        window.resize(240, 60);
        auto* go = new QPushButton("Go", &window);
        auto* other = new QPushButton("Other", &window);
        go->setGeometry(10, 10, 100, 40);
        other->setGeometry(130, 10, 100, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList acted;
        connect(go, &QPushButton::clicked, &window, [&] {
            acted << "go";
            go->setEnabled(false);
            forms::Sleep(500);
            go->setEnabled(true);
        });
        connect(other, &QPushButton::clicked, &window, [&] { acted << "other"; });
        QWindow* w = window.windowHandle();
        const QPoint atGo = go->geometry().center(), atOther = other->geometry().center();

        {
            testsupport::QueuedInput input;
            input.ClickAt(0, w, atGo);
            input.ClickAt(150, w, atGo);
            input.ClickAt(250, w, atOther);
            input.ClickAt(350, w, atGo);
            input.ClickAt(1000, w, atGo);  // well after the wait
            QTRY_VERIFY_WITH_TIMEOUT(input.AllGiven() && acted.size() >= 3, 10000);
        }
        QTest::qWait(100);
        QCOMPARE(acted, (QStringList{"go", "other", "go"}));
        QVERIFY(!go->isDown());
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    }

    // Return given while a dialog's default button is greyed does not press it once it is enabled
    // again; Esc given meanwhile acts after the wait.
    void keysGivenWhileTheDefaultButtonIsGreyed_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Return") << int(Qt::Key_Return) << -1;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void keysGivenWhileTheDefaultButtonIsGreyed() {
        QFETCH(int, key);
        QFETCH(int, result);
        forms::SetWindowSystemClock(&testsupport::QueuedInput::Clock);
        auto clockBack = qScopeGuard([] { forms::SetWindowSystemClock({}); });
        QDialog dialog;
        auto* box = new QLineEdit(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        ok->move(0, 40);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box->setFocus();
        int answer = -1;
        connect(&dialog, &QDialog::finished, &dialog, [&answer](int r) { answer = r; });
        ok->setEnabled(false);
        {
            testsupport::QueuedInput input;
            input.KeyAt(50, dialog.windowHandle(), key);  // typed during the wait
            forms::Sleep(300);
            ok->setEnabled(true);
        }
        QTest::qWait(50);
        QCOMPARE(answer, result);
        if (result != -1) return;
        // Return given now presses the button.
        {
            testsupport::QueuedInput input;
            input.KeyAt(0, dialog.windowHandle(), key);
        }
        QTRY_COMPARE(answer, int(QDialog::Accepted));
    }

    // A wait scaled to nothing returns at once and leaves input alone.
    void scaledToNothing() {
        forms::SetSleepScale(0);
        QDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        forms::Sleep(5000);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
};

TARNEL_TEST_MAIN(TestSleepWait)
#include "tst_SleepWait.moc"
