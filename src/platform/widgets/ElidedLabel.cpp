#include "platform/widgets/ElidedLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace widgets {

namespace {
constexpr int kHintChars = 12;      // what the label asks for when the layout has room to spare
constexpr int kTipLineChars = 80;   // a tooltip line
constexpr int kTipLines = 40;       // a tooltip at most
}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().averageCharWidth() * kHintChars + m.left() + m.right() + 2 * margin(),
            fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize hint = sizeHint();
    return {0, hint.height()};
}

QString ElidedLabel::Visible(int width) const {
    const QString whole = text();
    return whole.size() > width + 1 ? whole.left(width + 1) : whole;
}

bool ElidedLabel::IsElided() const {
    const int width = contentsRect().width() - 2 * margin();
    const QString whole = text();
    if (whole.size() > width + 1) return true;
    return fontMetrics().horizontalAdvance(whole) > width;
}

QString ElidedLabel::ToolTipText(const QString& text) {
    QStringList lines;
    const QString oneLine = QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (qsizetype at = 0; at < oneLine.size() && lines.size() < kTipLines; at += kTipLineChars)
        lines << oneLine.mid(at, kTipLineChars);
    if (oneLine.size() > static_cast<qsizetype>(kTipLines) * kTipLineChars) lines.last().append(QChar(0x2026));
    // Written as markup with every character escaped, so a text that looks like markup shows as
    // it is.
    QStringList escaped;
    for (const QString& line : lines) escaped << line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

bool ElidedLabel::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (IsElided() && toolTip().isEmpty()) QToolTip::showText(help->globalPos(), ToolTipText(text()), this);
        else if (toolTip().isEmpty()) QToolTip::hideText();
        else return QLabel::event(e);
        return true;
    }
    return QLabel::event(e);
}

void ElidedLabel::paintEvent(QPaintEvent* e) {
    if (!IsElided()) {
        QLabel::paintEvent(e);  // a text that fits keeps the label's own drawing and selection
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(Visible(area.width()), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace widgets
