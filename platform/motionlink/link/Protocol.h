// The request/response protocol between Motionlink and a controller, over UDP or a serial line.
//
// Every frame is one header, the payload and a CRC-32 of both:
//
//   offset  size  field
//        0     2  magic "ML"
//        2     1  protocol version
//        3     1  frame kind (request, answer)
//        4     2  command
//        6     2  sequence number, chosen by the client; an answer repeats its request's number
//        8     4  session, chosen by the client at each open
//       12     2  answer status (0 in requests)
//       14     2  payload length, at most kMaxPayloadBytes
//       16     n  payload
//     16+n     4  CRC-32 of bytes 0 .. 16+n-1
//
// All integers are little-endian. A request's answer is its acknowledgement; without one in time the
// client sends the same request again, after a wait that follows the measured round trip. Ordinary
// requests go one at a time. The chunks of a transfer (job data, downloads, logos, firmware) go as a
// window of up to kWindowChunks requests in flight: the controller takes them in any order, and each
// chunk's answer tells which chunks it holds (a selective acknowledgement), so that a lost chunk costs
// one resend and not a stall. The controller keeps the last answer of each session, so a repeated
// request is answered again without being carried out twice; a repeated chunk is simply taken once.
// Payloads are written and read with platform::Archive, which never reads past what arrived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace motionlink::link {

constexpr std::uint8_t kMagic0 = 'M';
constexpr std::uint8_t kMagic1 = 'L';
constexpr std::uint8_t kProtocolVersion = 1;
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kChecksumBytes = 4;
// Big enough for a document page with its status and length in one answer.
constexpr std::size_t kMaxPayloadBytes = 2400;
constexpr std::size_t kMaxFrameBytes = kHeaderBytes + kMaxPayloadBytes + kChecksumBytes;

// Chunks of one transfer that may be in flight at once; the controller holds chunks that arrive ahead of
// a gap within this many of the first one it misses.
constexpr std::size_t kWindowChunks = 64;

// The UDP port a controller listens on, unless $CUTRIX_MOTIONLINK_PORT names another one.
constexpr std::uint16_t kDefaultUdpPort = 47811;
// Job data, downloads, logos and firmware travel in numbered chunks of at most this size.
constexpr std::size_t kChunkBytes = 1024;
// The size of one page of a stored document on upload.
constexpr std::size_t kDocumentPageBytes = 2112;
// The controller's longest document name, in GBK bytes.
constexpr std::size_t kMaxDocumentNameBytes = 64;
// How many documents the controller's store holds; a download into a full store is refused.
constexpr std::size_t kMaxStoredDocuments = 256;

enum class FrameKind : std::uint8_t { kRequest = 1, kAnswer = 2 };

// Payloads, request -> answer. Numbers are little-endian, strings are archive strings (GBK for names).
enum class Command : std::uint16_t {
    // u32 protocol version, u32 card version -> string board version, then the announcement of the
    // LinkFeatures, the requests added since the first link that the controller answers (Greeting.h). A
    // controller of earlier firmware announces nothing (LinkFeatures below).
    kHello = 0x01,
    kBye = 0x02,  // -> nothing; ends the session
    // -> 5 status bytes: 0 processing or paused, 1 paused, 2 checking a job or document it took (before
    // the job runs or the document is stored), 3 and 4 zero
    kGetMachineStatus = 0x10,
    kGetAxisPosition = 0x11,        // u32 axis -> i32 micrometres
    kGetParam = 0x20,               // u16 parameter, u16 index -> the value's bytes
    kSetParam = 0x21,               // u16 parameter, u16 index, the value's bytes -> nothing
    kReadRawParam = 0x22,           // u32 address -> 5 bytes
    kGetBoardVersion = 0x23,        // -> string
    kGetDocumentCount = 0x30,       // -> u32
    kGetDocumentName = 0x31,        // u32 number -> string (GBK)
    kGetDocumentTime = 0x32,        // u32 number -> i32 ms
    kDeleteDocument = 0x33,         // u32 number (0 = all) -> nothing
    kStartDocument = 0x34,          // u32 number -> nothing
    kCalculateDocumentTime = 0x35,  // u32 number -> nothing
    // u32 chunk count, u32 CRC-32 of the bytes -> status kChecking once the controller has taken the end:
    // it checks the document and stores it, and kGetTransferVerdict tells when that is done. Before that
    // request existed, the controller checked and stored the document first and answered kOk then.
    kEndDownload = 0x3A,
    kBeginDownload = 0x36,  // string name (GBK) -> nothing; later data chunks fill the new document
    // u32 chunk number, bytes -> chunk acknowledgement; into a download, else the live job. The chunk
    // that completes a job is acknowledged at once: the controller then checks the job before it runs it,
    // and kGetTransferVerdict tells how the check went. Before that request existed, the controller
    // checked the job first and refused the chunk when the job could not run.
    kDataChunk = 0x37,
    // -> nothing. The data transfer under way ends unfinished: a download is not stored, a streamed job
    // that has not reached its end is forgotten, and data chunks are numbered from 0 again.
    kDropTransfer = 0x3B,
    kGetDocumentPageCount = 0x38,  // u32 number -> u32 pages
    kGetDocumentPage = 0x39,  // u32 number, u32 page -> u32 length, the page's bytes (status 0, 2, 3 or 4)
    // u32 number -> u64 length, u64 digest (JobDigest: FNV-1a over 64 bits) of the document's bytes
    kGetDocumentDigest = 0x3C,
    // -> u8 kVerdictMark. The verdict on the last job or document whose end this session sent: status
    // kOk once it runs or is stored (or when none was sent), kChecking while the controller still checks
    // it (ask again), kRefused when the check refused it (nothing runs, nothing is stored). However long a
    // check takes, the controller answers this at once, so that a controller that has gone is told from
    // one that is checking within the link's usual deadline. The mark tells a refusal by the check from
    // the refusal of a session the controller does not know (below): only a marked answer is a verdict.
    // A controller that answers this request without announcing it (LinkFeatures) sends no mark.
    kGetTransferVerdict = 0x3D,
    // -> u32 session, u64 length, u64 digest, u8 state (LastJob.h): the last job the machine took to run,
    // a streamed job it accepted whole and started or a stored document it was told to start, with the
    // session that brought it, the length and JobDigest of its bytes (as kGetDocumentDigest reports a
    // document's) and whether it runs or how it ended; all 0 before the first. The machine keeps it
    // beyond the session that brought it, and across a restart.
    kGetLastJob = 0x3E,
    kPause = 0x40,
    kResume = 0x41,
    kStop = 0x42,
    kSetJogSpeed = 0x43,  // f64 mm/s
    kSetJogPower = 0x44,  // u8 which (0 min, 1 max), f64 percent laser 1, f64 percent laser 2, i32 mode
    kAxisMove = 0x45,     // u32 axis, f64 mm, u32, u32, u32 mode
    kBulkBegin = 0x50,    // u8 bulk kind, u32 total bytes, u32 CRC-32 of them
    kBulkChunk = 0x51,    // u32 chunk number, bytes -> chunk acknowledgement
    kBulkEnd = 0x52,      // -> nothing once the controller has checked and taken the data
};

