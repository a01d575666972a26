#include "platform/widgets/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace widgets {

UpDown::UpDown(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFixedSize(16, 11);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        column->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] {
        if (m_autoStep) step(1);
        emit UpClick();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        if (m_autoStep) step(-1);
        emit DownClick();
    });
}

void UpDown::SetRange(int min, int max) {
    m_min = min;
    m_max = std::max(min, max);
    SetValue(m_value);
}

void UpDown::SetValue(int value) {
    const int v = std::clamp(value, m_min, m_max);
    const bool changed = v != m_value;
    m_value = v;
    if (m_buddy) m_buddy->setText(QString::number(v));
    if (changed) emit Change(v);
}

void UpDown::SetBuddy(QLineEdit* buddy) {
    m_buddy = buddy;
    if (m_buddy) m_buddy->setText(QString::number(m_value));
}

// A click starts from the number in the buddy when it holds one, as the operator sees it.
void UpDown::step(int direction) {
    bool ok = false;
    const int shown = m_buddy ? m_buddy->text().trimmed().toInt(&ok) : 0;
    SetValue((ok ? shown : m_value) + direction * m_increment);
}

}  // namespace widgets
