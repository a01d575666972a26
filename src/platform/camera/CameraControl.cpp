#include "platform/camera/CameraControl.h"

#include "platform/camera/CameraNotifyEvent.h"
#include "platform/camera/CameraStates.h"
#include "platform/camera/CameraStream.h"
#include "platform/camera/JpegCodec.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/files/NewFile.h"
#include "platform/mail/Mailer.h"
#include "util/RuntimeError.h"

#include "platform/forms/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <utility>

namespace camera {

using camsim::Account;
using camsim::SimulatedDevice;
using camsim::SimulatedNetwork;

namespace {
const QString kSource = QStringLiteral("CameraControl");

QString argText(const QVariant& v) {
    if (v.typeId() == QMetaType::QObjectStar) {
        const QObject* o = v.value<QObject*>();
        return o ? (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName())
                 : QStringLiteral("0");
    }
    return v.toString();
}

// The pictures the control writes (a capture on its way to the Save Image dialog, the e-mail
// picture) are for the operator alone: owner-only, also when an older file had another mode.
// Each is a new file renamed over the name: a reader (the mailer attaching the picture) sees a
// whole picture, and a link of that name is replaced, never written through. They are the
// program's own scratch pictures, written on the window thread (the mail picture at every motion
// report): none waits for the disk, which the recordings may keep busy.
files::Sync g_pictureSync = files::Sync::NoWait;
bool writeFile(const QString& path, const QByteArray& data, QString* error = nullptr) {
    return files::ReplaceFile(path, data, 0600, error, g_pictureSync);
}
}  // namespace

QString ControlCall::Text() const {
    if (write) return name + '=' + (args.isEmpty() ? QString() : argText(args.first()));
    QStringList parts;
    for (const QVariant& a : args) parts << argText(a);
    return name + '(' + parts.join(QStringLiteral(", ")) + ')';
}

// ---- the private part ----------------------------------------------------------------------

struct CameraControl::Private {
    explicit Private(const CameraControl& control) : q(control) {}

    SimulatedDevice* Device() const;
    SimulatedDevice& RequireDevice(const QString& operation) const;
    camsim::DeviceIdentity Identity() const;
    camsim::PictureSettings Picture(const SimulatedDevice& d) const;
    StreamSettings CurrentSettings() const;

