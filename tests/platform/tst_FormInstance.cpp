#include "platform/forms/FormInstance.h"
#include "support/TestSupport.h"
#include "util/RuntimeError.h"

#include <QDialog>

namespace {

// A window that counts its loads.
class Probe : public QDialog {
public:
    Probe() { ++loads; }
    static inline int loads = 0;
};

forms::FormInstance<Probe>& ProbeForm() { return forms::Instance<Probe>(); }

// A window with a load that runs after its construction and an unload of its own; the load
// reaches the window through its instance, and fails when asked to.
class Loading : public QWidget {
public:
    static inline QStringList log;
    static inline bool failLoad = false;
    void Form_Load();
    void Form_Unload() { log << "unload"; }
};
forms::FormInstance<Loading>& LoadingForm() { return forms::Instance<Loading>(); }
void Loading::Form_Load() {
    log << (LoadingForm().loaded() && &LoadingForm().get() == this ? "load, reachable" : "load");
    if (failLoad) RaiseError(errDeviceIO);
}

// A window its creator owns, as the main window is.
class Adopted : public QWidget {
public:
    Adopted() { forms::Instance<Adopted>().adopt(this); }
    ~Adopted() override { forms::Instance<Adopted>().release(this); }
};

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

    // The load runs once the window is reachable; a failing load leaves it loaded; the unload
    // runs before the window goes.
    void loadAndUnloadOfTheirOwn() {
        Loading::log.clear();
        Loading::failLoad = true;
        QCOMPARE(testsupport::ErrorOf([] { LoadingForm().get(); }), int(errDeviceIO));
        QVERIFY(LoadingForm().loaded());
        LoadingForm().get();
        QCOMPARE(Loading::log, QStringList{"load, reachable"});
        QPointer<Loading> w = &LoadingForm().get();
        LoadingForm().unload();
        QVERIFY(w.isNull());
        QCOMPARE(Loading::log, (QStringList{"load, reachable", "unload"}));
        Loading::failLoad = false;
    }

    // An adopted window is reached without being created, and is never destroyed by its instance.
    void adoptedWindowStaysItsCreators() {
        QCOMPARE(testsupport::ErrorOf([] { forms::Instance<Adopted>().existing(); }), int(errObjectVariable));
        {
            Adopted first;
            Adopted second;  // only the first one is the instance
            QCOMPARE(&forms::Instance<Adopted>().existing(), &first);
            forms::Instance<Adopted>().unload();
            QVERIFY(!forms::Instance<Adopted>().loaded());
        }
        auto later = std::make_unique<Adopted>();
        QCOMPARE(&forms::Instance<Adopted>().existing(), later.get());
        later.reset();
        QVERIFY(!forms::Instance<Adopted>().loaded());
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
