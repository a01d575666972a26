#pragma once
// The "Date/Time" tab: the camera clock, synchronised with a time server or set by hand.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QMap>
#include <QWidget>

class DateTimePage : public QWidget {
    Q_OBJECT
public:
    explicit DateTimePage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::DateTimeFields& f);
    sheet::DateTimeFields Fields() const;
    // Set by hand: the clock boxes with their labels enabled and the time server's controls
    // disabled; synchronised with a time server the reverse.
    void EnableDateModeGroups(bool manual);

    QList<QRadioButton*> optDateMode;  // 0..1
    QGroupBox* Frame10;
    QLabel* lblTimeServerIPAddress;
    QLineEdit* txtDateSyncServer;
    QLabel* lblProtocol;
    QList<QRadioButton*> optDateSyncProtocol;  // 0..1
    QLabel* lblTimeZone;
    QComboBox* cboDateSyncTimeZone;
    QLabel* lblHours;
    QGroupBox* Frame9;
    QLabel* lblDate;
    QLineEdit* txtYear;
    QLineEdit* txtMonth;
    QLineEdit* txtDate;
    QLabel* lblTime;
    QLineEdit* txtHour;
    QLineEdit* txtMinute;
    QLineEdit* txtSecond;
    // lblLabels: the date separators (63, 64), the time separators (65, 66) and the two hints
    // (30 the date's, 35 the time's), by index.
    QMap<int, QLabel*> lblLabels;
};
