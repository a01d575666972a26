#pragma once
// A trigger tab ("Trigger 1" or "Trigger 2", one class built twice): what the camera does when
// its trigger input fires, an alarm mail and its trigger outputs. Every control's name carries
// the trigger, "Trigger1" or "Trigger2" (chkTrigger1SendEMail, txtTrigger2SMTPServer, ...).
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class TriggerPage : public QWidget {
    Q_OBJECT
public:
    // trigger is 1 or 2.
    TriggerPage(int trigger, QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::TriggerFields& f);
    sheet::TriggerFields Fields() const;
    // The mail part (its labels, boxes and the interval's unit) and the output part (both
    // outputs with their times and units), in use or not.
    void EnableMailPart(bool inUse);
    void EnableOutputPart(bool inUse);

    const int trigger;
    QCheckBox* chkSendEMail;
    QGroupBox* frameMail;  // Frame12 on trigger 1, Frame13 on trigger 2
    QLabel* lblSMTPServerAddress;
    QLineEdit* txtSMTPServer;
    QLabel* lblSenderEMailAddress;
    QLineEdit* txtSenderEMail;
    QLabel* lblReceiverEMailAddress;
    QLineEdit* txtReceiverEMail;
    QLabel* lblSendingInterval;
    QLineEdit* txtSendingInterval;
    QLabel* lblSendingTimes;
    QLineEdit* txtSendingTimes;
    QCheckBox* chkTriggerOutput;
    QGroupBox* frameOutputs;  // Frame11 on trigger 1, Frame14 on trigger 2
    QCheckBox* chkOutput1;
    QLineEdit* txtOutput1Time;
    QCheckBox* chkOutput2;
    QLineEdit* txtOutput2Time;
    QList<QLabel*> lblSeconds;  // 0 sending interval, 1 output 1, 2 output 2
};
