#include "mainwin/EventLine.h"

#include <QEvent>
#include <QFontMetrics>

EventLineLabel::EventLineLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void EventLineLabel::SetFullText(const QString& text) {
    m_fullText = text;
    setToolTip(text);
    ShowWhatFits();
}

// The height of one line; the width is what the status bar has left.
QSize EventLineLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }
QSize EventLineLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void EventLineLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowWhatFits();
}

void EventLineLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) ShowWhatFits();
}

void EventLineLabel::ShowWhatFits() {
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width());
    if (shown != text()) setText(shown);
}
