// The statuses that Motionlink's controller calls return.
#pragma once

#include <cstdint>

namespace motionlink {

constexpr std::uint16_t kLinkOk = 0;
// No controller answered in time, the answer made no sense, or no connection is open.
constexpr std::uint16_t kLinkCommunicationError = 1;
// Zint_Open: the controller software does not match the mainboard.
constexpr std::uint16_t kLinkMismatch = 2;
// Zint_GetDocumentPageData: the controller is busy; ask again for the same page.
constexpr std::uint16_t kLinkBusy = 2;
// Zint_GetDocumentPageData: a page arrived and more follow (0 says the same), or this was the last one.
constexpr std::uint16_t kLinkMorePages = 3;
constexpr std::uint16_t kLinkLastPage = 4;
// A null pointer, or a length or index outside what the call takes; nothing was sent.
constexpr std::uint16_t kLinkBadArgument = 5;
// The controller understood the request but cannot carry it out (no such document, a name it cannot
// store, a job while it is busy, update data that fail its checks).
constexpr std::uint16_t kLinkRefused = 6;
// Zint_Open on a serial port: another connection of the program has a session under way on the port (a
// job or a firmware update streams over it) that did not end within the wait. Nothing was sent on the
// line, and nothing of that session's was read or dropped.
constexpr std::uint16_t kLinkLineInUse = 7;
// A call that uses a request added to the link since its first version (Protocol.h, LinkFeature) on a
// controller whose firmware does not know that request: nothing was carried out, and the caller takes the
// road that such a controller serves.
constexpr std::uint16_t kLinkNotKnown = 8;

// Zint_Open on a serial port: another program holds the port (it opened it exclusively, or locked it),
// so the program did not open it and sent nothing on it. With the automatic port: no controller
// answered on the ports the program could open, and another program held one of the others.
constexpr std::uint16_t kLinkPortHeldByAnotherProgram = 9;

// Zint_Open with the automatic port: no controller answered at the machine used last (it is not there,
// another program holds its port, or it is not known), or none was used yet and more than one might be
// meant, and a controller answers on another port. The program took none of them and sent nothing: the
// work goes to another machine only once the operator has chosen it.
constexpr std::uint16_t kLinkOtherMachineAnswers = 10;

// Zint_IsUpdateFileValid.
constexpr std::uint16_t kUpdateFileUnreadable = 1;
constexpr std::uint16_t kUpdateFileWrong = 2;

}  // namespace motionlink
