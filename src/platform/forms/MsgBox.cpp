#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace forms {
namespace {
MsgBoxResponder g_responder;
QList<MsgBoxRecord> g_log;
QList<int> g_script;
bool g_scripted = false;

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QList<int> answersOf(int style) {
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QMessageBox::StandardButton buttonOf(int answer) {
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}
}  // namespace

int DefaultAnswer(int style) { return answersOf(style).first(); }

int MsgBox(const QString& text, int style, const QString& title, QWidget* owner) {
    MsgBoxRecord rec{text, style, title};
    g_log.append(rec);
    if (g_responder) return g_responder(rec);
    if (g_scripted) {
        if (!g_script.isEmpty()) return g_script.takeFirst();
        // With the script used up, Cancel where there is one, so no retry loop runs for ever.
        return answersOf(style).contains(vbCancel) ? int(vbCancel) : DefaultAnswer(style);
    }

    QMessageBox box(iconOf(style), title, text, QMessageBox::NoButton,
                    owner ? owner : QApplication::activeWindow());
    if (style & vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QList<int> answers = answersOf(style);
    for (int a : answers) box.addButton(buttonOf(a));
    box.setDefaultButton(buttonOf(answers.first()));
    // The close box gives Cancel where there is one, else the only button.
    if (answers.contains(vbCancel)) box.setEscapeButton(buttonOf(vbCancel));
    else if (answers.size() == 1) box.setEscapeButton(buttonOf(answers.first()));
    const int clicked = box.exec();
    for (int a : answers)
        if (buttonOf(a) == clicked) return a;
    return answers.contains(vbCancel) ? vbCancel : answers.last();
}

void SetMsgBoxResponder(MsgBoxResponder responder) { g_responder = std::move(responder); }
void ClearMsgBoxResponder() {
    g_responder = nullptr;
    g_scripted = false;
    g_script.clear();
}
QList<MsgBoxRecord>& MsgBoxLog() { return g_log; }
void ScriptMsgBoxAnswers(const QList<int>& answers) {
    g_responder = nullptr;
    g_scripted = true;
    g_script = answers;
}

}  // namespace forms
