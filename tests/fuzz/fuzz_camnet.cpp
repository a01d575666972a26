// camnet.ini through the simulated network: the input is the file the network is read from.
// Each device read is then looked up as the camera control does, and the network is written back
// and read again: a file the network writes itself must always load.
#include "FuzzSupport.h"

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
    fuzzsupport::WriteHomeFile(QString::fromLatin1(SimulatedNetwork::kFileName), fuzzsupport::Bytes(data, size));
    SimulatedNetwork& net = SimulatedNetwork::Reload();
    lookUpDevices(net);
    if (net.Persistent()) {
        const int devices = net.DeviceCount();
        net.Save();
        const SimulatedNetwork& again = SimulatedNetwork::Reload();
        if (!again.Persistent()) fail("does not load again");
        if (again.DeviceCount() != devices) fail("loads with another number of devices");
    }
    fuzzsupport::EndInput();
    return 0;
}
