#pragma once
// The pieces the sheet's pages are built of: controls made with their program names (member name
// and objectName) and design captions, and the caption rule of the language file. A control of
// an array (options, labels) is named "<array>_<index>", as its language key is.
#include "platform/forms/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace pages {

// A language text of the sheet's section by key ("" when the file lacks it).
using Texts = std::function<QString(const QString& key)>;

constexpr int kNoLimit = 32767;

QLineEdit* Box(QWidget* parent, const QString& name, int maxLength = kNoLimit, bool masked = false);
QLabel* Caption(QWidget* parent, const QString& name, const QString& text);
QRadioButton* Option(QWidget* parent, const QString& name, const QString& text);
QCheckBox* Check(QWidget* parent, const QString& name, const QString& text);
QGroupBox* Frame(QWidget* parent, const QString& name, const QString& text = QString());
QPushButton* Command(QWidget* parent, const QString& name, const QString& text);
QComboBox* List(QWidget* parent, const QString& name, const QStringList& items);

// An option array: the options "<name>_0", "<name>_1", ... with their design captions.
QList<QRadioButton*> Options(QWidget* parent, const QString& name, const QStringList& texts);
// The position of the chosen option, -1 when none; choosing position i (none when out of range).
int ChosenOption(const QList<QRadioButton*>& options);
void ChooseOption(const QList<QRadioButton*>& options, int i);
// The array's captions, "str_<name>_<index>" each.
void OptionCaptions(const QList<QRadioButton*>& options, const Texts& texts);

// Sets the caption of a label, button, option, check box or frame.
void SetCaption(QWidget* control, const QString& text);
// Each control's caption from its key, "str_" + its name.
void CaptionsByName(std::initializer_list<QWidget*> controls, const Texts& texts);

// A label and its field on one row of a grid (the label the field's buddy when it is a label);
// more fields follow in the next columns.
void AddRow(QGridLayout* grid, int row, QLabel* label, std::initializer_list<QWidget*> fields);
// A box sized for n characters.
void FitChars(QLineEdit* box, int n);
// A page's outer layout: margins, spacing, and room left at the bottom.
QGridLayout* PageGrid(QWidget* page);

}  // namespace pages
