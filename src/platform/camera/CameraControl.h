#pragma once
// The camera control: the component through which the program talks to one camera server.
// It is a widget (it will show the camera's live picture) that offers the control's
// properties and methods under their own names and talks to the simulated camera servers of
// camsim::SimulatedNetwork, which it finds by address (RemoteHost) or by MAC address
// (TargetMAC) at every call; it keeps no link to a device between calls.
//
// Accessor style, for every property:
//   Name() reads it, SetName(value) writes it; a property that is only read has no setter.
//   Operations are members named after the operation (Login(), SetParameter(name, value),
//   GetDeviceTime(...)); arguments the control fills are non-const references.
// Values follow the control's conventions: a Boolean result is -1 (true) or 0 (false) unless
// the member returns bool; Integer values are qint16, Long values qint32.
//
// Failures: an operation that needs the camera raises RuntimeError Device I/O error (57) when
// no camera answers at RemoteHost; an unknown parameter name raises Invalid procedure call (5);
// a value of the wrong kind Type mismatch (13), a number too wide Overflow (6); an index out of
// range Subscript out of range (9). Probe, log-in, clock and address results report failure by
// their values instead (ProbeHost 0, Login 0, GetDeviceTime 0, SetNetworkAddress 0, ...).
//
// Every property write and every call is recorded in a call log, oldest first: "Name=value"
// for a write, "Name(arg, arg)" or "Name()" for a call.
//
// Live picture: Connect starts a CameraStream on a worker thread of its own; its motion reports
// and recording events come back as events queued on the control's thread, its frames (decoded
// by the LiveDecoder) in the decoder's one queued event per paint tick for all the controls, and
// the control turns them into its notifications (see CameraStream.h for the recording event
// codes).
// Disconnect, and the control's destruction, stop the stream and close a running recording.
//
// The stream and the simulated network stay out of this header (they live in the control's
// private part), so code that uses the control does not see them, nor rebuild when they change.
#include "platform/camera/CameraDispatch.h"  // the operations' dispatch ids, for callers that want a number
#include "platform/camera/StreamStats.h"
#include "platform/files/NewFile.h"

#include <QImage>
#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace mail {
class Mailer;
}

namespace camera {

struct ControlCall {
    QString name;
    QVariantList args;    // the values as given, with their types
    bool write = false;   // a property write (one argument)
    QString Text() const;
};

class CameraControl : public QWidget {
    Q_OBJECT
public:
    explicit CameraControl(QWidget* parent = nullptr);
    ~CameraControl() override;

    // ---- connection and picture -------------------------------------------------------
    void Connect();
    void Disconnect();
    void StartRecording();
    void StopRecording();
    // Ends the file being recorded, not the recording: the file is closed as StopRecording
    // closes it, and the frames that come from now on are kept for the next StartRecording,
    // which writes them first, so the two files follow each other without a gap. ViewState is 1
    // meanwhile. StopRecording, Disconnect, a camera that goes away, or a next file that does
    // not come within a few seconds drop the frames kept; the next StartRecording then begins
    // a recording of its own.
    void EndRecordingFile();
    int ViewState() const;      // 0 not connected, 1 connected, 2 recording
    int DataActivity() const;   // 0 while no data arrives
    bool RecordActive() const;
    // Writes the newest frame as it came from the camera (a JPEG of the camera's size) to
    // path, then posts the snapshot notification. Before the first frame the file is written
    // when the frame comes, and the notification is posted whether it could be written or not.
    // Raises Device I/O error when not connected, Path/File access error when the file cannot
    // be written.
    void CaptureToFile(const QString& path);
    // Why the last capture's file was not written, in the system's words; empty when it was.
    QString CaptureProblem() const { return m_captureProblem; }

    // ---- where and how to reach the camera ----------------------------------------------
    QString RemoteHost() const { return m_remoteHost; }
    void SetRemoteHost(const QString& host);  // "a.b.c.d" or "a.b.c.d:port"
    int ProbeHost();                          // -1 when a camera answers at RemoteHost
    qint32 ConnectMode() const { return m_connectMode; }
    void SetConnectMode(qint32 mode);
    qint32 ProxyFlag() const;  // the flag in use: 0 while no proxy host is given
    void SetProxyFlag(qint32 flag);
    QString ProxyHost() const { return m_proxyHost; }
    void SetProxyHost(const QString& host);
    qint32 ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(qint32 port);
    QString ControlVersion() const;

