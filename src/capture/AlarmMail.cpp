#include "capture/AlarmMail.h"

#include "capture/CameraControls.h"
#include "capture/Recording.h"
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/forms/Forms.h"
#include "platform/mail/Mailer.h"
#include "settings/modGlobal.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

namespace alarmmail {

bool GapPassed(const QVariant& lastSend, int32_t sendNextTime, const QDateTime& now) {
    const QDateTime last = val::ParseDateTime(val::CStr(lastSend));
    if (!last.isValid()) RaiseError(errTypeMismatch);
    const qint64 elapsed = last.secsTo(now);
    return elapsed < 0 || elapsed > sendNextTime;
}

}  // namespace alarmmail

namespace {

bool& busyFlag(int mailer) {
    if (mailer < 1 || mailer > 4) RaiseError(errSubscript);
    return MailerBusy[static_cast<size_t>(mailer - 1)];
}

// The mailer's properties in the order the mailer takes them.
void fillMail(camera::CameraControl& mailer, const CameraRecordData& rec, const camera::CameraControl& source,
              const QDateTime& now) {
    mailer.SetMailServer(val::CStr(rec.MailServer()));
    mailer.SetMailAccount(val::CStr(rec.MailAccNo()));
    mailer.SetMailPassword(val::CStr(rec.MailPWD()));
    mailer.SetMailTo(val::CStr(rec.MailTo()));
    mailer.SetMailFrom(val::CStr(rec.MailFrom()));
    mailer.SetMailSubject(val::DateTimeText(now) + val::CStr(rec.MailSubject()));
    // The recording of the motion, by its file; a camera that does not record says so, rather
    // than sending no text or the name of a recording that ended before.
    mailer.SetMailText(source.RecordActive() ? source.RecordFileName()
                                             : LangText("frmMain", "str_frmMain_MailNotRecording"));
    mailer.SetAttachmentCount(1);
    mailer.SetAttachment(1, source.SnapshotFile());
}

// A mail that was not sent must not stop the operator: the event line names the camera and why,
// and the log keeps it.
void reportMailFailure(const QString& address, const QString& why) {
    qWarning().noquote() << "Alarm mail of camera" << address << "not sent:" << why;
    CallHook(CaptureHooks().setEventLine,
             EventTimeText() + "  " + address + "  " + LangText("frmMain", "str_frmMain_MailFailed") + " " + why);
}

}  // namespace

camera::CameraControl& FileMailer(int mailer) {
    if (mailer < 1 || mailer > 4) RaiseError(errSubscript);
    camera::CameraControl* const control = CaptureHooks().mailer ? CaptureHooks().mailer(mailer) : nullptr;
    if (!control) RaiseError(errSubscript);
    return *control;
}

void SendEMail(int slot, int mailer) {
    bool& busy = busyFlag(mailer);
    if (busy) return;
    try {
        CameraRecordData& rec = CameraRecordAt(slot);
        const QDateTime now = forms::Now();
        if (!alarmmail::GapPassed(rec.LastSendsec(), val::CLng(rec.SendNextTime()), now)) return;
        // A send that fails still starts a new gap.
        rec.LastSendsec() = val::Str(val::DateTimeText(now));
        busy = true;
        camera::CameraControl& control = FileMailer(mailer);
        fillMail(control, rec, CameraControlOf(slot), now);
        control.PrepareMail();
        control.SendMail();
        // The mail goes out on the mailer's own thread: the mailer is busy until it says it is done
        // (its time-out makes sure it does).
        const QString address = rec.Address();
        QObject::connect(
            &control.Mailer(), &mail::Mailer::SendDone, &control,
            // The camera is named as it was when the alarm came: cameras may move meanwhile.
            [mailer, address](bool sent, const QString& error) {
                MailerBusy[mailer - 1] = false;
                if (!sent) TryStep([&] { reportMailFailure(address, error); });
            },
            Qt::SingleShotConnection);
    } catch (const std::exception& e) {
        // A mail that could not even be handed to the mailer failed as well.
        if (busy)
            TryStep([&] {
                reportMailFailure(CameraRecordAt(slot).Address(), AsRuntimeError(e).description());
            });
        busy = false;
    }
}

int DispatchAlarmMail(int slot) {
    for (int mailer = 1; mailer <= 4; ++mailer) {
        if (MailerBusy[static_cast<size_t>(mailer - 1)]) continue;
        SendEMail(slot, mailer);
        return mailer;
    }
    return 0;
}
