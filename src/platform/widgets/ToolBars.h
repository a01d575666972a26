#pragma once
// The toolbar-and-menu component of a window: every menu entry and toolbar button is a tool
// addressed by its "ID_" string; a tool shown in a menu and on a toolbar is one tool with one
// state. The layout (menu bar, toolbars, menus, tools) comes from a layout file
// (platform/widgets/LayoutFile.h). Any click on a tool, wherever it is shown, raises ToolClick.
#include <QMenuBar>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/widgets/LayoutFile.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace widgets {

// One tool: a command of a menu or toolbar, or a menu itself.
class Tool {
public:
    const QString& ToolID() const { return m_id; }
    bool IsMenu() const { return m_menu != nullptr; }
    ToolStyle Style() const { return m_style; }
    QString Caption() const;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    // 1 checked (pressed), 0 not. Toggle and Option tools show it; a Button tool keeps it only.
    int State() const;
    void SetState(int state);

    QAction* action() const { return m_action; }
    QMenu* menu() const { return m_menu; }

private:
    friend class ToolBars;
    QString m_id;
    ToolStyle m_style = ToolStyle::Button;
    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
    int m_state = 0;  // Button tools only
};

// One toolbar of the layout, by name.
class Toolbar {
public:
    const QString& Name() const { return m_name; }
    // Whether the toolbar is shown; independent of whether its window is shown at the moment.
    bool Visible() const;
    void SetVisible(bool visible);
    QToolBar* widget() const { return m_bar; }

private:
    friend class ToolBars;
    QString m_name;
    QToolBar* m_bar = nullptr;
};

class ToolBars : public QObject {
    Q_OBJECT
public:
    // host: a QMainWindow gets the menu bar and the toolbars in their usual places; any other
    // widget gets them in BarArea(), which is put at the top of the host's box layout when it
    // has one (otherwise the window places BarArea() itself).
    explicit ToolBars(QWidget* host);
    ~ToolBars() override;

    // Replaces the whole layout with the file's. A missing file or a malformed layout raises
    // RuntimeError naming the file, and the layout shown before stays as it was.
    void LoadLayout(const QString& path);
    // Replaces the whole layout with one built into the program (a Qt resource path; picture
    // files are found relative to it as for a file). One that is missing or malformed raises
    // RuntimeError as for a file.
    void LoadBuiltInLayout(const QString& resource);
    const QString& LayoutPath() const { return m_path; }

    // The tool with this id (a command or a menu); an id the layout lacks raises RuntimeError.
    Tool& Tools(const QString& id);
    bool HasTool(const QString& id) const;
    QStringList ToolIds() const;  // in layout order

    // The toolbar with this name; a name the layout lacks raises RuntimeError.
    Toolbar& Toolbars(const QString& name);
    QStringList ToolbarNames() const;

    // Shows a menu tool as a pop-up menu at the mouse pointer (or at globalPos) and returns when
    // it closes; a tool chosen in it arrives as ToolClick, before this returns. A tool that is no
    // menu raises RuntimeError.
    void PopupMenu(const QString& id);
    void PopupMenu(const QString& id, const QPoint& globalPos);

    // The window marks its tools as set up; kept for the window to read back, no other effect.
    bool ToolsReady() const { return m_toolsReady; }
    void SetToolsReady(bool ready) { m_toolsReady = ready; }

    // A toggle or option tool takes its new check mark before its click reaches the window. A
    // window that drops the click (it is busy) takes back the marks that click set: on the tool
    // and, for an option tool, on the one of its group it cleared. Marks the program set before
    // the click stay.
    void TakeBackClick(const QString& id);
    // The last click was handled: what it marked is no longer taken back.
    void ForgetMarks();

    QMenuBar* menuBar() const { return m_menuBar; }
    QWidget* BarArea() const { return m_barArea; }

signals:
    // A tool was clicked: a menu entry, a toolbar button, an entry of a pop-up menu, or a menu
    // opened from the menu bar. Toggle and Option tools have their new State already.
    void ToolClick(const QString& id);

private:
    void build(const Layout& layout, const QString& path);
    void clear();
    void createTool(const LayoutTool& t);
    void fillMenu(QMenu* menu, const QStringList& items);
    void place(const Layout& layout);
    void watchMarks();

    QPointer<QWidget> m_host;
    QMainWindow* m_mainWindow = nullptr;
    QPointer<QWidget> m_barArea;
    QPointer<QMenuBar> m_menuBar;
    std::map<QString, std::unique_ptr<Tool>> m_tools;
    QStringList m_toolOrder;
    std::map<QString, std::unique_ptr<Toolbar>> m_toolbars;
    QStringList m_toolbarOrder;
    QList<QPointer<QObject>> m_owned;  // actions, menus, groups and toolbars of the layout
    QString m_path;
    bool m_toolsReady = false;
    int m_popupDepth = 0;  // inside PopupMenu: menu openings are no tool clicks
    // Every check mark a tool took since the operator's last press, with that press.
    struct MarkChange {
        QPointer<QAction> action;
        bool checked = false;
        quint64 press = 0;
    };
    QList<MarkChange> m_markChanges;
};

}  // namespace widgets
