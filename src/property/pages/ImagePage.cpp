#include "property/pages/ImagePage.h"

#include "platform/camera/CameraControl.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace pages;

namespace {
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 128;

LevelSlider* levelSlider(QWidget* parent, const QString& name) {
    auto* s = new LevelSlider(parent);
    s->setObjectName(name);
    s->setRange(kMinLevel, kMaxLevel);
    s->setMinimumWidth(128);
    return s;
}

void showLevel(QLineEdit* box, QSlider* slider, const QString& text) {
    box->setText(text);
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    if (ok && level >= kMinLevel && level <= kMaxLevel) slider->setValue(level);
}

void fill(QComboBox* list, const QStringList& items) {
    if (items.isEmpty()) return;  // the list keeps what it holds
    list->clear();
    list->addItems(items);
}

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}
}  // namespace

LevelSlider::LevelSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void LevelSlider::mouseReleaseEvent(QMouseEvent* e) {
    QSlider::mouseReleaseEvent(e);
    emit MouseUp();
}

void LevelSlider::keyPressEvent(QKeyEvent* e) {
    const int before = value();
    QSlider::keyPressEvent(e);
    if (value() == before) return;
    m_keyMoved = true;
    emit KeyMoved(value());
}

void LevelSlider::keyReleaseEvent(QKeyEvent* e) {
    QSlider::keyReleaseEvent(e);
    if (e->isAutoRepeat() || !m_keyMoved) return;
    m_keyMoved = false;
    emit KeyUp();
}

void LevelSlider::wheelEvent(QWheelEvent* e) { e->ignore(); }

ImagePage::ImagePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SSActiveTabPanel2"));
    framePreview = Frame(this, "framePreview", "Preview");
    camPreview = new camera::CameraControl(framePreview);
    camPreview->setObjectName(QStringLiteral("camPreview"));
    camPreview->setFixedSize(176, 144);
    lblBrightness = Caption(this, "lblBrightness", "Brightness:");
    sliImageBrightness = levelSlider(this, "sliImageBrightness");
    txtImageBrightness = Box(this, "txtImageBrightness", 3);
    lblContrast = Caption(this, "lblContrast", "Contrast:");
    sliImageContrast = levelSlider(this, "sliImageContrast");
    txtImageContrast = Box(this, "txtImageContrast", 3);
    lblHue = Caption(this, "lblHue", "Hue:");
    sliImageHue = levelSlider(this, "sliImageHue");
    txtImageHue = Box(this, "txtImageHue", 3);
    for (QLineEdit* b : {txtImageBrightness, txtImageContrast, txtImageHue}) FitChars(b, 3);
    lblResolution = Caption(this, "lblResolution", "Resolution:");
    cboImageResolution = List(this, "cboImageResolution", {"160 * 120", "320 * 240", "640 * 480"});
    lblCompression = Caption(this, "lblCompression", "Compression:");
    cboImageCompression = List(this, "cboImageCompression", {"Very Low", "Low", "Medium", "High", "Very High"});
    lblFrameRate = Caption(this, "lblFrameRate", "Frame Rate:");
    cboImageFrameRate = List(this, "cboImageFrameRate", {"Auto", "1", "5", "7", "15", "20"});
    lblLightFreq = Caption(this, "lblLightFreq", "Light Frequency:");
    cboImageLightFreq = List(this, "cboImageLightFreq", {"50 Hz", "60 Hz"});
    lblVideoSource = Caption(this, "lblVideoSource", "Video Source:");
    cboVideoSource = List(this, "cboVideoSource", {"S-Video", "Composite"});
    lblVideoStandard = Caption(this, "lblVideoStandard", "Video Standard:");
    cboVideoStandard = List(this, "cboVideoStandard", {"NTSC", "PAL"});
    lblDisplayDate = Caption(this, "lblDisplayDate", "Date Display:");
    cboDisplayDate = List(this, "cboDisplayDate", {"No Display", "Opaque Mode", "Transparent Mode"});

    auto* preview = new QVBoxLayout(framePreview);
    preview->addWidget(camPreview);
    preview->addStretch();

    auto* levels = new QGridLayout;
    AddRow(levels, 0, lblBrightness, {sliImageBrightness, txtImageBrightness});
    AddRow(levels, 1, lblContrast, {sliImageContrast, txtImageContrast});
    AddRow(levels, 2, lblHue, {sliImageHue, txtImageHue});
    // The lists, one row each; a hidden row takes no room, so the date display sits below the
    // last row shown.
    AddRow(levels, 3, lblResolution, {cboImageResolution});
    AddRow(levels, 4, lblCompression, {cboImageCompression});
    AddRow(levels, 5, lblFrameRate, {cboImageFrameRate});
    AddRow(levels, 6, lblLightFreq, {cboImageLightFreq});
    AddRow(levels, 7, lblVideoSource, {cboVideoSource});
    AddRow(levels, 8, lblVideoStandard, {cboVideoStandard});
    AddRow(levels, 9, lblDisplayDate, {cboDisplayDate});
    for (int row = 3; row <= 9; ++row) levels->itemAtPosition(row, 1)->setAlignment(Qt::AlignLeft);
    levels->setColumnStretch(1, 1);

    QGridLayout* grid = PageGrid(this);
    grid->addWidget(framePreview, 0, 0, Qt::AlignTop);
    grid->addLayout(levels, 0, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    ShowVideoServerRows(false);
}

