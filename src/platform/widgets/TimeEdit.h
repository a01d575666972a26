#pragma once
// The time edit component: a time of day to the second. The program gives it a stored time and
// takes it back as text, in the stored form "HH:mm:ss".
#include <QWidget>

class QTimeEdit;
class QTime;

namespace widgets {

class TimeEdit : public QWidget {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);

    // The time of day as stored text.
    QString Text() const;
    // A stored time (a time value or text, read leniently; a date before it is ignored). A value
    // that holds no time raises Type mismatch (13) and leaves the edit as it was.
    void SetText(const QVariant& stored);

    QTime Time() const;
    QTimeEdit* editor() const { return m_edit; }

private:
    QTimeEdit* m_edit;
};

}  // namespace widgets
