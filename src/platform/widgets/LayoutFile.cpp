#include "platform/widgets/LayoutFile.h"

#include "platform/files/ReadFile.h"
#include "platform/ini/IniLine.h"
#include "util/RuntimeError.h"

#include <QSet>
#include <functional>

namespace widgets {

namespace {

const QString kSource = QStringLiteral("LoadLayout");

// A layout file lists a few dozen tools in a few KB; one of a megabyte is not a layout file.
constexpr qint64 kMostLayoutBytes = 1024 * 1024;

enum class SectionKind { None, Layout, Toolbar, Menu, Tool };

class Parser {
public:
    explicit Parser(const QString& fileName) : m_fileName(fileName) {}

    Layout parse(const QString& text) {
        const QStringList lines = text.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            m_lineNo = i + 1;
            parseLine(lines[i]);
        }
        m_lineNo = 0;
        if (!m_sawLayout) fail(QStringLiteral("no [Layout] section"));
        check();
        return std::move(m_layout);
    }

private:
    [[noreturn]] void fail(const QString& what, int line = -1) const {
        RaiseLayoutError(m_fileName, line < 0 ? m_lineNo : line, what, kSource);
    }

    void parseLine(const QString& text) {
        const IniLine line = ReadIniLine(text);
        switch (line.kind) {
        case IniLine::Blank:
        case IniLine::Comment: return;
        case IniLine::BadSection: fail(QStringLiteral("section header without \"]\""));
        case IniLine::Section: return openSection(line.name);
        case IniLine::BadKey: fail(QStringLiteral("expected \"key = value\""));
        case IniLine::Key: break;
        }
        if (m_kind == SectionKind::None) fail(QStringLiteral("key outside a section"));
        const QString key = line.name.toLower();
        if (m_keysSeen.contains(key)) fail(QStringLiteral("key \"%1\" given twice").arg(line.name));
        m_keysSeen.insert(key);
        setKey(key, line.value);
    }

    // inner: the header between its brackets, trimmed.
    void openSection(const QString& inner) {
        const int space = inner.indexOf(' ');
        const QString kind = (space < 0 ? inner : inner.left(space)).toLower();
        const QString name = space < 0 ? QString() : inner.mid(space + 1).trimmed();
        m_keysSeen.clear();
        if (kind == QLatin1String("layout")) {
            if (!name.isEmpty()) fail(QStringLiteral("[Layout] takes no name"));
            if (m_sawLayout) fail(QStringLiteral("second [Layout] section"));
            m_sawLayout = true;
            m_kind = SectionKind::Layout;
            return;
        }
        // Tool ids are single words; a toolbar's name may have blanks ("Main Toolbar").
        const bool isToolbar = kind == QLatin1String("toolbar");
        if (name.isEmpty() || name.contains(',') || (!isToolbar && name.contains(' ')))
            fail(QStringLiteral("bad name in [%1]").arg(inner));
        if (isToolbar) {
            for (const LayoutToolbar& t : m_layout.toolbars)
                if (t.name == name) fail(QStringLiteral("toolbar \"%1\" defined twice").arg(name));
            m_layout.toolbars.append(LayoutToolbar{});
            m_layout.toolbars.last().name = name;
            m_layout.toolbars.last().line = m_lineNo;
            m_kind = SectionKind::Toolbar;
        } else if (kind == QLatin1String("menu") || kind == QLatin1String("tool")) {
            if (name == kSeparator) fail(QStringLiteral("\"-\" is not a tool id"));
            if (m_layout.find(name)) fail(QStringLiteral("tool \"%1\" defined twice").arg(name));
            LayoutTool t;
            t.id = name;
            t.isMenu = kind == QLatin1String("menu");
            t.line = m_lineNo;
            m_layout.tools.append(t);
            m_kind = t.isMenu ? SectionKind::Menu : SectionKind::Tool;
        } else {
            fail(QStringLiteral("unknown section kind \"%1\"").arg(kind));
        }
    }

    void setKey(const QString& key, const QString& value) {
        switch (m_kind) {
        case SectionKind::Layout:
            if (key == QLatin1String("menubar")) return void(m_layout.menuBar = itemList(value, false));
            break;
        case SectionKind::Toolbar: {
            LayoutToolbar& t = m_layout.toolbars.last();
            if (key == QLatin1String("caption")) return void(t.caption = value);
            if (key == QLatin1String("visible")) return void(t.visible = flag(value));
            if (key == QLatin1String("items")) return void(t.items = itemList(value, true));
            break;
        }
        case SectionKind::Menu:
        case SectionKind::Tool:
            if (setToolKey(m_layout.tools.last(), key, value)) return;
            break;
        case SectionKind::None:
            break;
        }
        fail(QStringLiteral("unknown key \"%1\"").arg(key));
    }

