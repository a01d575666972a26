#pragma once
// A main window started the way the program starts it, on a fresh program folder with the
// simulated cameras, logged in as admin / admin.
#include "DialogRun.h"
#include "mainwin/frmLogin.h"
#include "mainwin/frmMain.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/FileDialog.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "settings/modGlobal.h"
#include "settings/modProfile.h"
#include "support/FreshRun.h"
#include "view/frmCam.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

using testsupport::ProgramEnded;

struct MainFixture {
    testsupport::EndProgramCatcher endCatcher;
    std::unique_ptr<testsupport::FreshRun> home = std::make_unique<testsupport::FreshRun>();
    std::unique_ptr<frmMain> main;
    bool unloaded = false;

    ~MainFixture() {
        testsupport::CancelPendingModals();  // a waiting answer must not act on a box of the window's unload
        main.reset();
    }

    // A profile file of cameras at the simulated addresses; each entry: address, enable.
    QString writeProfile(const QList<QPair<QString, int>>& cameras, const QString& name = "four.tnl") {
        QByteArray t = home->read("template/new.ini");
        t.replace("NumOfCamera = i 0", "NumOfCamera = i " + QByteArray::number(cameras.size()));
        for (int i = 0; i < cameras.size(); ++i) {
            t += "[" + QByteArray::number(i) + "]\n\tSysName = s\"Cam" + QByteArray::number(i) + "\"\n";
            t += "\tSysIPAddress = s\"" + cameras[i].first.toUtf8() + "\"\n";
            t += "\tSysMACAddress = s\"0.17.34.51.68." + QByteArray::number(85 + i) + "\"\n";
            t += "\tCtrlEnable = s\"" + QByteArray::number(cameras[i].second) + "\"\n";
            t += "\tLoginUser = s\"admin\"\n\tLoginPassword = s\"admin\"\n";
        }
        home->write(name, t);
        return home->file(name);
    }
    // Writes a profile of these cameras and makes it the one the start-up loads.
    void useCameras(const QList<QPair<QString, int>>& cameras) { useProfile(writeProfile(cameras)); }
    void useProfile(const QString& path) {
        home->write("main.ini", "[General]\r\nLanguageConfig=english\r\nUserName=admin\r\nPassword=admin\r\n"
                                "LoadLastConfiguration=1\r\nPrivateConfig=" + path.toUtf8() + "\r\n");
    }

    // Starts the main window, answering the log-in with the given user and password.
    bool start(const QString& user = "admin", const QString& password = "admin") {
        return startWith([user, password](frmLogin* login) {
            login->txtUserName->setText(user);
            login->txtPassword->setText(password);
            if (login->cmdOK->isEnabled()) login->cmdOK->click();
            if (login->isVisible()) login->cmdCancel->click();
        });
    }
    // Starts the main window; answer acts on the log-in box once it shows.
    bool startWith(std::function<void(frmLogin*)> answer) {
        main = std::make_unique<frmMain>();
        main->onUnloaded = [this] { unloaded = true; };
        testsupport::OnModal([answer](QWidget* w) {
            if (auto* login = qobject_cast<frmLogin*>(w)) answer(login);
        });
        return main->Form_Load();
    }
    bool startAndActivate() {
        if (!start()) return false;
        main->Form_Activate();
        return true;
    }
    QStringList boxes() const { return MsgBoxTexts(); }
};
