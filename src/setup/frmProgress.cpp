#include "setup/frmProgress.h"

#include "platform/forms/DialogLayout.h"
#include "platform/forms/Forms.h"
#include "settings/modGlobal.h"
#include "util/ModFont.h"
#include "util/modValue.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <cmath>

namespace {
constexpr int kBarEnd = 1000;
constexpr int kTickMs = 100;
}  // namespace

int16_t ProgressStep(int32_t opTime) {
    if (opTime < kTickMs) return kBarEnd;
    const double step = val::RoundHalfEven(static_cast<double>(kBarEnd) / (static_cast<double>(opTime) / kTickMs));
    return static_cast<int16_t>(std::max(1.0, step));
}

QString ProgressText(int value) {
    return QString::number(static_cast<int>(val::RoundHalfEven(value / 10.0))) + QLatin1Char('%');
}

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Tarnel"));
    // No buttons and no close box: the wait ends by itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const forms::WaitBar face = forms::WaitBarLayout(this, kBarEnd);
    progressbar = face.bar;
    lblComplete = face.complete;
    lblProgress = face.percent;
    timer1 = new QTimer(this);
    connect(timer1, &QTimer::timeout, this, &frmProgress::timer1_Timer);
}

void frmProgress::Form_Load() {
    for (QLabel* l : {lblComplete, lblProgress}) SetFontSansSerif(CurrentLanguage, l, 9.0f, 400, 8.25f);
    lblComplete->setText(LangText(QStringLiteral("frmProgress"), QStringLiteral("str_lblComplete")));
    timer1->setInterval(forms::ScaledMs(kTickMs));
    timer1->start();
}

// The step is fixed at the first show: a message box or a focus change while the dialog is up
// must not start the wait again.
void frmProgress::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_step != 0) return;
    progressbar->setValue(0);
    m_step = ProgressStep(OpTime);
}

void frmProgress::timer1_Timer() {
    if (m_step == 0) return;  // not shown yet
    const int next = progressbar->value() + m_step;
    if (next > kBarEnd) {
        Finish();
        return;
    }
    progressbar->setValue(next);
    lblProgress->setText(ProgressText(next));
}

// Ends the modal show and unloads: the instance counts as not loaded at once, the window itself
// goes when its modal loop has returned.
void frmProgress::Finish() {
    timer1->stop();
    done(0);
    frmProgressForm().release(this);
    deleteLater();
}

// The close keys do not cut the wait short.
void frmProgress::closeEvent(QCloseEvent* e) { e->ignore(); }

void ShowProgressWait(QWidget* owner, const QString& title, int32_t opTime) {
    frmProgress& wait = frmProgressForm().get();
    wait.setWindowTitle(title);
    wait.OpTime = opTime;
    forms::ShowModal(wait, owner);
}
