#include "property/pages/PageParts.h"

#include <QAbstractButton>

namespace pages {

namespace {
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
}  // namespace

QLineEdit* Box(QWidget* parent, const QString& name, int maxLength, bool masked) {
    auto* box = named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength);
    if (masked) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*" for every character
    }
    return box;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text) {
    return named(new QLabel(text, parent), name);
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& text) {
    return named(new QRadioButton(text, parent), name);
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& text) {
    return named(new QCheckBox(text, parent), name);
}

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& text) {
    return named(new QGroupBox(text, parent), name);
}

QPushButton* Command(QWidget* parent, const QString& name, const QString& text) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);  // Return stays with the sheet's OK
    return b;
}

QComboBox* List(QWidget* parent, const QString& name, const QStringList& items) {
    auto* list = named(new QComboBox(parent), name);
    list->addItems(items);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QList<QRadioButton*> Options(QWidget* parent, const QString& name, const QStringList& texts) {
    QList<QRadioButton*> options;
    for (int i = 0; i < texts.size(); ++i) options << Option(parent, name + '_' + QString::number(i), texts[i]);
    return options;
}

int ChosenOption(const QList<QRadioButton*>& options) {
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked()) return i;
    return -1;
}

void ChooseOption(const QList<QRadioButton*>& options, int i) {
    if (i >= 0 && i < options.size()) options[i]->setChecked(true);
}

void OptionCaptions(const QList<QRadioButton*>& options, const Texts& texts) {
    for (QRadioButton* o : options) SetCaption(o, texts(QStringLiteral("str_") + o->objectName()));
}

void SetCaption(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control)) frame->setTitle(text);
}

void CaptionsByName(std::initializer_list<QWidget*> controls, const Texts& texts) {
    for (QWidget* c : controls) SetCaption(c, texts(QStringLiteral("str_") + c->objectName()));
}

void AddRow(QGridLayout* grid, int row, QLabel* label, std::initializer_list<QWidget*> fields) {
    if (label) grid->addWidget(label, row, 0);
    int column = 1;
    for (QWidget* f : fields) {
        if (label && column == 1) label->setBuddy(f);
        grid->addWidget(f, row, column++);
    }
}

void FitChars(QLineEdit* box, int n) {
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(n + 1, QChar('W'))) + 10);
}

QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    return grid;
}

}  // namespace pages
