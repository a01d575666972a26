#pragma once
// The tab component: pages on tabs, each tab addressed by its index (1 for the first, as the
// windows count them) or by its key. A window adds its tabs with their panels when it is built;
// the program then sets captions and fonts, enables, disables, hides and shows tabs and brings a
// tab to the front. An index or key that names no tab raises RuntimeError.
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTabWidget;

namespace widgets {

class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);

    // Design time: appends a tab showing panel (the component takes it over); returns its index.
    int AddTab(const QString& key, const QString& caption, QWidget* panel);
    int TabCount() const;

    int IndexOfKey(const QString& key) const;
    QString TabKey(int index) const;
    QString TabCaption(int index) const;
    void SetTabCaption(int index, const QString& caption);
    QWidget* Panel(int index) const;

    // A disabled tab shows its caption greyed and cannot be brought to the front by a click; its
    // state reads back as set. A hidden tab has no tab in the strip until it is shown again.
    bool TabEnabled(int index) const;
    void SetTabEnabled(int index, bool enabled);
    bool TabVisible(int index) const;
    void SetTabVisible(int index, bool visible);

    // The tab in front.
    int SelectedIndex() const;
    QString SelectedKey() const;
    void SelectTab(int index);
    void SelectTab(const QString& key);

    // The font of the tab captions (the panels keep their own).
    QFont TabFont() const;
    void SetTabFont(const QFont& font);

    QTabWidget* view() const { return m_tabs; }

    // The control keeps one size whatever tab is in front: a panel whose height follows its
    // width (wrapped text) would otherwise shrink or grow the window as the tabs change. The
    // size is the largest panel's.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Another tab came to the front (by a click or from the program): its key.
    void TabClick(const QString& key);

private:
    int checkedIndex(int index) const;              // the Qt index of a tab index
    int nearestShownTab(int from, int step) const;  // Qt indexes; -1 when no other tab is shown

    QTabWidget* m_tabs;
    QStringList m_keys;
    int m_previous = 0;  // the Qt index of the tab in front before the latest change
};

}  // namespace widgets
