#include "support/TestSupport.h"
#include "util/ModFont.h"
#include "util/RuntimeError.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

namespace {

enum Routine { SansSerif, ObjectTahoma, TahomaWithName, Tahoma };

// Runs one routine on a fresh target whose design font is bold, italic, underlined and struck
// out, and returns what the target ended up with.
FontObject runRoutine(Routine routine, const QString& language, float japaneseSize, float otherSize,
                      QString* fontName = nullptr) {
    QFont design(QStringLiteral("DejaVu Serif"), 14, QFont::Bold, true);
    design.setUnderline(true);
    design.setStrikeOut(true);
    if (routine == ObjectTahoma) {
        FontObject f{design, 0};
        SetFontObjectTahoma(language, f, japaneseSize, 400, otherSize);
        return f;
    }
    QLabel control;
    control.setFont(design);
    if (routine == SansSerif) SetFontSansSerif(language, &control, japaneseSize, 400, otherSize);
    if (routine == TahomaWithName) SetFontTahomaWithName(language, &control, japaneseSize, 400, otherSize);
    if (routine == Tahoma) SetFontTahoma(language, &control, japaneseSize, 400, otherSize);
    if (fontName) *fontName = control.property("FontName").toString();
    return FontObject{control.font(), FontCharset(&control)};
}

}  // namespace

class TestModFont : public QObject {
    Q_OBJECT
private slots:
    void fontsByLanguage_data() {
        QTest::addColumn<int>("routine");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("japaneseSize");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("charset");
        const QString jp = kFaceJapanese;
        struct R { int routine; const char* name; QString western; };
        const R routines[] = {{SansSerif, "SansSerif", kFaceSansSerif}, {ObjectTahoma, "ObjectTahoma", kFaceTahoma},
                              {TahomaWithName, "TahomaWithName", kFaceTahoma}, {Tahoma, "Tahoma", kFaceTahoma}};
        for (const R& r : routines) {
            const QByteArray n(r.name);
            QTest::newRow(n + " japanese") << r.routine << "japanese" << 9.0 << jp << 9.0 << 128;
            QTest::newRow(n + " Japanese") << r.routine << "Japanese" << 9.0 << r.western << 8.25 << 0;
            QTest::newRow(n + " japanese+blank") << r.routine << "japanese " << 9.0 << r.western << 8.25 << 0;
            QTest::newRow(n + " empty") << r.routine << "" << 9.0 << r.western << 8.25 << 0;
            QTest::newRow(n + " english") << r.routine << "english" << 9.0 << r.western << 8.25 << 0;
        }
        QTest::newRow("japanese 11.25") << int(SansSerif) << "japanese" << 11.25 << jp << 11.25 << 128;
        QTest::newRow("japanese 8.75") << int(Tahoma) << "japanese" << 8.75 << jp << 8.75 << 128;
    }
    void fontsByLanguage() {
        QFETCH(int, routine);
        QFETCH(QString, language);
        QFETCH(double, japaneseSize);
        QFETCH(QString, face);
        QFETCH(double, size);
        QFETCH(int, charset);
        QString fontName;
        const FontObject f = runRoutine(Routine(routine), language, float(japaneseSize), 8.25f, &fontName);
        QCOMPARE(f.font.family(), face);  // the named face, installed or not
        QCOMPARE(f.font.pointSizeF(), size);
        QCOMPARE(f.charset, charset);
        QCOMPARE(int(f.font.weight()), 400);
        QVERIFY(!f.font.underline());
        QVERIFY(!f.font.italic());
        QVERIFY(!f.font.strikeOut());
        if (routine == TahomaWithName) QCOMPARE(fontName, face);
    }

    // A face that fontconfig lacks gets an installed stand-in behind its name; the Japanese one
    // can show Japanese text.
    void facesResolveToInstalledFonts() {
        const QStringList installed = QFontDatabase::families();
        for (const QString& language : {QStringLiteral("english"), QStringLiteral("japanese")}) {
            const FontObject f = runRoutine(Tahoma, language, 9, 8.25f);
            const QString named = f.font.family();
            if (!installed.contains(named, Qt::CaseInsensitive) && f.font.families().size() > 1)
                QVERIFY(installed.contains(f.font.families().at(1), Qt::CaseInsensitive));
        }
        bool haveJapanese = false;
        for (const QString& family : installed)
            haveJapanese = haveJapanese || QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
        if (!haveJapanese) QSKIP("no font with Japanese characters installed");
        const FontObject jp = runRoutine(SansSerif, "japanese", 9, 8.25f);
        const QString actual = QFontInfo(jp.font).family();
        QVERIFY2(QFontDatabase::writingSystems(actual).contains(QFontDatabase::Japanese), qPrintable(actual));
    }

    void nullControlRaises() {
        const auto onNoControl = [] { SetFontSansSerif("english", nullptr, 9, 400, 8.25f); };
        QCOMPARE(testsupport::ErrorOf(onNoControl), int(errObjectVariable));
    }
};

TARNEL_TEST_MAIN(TestModFont)
#include "tst_ModFont.moc"
