#pragma once
// The up-down component: a pair of arrow buttons beside a text box (its buddy). Each click moves
// the value by the increment within Min..Max and writes it into the buddy as decimal text; a
// value set from the program is written into the buddy the same way. Each click also raises
// UpClick or DownClick; with the automatic step off a click only raises them, and its handler
// decides the value.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace widgets {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetRange(int min, int max);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetIncrement(int step) { m_increment = step; }
    int Increment() const { return m_increment; }
    int Value() const { return m_value; }
    void SetValue(int value);  // clamped to Min..Max
    void SetBuddy(QLineEdit* buddy);
    void SetAutoStep(bool on) { m_autoStep = on; }
    bool AutoStep() const { return m_autoStep; }

signals:
    void Change(int value);
    void UpClick();
    void DownClick();

private:
    void step(int direction);

    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_buddy = nullptr;
    int m_min = 0;
    int m_max = 10;
    int m_increment = 1;
    int m_value = 0;
    bool m_autoStep = true;
};

}  // namespace widgets
