#include "platform/widgets/DateEdit.h"

#include "platform/forms/Forms.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QDateEdit>
#include <QHBoxLayout>

namespace widgets {

DateEdit::DateEdit(QWidget* parent) : QWidget(parent), m_edit(new QDateEdit(this)) {
    // One form whatever the desktop's locale: the one the date is stored in.
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setCalendarPopup(true);
    m_edit->setDate(forms::Now().date());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
}

QString DateEdit::Text() const { return val::DateText(m_edit->date()); }

QDate DateEdit::Date() const { return m_edit->date(); }

void DateEdit::SetText(const QVariant& stored) {
    QDate d;
    if (stored.typeId() == QMetaType::QDate) d = stored.toDate();
    else if (stored.typeId() == QMetaType::QDateTime) d = stored.toDateTime().date();
    else d = val::ParseDateTime(val::CStr(stored)).date();
    if (!d.isValid()) RaiseError(errTypeMismatch);
    m_edit->setDate(d);
}

}  // namespace widgets
