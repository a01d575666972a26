#pragma once
// Writing the property sheet's device fields to its camera: what a write reports, which write
// OK and Apply make from the change marks, and the address the record keeps afterwards.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace writer {

// What a write did not achieve. The writer goes on past a refused parameter, so this is the
// only place a refusal shows.
struct WriteResult {
    QStringList notApplied;         // parameters the control or the camera's commit refused
    bool commitUnanswered = false;  // no camera answered the commit
    bool Complete() const { return notApplied.isEmpty() && !commitUnanswered; }
};

// The write OK and Apply make: mode 0 writes nothing, mode 1 everything with a restart,
// mode 2 the live groups of mask.
struct WriteChoice {
    int32_t mode = 0;
    int32_t mask = 0;
    bool operator==(const WriteChoice&) const = default;
};
WriteChoice ChooseWrite(int32_t changeMask, int32_t imageChangeMask);

// The camera's address the record keeps after a write: the address sent, when it was assigned
// by hand and the camera took it; else the stored one.
QString StoredAddressAfterWrite(const QString& stored, const QString& sent, bool manual, const WriteResult& result);

}  // namespace writer
