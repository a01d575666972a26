#pragma once
// The rules of a camera's four recording paths while the property sheet edits them: which paths
// are usable (a bit set, path n is bit n-1) and which one the recording engine starts at (the
// working path, 1 to 4). The sheet keeps both in iPathSele and iWorkingPath and draws its list
// from them; this class holds no window, so each rule is tested bare.
//
// The rules keep the working path usable and at least one path usable: unchecking a path hands
// the working mark to the first other usable path (path 1 first, the unchecked one left out), and
// the last usable path cannot be unchecked.
#include <QString>
#include <cstdint>

namespace recpaths {

constexpr int kPathCount = 4;

// The path number of a list row's name: "Path1" .. "Path4" give 1 .. 4, anything else 0.
int PathNumber(const QString& rowName);

// True when the recording engine would pass over a folder text: blank (empty or blanks only).
bool BlankPath(const QString& folder);

class PathList {
public:
    PathList(int16_t pathSele, int16_t workingPath) : m_sele(pathSele), m_working(workingPath) {}

    int16_t PathSele() const { return m_sele; }
    int16_t WorkingPath() const { return m_working; }
    bool Checked(int n) const;

    // The operator changed path n's check box to checked. Afterwards Checked(n) is what the row
    // must show: the last usable path is checked again.
    void CheckChanged(int n, bool checked);

    // The path dialog closed with OK for path n with its two boxes: "Path" (usable) and
    // "Working Path". A path made working is made usable; a path that is unchecked while it is
    // (or is to be) the working path hands the mark on, as an uncheck in the list does.
    void ApplyDialog(int n, bool usable, bool working);

private:
    void setBit(int n) { m_sele = int16_t(m_sele | bit(n)); }
    void clearBit(int n) { m_sele = int16_t(m_sele & ~bit(n)); }
    static int16_t bit(int n) { return int16_t(1 << (n - 1)); }
    bool otherChecked(int n) const;
    void uncheck(int n);

    int16_t m_sele;
    int16_t m_working;
};

}  // namespace recpaths
