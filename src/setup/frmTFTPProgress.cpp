#include "setup/frmTFTPProgress.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/Forms.h"
#include "setup/NetworkFields.h"
#include "platform/forms/MsgBox.h"
#include "platform/tftp/TftpClient.h"
#include "settings/modGlobal.h"
#include "setup/frmProgress.h"
#include "util/ModFont.h"
#include "util/RuntimeError.h"
#include "util/modValue.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QShowEvent>
#include <QTemporaryFile>
#include <QTimer>
#include <limits>
#include <unistd.h>

namespace {
const QString kSection = QStringLiteral("frmTFTPProgress");
const QString kTitle = QStringLiteral("Tarnel");
constexpr int64_t kBarLimit = std::numeric_limits<int>::max();

QString Text(const char* key) { return LangText(kSection, QString::fromLatin1(key)); }

// Private copies are named tarnel-firmware-<process id>-<random>.bin.
const QString kCopyPrefix = QStringLiteral("tarnel-firmware-");
const QString kCopySuffix = QStringLiteral(".bin");
}  // namespace

int RemoveStaleFirmwareCopies(const QString& folder) {
    const QDir dir(folder.isEmpty() ? QDir::tempPath() : folder);
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    const QFileInfoList copies =
        dir.entryInfoList({kCopyPrefix + "*" + kCopySuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& copy : copies) {
        // The process id is the part up to the next "-"; a name without one is not a copy of ours.
        const QString rest = copy.fileName().mid(kCopyPrefix.size());
        bool ok = false;
        const qint64 pid = rest.section('-', 0, 0).toLongLong(&ok);
        if (!ok || !rest.contains('-') || pid == self || copy.ownerId() != ::getuid()) continue;
        // A process id in use again by another program keeps the copy until that one ends too: a
        // copy is never taken from under a run that may still be sending it.
        if (forms::ProcessRuns(pid)) continue;
        if (QFile::remove(copy.absoluteFilePath())) ++removed;
    }
    return removed;
}

QString TftpHostOf(const QString& address) { return HostPart(address).trimmed(); }

int UploadPercent(int64_t sent, int64_t size) {
    if (size <= 0) return 0;
    return static_cast<int>(val::RoundHalfEven(static_cast<double>(sent) * 100.0 / static_cast<double>(size)));
}

frmTFTPProgress::frmTFTPProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(kSection);
    setWindowTitle(kTitle);
    // No buttons and no close box: the upload ends by itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const forms::WaitBar face = forms::WaitBarLayout(this, 1);  // the image's size once it is known
    progressbar = face.bar;
    lblComplete = face.complete;
    lblProgress = face.percent;
    tmrTimeOut = new QTimer(this);
    tmrTimeOut->setObjectName(QStringLiteral("tmrTimeOut"));
    tmrTimeOut->setInterval(kTimeOutMs);
    tftp = new tftp::TftpClient(this);
    connect(tmrTimeOut, &QTimer::timeout, this, &frmTFTPProgress::tmrTimeOut_Timer);
    connect(tftp, &tftp::TftpClient::TransferStart, this, &frmTFTPProgress::tftp_TransferStart);
    connect(tftp, &tftp::TftpClient::Transfer, this, &frmTFTPProgress::tftp_Transfer);
    connect(tftp, &tftp::TftpClient::TransferEnd, this, &frmTFTPProgress::tftp_TransferEnd);
    connect(tftp, &tftp::TftpClient::TransferError, this, &frmTFTPProgress::tftp_TransferError);
}

frmTFTPProgress::~frmTFTPProgress() {
    tftp->TftpInterrupt();
    RemoveLocalCopy();
}

void frmTFTPProgress::Form_Load() {
    for (QLabel* l : {lblComplete, lblProgress}) SetFontSansSerif(CurrentLanguage, l, 9, 400, 8.25f);
    lblComplete->setText(LangText(QStringLiteral("frmProgress"), QStringLiteral("str_lblComplete")));
}

// The upload starts once, from the dialog's own modal loop: a later activation (after its own
// message box) must not send the image again, and a start that ends at once must not end the
// dialog before its modal loop runs.
void frmTFTPProgress::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_started) return;
    m_started = true;
    QMetaObject::invokeMethod(this, &frmTFTPProgress::Form_Activate, Qt::QueuedConnection);
}