    // ---- log-in ------------------------------------------------------------------------
    QString TargetMAC() const { return m_targetMac; }
    void SetTargetMAC(const QString& mac);  // six decimal bytes joined by "."
    QString AccessUser() const { return m_accessUser; }
    void SetAccessUser(const QString& user);
    QString AccessCredential() const { return m_accessCredential; }
    void SetAccessCredential(const QString& credential);
    QString AccessPassword() const { return m_accessPassword; }
    void SetAccessPassword(const QString& password);
    qint32 AccessOption() const { return m_accessOption; }
    void SetAccessOption(qint32 option);
    // Reads 0 when the camera at RemoteHost needs no log-in check (it is open, or it has no
    // administrator account), 1 when it checks log-ins; with no camera there, the value set.
    qint32 LoginMode() const;
    void SetLoginMode(qint32 mode);
    // Logs in to the camera at RemoteHost with AccessUser and AccessCredential (AccessPassword
    // when no credential is given, which then becomes the credential): -1 accepted, 0 refused.
    int Login();
    int LoginAccepted() const { return m_loginAccepted; }
    int AuthState() const;  // 3 full access, 2 a log-in is required, 0 no camera
    int CameraLogin(const QString& user, const QString& password);     // 3 accepted, 2 refused, 0 no camera
    qint16 BroadcastState() const;                                     // camera TargetMAC: 2 log-in, 3 open, 0 none
    int BroadcastLogin(const QString& user, const QString& password);  // 3 accepted, 2 refused, 0 none

    // ---- identity: of the camera at RemoteHost (FoundIndex -1) or of a search result -----
    void SearchCameras();
    int FoundCount() const;
    qint32 FoundIndex() const { return m_foundIndex; }
    void SetFoundIndex(qint32 index);
    QString MACAddress() const;
    QString HWVersion() const;
    QString ROMVersion() const;
    QString FWVersion() const;
    QString IPAddress() const;  // "0.0.0.0" when no camera answers
    qint32 UpTime() const;
    QString ServerModel() const;
    QString ServerName() const;
    QString Location() const;
    qint16 ServerStatus() const;
    QString Protocol() const;
    QString SubnetMask() const;
    QString DefaultGateway() const;

    // ---- device parameters ---------------------------------------------------------------
    QString GetParameter(const QString& name);
    qint32 GetNumericParameter(const QString& name);
    void SetParameter(const QString& name, const QVariant& value);
    // Applies what SetParameter wrote: mode 1 everything, then the camera restarts; mode 2 the
    // live groups of mask (bit 0 image, 1 date and time, 2 triggers). A value the camera does
    // not take keeps its old one and the rest are applied: the result names the values refused
    // (empty when it took them all), each by its camnet.ini key ("SysWebServerPort",
    // "Trigger2.TriggerSMTPAddress", "Trigger1.TriggerOutputTime2").
    QStringList CommitSettings(qint32 mode, qint32 mask);
    void SetImageAdjustment(qint16 resolution, qint16 compression, qint16 frameRate, qint16 brightness,
                            qint16 contrast, qint16 hue, qint16 lightFreq);
    // Changes the address of the camera TargetMAC (reached by broadcast); 0 when it fails.
    int SetNetworkAddress(const QString& address, const QString& mask, const QString& gateway);

    // ---- users -------------------------------------------------------------------------------
    qint16 UserCount();
    int GetUser(qint16 index, QString& name, QString& password, qint16& flags);
    int AddUser(const QString& name, const QString& password, qint16 flags);  // 0 when refused
    int DeleteUser(qint16 index);                                             // 0 when refused

    // ---- clock, restart, firmware -----------------------------------------------------------
    // second, minute, hour, day, month, day of the week (0 Sunday), year; -1 when read.
    int GetDeviceTime(qint16& second, qint16& minute, qint16& hour, qint16& day, qint16& month, qint16& sixth,
                      qint16& year);
    // The sixth value is not used. -1 when set, 0 when no camera answers or the clock is invalid.
    qint32 SetDeviceTime(qint16 second, qint16 minute, qint16 hour, qint16 day, qint16 month, qint16 sixth,
                         qint16 year);
    void Reboot();
    void FactoryReset();
    bool PrepareUpgrade();

    // ---- picture and recording settings kept by the control ------------------------------------
    qint32 RotateAngle() const { return m_rotateAngle; }
    void SetRotateAngle(qint32 angle);
    qint32 Mirror() const { return m_mirror; }
    void SetMirror(qint32 mirror);
    qint32 ViewWidth() const { return m_viewWidth; }
    void SetViewWidth(qint32 width);
    qint32 ViewHeight() const { return m_viewHeight; }
    void SetViewHeight(qint32 height);
    QString RecordFileName() const { return m_recordFileName; }
    void SetRecordFileName(const QString& file);
    qint32 RecordKBytes() const { return m_recordKBytes; }
    void SetRecordKBytes(qint32 kbytes);
    qint32 DisplayDateMode() const { return m_displayDateMode; }
    void SetDisplayDateMode(qint32 mode);
    qint32 MotionMode() const { return m_motionMode; }
    void SetMotionMode(qint32 mode);
    qint32 MotionSensitivity() const { return m_motionSensitivity; }
    void SetMotionSensitivity(qint32 sensitivity);
    QString SnapshotFile() const { return m_snapshotFile; }
    void SetSnapshotFile(const QString& file);
    qint32 TriggerOutput1() const;
    void SetTriggerOutput1(qint32 on);
    qint32 TriggerOutput2() const;
    void SetTriggerOutput2(qint32 on);

