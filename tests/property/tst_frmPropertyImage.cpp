// The Image tab's live adjustment on a simulated camera: the level box checks, the sliders let go
// by mouse or keyboard, the push to the camera's control with the preview stopped meanwhile, a
// push the camera refuses, the preview following the tab in front, and the date display list.
#include "SheetWriteFixture.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/widgets/TabControl.h"
#include "support/QueuedInput.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QWheelEvent>
#include <atomic>

using sheettest::SheetWriteFixture;

namespace {

void leave(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &out);
}

void mouseUp(QWidget* w, Qt::MouseButton button) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

void key(QWidget* w, QEvent::Type type, int k, bool autoRepeat = false) {
    QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Notes the moment the focus leaves a box (before the box's own check of the leave runs).
class BoxLeave : public QObject {
public:
    BoxLeave(QWidget* box, std::atomic<bool>& left) : m_left(left) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) m_left = true;
        return false;
    }

private:
    std::atomic<bool>& m_left;
};

QString push(int position, int level) {
    QStringList v(7, "-1");
    v[position - 1] = QString::number(level);
    return "SetImageAdjustment(" + v.join(", ") + ")";
}

QStringList pushes(const camera::CameraControl& c) {
    QStringList out;
    for (const camera::ControlCall& call : c.Calls())
        if (call.name == "SetImageAdjustment") out << call.Text();
    return out;
}

bool buttonsEnabled(frmProperty& s) {
    return s.cmdOK->isEnabled() && s.cmdApply->isEnabled() && s.cmdCancel->isEnabled();
}
bool buttonsDisabled(frmProperty& s) {
    return !s.cmdOK->isEnabled() && !s.cmdApply->isEnabled() && !s.cmdCancel->isEnabled();
}

struct Adjustment {
    LevelSlider* slider;
    QLineEdit* box;
    const char* parameter;
    int position;
};
Adjustment adjustment(frmProperty& s, const QString& name) {
    if (name == "Contrast") return {s.Image->sliImageContrast, s.Image->txtImageContrast, "ImageContrast", 5};
    if (name == "Hue") return {s.Image->sliImageHue, s.Image->txtImageHue, "ImageHue", 6};
    return {s.Image->sliImageBrightness, s.Image->txtImageBrightness, "ImageBrightness", 4};
}

}  // namespace

class TestFrmPropertyImage : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetWriteFixture> f;
    QList<forms::MsgBoxRecord> boxes;
    QList<bool> buttonsDownAtBox;   // OK, Apply and Cancel all disabled while a box showed
    QStringList previewAtBox;       // the preview's last call when a box showed

    // The yard camera's sheet (levels 70, 80, 90 shown), every message box answered and noted.
    frmProperty& freshSheet(const QString& address = "127.0.1.2") {
        f = std::make_unique<SheetWriteFixture>(address);
        frmProperty& s = f->sheet();
        forms::SetMsgBoxResponder([this, &s](const forms::MsgBoxRecord& box) {
            boxes << box;
            buttonsDownAtBox << buttonsDisabled(s);
            previewAtBox << s.Image->camPreview->CallLog().value(s.Image->camPreview->CallLog().size() - 1);
            return forms::DefaultAnswer(box.style);
        });
        return s;
    }

    // The entrance camera's sheet as the main window opens it, not read yet.
    frmProperty& entranceSheet() {
        f = std::make_unique<SheetWriteFixture>("127.0.1.1");
        CameraRecordData& rec = CameraRecordAt(0);
        rec.SysMACAddress() = val::Str(f->device().MacText());
        rec.SetEnableState(CamEnabled);
        frmProperty& s = frmPropertyForm().get();
        s.m_iActiveCamera = "0";
        return s;
    }

