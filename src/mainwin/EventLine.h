#pragma once
// The event line of the main window's status bar. Its texts (a failed alarm mail with the
// mailer's answer, a long server name) can be longer than the window is wide: the line shows
// what fits, cut with an ellipsis, and the whole text as its tooltip. It asks the status bar for
// no width of its own, so no text can widen the window.
#include <QLabel>

class EventLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit EventLineLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    QString FullText() const { return m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowWhatFits();

    QString m_fullText;
};
