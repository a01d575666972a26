#pragma once
// The firmware upload dialog: sends a firmware image by TFTP to a camera that is already in
// upgrade mode, shows the bytes sent as a bar and a percentage, gives up when the transfer makes
// no progress for 30 seconds, and after a completed transfer holds the operator for the camera's
// restart with the timed wait dialog. The caller loads it, sets TFTPServer and FirmwareFile, shows
// it modally and reads Result right after the show returns: the dialog unloads itself at its end.
//
// The image is sent from a private copy, made afresh for each upload and removed at the end, so a
// stale image from an earlier upload can never go out. The copy lies in the system's temporary
// folder, readable by the operator alone, under a name that carries the program's name and the
// process id of the run that made it; a run that ended without removing its copy (killed during
// an upload) leaves it to the next upload, which removes it.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;
namespace tftp {
class TftpClient;
}

// How an upload ended.
enum class UploadResult {
    NotStarted,      // the dialog has not been shown yet
    Sent,            // the camera took the image; the restart wait is over
    NoImage,         // the image file is missing or empty: nothing sent
    CopyFailed,      // the private copy could not be made whole: nothing sent
    TransferFailed,  // the TFTP component reported an error
    TimedOut,        // no progress for the time-out: the transfer was interrupted
};

// The host part of a camera address that may carry ":" and a web port: the TFTP component would
// take that port for its own.
QString TftpHostOf(const QString& address);
// The private copies of earlier runs in folder (the system's temporary folder when empty) whose
// process has ended are removed; copies of running processes and of other users stay. Returns
// the number removed.
int RemoveStaleFirmwareCopies(const QString& folder = QString());

// The whole-number percentage of size that sent is, halves to the even neighbour; 0 for no size.
int UploadPercent(int64_t sent, int64_t size);

class frmTFTPProgress : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimeOutMs = 30000;     // no progress for this long ends the upload
    static constexpr int32_t kRestartMs = 50000;  // the camera's restart after the image

    explicit frmTFTPProgress(QWidget* parent = nullptr);
    ~frmTFTPProgress() override;

    QString TFTPServer;    // in: the camera's address (a ":port" is dropped)
    QString FirmwareFile;  // in: the image's full path
    UploadResult Result = UploadResult::NotStarted;  // out: read right after the show

    void Form_Load();
    // The time-out's tick: the transfer made no progress for kTimeOutMs.
    void tmrTimeOut_Timer();

    // The TFTP component's reports.
    void tftp_TransferStart();
    void tftp_Transfer(int32_t bytes);
    void tftp_TransferEnd();
    void tftp_TransferError();

    QProgressBar* progressbar = nullptr;
    QLabel* lblComplete = nullptr;
    QLabel* lblProgress = nullptr;
    QTimer* tmrTimeOut = nullptr;
    tftp::TftpClient* tftp = nullptr;

    // The private copy the image is sent from; empty before the start and after the end.
    QString LocalCopy() const { return m_localCopy; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override {}  // Esc does not cut an upload short

private:
    void Form_Activate();
    bool MakeLocalCopy(int64_t size);
    void RemoveLocalCopy();
    void ShowError();
    void Finish(UploadResult result);

    bool m_started = false;  // the upload starts at the first show only
    bool m_failed = false;   // a transfer error was reported: the end brings no restart wait
    bool m_inErrorBox = false;
    bool m_endPending = false;  // the transfer ended while the error box was open
    bool m_ended = false;       // the dialog has finished; late reports change nothing
    int64_t m_size = 0;
    QString m_localCopy;
};

inline forms::FormInstance<frmTFTPProgress>& frmTFTPProgressForm() { return forms::Instance<frmTFTPProgress>(); }
