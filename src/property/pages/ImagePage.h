#pragma once
// The "Image" tab: a live preview of the camera and its picture settings. A camera shows the
// light frequency; a video server shows its video source and standard instead, and the date
// display row follows whichever rows are shown.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class QSlider;
namespace camera {
class CameraControl;
}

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
    QSlider* sliImageBrightness;
    QLineEdit* txtImageBrightness;
    QLabel* lblContrast;
    QSlider* sliImageContrast;
    QLineEdit* txtImageContrast;
    QLabel* lblHue;
    QSlider* sliImageHue;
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
