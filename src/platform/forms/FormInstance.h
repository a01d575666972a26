#pragma once
// Windows are created on first use and live until they are unloaded. Each window class has one
// instance, reached through the accessor its header declares:
//
//     frmAddCamForm().get()      the window, loaded (constructed: its load step runs) if it is not
//     frmAddCamForm().loaded()   whether it is loaded, without loading it
//     frmAddCamForm().unload()   destroys it; an unload from code runs none of its close-box handling
//
// A window shown with an owner is destroyed with that owner; the instance then counts as not
// loaded and the next get() loads a fresh one.
#include <QCoreApplication>
#include <QPointer>

class QDialog;
class QWidget;

namespace forms {

template <class T>
class FormInstance {
public:
    FormInstance() = default;
    FormInstance(const FormInstance&) = delete;
    FormInstance& operator=(const FormInstance&) = delete;
    ~FormInstance() {
        // After the application object is gone the process is ending; nothing may be destroyed then.
        if (QCoreApplication::instance()) unload();
    }

    T& get() {
        if (!m_form) m_form = new T;
        return *m_form;
    }
    bool loaded() const { return !m_form.isNull(); }
    void unload() { delete m_form.data(); }  // the guard clears itself

private:
    QPointer<T> m_form;
};

// The one instance of window class T.
template <class T>
FormInstance<T>& Instance() {
    static FormInstance<T> instance;
    return instance;
}

// Shows a dialog modally with owner as its owner window (none when null); returns when the
// dialog has been hidden.
int ShowModal(QDialog& dialog, QWidget* owner);

}  // namespace forms
