// The rules of the four recording paths as the property sheet edits them: the operator's check
// boxes and the path dialog's result, on (usable bits, working path).
#include "recording/PathList.h"
#include "support/TestSupport.h"

using recpaths::PathList;

class TestPathList : public QObject {
    Q_OBJECT

private slots:
    void checkBoxes_data() {
        QTest::addColumn<int>("sele");
        QTest::addColumn<int>("working");
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("expectedSele");
        QTest::addColumn<int>("expectedWorking");
        QTest::addColumn<bool>("rowChecked");
        // The last usable path cannot be unchecked: it stays checked and working.
        QTest::newRow("only path 1") << 0b0001 << 1 << 1 << false << 0b0001 << 1 << true;
        QTest::newRow("only path 4") << 0b1000 << 4 << 4 << false << 0b1000 << 4 << true;
        // The working mark goes to the first other checked path: 2,3,4 / 1,3,4 / 1,2,4 / 1,2,3.
        QTest::newRow("1 of all") << 0b1111 << 1 << 1 << false << 0b1110 << 2 << false;
        QTest::newRow("1 of 1,3,4") << 0b1101 << 1 << 1 << false << 0b1100 << 3 << false;
        QTest::newRow("1 of 1,4") << 0b1001 << 1 << 1 << false << 0b1000 << 4 << false;
        QTest::newRow("2 of all") << 0b1111 << 2 << 2 << false << 0b1101 << 1 << false;
        QTest::newRow("2 of 2,3,4") << 0b1110 << 2 << 2 << false << 0b1100 << 3 << false;
        QTest::newRow("2 of 2,4") << 0b1010 << 2 << 2 << false << 0b1000 << 4 << false;
        QTest::newRow("3 of all") << 0b1111 << 3 << 3 << false << 0b1011 << 1 << false;
        QTest::newRow("3 of 2,3,4") << 0b1110 << 3 << 3 << false << 0b1010 << 2 << false;
        QTest::newRow("3 of 3,4") << 0b1100 << 3 << 3 << false << 0b1000 << 4 << false;
        QTest::newRow("4 of all") << 0b1111 << 4 << 4 << false << 0b0111 << 1 << false;
        QTest::newRow("4 of 2,4") << 0b1010 << 4 << 4 << false << 0b0010 << 2 << false;
        QTest::newRow("4 of 3,4") << 0b1100 << 4 << 4 << false << 0b0100 << 3 << false;
        // Also a path that was not the working one hands the mark on.
        QTest::newRow("2 of 1,2,3, 3 working") << 0b0111 << 3 << 2 << false << 0b0101 << 1 << false;
        QTest::newRow("1 of 1,3, 3 working") << 0b0101 << 3 << 1 << false << 0b0100 << 3 << false;
        // Checking never moves the mark.
        QTest::newRow("check 3") << 0b0001 << 1 << 3 << true << 0b0101 << 1 << true;
        QTest::newRow("check 1, 2 working") << 0b0010 << 2 << 1 << true << 0b0011 << 2 << true;
        QTest::newRow("check, mark outside 1..4") << 0b0001 << 0 << 4 << true << 0b1001 << 0 << true;
        // A row that is no path changes nothing.
        QTest::newRow("path 5") << 0b0011 << 1 << 5 << false << 0b0011 << 1 << false;
    }
    void checkBoxes() {
        QFETCH(int, sele);
        QFETCH(int, working);
        QFETCH(int, path);
        QFETCH(bool, checked);
        PathList paths{int16_t(sele), int16_t(working)};
        paths.CheckChanged(path, checked);
        QTEST(int(paths.PathSele()), "expectedSele");
        QTEST(int(paths.WorkingPath()), "expectedWorking");
        QTEST(paths.Checked(path), "rowChecked");
    }

    // The dialog's two boxes for path n. Neither leaves the working path unchecked nor every
    // path unchecked.
    void dialogResult_data() {
        QTest::addColumn<int>("sele");
        QTest::addColumn<int>("working");
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("workingBox");
        QTest::addColumn<int>("expectedSele");
        QTest::addColumn<int>("expectedWorking");
        QTest::newRow("usable, working") << 0b0001 << 1 << 2 << true << true << 0b0011 << 2;
        QTest::newRow("usable, working: an unchecked path") << 0b0001 << 1 << 4 << true << true << 0b1001 << 4;
        QTest::newRow("usable only: working path stays") << 0b0011 << 2 << 2 << true << false << 0b0011 << 2;
        QTest::newRow("usable only: mark stays elsewhere") << 0b0001 << 1 << 3 << true << false << 0b0101 << 1;
        QTest::newRow("working only: mark to the first other") << 0b0111 << 2 << 2 << false << true << 0b0101 << 1;
        QTest::newRow("working only: the only path") << 0b0001 << 1 << 1 << false << true << 0b0001 << 1;
        QTest::newRow("working only: an unchecked path") << 0b0100 << 3 << 2 << false << true << 0b0100 << 3;
        QTest::newRow("neither: a path not working") << 0b0111 << 3 << 1 << false << false << 0b0110 << 3;
        QTest::newRow("neither: the working path") << 0b0011 << 1 << 1 << false << false << 0b0010 << 2;
        QTest::newRow("neither: the working path of 3,4") << 0b1100 << 4 << 4 << false << false << 0b0100 << 3;
        QTest::newRow("neither: the only path") << 0b0001 << 1 << 1 << false << false << 0b0001 << 1;
        QTest::newRow("path outside 1..4") << 0b0001 << 1 << 0 << false << false << 0b0001 << 1;
    }
    void dialogResult() {
        QFETCH(int, sele);
        QFETCH(int, working);
        QFETCH(int, path);
        QFETCH(bool, usable);
        QFETCH(bool, workingBox);
        QFETCH(int, expectedSele);
        QFETCH(int, expectedWorking);
        PathList paths{int16_t(sele), int16_t(working)};
        paths.ApplyDialog(path, usable, workingBox);
        QCOMPARE(int(paths.PathSele()), expectedSele);
        QCOMPARE(int(paths.WorkingPath()), expectedWorking);
        QVERIFY(paths.PathSele() != 0);
        QVERIFY(paths.Checked(paths.WorkingPath()));
    }

    void rowNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("path");
        QTest::newRow("Path1") << "Path1" << 1;
        QTest::newRow("Path4") << "Path4" << 4;
        QTest::newRow("Path5") << "Path5" << 0;
        QTest::newRow("Path0") << "Path0" << 0;
        QTest::newRow("lower case") << "path2" << 0;
        QTest::newRow("blank after") << "Path2 " << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void rowNames() {
        QFETCH(QString, name);
        QTEST(recpaths::PathNumber(name), "path");
    }

    // Blank as the recording engine passes paths over.
    void blankFolders_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("tab") << "\t" << true;
        QTest::newRow("folder") << "/rec" << false;
        QTest::newRow("folder in blanks") << " /rec " << false;
        QTest::newRow("relative") << "rec" << false;
    }
    void blankFolders() {
        QFETCH(QString, folder);
        QTEST(recpaths::BlankPath(folder), "blank");
    }
};

TARNEL_TEST_MAIN(TestPathList)
#include "tst_PathList.moc"