    // ---- mail: a control can serve as a mailer (see mail::Mailer) ------------------------------
    QString MailServer() const;
    void SetMailServer(const QString& server);
    QString MailAccount() const;
    void SetMailAccount(const QString& account);
    QString MailPassword() const;
    void SetMailPassword(const QString& password);
    QString MailTo() const;
    void SetMailTo(const QString& to);
    QString MailFrom() const;
    void SetMailFrom(const QString& from);
    QString MailSubject() const;
    void SetMailSubject(const QString& subject);
    QString MailText() const;
    void SetMailText(const QString& text);
    qint32 AttachmentCount() const;
    void SetAttachmentCount(qint32 count);
    QString Attachment(qint32 index) const;
    void SetAttachment(qint32 index, const QString& path);  // logged as "Attachment(index)=path"
    void PrepareMail();
    void SendMail();
    // The mailer behind these: its Busy flag and its SendDone signal.
    mail::Mailer& Mailer() const;

    // ---- notifications ----------------------------------------------------------------------
    QObject* NotifyWindow() const { return m_notifyWindow; }
    void SetNotifyWindow(QObject* window);
    qint32 NotifyId() const { return m_notifyId; }
    void SetNotifyId(qint32 id);
    qint32 NotifyOption() const { return m_notifyOption; }
    void SetNotifyOption(qint32 option);
    // Posts a notification (kNotifyRecording .. kNotifyAlarmMail) with NotifyId in wParam and
    // code in lParam to NotifyWindow; it arrives after the caller returns to an event loop.
    void PostNotification(int message, qintptr code);

    // ---- seams for tests and tools ------------------------------------------------------------
    // The alarm beep of motion bit 1; null restores the system beep.
    static void SetAlarmBeep(std::function<void()> beep);
    // Whether the pictures the controls write for the program's own use (the e-mail picture, a
    // capture) wait for the disk; they do not (NoWait). Benchmarks set Durable to compare.
    static void SetPictureSync(files::Sync sync);
    // The newest picture as the stream made it for display: decoded, at the size it is drawn at
    // (before RotateAngle and Mirror); null while the control shows none.
    QImage CurrentImage() const { return m_image; }
    QByteArray CurrentJpeg() const { return m_jpeg; }
    StreamStats Stats() const;

    // ---- call log ----------------------------------------------------------------------------
    QStringList CallLog() const;
    const QList<ControlCall>& Calls() const { return m_calls; }
    void ClearCallLog() { m_calls.clear(); }
    static constexpr int kCallLogLimit = 10000;  // the oldest entries go first

signals:
    // Connect brought a control that was not connected to ViewState 1. Emitted inside Connect:
    // a receiver that does more than take note connects queued.
    void ConnectionMade();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The live stream and the simulated devices behind the control.
    struct Private;

    void StartStream();
    void StopStream();
    // Closes the file being recorded; with ForNextFile the frames that follow are kept for the
    // next StartRecording.
    enum class KeepFrames { No, ForNextFile };
    void EndRecording(KeepFrames keep = KeepFrames::No);
    void PushSettings();
    void OnFrame();
    // Writes the newest frame to a capture's file; false with CaptureProblem set when it cannot.
    bool WriteCapture(const QString& path);
    void OnMotion(const QByteArray& jpeg);
    void OnRecordingEvent(int code);
    QSize ViewArea() const;
    bool Turned() const;  // RotateAngle stands the picture on its side
    QSize ViewSize() const;
    QImage DrawnPicture();

    QString AccountPassword() const;
    void LogWrite(const char* name, const QVariant& value);
    void LogCall(const char* name, const QVariantList& args = {});
    // A property write: logged, then kept.
    template <typename T>
    void Store(const char* name, T& member, const T& value);
    void StoreAndPush(const char* name, qint32& member, qint32 value);
    void SetOutput(int n, qint32 on);

    QString m_remoteHost;
    qint32 m_connectMode = 0;
    qint32 m_proxyFlag = 0;
    QString m_proxyHost;
    qint32 m_proxyPort = 0;
    QString m_targetMac;
    QString m_accessUser;
    QString m_accessCredential;
    QString m_accessPassword;
    qint32 m_accessOption = 0;
    qint32 m_loginMode = 0;
    int m_loginAccepted = 0;
    mutable mail::Mailer* m_mailer = nullptr;  // a child, made on first use
    qint32 m_foundIndex = -1;
    bool m_connected = false;
    bool m_recording = false;
    qint32 m_rotateAngle = 0;
    qint32 m_mirror = 0;
    qint32 m_viewWidth = 0;
    qint32 m_viewHeight = 0;
    QString m_recordFileName;
    qint32 m_recordKBytes = 0;
    qint32 m_displayDateMode = 0;
    qint32 m_motionMode = 0;
    qint32 m_motionSensitivity = 16;
    QString m_snapshotFile;
    QPointer<QObject> m_notifyWindow;
    qint32 m_notifyId = 0;
    qint32 m_notifyOption = 0;
    QList<ControlCall> m_calls;

    std::unique_ptr<Private> m_impl;
    QImage m_image;
    QByteArray m_jpeg;
    QStringList m_pendingCaptures;
    QString m_captureProblem;
};

}  // namespace camera
