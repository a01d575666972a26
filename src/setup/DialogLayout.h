#pragma once
// Small pieces of the set-up dialogs' layouts.
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <initializer_list>

namespace setuplayout {

// A sunken horizontal line between the fields and the buttons.
inline QFrame* SeparatorLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A button with its object name and design caption; the language text replaces the caption.
inline QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The buttons at the right end of a row.
inline QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Makes the buttons equally wide, as wide as the widest caption needs and at least 75 pixels.
inline void EvenButtonWidths(std::initializer_list<QPushButton*> buttons) {
    int width = 75;
    for (QPushButton* b : buttons) width = std::max(width, b->sizeHint().width());
    for (QPushButton* b : buttons) b->setMinimumWidth(width);
}

}  // namespace setuplayout
