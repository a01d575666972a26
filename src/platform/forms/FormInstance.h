#pragma once
// Every window of the program has one instance, reached through the accessor its header
// declares. Windows are created on first use and live until they are unloaded:
//
//     frmAddCamForm().get()      the window, loaded (constructed: its load step runs) if it is not
//     frmAddCamForm().loaded()   whether it is loaded, without loading it
//     frmAddCamForm().unload()   destroys it; an unload from code runs none of its close-box handling
//
// A window whose load must run after its construction (the view window's load reaches its own
// controls through the program-wide accessor) declares void Form_Load(): get() runs it once the
// window counts as loaded, so a load that fails still leaves the window loaded. One that
// declares void Form_Unload() has it run by unload() before it is destroyed.
//
// A window created elsewhere (the main window, the program's start-up object) is adopted by its
// constructor and released by its destructor; existing() reaches it without ever creating one.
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
        if (!m_form) {
            m_form = new T;
            if constexpr (requires(T& t) { t.Form_Load(); }) m_form->Form_Load();
        }
        return *m_form;
    }
    bool loaded() const { return !m_form.isNull(); }
    void unload() {
        if (!m_form) return;
        T* form = m_form.data();
        m_form.clear();  // not loaded from here on, also while its unload runs
        if (m_adopted) {
            m_adopted = false;  // its creator owns it and ends it
            return;
        }
        if constexpr (requires(T& t) { t.Form_Unload(); }) form->Form_Unload();
        delete form;
    }

    // A window created elsewhere: the first one adopted is the instance until it releases itself.
    void adopt(T* form) {
        if (m_form) return;
        m_form = form;
        m_adopted = true;
    }
    void release(T* form) {
        if (m_form != form) return;
        m_form.clear();
        m_adopted = false;
    }
    // The loaded window; Object variable not set (91) when there is none.
    T& existing() const;

private:
    QPointer<T> m_form;
    bool m_adopted = false;
};

[[noreturn]] void RaiseNoWindow();

template <class T>
T& FormInstance<T>::existing() const {
    if (!m_form) RaiseNoWindow();
    return *m_form;
}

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
