#include "platform/forms/FormInstance.h"
#include "support/TestSupport.h"

#include <QDialog>

namespace {

// A window that counts its loads.
class Probe : public QDialog {
public:
    Probe() { ++loads; }
    static inline int loads = 0;
};

forms::FormInstance<Probe>& ProbeForm() { return forms::Instance<Probe>(); }

}  // namespace

class TestFormInstance : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ProbeForm().unload();
        Probe::loads = 0;
    }

    void createdOnFirstUseOnly() {
        QVERIFY(!ProbeForm().loaded());
        QCOMPARE(Probe::loads, 0);  // asking does not load
        Probe& first = ProbeForm().get();
        QVERIFY(ProbeForm().loaded());
        QCOMPARE(&ProbeForm().get(), &first);
        QCOMPARE(Probe::loads, 1);
    }

    void unloadDestroysAndNextUseLoadsAgain() {
        QPointer<Probe> first = &ProbeForm().get();
        ProbeForm().unload();
        QVERIFY(first.isNull());
        QVERIFY(!ProbeForm().loaded());
        ProbeForm().unload();  // not loaded: nothing happens, nothing is loaded
        QVERIFY(!ProbeForm().loaded());
        QCOMPARE(Probe::loads, 1);
        ProbeForm().get();
        QCOMPARE(Probe::loads, 2);
    }

    // Shown with an owner, the dialog stays a window of its own and goes with its owner.
    void ownerTakesItsDialogAlong() {
        auto owner = std::make_unique<QWidget>();
        Probe& dlg = ProbeForm().get();
        bool shown = false;
        testsupport::OnModal([&](QWidget* w) {
            shown = w == &dlg;
            dlg.hide();  // hiding ends the modal show
        });
        forms::ShowModal(dlg, owner.get());
        QVERIFY(shown);
        QCOMPARE(dlg.parentWidget(), owner.get());
        QVERIFY(dlg.isWindow());
        owner.reset();
        QVERIFY(!ProbeForm().loaded());
    }
};

TARNEL_TEST_MAIN(TestFormInstance)
#include "tst_FormInstance.moc"
