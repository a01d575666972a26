#pragma once
// A one-line label for a text that comes from outside (what a camera reports, the event line's
// mail failures and server names): it keeps the size its window was laid out with, whatever the
// length of its text. The text shows as it is, never as markup. A text too long for the label is
// cut with an ellipsis, and the whole text shows in the label's tooltip. text() gives back the
// whole text.
#include <QLabel>
#include <QString>

namespace widgets {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The size hints do not follow the text: a long text must not widen the window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether the text is cut at the label's present width.
    bool IsElided() const;
    // The tooltip of an elided text: the whole text, plain, broken into lines that fit a screen;
    // a text longer than a screen can hold ends with an ellipsis there.
    static QString ToolTipText(const QString& text);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The part of the text that can show at width, at most one character per pixel: the font
    // never lays out more than that, however long the text is.
    QString Visible(int width) const;
};

}  // namespace widgets
