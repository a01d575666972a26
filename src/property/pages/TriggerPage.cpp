#include "property/pages/TriggerPage.h"

using namespace pages;

TriggerPage::TriggerPage(int n, QWidget* parent) : QWidget(parent), trigger(n) {
    const QString t = QStringLiteral("Trigger%1").arg(n);
    auto name = [&t](const char* prefix, const char* rest) { return QString::fromLatin1(prefix) + t + rest; };
    setObjectName(n == 1 ? QStringLiteral("SSActiveTabPanel5") : QStringLiteral("SSActiveTabPanel9"));
    chkSendEMail = Check(this, name("chk", "SendEMail"), "Send E-Mail");
    frameMail = Frame(this, n == 1 ? "Frame12" : "Frame13");
    lblSMTPServerAddress = Caption(frameMail, name("lbl", "SMTPServerAddress"), "SMTP Server Address:");
    txtSMTPServer = Box(frameMail, name("txt", "SMTPServer"), 64);
    lblSenderEMailAddress = Caption(frameMail, name("lbl", "SenderEMailAddress"), "Sender E-Mail Address:");
    txtSenderEMail = Box(frameMail, name("txt", "SenderEMail"), 64);
    lblReceiverEMailAddress = Caption(frameMail, name("lbl", "ReceiverEMailAddress"), "Receiver E-Mail Address:");
    txtReceiverEMail = Box(frameMail, name("txt", "ReceiverEMail"), 64);
    lblSendingInterval = Caption(frameMail, name("lbl", "SendingInterval"), "Sending Interval:");
    txtSendingInterval = Box(frameMail, name("txt", "SendingInterval"), 3);
    lblSendingTimes = Caption(frameMail, name("lbl", "SendingTimes"), "Sending Times:");
    txtSendingTimes = Box(frameMail, name("txt", "SendingTimes"), 2);
    chkTriggerOutput = Check(this, name("chk", "TriggerOutput"), "Trigger Output");
    frameOutputs = Frame(this, n == 1 ? "Frame11" : "Frame14");
    chkOutput1 = Check(frameOutputs, name("chk", "Output1"), "Output 1");
    txtOutput1Time = Box(frameOutputs, name("txt", "Output1Time"), 3);
    chkOutput2 = Check(frameOutputs, name("chk", "Output2"), "Output 2");
    txtOutput2Time = Box(frameOutputs, name("txt", "Output2Time"), 3);
    for (int i = 0; i < 3; ++i)
        lblSeconds << Caption(i == 0 ? static_cast<QWidget*>(frameMail) : frameOutputs,
                              name("lbl", "Seconds") + '_' + QString::number(i), "Seconds");
    for (QLineEdit* b : {txtSendingInterval, txtOutput1Time, txtOutput2Time}) FitChars(b, 3);
    FitChars(txtSendingTimes, 3);

    auto* mail = new QGridLayout(frameMail);
    for (QLineEdit* b : {txtSMTPServer, txtSenderEMail, txtReceiverEMail}) b->setMinimumWidth(240);
    mail->addWidget(lblSMTPServerAddress, 0, 0);
    mail->addWidget(txtSMTPServer, 0, 1, 1, 3);
    mail->addWidget(lblSenderEMailAddress, 1, 0);
    mail->addWidget(txtSenderEMail, 1, 1, 1, 3);
    mail->addWidget(lblReceiverEMailAddress, 2, 0);
    mail->addWidget(txtReceiverEMail, 2, 1, 1, 3);
    lblSMTPServerAddress->setBuddy(txtSMTPServer);
    lblSenderEMailAddress->setBuddy(txtSenderEMail);
    lblReceiverEMailAddress->setBuddy(txtReceiverEMail);
    AddRow(mail, 3, lblSendingInterval, {txtSendingInterval, lblSeconds[0]});
    AddRow(mail, 4, lblSendingTimes, {txtSendingTimes});
    mail->setColumnStretch(3, 1);

    auto* outputs = new QGridLayout(frameOutputs);
    outputs->addWidget(chkOutput1, 0, 0);
    outputs->addWidget(txtOutput1Time, 0, 1);
    outputs->addWidget(lblSeconds[1], 0, 2);
    outputs->addWidget(chkOutput2, 1, 0);
    outputs->addWidget(txtOutput2Time, 1, 1);
    outputs->addWidget(lblSeconds[2], 1, 2);
    outputs->setColumnStretch(3, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(chkSendEMail, 0, 0);
    grid->addWidget(frameMail, 1, 0);
    grid->addWidget(chkTriggerOutput, 2, 0);
    grid->addWidget(frameOutputs, 3, 0);
    grid->setRowStretch(4, 1);
}

void TriggerPage::ApplyTexts(const Texts& texts) {
    CaptionsByName({chkSendEMail, lblSMTPServerAddress, lblSenderEMailAddress, lblReceiverEMailAddress,
                    lblSendingInterval, lblSendingTimes, chkTriggerOutput, chkOutput1, chkOutput2},
                   texts);
    // The three "seconds" labels share one text.
    for (QLabel* l : lblSeconds) l->setText(texts(QStringLiteral("str_lblTrigger%1Seconds").arg(trigger)));
}

void TriggerPage::EnableMailPart(bool inUse) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblSMTPServerAddress, txtSMTPServer, lblSenderEMailAddress, txtSenderEMail, lblReceiverEMailAddress,
             txtReceiverEMail, lblSendingInterval, txtSendingInterval, lblSendingTimes, txtSendingTimes, lblSeconds[0]})
        w->setEnabled(inUse);
}

void TriggerPage::EnableOutputPart(bool inUse) {
    for (QWidget* w : std::initializer_list<QWidget*>{chkOutput1, txtOutput1Time, lblSeconds[1], chkOutput2,
                                                      txtOutput2Time, lblSeconds[2]})
        w->setEnabled(inUse);
}

void TriggerPage::Show(const sheet::TriggerFields& f) {
    chkSendEMail->setChecked(f.sendEMail);
    txtSMTPServer->setText(f.smtpServer);
    txtSenderEMail->setText(f.sender);
    txtReceiverEMail->setText(f.receiver);
    txtSendingInterval->setText(f.sendingInterval);
    txtSendingTimes->setText(f.sendingTimes);
    chkTriggerOutput->setChecked(f.triggerOutput);
    chkOutput1->setChecked(f.output1);
    txtOutput1Time->setText(f.output1Time);
    chkOutput2->setChecked(f.output2);
    txtOutput2Time->setText(f.output2Time);
}

sheet::TriggerFields TriggerPage::Fields() const {
    return {chkSendEMail->isChecked(),     txtSMTPServer->text(),      txtSenderEMail->text(),
            txtReceiverEMail->text(),      txtSendingInterval->text(), txtSendingTimes->text(),
            chkTriggerOutput->isChecked(), chkOutput1->isChecked(),    txtOutput1Time->text(),
            chkOutput2->isChecked(),       txtOutput2Time->text()};
}
