#pragma once
// The toolbar layout file: a readable INI-style list of the menu bar, the toolbars, the menus
// and the tools of one window. Parsed here into plain data, without any widget, so a layout can
// be checked completely before a window is touched.
//
//   ; comment            (also "#")
//   [Layout]
//   MenuBar = ID_File, ID_View            menus on the menu bar, in order
//   [Toolbar Toolbar]                     a toolbar by its name (blanks allowed)
//   Caption = Standard                    optional; shown where toolbars are listed
//   Visible = 1                           optional, 1 or 0 (default 1)
//   Items = ID_FileNew, ID_FileOpen, -, ID_ViewRefresh      "-" is a separator
//   [Menu ID_File]                        a menu is a tool too: it has an id and a caption
//   Caption = &File
//   Items = ID_FileNew, -, ID_FileExit    tools, separators and other menus (submenus)
//   [Tool ID_FileNew]
//   Caption = &New...                     "&" marks the access key
//   Icon = std:SP_FileIcon                a Qt style standard icon, or a picture file relative
//                                         to the layout file (icons/x.png, ../icons/x.png)
//   Shortcut = Ctrl+N                     optional key sequence
//   ToolTip = New profile                 optional; default: the caption without "&" and "..."
//   Style = Button                        Button, Toggle (check mark) or Option (one of a group)
//   Group = ViewMode                      Option tools of one group exclude one another
//   State = 0                             optional, 1 or 0: checked at load
//   Enabled = 1                           optional, 1 or 0
//   Visible = 1                           optional, 1 or 0
//
// Section kinds and keys are case-insensitive; ids, names and values keep their case.
#include <QList>
#include <QString>
#include <QStringList>

namespace widgets {

enum class ToolStyle { Button, Toggle, Option };

struct LayoutTool {
    QString id;
    bool isMenu = false;
    QString caption;
    QString icon;
    QString shortcut;
    QString toolTip;
    ToolStyle style = ToolStyle::Button;
    QString group;
    int state = 0;
    bool enabled = true;
    bool visible = true;
    QStringList items;  // menus only: ids and "-"
    int line = 0;       // where the section starts, for messages
};

struct LayoutToolbar {
    QString name;
    QString caption;
    bool visible = true;
    QStringList items;
    int line = 0;
};

struct Layout {
    QStringList menuBar;
    QList<LayoutToolbar> toolbars;
    QList<LayoutTool> tools;  // tools and menus in file order

    const LayoutTool* find(const QString& id) const;
};

// The separator entry of an item list.
inline const QString kSeparator = QStringLiteral("-");

// Parses and checks a layout; a malformed one raises RuntimeError naming fileName and the line.
Layout ParseLayout(const QString& text, const QString& fileName);

// Reads the file (UTF-8) and parses it; a missing file raises RuntimeError (file not found)
// naming the path; one that cannot be read, is no regular file (a named pipe, a device, a
// folder: refused without waiting on it) or is too large for a layout raises Path/File access
// error naming the path and what is wrong.
Layout ReadLayoutFile(const QString& path);

// Raises the error of a malformed layout (errInvalidFileFormat): "Invalid toolbar layout file
// <fileName>, line <line>: <what>", without the line part for line 0.
[[noreturn]] void RaiseLayoutError(const QString& fileName, int line, const QString& what, const QString& source);

}  // namespace widgets
