// The read of a whole regular file: its limit to the byte, and a name with nothing behind it.
#include "platform/files/ReadFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

using files::ReadFault;
Q_DECLARE_METATYPE(files::ReadFault)

class TestReadFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void limitAndMissingNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");  // -1 no file, -2 a link that leads nowhere, -3 a file for a folder
        QTest::addColumn<ReadFault>("fault");
        QTest::newRow("empty") << "empty" << 0 << ReadFault::None;
        QTest::newRow("at the limit") << "at" << 10 << ReadFault::None;
        QTest::newRow("one byte over") << "over" << 11 << ReadFault::TooLarge;
        QTest::newRow("missing") << "missing" << -1 << ReadFault::Missing;
        QTest::newRow("link to nothing") << "dangling" << -2 << ReadFault::Missing;
        QTest::newRow("under a file, not a folder") << "plain/x" << -3 << ReadFault::Missing;
    }
    void limitAndMissingNames() {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(ReadFault, fault);
        const QString path = m_dir.filePath(name);
        if (size >= 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(size, 'x')), qint64(size));
        } else if (size == -2) {
            QVERIFY(QFile::link(m_dir.filePath("nowhere"), path));
        } else if (size == -3) {
            QFile plain(m_dir.filePath("plain"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        QByteArray out = "stale";
        QString why;
        QCOMPARE(files::ReadRegularFile(path, 10, &out, &why, "a test file"), fault);
        QCOMPARE(out, fault == ReadFault::None ? QByteArray(size, 'x') : QByteArray());
        if (fault == ReadFault::TooLarge) QCOMPARE(why, QString("is 11 bytes, larger than a test file can be (10 bytes)"));
        QCOMPARE(why.isEmpty(), fault == ReadFault::None);
    }
};

TARNEL_TEST_MAIN(TestReadFile)
#include "tst_ReadFile.moc"