void ImagePage::ApplyTexts(const Texts& texts) {
    CaptionsByName({framePreview, lblBrightness, lblContrast, lblHue, lblResolution, lblCompression, lblFrameRate,
                    lblLightFreq, lblVideoSource, lblVideoStandard},
                   texts);
    lblDisplayDate->setText(texts(QStringLiteral("str_lblDateDisplay")));
}

void ImagePage::ShowVideoServerRows(bool videoServer) {
    lblLightFreq->setVisible(!videoServer);
    cboImageLightFreq->setVisible(!videoServer);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblVideoSource, cboVideoSource, lblVideoStandard, cboVideoStandard})
        w->setVisible(videoServer);
}

void ImagePage::Show(const sheet::ImageFields& f) {
    showLevel(txtImageBrightness, sliImageBrightness, f.brightness);
    showLevel(txtImageContrast, sliImageContrast, f.contrast);
    showLevel(txtImageHue, sliImageHue, f.hue);
    fill(cboImageResolution, f.resolutions);
    cboImageResolution->setCurrentIndex(f.resolution);
    cboImageCompression->setCurrentIndex(f.compression);
    fill(cboImageFrameRate, f.frameRates);
    cboImageFrameRate->setCurrentIndex(f.frameRate);
    cboImageLightFreq->setCurrentIndex(f.lightFreq);
    cboVideoSource->setCurrentIndex(f.videoSource);
    cboVideoStandard->setCurrentIndex(f.videoStandard);
    cboDisplayDate->setCurrentIndex(f.displayDate);
}

sheet::ImageFields ImagePage::Fields() const {
    sheet::ImageFields f;
    f.brightness = txtImageBrightness->text();
    f.contrast = txtImageContrast->text();
    f.hue = txtImageHue->text();
    f.resolutions = itemsOf(cboImageResolution);
    f.resolution = cboImageResolution->currentIndex();
    f.compression = cboImageCompression->currentIndex();
    f.frameRates = itemsOf(cboImageFrameRate);
    f.frameRate = cboImageFrameRate->currentIndex();
    f.lightFreq = cboImageLightFreq->currentIndex();
    f.videoSource = cboVideoSource->currentIndex();
    f.videoStandard = cboVideoStandard->currentIndex();
    f.displayDate = cboDisplayDate->currentIndex();
    return f;
}
