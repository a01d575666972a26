#include "platform/forms/WindowClock.h"

#include <algorithm>
#include <cstdlib>

namespace forms {

qint64 WindowClock::Unwrap(qint64 now, quint64 stamp) {
    return now + static_cast<qint32>(static_cast<quint32>(stamp) - static_cast<quint32>(now));
}

void WindowClock::Learn(qint64 mono, quint64 stamp) {
    if (stamp == 0) return;  // no stamp
    if (!m_offset) {
        m_offset = mono - static_cast<qint64>(stamp);
        return;
    }
    const qint64 now = Now(mono);
    const qint64 ahead = Unwrap(now, stamp) - now;
    if (ahead <= 0) return;  // read some time after it was given: nothing to learn
    if (ahead <= kSmallCorrectionMs) {
        *m_offset -= ahead;
        m_candidate.reset();
        return;
    }
    const qint64 offset = *m_offset - ahead;
    if (m_candidate && mono - m_candidate->seenAt >= kConfirmAfterMs &&
        std::abs(m_candidate->offset - offset) <= kAgreeMs) {
        // Of the two, the one that moves the clock least.
        m_offset = std::max(m_candidate->offset, offset);
        m_candidate.reset();
        return;
    }
    if (!m_candidate || mono - m_candidate->seenAt >= kConfirmAfterMs) m_candidate = Candidate{mono, offset};
}

}  // namespace forms
