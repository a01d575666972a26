#include "mainwin/frmMain.h"
#include "platform/forms/ClickGuard.h"
#include "view/frmCam.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's title: what a window or message box given no title of its own shows.
    QApplication::setApplicationName(QStringLiteral("Tarnel"));
    forms::InstallClickGuard();
    app.setQuitOnLastWindowClosed(false);  // the main window's own unload ends the program
    frmMain main;
    if (main.Form_Load()) {
        main.show();
        main.activateWindow();
        main.raise();
        // Where the desktop gives the window no activation of its own, the start-up still ends.
        QTimer::singleShot(200, &main, [&main] {
            if (main.FirstActivatePending()) main.Form_Activate();
        });
    }
    const int code = app.exec();
    // Every window goes before the application object; the view window is held apart from the
    // main window and would otherwise outlive it.
    UnloadCamWindow();
    return code;
}
