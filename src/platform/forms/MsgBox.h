#pragma once
// Message boxes go through this one function so tests can answer them and see what was shown.
#include <QString>
#include <functional>
#include <QList>

class QWidget;

namespace forms {

// Button sets, icons and answers, as the program's message boxes combine them.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbSystemModal = 4096,  // the box shows above every other window, also one that stays on top
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxRecord {
    QString text;
    int style = 0;  // buttons + icon (+ vbSystemModal)
    QString title;
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
};

using MsgBoxResponder = std::function<int(const MsgBoxRecord&)>;

// Shows a modal message box (or asks the installed responder) and returns the answer.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString(), QWidget* owner = nullptr);

// Test seam: every box is recorded; the responder answers instead of a real box.
void SetMsgBoxResponder(MsgBoxResponder responder);
void ClearMsgBoxResponder();
QList<MsgBoxRecord>& MsgBoxLog();

// Answers boxes in turn from a queue; when the queue is empty, Cancel where the box has one,
// else its first button.
void ScriptMsgBoxAnswers(const QList<int>& answers);

// The first button of a style (OK, Abort, Yes or Retry).
int DefaultAnswer(int style);

}  // namespace forms
