// camnet.ini through the simulated network: the input is the text the network is read from.
// Each device read is then looked up as the camera control does, and the network is written
// back and read again: a file the network writes itself must always load. All in memory: no
// file is read or written and the default devices are never made, so an input costs its own
// parsing only.
#include "FuzzSupport.h"

#include "platform/camera/sim/CamNetIni.h"
#include "platform/camera/sim/SimulatedNetwork.h"

#include <cstdio>
#include <cstdlib>

using camsim::SimulatedNetwork;

namespace {

void lookUpDevices(const SimulatedNetwork& net) {
    for (int i = 0; i < net.DeviceCount(); ++i) {
        const camsim::SimulatedDevice& d = net.Device(i);
        net.DeviceAt(camsim::FormatIPv4(d.Address()));
        net.DeviceByMac(d.MacText());
        d.Identity();
    }
    net.Search();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "camnet.ini written by the network %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    camsim::IniError error;
    const auto net = SimulatedNetwork::FromText(fuzzsupport::Bytes(data, size), error);
    if (!net) {
        // What the operator would be shown.
        SimulatedNetwork::DamagedFileMessage(QStringLiteral("camnet.ini"), error);
        return 0;
    }
    lookUpDevices(*net);
    const auto again = SimulatedNetwork::FromText(net->Text(), error);
    if (!again) fail(qPrintable("does not load again: line " + QString::number(error.line) + ": " + error.message));
    if (again->DeviceCount() != net->DeviceCount()) fail("loads with another number of devices");
    return 0;
}
