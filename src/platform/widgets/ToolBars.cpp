#include "platform/widgets/ToolBars.h"

#include "platform/forms/ClickGuard.h"
#include "platform/ini/IniLine.h"
#include "util/RuntimeError.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QStyle>
#include <QToolBar>

namespace widgets {

namespace {

const QString kSource = QStringLiteral("ToolBars");

// Icon = std:SP_Name (a style standard icon) or a picture file relative to the layout's folder.
QIcon resolveIcon(const LayoutTool& t, const QString& layoutPath) {
    if (t.icon.isEmpty()) return QIcon();
    const auto bad = [&](const QString& why) {
        RaiseLayoutError(layoutPath, t.line, QStringLiteral("icon of \"%1\" %2").arg(t.id, why), kSource);
    };
    if (t.icon.startsWith(QLatin1String("std:"))) {
        const QMetaEnum e = QMetaEnum::fromType<QStyle::StandardPixmap>();
        bool ok = false;
        const int value = e.keyToValue(t.icon.mid(4).toLatin1().constData(), &ok);
        if (!ok) bad(QStringLiteral("names no standard icon: %1").arg(t.icon));
        return QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(value));
    }
    const QString file = QDir::cleanPath(QDir(QFileInfo(layoutPath).absolutePath()).absoluteFilePath(t.icon));
    if (!QImageReader(file).canRead()) bad(QStringLiteral("is no readable picture: %1").arg(file));
    return QIcon(file);
}

QKeySequence resolveShortcut(const LayoutTool& t, const QString& layoutPath) {
    if (t.shortcut.isEmpty()) return QKeySequence();
    const QKeySequence seq = QKeySequence::fromString(t.shortcut, QKeySequence::PortableText);
    bool ok = !seq.isEmpty();
    for (int i = 0; ok && i < seq.count(); ++i) ok = seq[i].key() != Qt::Key_unknown;
    if (!ok) RaiseLayoutError(layoutPath, t.line, QStringLiteral("bad shortcut \"%1\"").arg(t.shortcut), kSource);
    return seq;
}

// Tool tips name the command without its access key and trailing dots.
QString plainCaption(QString caption) {
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove('&');
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    while (caption.endsWith('.')) caption.chop(1);
    return caption.trimmed();
}

struct Prepared {
    QIcon icon;
    QKeySequence shortcut;
};

}  // namespace

// --- Tool -------------------------------------------------------------------------------

QString Tool::Caption() const { return m_action->text(); }
bool Tool::Enabled() const { return m_action->isEnabled(); }
void Tool::SetEnabled(bool enabled) { m_action->setEnabled(enabled); }
bool Tool::Visible() const { return m_action->isVisible(); }
void Tool::SetVisible(bool visible) { m_action->setVisible(visible); }

int Tool::State() const {
    if (m_action->isCheckable()) return m_action->isChecked() ? 1 : 0;
    return m_state;
}

void Tool::SetState(int state) {
    if (m_action->isCheckable()) m_action->setChecked(state != 0);
    else m_state = state != 0 ? 1 : 0;
}

// --- Toolbar ----------------------------------------------------------------------------

bool Toolbar::Visible() const { return m_bar && !m_bar->isHidden(); }

void Toolbar::SetVisible(bool visible) {
    if (m_bar) m_bar->setVisible(visible);
}

// --- ToolBars ---------------------------------------------------------------------------

ToolBars::ToolBars(QWidget* host) : QObject(host), m_host(host), m_mainWindow(qobject_cast<QMainWindow*>(host)) {
    if (!host) RaiseError(errObjectVariable, QStringLiteral("ToolBars needs a window"), kSource);
    if (m_mainWindow) return;
    m_barArea = new QWidget(host);
    m_barArea->setObjectName(QStringLiteral("ToolBarArea"));
    m_barArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* box = new QVBoxLayout(m_barArea);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (auto* hostBox = qobject_cast<QBoxLayout*>(host->layout())) hostBox->insertWidget(0, m_barArea);
}

// The actions go with this object, the menus and toolbars with the window they belong to; the
// window's own layout is not touched here, as this usually runs inside the window's destructor.
ToolBars::~ToolBars() = default;