    const CameraControl& q;
    QList<camsim::DeviceIdentity> found;  // the last search
    QThread* thread = nullptr;
    CameraStream* stream = nullptr;
    quint64 generation = 0;
    QTimer* poll = nullptr;
    QElapsedTimer sinceData;  // since Connect or the last frame
    // The stream's frames on the user-interface thread: each picture taken counts as shown at its
    // first paint, or as replaced when a newer one is taken before a paint.
    bool framePainted = true;  // the frame in m_image was painted (or there is none)
    qint64 framesShown = 0;
    qint64 framesReplaced = 0;
    quint64 picture = 0;  // the stream's number of the picture in m_image
    // m_image as drawn (turned and mirrored), made at its first paint; for this picture and turn.
    QImage drawn;
    quint64 drawnPicture = 0;
    qint32 drawnAngle = 0;
    qint32 drawnMirror = 0;
};

SimulatedDevice* CameraControl::Private::Device() const {
    return SimulatedNetwork::Instance().DeviceAt(q.m_remoteHost);
}

SimulatedDevice& CameraControl::Private::RequireDevice(const QString& operation) const {
    SimulatedDevice* d = Device();
    if (!d)
        RaiseError(errDeviceIO, QStringLiteral("%1: no camera answers at \"%2\"").arg(operation, q.m_remoteHost),
                   kSource);
    return *d;
}

camsim::DeviceIdentity CameraControl::Private::Identity() const {
    if (q.m_foundIndex >= 0 && q.m_foundIndex < found.size()) return found.at(q.m_foundIndex);
    if (const SimulatedDevice* d = Device()) return d->Identity();
    camsim::DeviceIdentity none;
    none.ipAddress = QStringLiteral("0.0.0.0");
    return none;
}

// The picture the device is set to send (the date stamp is the control's own).
camsim::PictureSettings CameraControl::Private::Picture(const SimulatedDevice& d) const {
    camsim::PictureSettings picture;
    picture.name = d.Value("SysName").toString();
    picture.resolution = d.Value("ImageResolution").toInt();
    picture.compression = d.Value("ImageCompression").toInt();
    picture.frameRate = d.Value("ImageFrameRate").toInt();
    picture.brightness = d.Value("ImageBrightness").toInt();
    picture.contrast = d.Value("ImageContrast").toInt();
    picture.hue = d.Value("ImageHue").toInt();
    return picture;
}

StreamSettings CameraControl::Private::CurrentSettings() const {
    StreamSettings s;
    const SimulatedDevice* d = Device();
    s.online = d != nullptr;
    if (d) {
        s.picture = Picture(*d);
        s.stalled = d->PictureStalled();
        s.clockOffsetMs = QDateTime::currentDateTime().msecsTo(d->Clock());
        s.motionSerial = d->MotionEventSerial();
        s.motionSize = d->MotionEventSize();
        s.motionScheduleSecs = d->motionScheduleSecs;
    }
    s.picture.dateMode = q.m_displayDateMode;
    s.motionMode = q.m_motionMode;
    s.sensitivity = q.m_motionSensitivity;
    s.recordKBytes = q.m_recordKBytes;
    s.stallMs = forms::ScaledMs(2000);
    // A control the view window parked beyond its client area is "visible" but never painted.
    if (q.isVisible() && !q.visibleRegion().isEmpty()) s.displaySize = q.ViewSize();
    return s;
}

CameraControl::CameraControl(QWidget* parent) : QWidget(parent), m_impl(std::make_unique<Private>(*this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CameraControl::~CameraControl() { StopStream(); }

// ---- helpers ------------------------------------------------------------------------------

QString CameraControl::AccountPassword() const {
    return m_accessCredential.isEmpty() ? m_accessPassword : m_accessCredential;
}

void CameraControl::LogWrite(const char* name, const QVariant& value) {
    LogCall(name, {value});
    m_calls.last().write = true;
}

template <typename T>
void CameraControl::Store(const char* name, T& member, const T& value) {
    LogWrite(name, QVariant::fromValue(value));
    member = value;
}

// For the properties the stream works with: the stream sees the new value at once.
void CameraControl::StoreAndPush(const char* name, qint32& member, qint32 value) {
    Store(name, member, value);
    PushSettings();
}

void CameraControl::LogCall(const char* name, const QVariantList& args) {
    if (m_calls.size() >= kCallLogLimit) m_calls.removeFirst();
    m_calls.append({QString::fromLatin1(name), args, false});
}

QStringList CameraControl::CallLog() const {
    QStringList out;
    out.reserve(m_calls.size());
    for (const ControlCall& c : m_calls) out << c.Text();
    return out;
}

// ---- connection and picture ----------------------------------------------------------------

void CameraControl::Connect() {
    LogCall("Connect");
    const bool wasConnected = m_connected;
    const SimulatedDevice* d = m_impl->Device();
    m_connected = d && d->Admits(m_accessUser, AccountPassword());
    if (m_connected) StartStream();
    else StopStream();
    update();
    if (m_connected && !wasConnected) emit ConnectionMade();
}

void CameraControl::Disconnect() {
    LogCall("Disconnect");
    StopStream();
    m_connected = false;
    update();
}

void CameraControl::StartRecording() {
    LogCall("StartRecording");
    if (m_recording) return;
    const SimulatedDevice& device = m_impl->RequireDevice(QStringLiteral("StartRecording"));
    if (!m_connected || !m_impl->stream)
        RaiseError(errDeviceIO, QStringLiteral("StartRecording: the control is not connected"), kSource);
    if (m_recordFileName.trimmed().isEmpty())
        RaiseError(errBadFileName, QStringLiteral("StartRecording: no RecordFileName"), kSource);
    const camsim::PictureSettings picture = m_impl->Picture(device);
    auto writer = std::make_unique<AviWriter>();
    QString why;
    const QSize size = picture.Size();
    if (!writer->Open(m_recordFileName, size.width(), size.height(), picture.Fps(), &why))
        RaiseError(errPathFileAccess, QStringLiteral("StartRecording: %1: %2").arg(m_recordFileName, why), kSource);
    m_impl->stream->StartRecording(std::move(writer));
    m_recording = true;
    update();
}

void CameraControl::StopRecording() {
    LogCall("StopRecording");
    EndRecording();
}

void CameraControl::EndRecordingFile() {
    LogCall("EndRecordingFile");
    EndRecording(KeepFrames::ForNextFile);
}

void CameraControl::EndRecording(KeepFrames keep) {
    if (m_impl->stream) {
        CameraStream& stream = *m_impl->stream;
        std::unique_ptr<AviWriter> writer =
            keep == KeepFrames::ForNextFile ? stream.HoldRecording() : stream.TakeRecording();
        if (writer) writer->Close();
    }
    m_recording = false;
    update();
}

int CameraControl::ViewState() const { return m_recording ? Recording : m_connected ? Connected : NotConnected; }

// Data counts as arriving from Connect on, and for a second after every frame.
int CameraControl::DataActivity() const {
    const QElapsedTimer& since = m_impl->sinceData;
    const bool recent = since.isValid() && since.elapsed() < 1000;
    return m_connected && m_impl->stream && recent && m_impl->Device() ? 1 : 0;
}

bool CameraControl::RecordActive() const { return m_recording; }

void CameraControl::CaptureToFile(const QString& path) {
    LogCall("CaptureToFile", {path});
    if (!m_connected || !m_impl->stream)
        RaiseError(errDeviceIO, QStringLiteral("CaptureToFile: the control is not connected"), kSource);
    if (m_jpeg.isEmpty()) {
        m_pendingCaptures.append(path);
        return;
    }
    if (!WriteCapture(path))
        RaiseError(errPathFileAccess,
                   QStringLiteral("CaptureToFile: \"%1\" cannot be written: %2").arg(path, m_captureProblem), kSource);
    PostNotification(kNotifySnapshot, 0);
}

bool CameraControl::WriteCapture(const QString& path) {
    m_captureProblem.clear();
    return writeFile(path, m_jpeg, &m_captureProblem);
}

// ---- the live stream ----------------------------------------------------------------------------

namespace {
std::function<void()>& alarmBeep() {
    static std::function<void()> beep;
    return beep;
}
}  // namespace

void CameraControl::SetAlarmBeep(std::function<void()> beep) { alarmBeep() = std::move(beep); }

void CameraControl::SetPictureSync(files::Sync sync) { g_pictureSync = sync; }

StreamStats CameraControl::Stats() const {
    if (!m_impl->stream) return {};
    StreamStats stats = m_impl->stream->Stats();
    stats.framesShown = m_impl->framesShown;
    stats.framesReplaced = m_impl->framesReplaced;
    return stats;
}

void CameraControl::StartStream() {
    m_impl->sinceData.start();
    if (m_impl->stream) return;
    m_impl->stream = new CameraStream(this, ++m_impl->generation, m_impl->CurrentSettings());
    m_impl->framePainted = true;
    m_impl->framesShown = m_impl->framesReplaced = 0;
    m_impl->picture = 0;
    m_impl->thread = new QThread;
    m_impl->thread->setObjectName(QStringLiteral("camera %1").arg(m_remoteHost));
    m_impl->stream->moveToThread(m_impl->thread);
    m_impl->thread->start();
    QMetaObject::invokeMethod(m_impl->stream, &CameraStream::Start, Qt::QueuedConnection);
    if (!m_impl->poll) {
        m_impl->poll = new QTimer(this);
        connect(m_impl->poll, &QTimer::timeout, this, &CameraControl::PushSettings);
    }
    m_impl->poll->start(100);
}

// Stops the stream's thread and waits for it; a running recording is closed first.
void CameraControl::StopStream() {
    if (m_impl->poll) m_impl->poll->stop();
    EndRecording();
    if (!m_impl->stream) return;
    QMetaObject::invokeMethod(m_impl->stream, &CameraStream::Stop, Qt::BlockingQueuedConnection);
    m_impl->thread->quit();
    m_impl->thread->wait();
    delete m_impl->stream;
    delete m_impl->thread;
    m_impl->stream = nullptr;
    m_impl->thread = nullptr;
    m_image = QImage();
    m_impl->drawn = QImage();
    m_jpeg.clear();
    m_pendingCaptures.clear();
    m_impl->sinceData.invalidate();
}

// The area the picture fills: ViewWidth x ViewHeight, else the widget.
QSize CameraControl::ViewArea() const {
    return {m_viewWidth > 0 ? m_viewWidth : width(), m_viewHeight > 0 ? m_viewHeight : height()};
}

bool CameraControl::Turned() const { return m_rotateAngle == 90 || m_rotateAngle == 270; }

// The picture size that fills the view area once turned: what the stream decodes for.
QSize CameraControl::ViewSize() const { return Turned() ? ViewArea().transposed() : ViewArea(); }

void CameraControl::PushSettings() {
    if (m_impl->stream) m_impl->stream->SetSettings(m_impl->CurrentSettings());
}

bool CameraControl::event(QEvent* event) {
    if (event->type() != StreamEvent::Type()) return QWidget::event(event);
    const auto* e = static_cast<StreamEvent*>(event);
    if (!m_impl->stream || e->generation != m_impl->generation) return true;  // from a stream that ended
    switch (e->kind) {
    case StreamEvent::Frame: OnFrame(); break;
    case StreamEvent::Motion: OnMotion(e->jpeg); break;
    case StreamEvent::Recording: OnRecordingEvent(e->code); break;
    }
    return true;
}

// The frames of all the controls come in one event per paint tick of the live decoder, so the
// panes that take a new picture here are repainted together, in one paint cycle.
void CameraControl::OnFrame() {
    const StreamFrame frame = m_impl->stream->Latest();
    if (frame.jpeg.isEmpty()) return;
    m_jpeg = frame.jpeg;
    if (frame.picture != m_impl->picture) {
        m_impl->picture = frame.picture;
        m_image = frame.image;
        if (!m_impl->framePainted) ++m_impl->framesReplaced;
        m_impl->framePainted = false;
        update();
    }
    m_impl->sinceData.start();
    // The notification goes also for a file that could not be written: its handler finds no
    // picture and tells the operator why (CaptureProblem).
    for (const QString& path : std::exchange(m_pendingCaptures, {})) {
        WriteCapture(path);
        PostNotification(kNotifySnapshot, 0);
    }
}

// Motion: always the motion notification; bit 1 beeps, bit 8 writes the e-mail snapshot and
// says that an alarm e-mail is due.
void CameraControl::OnMotion(const QByteArray& jpeg) {
    if (m_motionMode == 0) return;
    if (m_motionMode & 1) {
        if (alarmBeep()) alarmBeep()();
        else QApplication::beep();
    }
    PostNotification(kNotifyMotion, 0);
    if ((m_motionMode & 8) && !m_snapshotFile.isEmpty() && writeFile(m_snapshotFile, jpeg))
        PostNotification(kNotifyAlarmMail, 0);
}

void CameraControl::OnRecordingEvent(int code) {
    // With these codes the stream has closed the file itself. (Codes 1 and 2 come later, when a
    // new recording may already run: they must not end it.)
    if (code == kRecWriteFailed || code == kRecSizeChanged || code == kRecConnectionLost || code == kRecPictureStalled)
        EndRecording();
    PostNotification(kNotifyRecording, code);
}

// ---- where and how to reach the camera -----------------------------------------------------

void CameraControl::SetRemoteHost(const QString& host) { Store("RemoteHost", m_remoteHost, host); }

int CameraControl::ProbeHost() {
    LogCall("ProbeHost");
    return m_impl->Device() ? -1 : 0;
}

void CameraControl::SetConnectMode(qint32 mode) { Store("ConnectMode", m_connectMode, mode); }

qint32 CameraControl::ProxyFlag() const { return m_proxyHost.trimmed().isEmpty() ? 0 : m_proxyFlag; }

void CameraControl::SetProxyFlag(qint32 flag) { Store("ProxyFlag", m_proxyFlag, flag); }

void CameraControl::SetProxyHost(const QString& host) { Store("ProxyHost", m_proxyHost, host); }

void CameraControl::SetProxyPort(qint32 port) { Store("ProxyPort", m_proxyPort, port); }

QString CameraControl::ControlVersion() const { return SimulatedNetwork::Instance().ControlVersion(); }

// ---- log-in -----------------------------------------------------------------------------

void CameraControl::SetTargetMAC(const QString& mac) { Store("TargetMAC", m_targetMac, mac); }

void CameraControl::SetAccessUser(const QString& user) { Store("AccessUser", m_accessUser, user); }

void CameraControl::SetAccessCredential(const QString& credential) {
    Store("AccessCredential", m_accessCredential, credential);
}

void CameraControl::SetAccessPassword(const QString& password) { Store("AccessPassword", m_accessPassword, password); }

void CameraControl::SetAccessOption(qint32 option) { Store("AccessOption", m_accessOption, option); }

qint32 CameraControl::LoginMode() const {
    const SimulatedDevice* d = m_impl->Device();
    if (!d) return m_loginMode;
    return d->loginRequired && d->HasAdminAccount() ? 1 : 0;
}

void CameraControl::SetLoginMode(qint32 mode) { Store("LoginMode", m_loginMode, mode); }

int CameraControl::Login() {
    LogCall("Login");
    const SimulatedDevice* d = m_impl->Device();
    const QString password = AccountPassword();
    const bool accepted = d && d->Admits(m_accessUser, password);
    // The control keeps the password it logged in with as its credential.
    if (accepted && m_accessCredential.isEmpty()) m_accessCredential = password;
    m_loginAccepted = accepted ? -1 : 0;
    return m_loginAccepted;
}

int CameraControl::AuthState() const {
    const SimulatedDevice* d = m_impl->Device();
    if (!d) return 0;
    if (!d->loginRequired) return 3;
    return d->Match(m_accessUser, AccountPassword()) == Account::Admin ? 3 : 2;
}

int CameraControl::CameraLogin(const QString& user, const QString& password) {
    LogCall("CameraLogin", {user, password});
    const SimulatedDevice* d = m_impl->Device();
    if (!d) return 0;
    return d->Admits(user, password) ? 3 : 2;
}

qint16 CameraControl::BroadcastState() const {
    const SimulatedDevice* d = SimulatedNetwork::Instance().DeviceByMac(m_targetMac);
    if (!d) return 0;
    return d->loginRequired ? 2 : 3;
}

int CameraControl::BroadcastLogin(const QString& user, const QString& password) {
    LogCall("BroadcastLogin", {user, password});
    const SimulatedDevice* d = SimulatedNetwork::Instance().DeviceByMac(m_targetMac);
    if (!d) return 0;
    if (!d->loginRequired || !d->HasAdminAccount()) return 3;
    return d->Match(user, password) == Account::Admin ? 3 : 2;
}

// ---- identity ------------------------------------------------------------------------------

void CameraControl::SearchCameras() {
    LogCall("SearchCameras");
    m_impl->found = SimulatedNetwork::Instance().Search();
    m_foundIndex = -1;
}

int CameraControl::FoundCount() const { return static_cast<int>(m_impl->found.size()); }

void CameraControl::SetFoundIndex(qint32 index) {
    LogWrite("FoundIndex", index);
    if (index < -1 || index >= m_impl->found.size())
        RaiseError(errSubscript, QStringLiteral("FoundIndex %1 is not -1 or a device of the last search").arg(index),
                   kSource);
    m_foundIndex = index;
}

QString CameraControl::MACAddress() const { return m_impl->Identity().macAddress; }
QString CameraControl::HWVersion() const { return m_impl->Identity().hwVersion; }
QString CameraControl::ROMVersion() const { return m_impl->Identity().romVersion; }
QString CameraControl::FWVersion() const { return m_impl->Identity().fwVersion; }
QString CameraControl::IPAddress() const { return m_impl->Identity().ipAddress; }
qint32 CameraControl::UpTime() const { return m_impl->Identity().upTime; }
QString CameraControl::ServerModel() const { return m_impl->Identity().serverModel; }
QString CameraControl::ServerName() const { return m_impl->Identity().serverName; }
QString CameraControl::Location() const { return m_impl->Identity().location; }
qint16 CameraControl::ServerStatus() const { return m_impl->Identity().serverStatus; }
QString CameraControl::Protocol() const { return m_impl->Identity().protocol; }
QString CameraControl::SubnetMask() const { return m_impl->Identity().subnetMask; }
QString CameraControl::DefaultGateway() const { return m_impl->Identity().defaultGateway; }

// ---- device parameters ----------------------------------------------------------------------

QString CameraControl::GetParameter(const QString& name) {
    LogCall("GetParameter", {name});
    const QVariant v = m_impl->RequireDevice(QStringLiteral("GetParameter")).ReadParameter(name);
    return v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toInt());
}

qint32 CameraControl::GetNumericParameter(const QString& name) {
    LogCall("GetNumericParameter", {name});
    const QVariant v = m_impl->RequireDevice(QStringLiteral("GetNumericParameter")).ReadParameter(name);
    if (v.typeId() == QMetaType::QString)
        RaiseError(errTypeMismatch, QStringLiteral("Device parameter \"%1\" is a text").arg(name), kSource);
    return v.toInt();
}

void CameraControl::SetParameter(const QString& name, const QVariant& value) {
    LogCall("SetParameter", {name, value});
    m_impl->RequireDevice(QStringLiteral("SetParameter")).WriteParameter(name, value);
}

QStringList CameraControl::CommitSettings(qint32 mode, qint32 mask) {
    LogCall("CommitSettings", {mode, mask});
    return m_impl->RequireDevice(QStringLiteral("CommitSettings")).Commit(mode, mask);
}

void CameraControl::SetImageAdjustment(qint16 resolution, qint16 compression, qint16 frameRate, qint16 brightness,
                                       qint16 contrast, qint16 hue, qint16 lightFreq) {
    LogCall("SetImageAdjustment", {resolution, compression, frameRate, brightness, contrast, hue, lightFreq});
    m_impl->RequireDevice(QStringLiteral("SetImageAdjustment"))
        .AdjustImage({resolution, compression, frameRate, brightness, contrast, hue, lightFreq});
}

int CameraControl::SetNetworkAddress(const QString& address, const QString& mask, const QString& gateway) {
    LogCall("SetNetworkAddress", {address, mask, gateway});
    SimulatedDevice* d = SimulatedNetwork::Instance().DeviceByMac(m_targetMac);
    return d && d->SetNetworkAddress(address, mask, gateway) ? -1 : 0;
}

// ---- users ----------------------------------------------------------------------------------

qint16 CameraControl::UserCount() {
    LogCall("UserCount");
    return static_cast<qint16>(m_impl->RequireDevice(QStringLiteral("UserCount")).Users().size());
}

int CameraControl::GetUser(qint16 index, QString& name, QString& password, qint16& flags) {
    LogCall("GetUser", {index});
    const auto& users = m_impl->RequireDevice(QStringLiteral("GetUser")).Users();
    if (index < 0 || index >= users.size())
        RaiseError(errSubscript, QStringLiteral("The camera has no user %1").arg(index), kSource);
    const camsim::DeviceUser& u = users.at(index);
    name = u.name;
    password = u.password;
    flags = u.flags;
    return -1;
}

int CameraControl::AddUser(const QString& name, const QString& password, qint16 flags) {
    LogCall("AddUser", {name, password, flags});
    return m_impl->RequireDevice(QStringLiteral("AddUser")).AddUser({name, password, flags}) ? -1 : 0;
}

int CameraControl::DeleteUser(qint16 index) {
    LogCall("DeleteUser", {index});
    return m_impl->RequireDevice(QStringLiteral("DeleteUser")).DeleteUser(index) ? -1 : 0;
}

// ---- clock, restart, firmware ----------------------------------------------------------------

int CameraControl::GetDeviceTime(qint16& second, qint16& minute, qint16& hour, qint16& day, qint16& month,
                                 qint16& sixth, qint16& year) {
    LogCall("GetDeviceTime");
    const SimulatedDevice* d = m_impl->Device();
    if (!d) return 0;
    const QDateTime clock = d->Clock();
    second = static_cast<qint16>(clock.time().second());
    minute = static_cast<qint16>(clock.time().minute());
    hour = static_cast<qint16>(clock.time().hour());
    day = static_cast<qint16>(clock.date().day());
    month = static_cast<qint16>(clock.date().month());
    sixth = static_cast<qint16>(clock.date().dayOfWeek() % 7);
    year = static_cast<qint16>(clock.date().year());
    return -1;
}

qint32 CameraControl::SetDeviceTime(qint16 second, qint16 minute, qint16 hour, qint16 day, qint16 month,
                                    qint16 sixth, qint16 year) {
    LogCall("SetDeviceTime", {second, minute, hour, day, month, sixth, year});
    SimulatedDevice* d = m_impl->Device();
    return d && d->SetClock(second, minute, hour, day, month, year) ? -1 : 0;
}

void CameraControl::Reboot() {
    LogCall("Reboot");
    m_impl->RequireDevice(QStringLiteral("Reboot")).Reboot();
}

void CameraControl::FactoryReset() {
    LogCall("FactoryReset");
    m_impl->RequireDevice(QStringLiteral("FactoryReset")).FactoryReset();
}

bool CameraControl::PrepareUpgrade() {
    LogCall("PrepareUpgrade");
    SimulatedDevice* d = m_impl->Device();
    return d && d->PrepareUpgrade();
}

// ---- mail -------------------------------------------------------------------------------------

mail::Mailer& CameraControl::Mailer() const {
    if (!m_mailer) m_mailer = new mail::Mailer(const_cast<CameraControl*>(this));
    return *m_mailer;
}

#define TARNEL_MAIL_TEXT(Name)                                                 \
    QString CameraControl::Name() const { return Mailer().Name(); }            \
    void CameraControl::Set##Name(const QString& value) {                      \
        LogWrite(#Name, value);                                                \
        Mailer().Set##Name(value);                                             \
    }
TARNEL_MAIL_TEXT(MailServer)
TARNEL_MAIL_TEXT(MailAccount)
TARNEL_MAIL_TEXT(MailPassword)
TARNEL_MAIL_TEXT(MailTo)
TARNEL_MAIL_TEXT(MailFrom)
TARNEL_MAIL_TEXT(MailSubject)
TARNEL_MAIL_TEXT(MailText)
#undef TARNEL_MAIL_TEXT

qint32 CameraControl::AttachmentCount() const { return Mailer().AttachmentCount(); }

void CameraControl::SetAttachmentCount(qint32 count) {
    LogWrite("AttachmentCount", count);
    Mailer().SetAttachmentCount(count);
}

QString CameraControl::Attachment(qint32 index) const { return Mailer().Attachment(index); }

void CameraControl::SetAttachment(qint32 index, const QString& path) {
    LogWrite("Attachment", path);
    m_calls.last().name = QStringLiteral("Attachment(%1)").arg(index);
    Mailer().SetAttachment(index, path);
}

void CameraControl::PrepareMail() {
    LogCall("PrepareMail");
    Mailer().PrepareMail();
}

void CameraControl::SendMail() {
    LogCall("SendMail");
    Mailer().SendMail();
}

// ---- picture and recording settings -------------------------------------------------------------

void CameraControl::SetRotateAngle(qint32 angle) {
    StoreAndPush("RotateAngle", m_rotateAngle, angle);
    update();
}

void CameraControl::SetMirror(qint32 mirror) {
    Store("Mirror", m_mirror, mirror);
    update();
}

void CameraControl::SetViewWidth(qint32 width) { StoreAndPush("ViewWidth", m_viewWidth, width); }

void CameraControl::SetViewHeight(qint32 height) { StoreAndPush("ViewHeight", m_viewHeight, height); }

void CameraControl::SetRecordFileName(const QString& file) { Store("RecordFileName", m_recordFileName, file); }

void CameraControl::SetRecordKBytes(qint32 kbytes) { StoreAndPush("RecordKBytes", m_recordKBytes, kbytes); }

void CameraControl::SetDisplayDateMode(qint32 mode) { StoreAndPush("DisplayDateMode", m_displayDateMode, mode); }

void CameraControl::SetMotionMode(qint32 mode) { StoreAndPush("MotionMode", m_motionMode, mode); }

void CameraControl::SetMotionSensitivity(qint32 sensitivity) {
    StoreAndPush("MotionSensitivity", m_motionSensitivity, sensitivity);
}

void CameraControl::SetSnapshotFile(const QString& file) { Store("SnapshotFile", m_snapshotFile, file); }

qint32 CameraControl::TriggerOutput1() const {
    const SimulatedDevice* d = m_impl->Device();
    return d ? d->TriggerOutput(1) : 0;
}

qint32 CameraControl::TriggerOutput2() const {
    const SimulatedDevice* d = m_impl->Device();
    return d ? d->TriggerOutput(2) : 0;
}

void CameraControl::SetTriggerOutput1(qint32 on) {
    LogWrite("TriggerOutput1", on);
    SetOutput(1, on);
}

void CameraControl::SetTriggerOutput2(qint32 on) {
    LogWrite("TriggerOutput2", on);
    SetOutput(2, on);
}

void CameraControl::SetOutput(int n, qint32 on) {
    m_impl->RequireDevice(QStringLiteral("TriggerOutput%1").arg(n)).SetTriggerOutput(n, on);
}

// ---- notifications ----------------------------------------------------------------------------

void CameraControl::SetNotifyWindow(QObject* window) {
    LogWrite("NotifyWindow", QVariant::fromValue(window));
    m_notifyWindow = window;
}

void CameraControl::SetNotifyId(qint32 id) { Store("NotifyId", m_notifyId, id); }

void CameraControl::SetNotifyOption(qint32 option) { Store("NotifyOption", m_notifyOption, option); }

void CameraControl::PostNotification(int message, qintptr code) {
    PostCameraNotify(m_notifyWindow, message, m_notifyId, code);
}

// ---- widget ---------------------------------------------------------------------------------------

// The area of a pane that shows a picture changed: the stream decodes for the new one (or stops
// decoding for a pane moved out of sight) from its next frame on.
void CameraControl::moveEvent(QMoveEvent*) { PushSettings(); }
void CameraControl::resizeEvent(QResizeEvent*) { PushSettings(); }
void CameraControl::showEvent(QShowEvent*) { PushSettings(); }
void CameraControl::hideEvent(QHideEvent*) { PushSettings(); }

// The picture turned counter-clockwise by RotateAngle and mirrored left to right by Mirror, as
// drawn when the stream's picture already has (nearly) the size it is shown at: a copy made once
// per picture, or the picture itself. Null when the picture has to be scaled to fit.
QImage CameraControl::DrawnPicture() {
    const qint32 angle = m_rotateAngle;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return {};
    if (!JpegCodec::NearFit(Turned() ? m_image.size().transposed() : m_image.size(), ViewArea())) return {};
    const bool straight = angle == 0;
    if (straight && !m_mirror) return m_image;
    Private& d = *m_impl;
    if (d.drawn.isNull() || d.drawnPicture != d.picture || d.drawnAngle != m_rotateAngle || d.drawnMirror != m_mirror) {
        d.drawn = straight ? m_image : m_image.transformed(QTransform().rotate(-angle));
        if (m_mirror) d.drawn = d.drawn.mirrored(true, false);
        d.drawnPicture = d.picture;
        d.drawnAngle = m_rotateAngle;
        d.drawnMirror = m_mirror;
    }
    return d.drawn;
}

void CameraControl::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!m_connected || m_image.isNull()) {
        p.fillRect(rect(), Qt::black);
        p.setPen(Qt::gray);
        // Only the control's own state: painting never reaches for the network (whose first use
        // may have to report a damaged camnet.ini).
        const QString state = m_recording ? tr("recording") : m_connected ? tr("connected") : tr("not connected");
        p.drawText(rect(), Qt::AlignCenter, m_remoteHost.isEmpty() ? state : m_remoteHost + '\n' + state);
        return;
    }
    // The picture fills the view area keeping its proportions, centred in the control, turned
    // counter-clockwise by RotateAngle and mirrored left to right by Mirror.
    const QImage drawn = DrawnPicture();
    const bool turned = Turned();
    const QSize shown = drawn.isNull()
                            ? (turned ? m_image.size().transposed() : m_image.size()).scaled(ViewArea(), Qt::KeepAspectRatio)
                            : drawn.size();
    const QRect box(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    const QRegion border = QRegion(rect()).subtracted(box);
    // Each rectangle of the region to paint on its own: under a rectangular clip the painter
    // fills and copies directly, where a clip of several rectangles (the pane less the camera
    // button over its corner) sends every row through its general path and its thread pool.
    bool pictureDrawn = false;
    for (const QRect& part : event->region()) {
        p.setClipRect(part);
        if (drawn.isNull()) p.fillRect(part, Qt::black);
        else
            for (const QRect& bar : border)
                if (bar.intersects(part)) p.fillRect(bar, Qt::black);
        if (!box.intersects(part)) continue;
        pictureDrawn = true;
        if (!drawn.isNull()) {
            p.drawImage(box.topLeft(), drawn);
            continue;
        }
        // A picture decoded for another size (the pane was resized since): scaled as drawn.
        const QSize size = turned ? shown.transposed() : shown;
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(width() / 2.0, height() / 2.0);
        if (m_mirror) p.scale(-1, 1);
        p.rotate(-m_rotateAngle);  // the angle counts counter-clockwise
        p.drawImage(QRectF(-size.width() / 2.0, -size.height() / 2.0, size.width(), size.height()), m_image);
        p.restore();
    }
    if (pictureDrawn && !std::exchange(m_impl->framePainted, true)) {
        ++m_impl->framesShown;
        if (m_impl->stream) m_impl->stream->PicturePainted();
    }
}

}  // namespace camera
