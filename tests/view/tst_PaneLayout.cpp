#include "view/PaneLayout.h"

#include <QTest>

using namespace panes;

namespace {
int sameIndex(int slot) { return slot; }
}  // namespace

// The view window's pane and page arithmetic, without a window.
class TestPaneLayout : public QObject {
    Q_OBJECT
private slots:
    // One pane of a page: where it lies, the picture size its control is told, its caption.
    void paneOfPage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cameras");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("shown");  // panes of the page
        QTest::addColumn<int>("slot");   // the one checked
        QTest::addColumn<QRectF>("pane");
        QTest::addColumn<QSize>("view");
        // Fractional panes; the picture size rounds half to even (289.5 up, 204.5 down).
        QTest::newRow("4 panes, odd client area") << 1 << 0 << 4 << 579.0 << 409.0 << 4 << 3
                                                  << QRectF(289.5, 204.5, 289.5, 204.5) << QSize(290, 204);
        QTest::newRow("4 panes, page 1 of 6") << 1 << 1 << 6 << 800.0 << 600.0 << 2 << 5
                                              << QRectF(400, 0, 400, 300) << QSize(400, 300);
        QTest::newRow("9 panes, last page of 16") << 2 << 1 << 16 << 900.0 << 600.0 << 7 << 15
                                                  << QRectF(0, 400, 300, 200) << QSize(300, 200);
        QTest::newRow("16 panes ignore the page") << 3 << 7 << 16 << 1000.0 << 800.0 << 16 << 6
                                                  << QRectF(500, 200, 250, 200) << QSize(250, 200);
        QTest::newRow("1 pane: the page is the slot") << 0 << 3 << 5 << 640.0 << 481.0 << 1 << 3
                                                      << QRectF(0, 0, 640, 481) << QSize(640, 481);
    }
    void paneOfPage() {
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, cameras);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(int, shown);
        QFETCH(int, slot);
        QFETCH(QRectF, pane);
        QFETCH(QSize, view);
        const auto panes = PanesOfPage(mode, page, w, h, cameras, sameIndex);
        QVERIFY(panes);
        QCOMPARE(int(panes->size()), shown);
        const auto it = std::find_if(panes->begin(), panes->end(), [&](const Pane& p) { return p.slot == slot; });
        QVERIFY(it != panes->end());
        QCOMPARE(QRectF(it->left, it->top, it->width, it->height), pane);
        QCOMPARE(QSize(it->viewWidth, it->viewHeight), view);
        QCOMPARE(it->caption, QString::number(slot));
        // Slots in ascending order.
        for (size_t i = 1; i < panes->size(); ++i) QVERIFY((*panes)[i - 1].slot < (*panes)[i].slot);
    }

    // Nothing to show keeps what is on the screen; a mode that does not exist hides everything.
    void pageGuards_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cameras");
        QTest::addColumn<int>("shown");  // -1: the previous arrangement stays
        QTest::newRow("no camera") << 3 << 0 << 0 << -1;
        QTest::newRow("1 pane, page = cameras") << 0 << 5 << 5 << -1;
        QTest::newRow("1 pane, negative page") << 0 << -1 << 5 << 0;
        QTest::newRow("4 panes, page beyond") << 1 << 2 << 8 << -1;
        QTest::newRow("4 panes, last page") << 1 << 1 << 5 << 1;
        QTest::newRow("9 panes, page beyond") << 2 << 1 << 9 << -1;
        QTest::newRow("unknown mode") << 4 << 0 << 5 << 0;
    }
    void pageGuards() {
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, cameras);
        QFETCH(int, shown);
        const auto panes = PanesOfPage(mode, page, 400, 300, cameras, sameIndex);
        QCOMPARE(panes ? int(panes->size()) : -1, shown);
    }

    // A camera shows through the control of its index, with its slot as the caption and its pane
    // by slot; a record whose index lies outside 0..15 is left out, the others keep their panes.
    void controlIndexOfTheRecord() {
        const auto panes = PanesOfPage(1, 0, 400, 300, 4, [](int slot) { return slot == 1 ? 16 : 15 - slot; });
        QVERIFY(panes);
        QCOMPARE(int(panes->size()), 3);
        QCOMPARE((*panes)[0].ctrl, 15);
        QCOMPARE((*panes)[0].caption, QString("0"));
        QCOMPARE((*panes)[1].slot, 2);
        QCOMPARE((*panes)[1].ctrl, 13);
        QCOMPARE((*panes)[1].left, 0.0);  // the third pane of the page: row 1, column 0
        QCOMPARE((*panes)[1].top, 150.0);
    }

    void pages_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cameras");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pageOfSlot5");
        QTest::newRow("1 pane") << 0 << 5 << 5 << 5;
        QTest::newRow("4 panes") << 1 << 5 << 2 << 1;
        QTest::newRow("9 panes") << 2 << 10 << 2 << 0;
        QTest::newRow("16 panes") << 3 << 16 << 1 << 0;
        QTest::newRow("unknown mode keeps its page") << 7 << 5 << 0 << -1;
    }
    void pages() {
        QFETCH(int, mode);
        QFETCH(int, cameras);
        QFETCH(int, pages);
        QFETCH(int, pageOfSlot5);
        QCOMPARE(PageCount(mode, cameras), pages);
        QCOMPARE(PageOf(mode, 5), pageOfSlot5);
    }

    void rotation_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<int>("next");
        QTest::newRow("cw from 0") << 0 << true << 270;
        QTest::newRow("cw from 90") << 90 << true << 0;
        QTest::newRow("cw from 45") << 45 << true << 270;
        QTest::newRow("ccw from 270") << 270 << false << 0;
        QTest::newRow("ccw from 45") << 45 << false << 135;
        QTest::newRow("ccw from the largest value") << int(INT32_MAX) << false << 0;
    }
    void rotation() {
        QFETCH(int, angle);
        QFETCH(bool, clockwise);
        QFETCH(int, next);
        QCOMPARE(NextRotateAngle(angle, clockwise), next);
    }
};

QTEST_APPLESS_MAIN(TestPaneLayout)
#include "tst_PaneLayout.moc"