void ToolBars::LoadLayout(const QString& path) {
    const Layout layout = ReadLayoutFile(path);
    build(layout, path);
}

void ToolBars::LoadBuiltInLayout(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        RaiseError(errFileNotFound, QStringLiteral("Built-in toolbar layout not found: %1").arg(resource), kSource);
    build(ParseLayout(IniFileText(file.readAll()), resource), resource);
}

void ToolBars::build(const Layout& layout, const QString& path) {
    // Everything that can fail is checked before the current layout is touched.
    std::map<QString, Prepared> prepared;
    for (const LayoutTool& t : layout.tools) prepared[t.id] = {resolveIcon(t, path), resolveShortcut(t, path)};

    clear();
    m_path = path;
    std::map<QString, QActionGroup*> groups;
    for (const LayoutTool& t : layout.tools) {
        createTool(t);
        Tool& tool = *m_tools.at(t.id);
        tool.m_action->setIcon(prepared[t.id].icon);
        tool.m_action->setShortcut(prepared[t.id].shortcut);
        if (!t.group.isEmpty()) {
            QActionGroup*& group = groups[t.group];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                m_owned.append(group);
            }
            group->addAction(tool.m_action);
        }
        tool.SetState(t.state);
    }
    for (const LayoutTool& t : layout.tools)
        if (t.isMenu) fillMenu(m_tools.at(t.id)->m_menu, t.items);
    place(layout);
    watchMarks();
}

// Every check mark a tool takes is noted with the operator's press it came after.
void ToolBars::watchMarks() {
    m_markChanges.clear();
    for (const auto& [id, tool] : m_tools) {
        QAction* action = tool->m_action;
        if (!action->isCheckable()) continue;
        connect(action, &QAction::toggled, this, [this, action](bool checked) {
            m_markChanges.removeIf([](const MarkChange& c) { return c.press != forms::InputSerial(); });
            m_markChanges.append({action, checked, forms::InputSerial()});
        });
    }
}

void ToolBars::TakeBackClick(const QString& id) {
    QAction* clicked = HasTool(id) ? m_tools.at(id)->m_action : nullptr;
    QList<MarkChange> changes;
    std::swap(changes, m_markChanges);
    if (!clicked) return;
    const auto ofTheClick = [clicked](const MarkChange& c) {
        return c.press == forms::InputSerial() && c.action &&
               (c.action == clicked || (clicked->actionGroup() && c.action->actionGroup() == clicked->actionGroup()));
    };
    // The last change first, so that an option group gets its own mark back.
    for (auto it = changes.crbegin(); it != changes.crend(); ++it)
        if (ofTheClick(*it)) it->action->setChecked(!it->checked);
    m_markChanges.clear();  // the taking back is no change of the operator's
}

void ToolBars::ForgetMarks() { m_markChanges.clear(); }

void ToolBars::createTool(const LayoutTool& t) {
    auto tool = std::make_unique<Tool>();
    tool->m_id = t.id;
    tool->m_style = t.style;
    if (t.isMenu) {
        tool->m_menu = new QMenu(t.caption, m_host);
        tool->m_menu->setObjectName(t.id);
        tool->m_action = tool->m_menu->menuAction();
        m_owned.append(tool->m_menu);
    } else {
        tool->m_action = new QAction(t.caption, this);
        tool->m_action->setCheckable(t.style != ToolStyle::Button);
        m_owned.append(tool->m_action);
        const QString id = t.id;
        connect(tool->m_action, &QAction::triggered, this, [this, id]() { emit ToolClick(id); });
        m_host->addAction(tool->m_action);  // shortcuts work even for tools shown nowhere
    }
    tool->m_action->setObjectName(t.id);
    tool->m_action->setData(t.id);
    tool->m_action->setToolTip(t.toolTip.isEmpty() ? plainCaption(t.caption) : t.toolTip);
    tool->m_action->setEnabled(t.enabled);
    tool->m_action->setVisible(t.visible);
    m_toolOrder.append(t.id);
    m_tools[t.id] = std::move(tool);
}

void ToolBars::fillMenu(QMenu* menu, const QStringList& items) {
    for (const QString& id : items) {
        if (id == kSeparator) menu->addSeparator();
        else menu->addAction(m_tools.at(id)->m_action);
    }
}