void frmTFTPProgress::Form_Activate() {
    const QFileInfo image(FirmwareFile);
    if (FirmwareFile.isEmpty() || !image.isFile() || image.size() <= 0) {
        forms::SetHourglass(false);
        forms::MsgBox(Text("str_frmTFTPProgress_Msg1"), forms::vbCritical | forms::vbOKOnly, kTitle, this);
        forms::SetHourglass(true);
        return Finish(UploadResult::NoImage);
    }
    m_size = image.size();
    progressbar->setRange(0, static_cast<int>(std::min(m_size, kBarLimit)));
    progressbar->setValue(0);
    lblProgress->setText(QStringLiteral("0%"));
    if (!MakeLocalCopy(m_size)) {
        ShowError();
        return Finish(UploadResult::CopyFailed);
    }
    tftp->SetTftpHost(TftpHostOf(TFTPServer));
    tftp->SetTftpLocalFile(m_localCopy);
    tmrTimeOut->start();
    if (!TryStep([this] { tftp->SetTftpAction(tftp::TftpClient::kActionSend); })) {
        tmrTimeOut->stop();
        ShowError();
        Finish(UploadResult::TransferFailed);
    }
}

// A fresh private copy of the image, whole or not at all. The temporary file is created for the
// operator alone (read and write by the owner only) before a byte goes into it.
bool frmTFTPProgress::MakeLocalCopy(int64_t size) {
    RemoveStaleFirmwareCopies();
    QTemporaryFile copy(QDir::tempPath() + '/' + kCopyPrefix + QString::number(QCoreApplication::applicationPid()) +
                        QStringLiteral("-XXXXXX") + kCopySuffix);
    copy.setAutoRemove(false);
    if (!copy.open()) return false;
    m_localCopy = copy.fileName();
    QFile source(FirmwareFile);
    bool whole = source.open(QIODevice::ReadOnly);
    int64_t written = 0;
    while (whole) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty()) break;
        whole = copy.write(chunk) == chunk.size();
        written += chunk.size();
    }
    whole = whole && source.error() == QFileDevice::NoError && copy.flush() && written == size;
    copy.close();
    if (whole && QFileInfo(m_localCopy).size() == size) return true;
    RemoveLocalCopy();
    return false;
}

void frmTFTPProgress::RemoveLocalCopy() {
    if (m_localCopy.isEmpty()) return;
    QFile::remove(m_localCopy);
    m_localCopy.clear();
}

void frmTFTPProgress::ShowError() {
    forms::SetHourglass(false);
    m_inErrorBox = true;
    forms::MsgBox(Text("str_frmTFTPProgress_Msg2"), forms::vbCritical | forms::vbOKOnly, kTitle, this);
    m_inErrorBox = false;
    forms::SetHourglass(true);
}

void frmTFTPProgress::tftp_TransferStart() {
    if (m_ended) return;
    progressbar->setValue(0);
}

void frmTFTPProgress::tftp_Transfer(int32_t bytes) {
    if (m_ended) return;
    tmrTimeOut->start();  // a full time-out from now
    const int64_t sent = std::clamp<int64_t>(bytes, 0, m_size);
    const int64_t scale = m_size / kBarLimit + 1;  // 1 for every image the bar can count in bytes
    progressbar->setValue(static_cast<int>(m_size <= kBarLimit ? sent : sent / scale));
    lblProgress->setText(QString::number(UploadPercent(sent, m_size)) + QLatin1Char('%'));
}

// The component ends a failed transfer with TransferEnd as well: the error box is shown once,
// and the dialog ends after it without the restart wait.
void frmTFTPProgress::tftp_TransferError() {
    if (m_ended) return;
    tmrTimeOut->stop();
    m_failed = true;
    ShowError();
    if (m_endPending) Finish(UploadResult::TransferFailed);
}

void frmTFTPProgress::tftp_TransferEnd() {
    if (m_ended) return;
    tmrTimeOut->stop();
    if (m_inErrorBox) {
        m_endPending = true;  // the dialog ends when the operator has read the box
        return;
    }
    if (m_failed) return Finish(UploadResult::TransferFailed);

    hide();
    QCoreApplication::processEvents();
    const QPointer<frmTFTPProgress> self(this);
    TryStep([this] { ShowProgressWait(this, Text("str_frmTFTPProgress_reboot"), kRestartMs); });
    if (self) Finish(UploadResult::Sent);
}

void frmTFTPProgress::tmrTimeOut_Timer() {
    if (m_ended || m_inErrorBox) return;
    hide();
    QCoreApplication::processEvents();
    tftp->TftpInterrupt();
    QCoreApplication::processEvents();
    tmrTimeOut->stop();
    ShowError();
    Finish(UploadResult::TimedOut);
}

// Ends the modal show and unloads: the instance counts as not loaded at once, the window itself
// goes when its modal loop has returned, so the caller can still read Result right after the show.
void frmTFTPProgress::Finish(UploadResult result) {
    if (m_ended) return;
    m_ended = true;
    tmrTimeOut->stop();
    tftp->TftpInterrupt();
    RemoveLocalCopy();
    Result = result;
    done(0);
    frmTFTPProgressForm().release(this);
    deleteLater();
}

// The close keys do not cut an upload short.
void frmTFTPProgress::closeEvent(QCloseEvent* e) { e->ignore(); }