private slots:
    void cleanup() {
        forms::ClearMsgBoxResponder();
        f.reset();
        boxes.clear();
        buttonsDownAtBox.clear();
        previewAtBox.clear();
    }

    // Leaving a level box: in range the slider follows and the camera takes the level; out of
    // range the nearer bound with a message and no push; no number 64 silently and no push.
    void boxCheck_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("pushed");
        // A corrected level shows on the slider as in the box; it goes to the camera when the
        // box is left again.
        QTest::newRow("brightness 0") << "Brightness"
                                      << "0"
                                      << "1" << 1 << true << QString();
        QTest::newRow("contrast 129") << "Contrast"
                                      << "129"
                                      << "128" << 128 << true << QString();
        QTest::newRow("brightness 500") << "Brightness"
                                        << "500"
                                        << "128" << 128 << true << QString();
        QTest::newRow("hue emptied") << "Hue"
                                     << ""
                                     << "64" << 64 << false << push(6, 64);
        QTest::newRow("brightness 007") << "Brightness"
                                        << "007"
                                        << "7" << 7 << false << push(4, 7);
        QTest::newRow("contrast 128") << "Contrast"
                                      << "128"
                                      << "128" << 128 << false << push(5, 128);
        QTest::newRow("hue letters") << "Hue"
                                     << "abc"
                                     << "64" << 64 << false << QString();
        QTest::newRow("brightness past 16 bits") << "Brightness"
                                                 << "1e9"
                                                 << "64" << 64 << false << QString();
    }
    void boxCheck() {
        QFETCH(QString, level);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, slider);
        QFETCH(bool, message);
        QFETCH(QString, pushed);
        frmProperty& s = freshSheet();
        const Adjustment a = adjustment(s, level);
        camera::CameraControl& preview = *s.Image->camPreview;
        const QVariant before = f->device().Value(a.parameter);
        a.box->setText(typed);
        f->control.ClearCallLog();
        s.Cancel = false;

        leave(a.box);
        const QStringList previewCalls = preview.CallLog();
        QCOMPARE(a.box->text(), shown);
        QCOMPARE(a.slider->value(), slider);
        QVERIFY(buttonsEnabled(s));
        QCOMPARE(s.Cancel, message);
        QCOMPARE(boxes.size(), message ? 1 : 0);
        if (message) {
            // The message names its box and the box's range.
            const QString name = level == "Brightness" ? "str_frmProperty_Msg26"
                                 : level == "Contrast" ? "str_frmProperty_Msg27"
                                                       : "str_frmProperty_Msg28";
            QCOMPARE(boxes[0].text, LangText("frmProperty", name) + "\r\n" + LangText("frmProperty", "str_frmProperty_Msg55"));
            QCOMPARE(boxes[0].style, forms::vbCritical | forms::vbOKOnly);
            QCOMPARE(boxes[0].title, "Tarnel");
            QVERIFY(buttonsDownAtBox[0]);
            // The operator left the box by a click on another tab: the Image tab comes back.
            s.tab->SelectTab(frmProperty::TabDNS);
            QCoreApplication::processEvents();
            QCOMPARE(s.tab->SelectedKey(), "Image");
            QCOMPARE(s.focusWidget(), a.box);
            QCOMPARE(a.box->selectedText(), shown);
        }
        QCOMPARE(pushes(f->control), pushed.isEmpty() ? QStringList() : QStringList{pushed});
        if (pushed.isEmpty()) {
            QVERIFY(previewCalls.isEmpty());
            QCOMPARE(f->device().Value(a.parameter), before);
            return;
        }
        QCOMPARE(previewCalls, (QStringList{"Disconnect()", "Connect()"}));
        QCOMPARE(f->device().Value(a.parameter).toInt(), slider);
        QCOMPARE(s.m_lChangeMask & 4, 4);
        QCOMPARE(s.m_lImageChangeMask & 1, 1);
    }

    // Any mouse button let go over a slider writes its level into the box and pushes it; a
    // slider moved by the program does neither.
    void sliderLetGo_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void sliderLetGo() {
        QFETCH(Qt::MouseButton, button);
        frmProperty& s = freshSheet();
        const Adjustment a = adjustment(s, "Contrast");
        a.slider->setValue(100);
        QCOMPARE(a.box->text(), "80");
        QVERIFY(pushes(f->control).isEmpty());
        QCOMPARE(s.m_lChangeMask, 0);

        mouseUp(a.slider, button);
        QCOMPARE(a.box->text(), "100");
        QCOMPARE(pushes(f->control), QStringList{push(5, 100)});
        QCOMPARE(s.Image->camPreview->CallLog(), (QStringList{"Disconnect()", "Connect()"}));
        QCOMPARE(f->device().Value("ImageContrast").toInt(), 100);
        QVERIFY(buttonsEnabled(s));
        QCOMPARE(s.m_lChangeMask, 4);
        QCOMPARE(s.m_lImageChangeMask, 1);
    }

    // A keyboard move shows in the box at once and is pushed once when the key is let go (a held
    // key's repeats are one move); a key that does not move the slider pushes nothing; the wheel
    // does not move it.
    void sliderByKeyboard() {
        frmProperty& s = freshSheet();
        const Adjustment a = adjustment(s, "Hue");
        key(a.slider, QEvent::KeyPress, Qt::Key_Right);
        QCOMPARE(a.slider->value(), 91);
        QCOMPARE(a.box->text(), "91");
        key(a.slider, QEvent::KeyRelease, Qt::Key_Right, true);
        key(a.slider, QEvent::KeyPress, Qt::Key_Right, true);
        QCOMPARE(a.box->text(), "92");
        QVERIFY(pushes(f->control).isEmpty());
        key(a.slider, QEvent::KeyRelease, Qt::Key_Right);
        QCOMPARE(pushes(f->control), QStringList{push(6, 92)});
        QCOMPARE(f->device().Value("ImageHue").toInt(), 92);
        QVERIFY(buttonsEnabled(s));

        f->control.ClearCallLog();
        key(a.slider, QEvent::KeyPress, Qt::Key_A);
        key(a.slider, QEvent::KeyRelease, Qt::Key_A);
        QVERIFY(pushes(f->control).isEmpty());

        const QPointF at(a.slider->width() / 2.0, a.slider->height() / 2.0);
        QWheelEvent wheel(at, a.slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(a.slider, &wheel);
        QCOMPARE(a.slider->value(), 92);
        QCOMPARE(a.box->text(), "92");
    }

    // A push the camera does not take keeps the operator's level in box and slider, tells the
    // operator, and leaves the buttons enabled and the preview running again.
    void pushRefused_data() {
        QTest::addColumn<bool>("bySlider");
        QTest::newRow("box") << false;
        QTest::newRow("slider") << true;
    }
    void pushRefused() {
        QFETCH(bool, bySlider);
        frmProperty& s = freshSheet();
        const Adjustment a = adjustment(s, "Brightness");
        f->control.SetRemoteHost("127.0.1.250");  // no camera answers there
        s.Cancel = false;
        if (bySlider) {
            a.slider->setValue(33);
            mouseUp(a.slider, Qt::LeftButton);
        } else {
            a.box->setText("33");
            leave(a.box);
        }
        QCOMPARE(pushes(f->control), QStringList{push(4, 33)});
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, LangText("frmProperty", "str_frmProperty_PushFailed"));
        QCOMPARE(boxes[0].icon(), int(forms::vbExclamation));
        QVERIFY(buttonsDownAtBox[0]);
        QCOMPARE(previewAtBox[0], "Disconnect()");
        QCOMPARE(a.box->text(), "33");
        QCOMPARE(a.slider->value(), 33);
        QVERIFY(!s.Cancel);
        QVERIFY(buttonsEnabled(s));
        QCOMPARE(s.Image->camPreview->CallLog().constLast(), "Connect()");
    }

    // The preview runs while the Image tab is in front.
    void previewFollowsTheTab() {
        frmProperty& s = freshSheet();
        camera::CameraControl& preview = *s.Image->camPreview;
        s.tab->SelectTab(frmProperty::TabImage);
        QCOMPARE(preview.CallLog(), QStringList{"Connect()"});
        s.tab->SelectTab(frmProperty::TabDateTime);
        QCOMPARE(preview.CallLog(), (QStringList{"Connect()", "Disconnect()"}));
        s.tab->SelectTab(frmProperty::TabGeneral);
        QCOMPARE(preview.CallLog().size(), 3);
        QCOMPARE(preview.CallLog().constLast(), "Disconnect()");
    }

    // A date display chosen shows in the preview at once; the camera's own control waits for OK.
    // Leaving the list marks the profile, chosen anew or not.
    void dateDisplay() {
        frmProperty& s = freshSheet();
        QComboBox* list = s.Image->cboDisplayDate;
        list->setCurrentIndex(2);
        QCOMPARE(s.Image->camPreview->DisplayDateMode(), 2);
        list->setCurrentIndex(1);
        QCOMPARE(s.Image->camPreview->DisplayDateMode(), 1);
        QVERIFY(f->control.CallLog().filter("DisplayDateMode").isEmpty());
        QVERIFY(!s.m_bProfileChanged);
        QCOMPARE(s.m_lChangeMask, 0);
        leave(list, Qt::PopupFocusReason);
        QVERIFY(!s.m_bProfileChanged);
        leave(list);
        QVERIFY(s.m_bProfileChanged);
    }

    // The sheet read from the entrance camera: a slider let go changes the camera's stored
    // brightness before OK, with the preview running; Cancel stores the level read at opening.
    void liveUntilCancel() {
        frmProperty& s = entranceSheet();
        s.Form_Activate();
        const QString opening = f->stored().value("ImageBrightness");
        QVERIFY(!opening.isEmpty());
        QCOMPARE(s.Image->txtImageBrightness->text(), opening);
        s.tab->SelectTab(frmProperty::TabImage);

        const int moved = opening.toInt() > 100 ? 20 : 120;
        s.Image->sliImageBrightness->setValue(moved);
        mouseUp(s.Image->sliImageBrightness, Qt::LeftButton);
        QCOMPARE(f->stored().value("ImageBrightness"), QString::number(moved));
        QCOMPARE(s.Image->camPreview->ViewState(), 1);

        s.cmdCancel_Click();
        QCOMPARE(f->stored().value("ImageBrightness"), opening);
        QVERIFY(s.Cancel);
    }

    // A level typed into a box, then one click on Cancel or OK: the press leaves the box, whose
    // level goes to the camera with its pause; the button is let go during the pause, and its
    // click acts once the pause is over. Cancel gives the camera back the level read at
    // opening, OK keeps the typed one; either way the sheet closes.
    void oneClickAfterTypingALevel_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void oneClickAfterTypingALevel() {
        QFETCH(bool, ok);
        frmProperty& s = entranceSheet();
        forms::SetMsgBoxResponder([this](const forms::MsgBoxRecord& box) {
            boxes << box;
            return forms::DefaultAnswer(box.style);
        });
        s.Form_Activate();
        const QString opening = f->stored().value("ImageBrightness");
        QCOMPARE(opening, QString("64"));
        s.tab->SelectTab(frmProperty::TabImage);
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QLineEdit* box = s.Image->txtImageBrightness;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->setText("50");
        forms::SetSleepScale(0.05);
        auto sleepBack = qScopeGuard([] { forms::SetSleepScale(0); });

        std::atomic<bool> left{false};
        BoxLeave leave(box, left);
        QPushButton* button = ok ? s.cmdOK : s.cmdCancel;
        const QPoint at = button->mapTo(&s, button->rect().center());
        testsupport::QueuedInput input;
        input.ReleaseLater(s.windowHandle(), at, [&left] { return left.load(); });
        testsupport::QueuedInput::Press(s.windowHandle(), at);

        QVERIFY(input.Given());
        QCOMPARE(f->stored().value("ImageBrightness"), QString("50"));  // pushed on leaving the box
        QTRY_VERIFY(!s.isVisible());
        QVERIFY(!button->isDown());
        QCOMPARE(s.Cancel, !ok);
        QCOMPARE(f->stored().value("ImageBrightness"), ok ? QString("50") : opening);
        QVERIFY(boxes.isEmpty());
    }

    // A level box corrected with its message pushes nothing, so nothing stops the preview: it
    // goes on while the message shows and after it, and the main window's timer stays off.
    void previewGoesOnThroughACorrection() {
        frmProperty& s = entranceSheet();
        forms::ClearMsgBoxResponder();  // the message is a real window that takes the activation
        int resumes = 0;
        CaptureHooks().resumeToolStates = [&resumes] { ++resumes; };
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.tab->SelectTab(frmProperty::TabImage);
        camera::CameraControl& preview = *s.Image->camPreview;
        QTRY_COMPARE(preview.ViewState(), 1);
        QLineEdit* box = s.Image->txtImageContrast;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->setText("0");
        preview.ClearCallLog();
        int stateAtBox = -1;
        QString boxText;
        testsupport::OnModal([&](QWidget* w) {
            stateAtBox = preview.ViewState();
            boxText = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });

        QTest::keyClick(box, Qt::Key_Tab);

        QCOMPARE(boxText, LangText("frmProperty", "str_frmProperty_Msg27") + "\r\n" + LangText("frmProperty", "str_frmProperty_Msg55"));
        QCOMPARE(stateAtBox, 1);
        QCOMPARE(box->text(), QString("1"));
        QCOMPARE(preview.ViewState(), 1);
        QVERIFY(!preview.CallLog().contains("Disconnect()"));
        QCOMPARE(resumes, 0);
        QCOMPARE(pushes(f->control), QStringList());
    }
};

TARNEL_TEST_MAIN(TestFrmPropertyImage)
#include "tst_frmPropertyImage.moc"