void ToolBars::place(const Layout& layout) {
    auto* bar = new QMenuBar(m_mainWindow ? static_cast<QWidget*>(m_mainWindow) : m_barArea.data());
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_menuBar = bar;
    for (const QString& id : layout.menuBar) {
        QMenu* menu = m_tools.at(id)->m_menu;
        bar->addMenu(menu);
        // Opening a menu of the menu bar is a click on the menu tool, as with any tool.
        connect(menu, &QMenu::aboutToShow, this, [this, id]() {
            if (m_popupDepth == 0) emit ToolClick(id);
        });
    }
    if (m_mainWindow) m_mainWindow->setMenuBar(bar);
    else m_barArea->layout()->addWidget(bar);
    bar->setVisible(!layout.menuBar.isEmpty());

    for (const LayoutToolbar& t : layout.toolbars) {
        auto* qbar = new QToolBar(t.caption.isEmpty() ? t.name : t.caption,
                                  m_mainWindow ? static_cast<QWidget*>(m_mainWindow) : m_barArea.data());
        qbar->setObjectName(t.name);
        qbar->setFloatable(false);
        qbar->setMovable(m_mainWindow != nullptr);  // only a main window has docks to move it to
        qbar->setContextMenuPolicy(Qt::PreventContextMenu);
        for (const QString& id : t.items) {
            if (id == kSeparator) qbar->addSeparator();
            else qbar->addAction(m_tools.at(id)->m_action);
        }
        if (m_mainWindow) m_mainWindow->addToolBar(qbar);
        else m_barArea->layout()->addWidget(qbar);
        qbar->setVisible(t.visible);
        m_owned.append(qbar);
        auto entry = std::make_unique<Toolbar>();
        entry->m_name = t.name;
        entry->m_bar = qbar;
        m_toolbarOrder.append(t.name);
        m_toolbars[t.name] = std::move(entry);
    }
}

void ToolBars::clear() {
    for (auto& [id, tool] : m_tools)
        if (m_host && !tool->IsMenu()) m_host->removeAction(tool->m_action);
    m_tools.clear();
    m_toolOrder.clear();
    m_toolbars.clear();
    m_toolbarOrder.clear();
    for (const QPointer<QObject>& o : std::as_const(m_owned)) {
        if (!o) continue;
        if (auto* bar = qobject_cast<QToolBar*>(o.data())) {
            if (m_mainWindow) m_mainWindow->removeToolBar(bar);
            bar->hide();
        }
        o->deleteLater();
    }
    m_owned.clear();
    if (m_menuBar && !m_mainWindow) {
        m_menuBar->hide();
        m_menuBar->deleteLater();
    }
    m_menuBar = nullptr;
}

Tool& ToolBars::Tools(const QString& id) {
    const auto it = m_tools.find(id);
    if (it == m_tools.end())
        RaiseError(errSubscript, QStringLiteral("The toolbar layout has no tool \"%1\"").arg(id), kSource);
    return *it->second;
}

bool ToolBars::HasTool(const QString& id) const { return m_tools.count(id) != 0; }

QStringList ToolBars::ToolIds() const { return m_toolOrder; }

Toolbar& ToolBars::Toolbars(const QString& name) {
    const auto it = m_toolbars.find(name);
    if (it == m_toolbars.end())
        RaiseError(errSubscript, QStringLiteral("The toolbar layout has no toolbar \"%1\"").arg(name), kSource);
    return *it->second;
}

QStringList ToolBars::ToolbarNames() const { return m_toolbarOrder; }

void ToolBars::PopupMenu(const QString& id) { PopupMenu(id, QCursor::pos()); }

void ToolBars::PopupMenu(const QString& id, const QPoint& globalPos) {
    Tool& tool = Tools(id);
    if (!tool.IsMenu())
        RaiseError(errInvalidCall, QStringLiteral("The tool \"%1\" is no menu").arg(id), kSource);
    QPointer<QMenu> menu = tool.m_menu;
    ++m_popupDepth;
    menu->exec(globalPos);
    --m_popupDepth;
}

}  // namespace widgets
