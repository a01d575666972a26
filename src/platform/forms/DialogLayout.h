#pragma once
// Small pieces of the dialogs' layouts.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace forms {

// A widget given the object name the tests and the language file address it by.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A sunken horizontal line between the fields and the buttons.
inline QFrame* SeparatorLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A button with its object name and design caption; the language text replaces the caption.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    return Named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

// A label with its object name and design caption; the language text replaces the caption.
inline QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    return Named(new QLabel(QString::fromLatin1(caption), parent), name);
}

// The buttons at the right end of a row.
inline QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Lays a dialog out as labelled boxes, one under the other (each label the buddy of its box, the
// boxes' column at least boxWidth wide), a separator line and the buttons at the right, at a
// fixed size. Tab goes down the boxes, then along the buttons; the first box has the focus.
inline void FieldsLayout(QWidget* dialog, std::initializer_list<std::pair<QLabel*, QLineEdit*>> fields, int boxWidth,
                         std::initializer_list<QPushButton*> buttons) {
    auto* grid = new QGridLayout;
    QWidget* previous = nullptr;
    int row = 0;
    for (const auto& [label, box] : fields) {
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
        if (previous) QWidget::setTabOrder(previous, box);
        previous = box;
    }
    grid->setColumnMinimumWidth(1, boxWidth);
    for (QPushButton* b : buttons) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(grid);
    layout->addWidget(SeparatorLine(dialog));
    layout->addLayout(ButtonRow(buttons));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fields.begin()->second->setFocus();
}

// Makes the buttons equally wide, as wide as the widest caption needs and at least 75 pixels.
inline void EvenButtonWidths(std::initializer_list<QPushButton*> buttons) {
    int width = 75;
    for (QPushButton* b : buttons) width = std::max(width, b->sizeHint().width());
    for (QPushButton* b : buttons) b->setMinimumWidth(width);
}

// The wait dialogs' face: a bar without text of its own, at least 300 pixels wide, over the row
// "lblComplete lblProgress" ("Complete: 0%"), laid out at a fixed size. The bar counts 0..maximum.
struct WaitBar {
    QProgressBar* bar;
    QLabel* complete;
    QLabel* percent;
};
inline WaitBar WaitBarLayout(QWidget* dialog, int maximum) {
    WaitBar w{Named(new QProgressBar(dialog), "progressbar"), Label(dialog, "lblComplete", "Complete:"),
              Label(dialog, "lblProgress", "0%")};
    w.bar->setRange(0, maximum);
    w.bar->setValue(0);
    w.bar->setTextVisible(false);
    w.bar->setMinimumWidth(300);
    auto* row = new QHBoxLayout;
    row->addWidget(w.complete);
    row->addWidget(w.percent);
    row->addStretch();
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(w.bar);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

}  // namespace forms
