#pragma once
// The window system's clock, as its input stamps carry it, estimated from the stamps themselves.
//
// A stamp is given at the earliest when the program reads it, so the smallest gap between reading
// and stamp is the difference of the two clocks. Stamps are 32-bit milliseconds on the window
// systems we run on: the clock kept here goes on counting past their wrap (every 49.7 days of the
// server's uptime), and a stamp is placed at its point nearest to now.
//
// A stamp ahead of the estimate corrects it only within bounds: a stamp far ahead (an event made
// up by another program) would put the clock ahead for the rest of the run, so a large correction
// is taken only when input read at least a second apart agrees on it.
#include <QtGlobal>
#include <optional>

namespace forms {

class WindowClock {
public:
    static constexpr qint64 kSmallCorrectionMs = 500;  // taken from a single stamp
    static constexpr qint64 kConfirmAfterMs = 1000;    // a larger one needs a second stamp this much later
    static constexpr qint64 kAgreeMs = 250;            // that agrees within this

    // A stamp read at mono, the program's monotonic clock in ms.
    void Learn(qint64 mono, quint64 stamp);
    bool Known() const { return m_offset.has_value(); }
    // Now in the window system's clock; only when Known().
    qint64 Now(qint64 mono) const { return mono - *m_offset; }
    // The point of the window system's clock that a stamp names: the one nearest to now.
    static qint64 Unwrap(qint64 now, quint64 stamp);

private:
    struct Candidate {
        qint64 seenAt;  // mono
        qint64 offset;  // the offset it implies
    };
    std::optional<qint64> m_offset;  // mono minus window-system ms
    std::optional<Candidate> m_candidate;
};

}  // namespace forms
