#pragma once
// Alarm e-mail: a camera's control says an alarm mail is due, and one of the main window's four
// mailer controls sends it with the camera's mail settings, the camera's current recording file
// name as its text and the camera's e-mail snapshot as its one attachment.
#include <QDateTime>
#include <QVariant>

namespace camera { class CameraControl; }

// The main window's mailer control 1..4 (FileMailer1 .. FileMailer4).
camera::CameraControl& FileMailer(int mailer);

// Sends the alarm mail of a slot through mailer 1..4, at most once per SendNextTime seconds per
// camera. The mailer's MailerBusy flag stays set from the send until the mailer reports the mail
// done (sent, failed or timed out), so a busy mailer is never given a second mail and the close
// waits for the mails in progress. A busy mailer or a camera inside its gap ends it quietly; a
// mail that fails (refused, cut off, timed out, or not even handed over) is told on the event line,
// naming the camera and why, and in the log (standard error), never in a box: an alarm must not
// stop the operator.
void SendEMail(int slot, int mailer);

// Gives the alarm of a slot to the first idle mailer, in the order 1 to 4; dropped when all four
// are busy. Returns the mailer given the alarm, 0 when dropped.
int DispatchAlarmMail(int slot);

namespace alarmmail {
// The camera's gap has passed: more than sendNextTime whole seconds since the last attempt. A
// last attempt in the future (the clock was set back) counts as passed. Raises Type mismatch
// when lastSend is no date.
bool GapPassed(const QVariant& lastSend, int32_t sendNextTime, const QDateTime& now);
}  // namespace alarmmail
