#pragma once
// Comparing and holding back changes of a camera's record: which of its settings the operator
// sets and the profile keeps, and a copy of the record that dialogs edit until their opener
// commits or drops what they changed.
#include "settings/CameraRecord.h"

#include <QList>
#include <optional>

// The settings the operator sets for a camera and the profile keeps: name, location, address,
// log-in, and the recording, schedule, motion, mail, trigger and path settings. What a run
// changes by itself (clock, status, versions, recording and motion times) is not among them.
const QList<int>& OperatorSettings();

// One value in two forms is the same value: a number stored as text or as a number, of any width.
bool SameSettingValue(const QVariant& a, const QVariant& b);

// True when a and b differ in one of the operator's settings: the saved profile would then be
// behind the record.
bool OperatorSettingsDiffer(const CameraRecordData& a, const CameraRecordData& b);

// A copy of a record that dialogs edit apart from it. The record takes what they changed only at
// Commit; Drop forgets it. The copy is made at the first Edit and kept until either.
class RecordDraft {
public:
    CameraRecordData& Edit(const CameraRecordData& record);
    bool Active() const { return m_copy.has_value(); }
    // Puts into record every setting the copy changed (from the record as it was at the first
    // Edit) and forgets the copy; returns the indices of those settings.
    QList<int> Commit(CameraRecordData& record);
    void Drop();

private:
    std::optional<CameraRecordData> m_base;
    std::optional<CameraRecordData> m_copy;
};
