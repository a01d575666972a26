#pragma once
// The "Misc" tab: the camera's second port pair, its LED and the location of its viewer.
#include "property/SheetFields.h"
#include "property/pages/PageParts.h"

#include <QWidget>

class MiscPage : public QWidget {
    Q_OBJECT
public:
    explicit MiscPage(QWidget* parent = nullptr);

    void ApplyTexts(const pages::Texts& texts);
    void Show(const sheet::MiscFields& f);
    sheet::MiscFields Fields() const;
    // The second port pair's boxes and labels, in use or not.
    void EnablePorts(bool inUse);

    QCheckBox* chkSysPortFlag;
    QGroupBox* Frame8;
    QLabel* lblWebServer;
    QLineEdit* txtSysWebServerPort;
    QLabel* lblTransferImage;
    QLineEdit* txtSysGetImagePort;
    QGroupBox* frameLEDControl;
    QList<QRadioButton*> optSysLEDControl;  // 0..2
    QLabel* lblActiveXControlLocation;
    QLineEdit* txtSysActiveXLocation;
};
