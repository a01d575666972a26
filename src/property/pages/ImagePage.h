#pragma once
// The "Image" tab: a live preview of the camera and its picture settings. A camera shows the
// light frequency; a video server shows its video source and standard instead, and the date
// display row follows whichever rows are shown.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QSlider>
#include <QWidget>

namespace camera {
class CameraControl;
}

// A level slider (1 to 128). It tells when a mouse button is let go over it, and when the
// keyboard moved it: at once, and once more when the key is let go (a held key's repeats count
// as one move). The mouse wheel does not move it: a wheel has no let-go at which the new level
// could be sent, so the slider and its box would drift apart.
class LevelSlider : public QSlider {
    Q_OBJECT
public:
    explicit LevelSlider(QWidget* parent = nullptr);

signals:
    void MouseUp();
    void KeyMoved(int value);
    void KeyUp();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool m_keyMoved = false;  // the keyboard moved the slider since the last key let go
};

class ImagePage : public QWidget {
    Q_OBJECT
public:
    explicit ImagePage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::ImageFields& f);
    sheet::ImageFields Fields() const;
    // Shows the rows of a video server (video source and standard) or of a camera (light
    // frequency).
    void ShowVideoServerRows(bool videoServer);

    QGroupBox* framePreview;
    camera::CameraControl* camPreview;
    QLabel* lblBrightness;
    LevelSlider* sliImageBrightness;
    QLineEdit* txtImageBrightness;
    QLabel* lblContrast;
    LevelSlider* sliImageContrast;
    QLineEdit* txtImageContrast;
    QLabel* lblHue;
    LevelSlider* sliImageHue;
    QLineEdit* txtImageHue;
    QLabel* lblResolution;
    QComboBox* cboImageResolution;
    QLabel* lblCompression;
    QComboBox* cboImageCompression;
    QLabel* lblFrameRate;
    QComboBox* cboImageFrameRate;
    QLabel* lblLightFreq;
    QComboBox* cboImageLightFreq;
    QLabel* lblVideoSource;
    QComboBox* cboVideoSource;
    QLabel* lblVideoStandard;
    QComboBox* cboVideoStandard;
    QLabel* lblDisplayDate;
    QComboBox* cboDisplayDate;
};
