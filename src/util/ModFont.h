#pragma once
// The program's font for the current language, given to one control (or one font object) at a
// time. "japanese" (exactly) gets the Japanese face with the Japanese character set; every other
// language the routine's Western face with the default character set. The face name is kept in
// the font as named; when fontconfig lacks the face, an installed substitute stands behind it.
#include <QFont>
#include <QString>

class QWidget;

// Character sets, as the program's fonts record them.
constexpr int kCharsetDefault = 0;
constexpr int kCharsetShiftJis = 128;

// Faces of the font routines.
inline const QString kFaceSansSerif = QStringLiteral("MS Sans Serif");
inline const QString kFaceTahoma = QStringLiteral("Tahoma");
inline const QString kFaceJapanese = QStringLiteral("Noto Sans CJK JP");

// A font object: the font and the character set it was given.
struct FontObject {
    QFont font;
    int charset = kCharsetDefault;
};

// Each routine: japaneseSize for the language "japanese", otherSize for every other language
// (points, fractions kept), the weight (400 normal, 700 bold); underline, italic and strikeout
// are switched off. A null control raises RuntimeError.
void SetFontSansSerif(const QString& language, QWidget* control, float japaneseSize, int weight, float otherSize);
void SetFontObjectTahoma(const QString& language, FontObject& font, float japaneseSize, int weight, float otherSize);
// Also sets the control's "FontName" property to the face.
void SetFontTahomaWithName(const QString& language, QWidget* control, float japaneseSize, int weight, float otherSize);
void SetFontTahoma(const QString& language, QWidget* control, float japaneseSize, int weight, float otherSize);

// The character set the routines gave a control (its "Charset" property), 0 when none.
int FontCharset(const QWidget* control);

// The common step of the routines: writes face (named; a substitute behind it when not
// installed), size, character set, weight, and clears underline, italic and strikeout.
void ApplyProgramFont(FontObject& font, const QString& language, const QString& westernFace, float japaneseSize,
                      int weight, float otherSize);
