#pragma once
// The timed wait dialog: holds the operator while a camera restarts. A bar fills in equal steps
// every 100 ms tick and the dialog closes and unloads itself when the bar would pass its end.
// Callers load it, set its title and OpTime, and show it modally; the show returns at the end of
// the wait. The wait is counted in ticks, not by the clock, and follows the program's wait scale.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

// Bar units added per tick for a wait of opTime ms: the bar (0..1000) is full after
// opTime / 100 ticks. Never below 1, so a long wait still ends; a wait under one tick fills the
// bar at once.
int16_t ProgressStep(int32_t opTime);
// The percentage shown for a bar value.
QString ProgressText(int value);

class frmProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    int32_t OpTime = 0;  // in: how long the dialog stays, in milliseconds

    void Form_Load();
    // One tick: the bar moves on by its step, or the dialog ends when it would pass its end.
    void timer1_Timer();

    QProgressBar* progressbar = nullptr;
    QLabel* lblComplete = nullptr;
    QLabel* lblProgress = nullptr;
    QTimer* timer1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override {}  // Esc does not cut the wait short either

private:
    void Finish();
    int16_t m_step = 0;  // 0 until the first show computes it
};

inline forms::FormInstance<frmProgress>& frmProgressForm() { return forms::Instance<frmProgress>(); }

// One wait: loads the dialog, gives it title and opTime and shows it modally over owner; returns
// when the wait is over. Events go on meanwhile, so owner may be gone on return.
void ShowProgressWait(QWidget* owner, const QString& title, int32_t opTime);
