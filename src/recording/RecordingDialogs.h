#pragma once
// What the schedule and motion dialogs share: the record they edit, their frame, their buttons'
// texts and their font.
#include <QList>
#include <QString>

struct CameraRecordData;
class QFrame;
class QPushButton;
class QWidget;

namespace recdialogs {

// The record of the camera whose slot the property sheet holds as text; null when it is no slot.
CameraRecordData* RecordOfCamera(const QString& slot);
// The caption-less sunken frame that groups a dialog's fields.
QFrame* SunkenFrame(QWidget* parent, const char* name);
// OK and Cancel take the shared texts of section "General".
void ApplyButtonTexts(QPushButton* ok, QPushButton* cancel);
// The dialogs' font: the program's sans-serif face, 8.25 points (9 for the Japanese face).
void ApplyDialogFont(const QList<QWidget*>& controls);

}  // namespace recdialogs
