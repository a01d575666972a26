#pragma once
// The date edit component: a day, typed or picked from a calendar. The program gives it a stored
// date and takes it back as text, in the stored form "yyyy-MM-dd".
#include <QWidget>

class QDateEdit;
class QDate;

namespace widgets {

class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date as stored text.
    QString Text() const;
    // A stored date (a date value or text, read leniently; a time after it is ignored). A value
    // that holds no date raises Type mismatch (13) and leaves the edit as it was.
    void SetText(const QVariant& stored);

    QDate Date() const;
    QDateEdit* editor() const { return m_edit; }

private:
    QDateEdit* m_edit;
};

}  // namespace widgets
