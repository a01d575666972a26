#pragma once
// A property sheet on one simulated camera, filled through its pages as the reader fills it
// (with m_bLoading set, so that nothing is marked), and the calls its writer makes on the
// camera's control and on its preview control, each value with its type.
#include "capture/WindowHooks.h"
#include "platform/camera/CameraControl.h"
#include "platform/camera/sim/SimulatedNetwork.h"
#include "property/frmProperty.h"
#include "property/pages/DNSPage.h"
#include "property/pages/DateTimePage.h"
#include "property/pages/GeneralPage.h"
#include "property/pages/IPAssignmentPage.h"
#include "property/pages/ImagePage.h"
#include "property/pages/MiscPage.h"
#include "property/pages/TriggerPage.h"
#include "property/pages/UsersPage.h"
#include "property/pages/WirelessPage.h"
#include "settings/CameraRecord.h"
#include "settings/modGlobal.h"
#include "support/FreshRun.h"
#include "util/modValue.h"

#include <QLineEdit>
#include <QMap>
#include <QMetaType>
#include <QRegularExpression>

namespace sheettest {

// Every field of the sheet set: each option group has a choice, each check box is ticked.
struct SheetValues {
    sheet::GeneralFields general{"Yard 2", "Back yard 2", "admin", "secret", "secret"};
    sheet::IPAssignmentFields ip{true,   "127.0.1.2", "255.255.255.0", "127.0.1.254", sheet::ProtocolDHCP, "svc",
                                 "user", "pw"};
    sheet::DNSFields dns{"127.0.0.53", "127.0.0.54"};
    sheet::WirelessFields wireless{1, "Home", "11", 1, 26, "0123456789", "0123456789"};
    sheet::MiscFields misc{true, "40000", "8482", 2, "http://127.0.0.1/viewer"};
    sheet::ImageFields image{
        "70", "80", "90", {"160 * 120", "320 * 240", "640 * 480"}, 2, 3, {"Auto", "1", "5", "7", "15", "20"}, 4, 1,
        1,    1,    0};
    sheet::DateTimeFields date{1, "127.0.0.1", 1, 20, "2026", "12", "13", "4", "5", "6"};
    sheet::TriggerFields trigger1{true, "127.0.0.1:2525", "a@b", "c@d", "30", "3", true, true, "5", true, "7"};
    sheet::TriggerFields trigger2{true, "127.0.0.1:2526", "e@f", "g@h", "40", "4", true, true, "8", true, "9"};
};

// A fresh run whose camera slot 0 is the camera at address; the view window's controls are all
// the fixture's own control, pointed at that camera as the reader leaves it.
class SheetWriteFixture {
public:
    explicit SheetWriteFixture(const QString& address = "127.0.1.2") : m_address(address) {
        m_run.UseLanguage();
        CaptureHooks().control = [this](int) -> camera::CameraControl& { return control; };
        CameraRecordData& rec = CameraRecordAt(0);
        rec.SysIPAddress() = val::Str(address);
        rec.CtrlIndex() = val::Int(0);
        ActiveCamera = 0;
        control.SetRemoteHost(address);
        m_mac = camsim::SimulatedNetwork::Instance().DeviceAt(address)->MacText();
    }
    ~SheetWriteFixture() {
        frmPropertyForm().unload();
        CaptureHooks() = WindowHooks{};
    }
    testsupport::FreshRun& run() { return m_run; }

    // The sheet, loaded, pointed at the camera, its fields shown without a mark.
    frmProperty& sheet(const SheetValues& v = SheetValues()) {
        frmProperty& s = frmPropertyForm().get();
        s.m_iActiveCamera = "0";
        s.m_iCtrlIndex = 0;
        s.Image->camPreview->SetRemoteHost(m_address);
        Show(s, v);
        s.Image->camPreview->ClearCallLog();
        control.ClearCallLog();
        return s;
    }
    static void Show(frmProperty& s, const SheetValues& v) {
        s.m_bLoading = true;
        s.General->Show(v.general);
        s.IPAssignment->Show(v.ip);
        s.DNS->Show(v.dns);
        s.Wireless->Show(v.wireless);
        s.Misc->Show(v.misc);
        s.Image->Show(v.image);
        s.DateTime->Show(v.date);
        s.Trigger1->Show(v.trigger1);
        s.Trigger2->Show(v.trigger2);
        s.m_bLoading = false;
    }

    // The camera, also while it restarts.
    camsim::SimulatedDevice& device() const { return *camsim::SimulatedNetwork::Instance().FindByMac(m_mac); }
    // The device's section of camnet.ini as written: key -> value.
    QMap<QString, QString> stored() const {
        QMap<QString, QString> keys;
        bool inside = false;
        const QString mac = QStringLiteral("MACAddress=") + device().MacText();
        const QStringList lines = QString::fromUtf8(m_run.read("camnet.ini")).split(QRegularExpression("\r?\n"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.startsWith('[')) {
                // A section is the device's when its MAC address follows within it.
                inside = false;
                for (qsizetype j = i + 1; j < lines.size() && !lines[j].startsWith('['); ++j)
                    if (lines[j] == mac) inside = true;
                continue;
            }
            const qsizetype eq = line.indexOf('=');
            if (inside && eq > 0) keys.insert(line.left(eq), line.mid(eq + 1));
        }
        return keys;
    }

    camera::CameraControl control;

private:
    testsupport::FreshRun m_run;
    QString m_address;
    QString m_mac;
};

// A logged call in a form that shows each value's type: a parameter as "Name=value [text]",
// "[16]" or "[32]", a property write as "Name=value", any other call as the log writes it.
inline QString Described(const camera::ControlCall& c) {
    if (c.name == QLatin1String("SetParameter") && c.args.size() == 2) {
        const QVariant& v = c.args.at(1);
        QString type = QStringLiteral("?");
        if (v.typeId() == QMetaType::QString) type = QStringLiteral("text");
        else if (v.typeId() == QMetaType::Short) type = QStringLiteral("16");
        else if (v.typeId() == QMetaType::Int) type = QStringLiteral("32");
        return c.args.at(0).toString() + '=' + v.toString() + " [" + type + ']';
    }
    return c.Text();
}

inline QStringList Described(const QList<camera::ControlCall>& calls) {
    QStringList out;
    for (const camera::ControlCall& c : calls) out << Described(c);
    return out;
}

// The parameters sent, name -> the values in order, described.
inline QStringList SentValues(const camera::CameraControl& c, const QString& name) {
    QStringList out;
    for (const camera::ControlCall& call : c.Calls())
        if (call.name == QLatin1String("SetParameter") && call.args.value(0).toString() == name)
            out << Described(call).section('=', 1);
    return out;
}

}  // namespace sheettest
