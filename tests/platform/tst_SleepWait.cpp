// The fixed wait of the forms runtime: it blocks (no event, timer or queued call runs), yet the
// windows stay painted with the hourglass showing, and input that arrives meanwhile is dropped
// instead of acting once the wait is over.
#include "platform/forms/Forms.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    // A key that reached the program during the wait (Esc on a dialog) is dropped once the wait
    // is over; a key after that acts as usual.
    void inputDuringTheWaitIsDropped_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Return on the default button") << int(Qt::Key_Return);
    }
    void inputDuringTheWaitIsDropped() {
        QFETCH(int, key);
        QDialog dialog;
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int answers = 0;
        connect(&dialog, &QDialog::finished, &dialog, [&answers] { ++answers; });
        QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));

        forms::Sleep(50);
        QTest::qWait(50);

        QCOMPARE(answers, 0);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(answers, 1);
        QVERIFY(!dialog.isVisible());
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
