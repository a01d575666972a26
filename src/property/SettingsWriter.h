#pragma once
// Writing the property sheet's device fields to its camera: what a write reports, which write
// OK and Apply make from the change marks, the address the record keeps afterwards, and the
// encodings of the fields whose parameter is not their plain text or number.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace writer {

// What a write did not achieve. The writer goes on past a refused parameter, so this is the
// only place a refusal shows.
//
// A parameter is named as the camera keeps it: "SysName", and a value of one trigger (or of one
// of its outputs) with the trigger in front, "Trigger2.TriggerSMTPAddress",
// "Trigger1.TriggerOutputTime2". The camera clock, when it was due and could not be set, shows as
// "SetDeviceTime". A parameter left out on purpose (nothing chosen in its list) is not named.
struct WriteResult {
    QStringList notApplied;         // parameters the writer could not send or the camera's commit refused
    bool commitUnanswered = false;  // the commit failed: no camera answered it
    int32_t mode = 0;               // the commit's mode: 0 no write, 1 everything with a restart, 2 live groups
    QString sentAddress;            // the "SysIPAddress" sent ("" when none was)
    bool Complete() const { return notApplied.isEmpty() && !commitUnanswered; }
};

// The write OK and Apply make: mode 0 writes nothing, mode 1 everything with a restart,
// mode 2 the live groups of mask.
struct WriteChoice {
    int32_t mode = 0;
    int32_t mask = 0;
    bool operator==(const WriteChoice&) const = default;
};
// Bit 1 of the change mask (the restart group) wins: (1, 0); else bit 2 (live groups):
// (2, image change mask); else nothing.
WriteChoice ChooseWrite(int32_t changeMask, int32_t imageChangeMask);

// The camera's address the record keeps after a write: the address sent, when it was assigned
// by hand and the camera took it (a full commit answered, the address not refused); else the
// stored one. The whole address counts, whatever its first characters.
QString StoredAddressAfterWrite(const QString& stored, const QString& sent, bool manual, const WriteResult& result);

// ---- encodings ------------------------------------------------------------------------------

// A brightness, contrast or hue box's text made a level 1..128: "" gives "64", a number below 1
// "1", above 128 (however large) "128", a text that is no number "1"; any other text stays.
QString NormalizedImageLevel(const QString& text);

// A wireless channel box's text made a channel 1..14: "" gives "14", a number (a fraction
// rounded half to even) above 14 "14", below 1 "1", a text that is no 16-bit number "14"; any
// other text stays as typed (" 7" and "7.4" too).
QString NormalizedWlanChannel(const QString& text);

// The time zone list "-12" .. "+13" (position = hours + 12) and the camera's sign-and-magnitude
// minutes (bit 15 negative): position 4 is 0x81E0, 12 is 0, 25 is 780.
int16_t ZoneMinutes(int position);
// The zone to send: nothing with no position chosen; the zone read, unchanged, while the list
// still shows the position it was read as; else the chosen position's zone.
std::optional<int16_t> ZoneToSend(int position, int16_t zoneRead);

// Frames per second for a position of the frame rate list, whose entries depend on the language
// ("zemta": Auto, 1, 2, 3, 5, 7, 9, 15, 20; any other: Auto, 1, 5, 7, 15, 20); nothing for a
// position outside the list.
std::optional<int16_t> FrameRateValue(int position, const QString& language);

// The resolution sent for a list position: the camera with the short list (no 160 * 120) counts
// from 1; nothing with no position chosen.
std::optional<int16_t> ResolutionValue(int position, const QString& protocol);

// "ImageLightFreq": a camera sends its light frequency's position (nothing when none is
// chosen); a video server sends bit 0 for "Composite" (source 1) and bit 1 for "PAL" (standard 1).
std::optional<int32_t> LightFreqValue(bool videoServer, int lightFreq, int videoSource, int videoStandard);

// A port box's number as the 16 bits the camera takes (40000 goes as -25536). A text that is no
// whole number raises Type mismatch (13), a number outside 0..65535 Overflow (6).
int16_t PortBits(const QString& text);

}  // namespace writer