    bool setToolKey(LayoutTool& t, const QString& key, const QString& value) {
        if (key == QLatin1String("caption")) t.caption = value;
        else if (key == QLatin1String("icon")) t.icon = value;
        else if (key == QLatin1String("tooltip")) t.toolTip = value;
        else if (key == QLatin1String("enabled")) t.enabled = flag(value);
        else if (key == QLatin1String("visible")) t.visible = flag(value);
        else if (t.isMenu && key == QLatin1String("items")) t.items = itemList(value, true);
        else if (!t.isMenu && key == QLatin1String("shortcut")) t.shortcut = value;
        else if (!t.isMenu && key == QLatin1String("style")) t.style = style(value);
        else if (!t.isMenu && key == QLatin1String("group")) t.group = value;
        else if (!t.isMenu && key == QLatin1String("state")) t.state = flag(value) ? 1 : 0;
        else return false;
        return true;
    }

    bool flag(const QString& value) const {
        if (value == QLatin1String("1")) return true;
        if (value == QLatin1String("0")) return false;
        fail(QStringLiteral("\"%1\" is not 1 or 0").arg(value));
    }

    ToolStyle style(const QString& value) const {
        const QString v = value.toLower();
        if (v == QLatin1String("button")) return ToolStyle::Button;
        if (v == QLatin1String("toggle")) return ToolStyle::Toggle;
        if (v == QLatin1String("option")) return ToolStyle::Option;
        fail(QStringLiteral("unknown style \"%1\" (Button, Toggle or Option)").arg(value));
    }

    QStringList itemList(const QString& value, bool separatorsAllowed) const {
        QStringList items;
        if (value.isEmpty()) return items;
        for (const QString& raw : value.split(',')) {
            const QString item = raw.trimmed();
            if (item.isEmpty()) fail(QStringLiteral("empty entry in an item list"));
            if (item == kSeparator && !separatorsAllowed) fail(QStringLiteral("separator not allowed here"));
            items.append(item);
        }
        return items;
    }

    // Cross-references: every item names a tool of the file, the menu bar names menus, option
    // tools have a group, and no menu contains itself.
    void check() const {
        for (const QString& id : m_layout.menuBar) {
            const LayoutTool* t = m_layout.find(id);
            if (!t || !t->isMenu) fail(QStringLiteral("menu bar entry \"%1\" is no menu of the file").arg(id), 0);
        }
        for (const LayoutToolbar& bar : m_layout.toolbars) checkItems(bar.items, bar.line);
        for (const LayoutTool& t : m_layout.tools) {
            if (t.isMenu) checkItems(t.items, t.line);
            if (t.style == ToolStyle::Option && t.group.isEmpty())
                fail(QStringLiteral("option tool \"%1\" has no group").arg(t.id), t.line);
            if (t.style != ToolStyle::Option && !t.group.isEmpty())
                fail(QStringLiteral("tool \"%1\" has a group but is no option tool").arg(t.id), t.line);
        }
        checkMenuCycles();
    }

    void checkItems(const QStringList& items, int line) const {
        for (const QString& id : items)
            if (id != kSeparator && !m_layout.find(id))
                fail(QStringLiteral("item \"%1\" is not defined in the file").arg(id), line);
    }

    void checkMenuCycles() const {
        QSet<QString> done;
        QSet<QString> onPath;
        std::function<void(const LayoutTool&)> visit = [&](const LayoutTool& menu) {
            if (done.contains(menu.id)) return;
            if (onPath.contains(menu.id)) fail(QStringLiteral("menu \"%1\" contains itself").arg(menu.id), menu.line);
            onPath.insert(menu.id);
            for (const QString& id : menu.items) {
                const LayoutTool* sub = m_layout.find(id);
                if (sub && sub->isMenu) visit(*sub);
            }
            onPath.remove(menu.id);
            done.insert(menu.id);
        };
        for (const LayoutTool& t : m_layout.tools)
            if (t.isMenu) visit(t);
    }

    QString m_fileName;
    Layout m_layout;
    SectionKind m_kind = SectionKind::None;
    QSet<QString> m_keysSeen;
    bool m_sawLayout = false;
    int m_lineNo = 0;
};

}  // namespace

const LayoutTool* Layout::find(const QString& id) const {
    for (const LayoutTool& t : tools)
        if (t.id == id) return &t;
    return nullptr;
}

void RaiseLayoutError(const QString& fileName, int line, const QString& what, const QString& source) {
    QString where = fileName;
    if (line > 0) where += QStringLiteral(", line %1").arg(line);
    RaiseError(errInvalidFileFormat, QStringLiteral("Invalid toolbar layout file %1: %2").arg(where, what), source);
}

Layout ParseLayout(const QString& text, const QString& fileName) {
    return Parser(fileName).parse(text);
}

Layout ReadLayoutFile(const QString& path) {
    QByteArray bytes;
    QString why;
    switch (files::ReadRegularFile(path, kMostLayoutBytes, &bytes, &why, QStringLiteral("a layout file"))) {
    case files::ReadFault::None: break;
    case files::ReadFault::Missing:
        RaiseError(errFileNotFound, QStringLiteral("Toolbar layout file not found: %1").arg(path), kSource);
    case files::ReadFault::NotRegular:
    case files::ReadFault::TooLarge:
    case files::ReadFault::Unreadable:
        RaiseError(errPathFileAccess, QStringLiteral("The toolbar layout file %1 %2.").arg(path, why), kSource);
    }
    return ParseLayout(IniFileText(bytes), path);
}

}  // namespace widgets