// The requests added since the first link, as bits of the LinkFeatures that a greeting's answer carries.
// Controllers in the field speak the link at their own firmware's version, and a request added is
// optional for one that does not know it: such a controller answers it kMalformed, as any command it does
// not know. One that announces its LinkFeatures sends nothing it has not announced; one that announces
// nothing is of an earlier firmware, and may or may not know each added request (the third version of the
// link answered kGetTransferVerdict and kGetLastJob without announcing them). A kMalformed may also be a
// request garbled on its way, so a request is taken as not known only when asked twice.
enum LinkFeature : std::uint32_t {
    kFeatureDropTransfer = 1u << 0,     // kDropTransfer
    kFeatureDocumentDigest = 1u << 1,   // kGetDocumentDigest
    kFeatureTransferVerdict = 1u << 2,  // kGetTransferVerdict, with kEndDownload answered kChecking
    kFeatureLastJob = 1u << 3,          // kGetLastJob
};
constexpr std::uint32_t kEveryLinkFeature =
    kFeatureDropTransfer | kFeatureDocumentDigest | kFeatureTransferVerdict | kFeatureLastJob;
// Requests that came with one firmware: a controller that answers one of them knows the others. The
// verdict request came with the check after the confirmation of a transfer's end.
constexpr std::uint32_t kFeaturesOfTheVerdictLink = kFeatureTransferVerdict | kFeatureLastJob;

// The feature a request added since the first link belongs to; nothing for the first link's own requests.
constexpr std::optional<std::uint32_t> FeatureOf(Command command) {
    switch (command) {
        case Command::kDropTransfer:
            return kFeatureDropTransfer;
        case Command::kGetDocumentDigest:
            return kFeatureDocumentDigest;
        case Command::kGetTransferVerdict:
            return kFeatureTransferVerdict;
        case Command::kGetLastJob:
            return kFeatureLastJob;
        default:
            return std::nullopt;
    }
}

// The one byte with which a controller that announces kFeatureTransferVerdict answers kGetTransferVerdict.
constexpr std::uint8_t kVerdictMark = 'V';

// A request of a session that the controller does not know (no greeting came first, or the controller
// was switched off and on since) is refused, kRefused, whatever it asks. kGetMachineStatus is refused for
// no other reason: a client tells by it whether a refusal came from its session or from a controller that
// no longer knows it, and a refusal of the latter is no verdict on anything the session sent.

// The answer to a chunk: u32 chunks held in order (the number of the first one missing), then u64 whose
// bit i says that chunk (first missing + 1 + i) is held as well.

// What a bulk transfer carries.
enum class BulkKind : std::uint8_t { kMonoLogo = 1, kColorLogo = 2, kFirmware = 3 };

// Answer statuses of the controller. kOk, kBusy and the page codes reach the caller unchanged.
enum class AnswerStatus : std::uint16_t {
    kOk = 0,
    kMismatch = 2,  // to kHello: the controller software does not match the mainboard
    kBusy = 2,      // to kGetDocumentPage: ask again
    kMorePages = 3,
    kLastPage = 4,
    kRefused = 6,   // a valid request that the controller cannot carry out
    kChecking = 7,  // the end of a transfer was taken and is being checked: ask kGetTransferVerdict
    // a request whose payload the controller could not read, or whose command it does not know (a
    // firmware older than the command)
    kMalformed = 9,
    // 8 is never sent: the client's kLinkNotKnown (LinkStatus.h) stands for it.

};

}  // namespace motionlink::link
