#include "settings/modConfig.h"
#include "settings/modGlobal.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitCameraRecords();
    ResetRunTimeState();
    int16_t failed = 0;
    LoadConfig(failed, 0);
    if (failed) return 1;
    QMainWindow w;
    w.setWindowTitle("Tarnel");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
