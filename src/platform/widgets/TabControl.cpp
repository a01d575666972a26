#include "platform/widgets/TabControl.h"

#include "util/RuntimeError.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace widgets {

TabControl::TabControl(QWidget* parent) : QWidget(parent), m_tabs(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    setFocusProxy(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i < 0 || i >= m_keys.size()) return;
        // The keyboard's next and previous tab may land on a hidden tab: go on to a shown one.
        if (!m_tabs->isTabVisible(i)) {
            const int shown = nearestShownTab(i, i < m_previous ? -1 : 1);
            if (shown >= 0 && shown != i) {
                m_tabs->setCurrentIndex(shown);
                return;
            }
        }
        m_previous = i;
        emit TabClick(m_keys[i]);
    });
}

int TabControl::AddTab(const QString& key, const QString& caption, QWidget* panel) {
    m_keys.append(key);  // known before the first tab comes to the front
    m_tabs->addTab(panel, caption);
    return TabCount();
}

int TabControl::TabCount() const { return m_tabs->count(); }

// The tab view's hints cover every shown panel; only its height for a width follows the panel in
// front, and that is left out.
QSize TabControl::sizeHint() const { return m_tabs->sizeHint().expandedTo(m_tabs->minimumSizeHint()); }

QSize TabControl::minimumSizeHint() const { return sizeHint(); }

int TabControl::IndexOfKey(const QString& key) const {
    const int i = m_keys.indexOf(key);
    if (i < 0) RaiseError(errSubscript, QStringLiteral("There is no tab \"%1\"").arg(key));
    return i + 1;
}

QString TabControl::TabKey(int index) const { return m_keys[checkedIndex(index)]; }

QString TabControl::TabCaption(int index) const { return m_tabs->tabText(checkedIndex(index)); }

void TabControl::SetTabCaption(int index, const QString& caption) { m_tabs->setTabText(checkedIndex(index), caption); }

QWidget* TabControl::Panel(int index) const { return m_tabs->widget(checkedIndex(index)); }

bool TabControl::TabEnabled(int index) const { return m_tabs->isTabEnabled(checkedIndex(index)); }

void TabControl::SetTabEnabled(int index, bool enabled) { m_tabs->setTabEnabled(checkedIndex(index), enabled); }

bool TabControl::TabVisible(int index) const { return m_tabs->isTabVisible(checkedIndex(index)); }

void TabControl::SetTabVisible(int index, bool visible) { m_tabs->setTabVisible(checkedIndex(index), visible); }

int TabControl::SelectedIndex() const { return m_tabs->currentIndex() + 1; }

QString TabControl::SelectedKey() const {
    const int i = m_tabs->currentIndex();
    return i < 0 ? QString() : m_keys[i];
}

void TabControl::SelectTab(int index) { m_tabs->setCurrentIndex(checkedIndex(index)); }

void TabControl::SelectTab(const QString& key) { SelectTab(IndexOfKey(key)); }

QFont TabControl::TabFont() const { return m_tabs->tabBar()->font(); }

void TabControl::SetTabFont(const QFont& font) { m_tabs->tabBar()->setFont(font); }

int TabControl::nearestShownTab(int from, int step) const {
    const int n = m_tabs->count();
    for (int k = 1; k < n; ++k) {
        const int i = ((from + step * k) % n + n) % n;
        if (m_tabs->isTabVisible(i)) return i;
    }
    return -1;
}

int TabControl::checkedIndex(int index) const {
    if (index < 1 || index > TabCount()) RaiseError(errSubscript, QStringLiteral("There is no tab %1").arg(index));
    return index - 1;
}

}  // namespace widgets
