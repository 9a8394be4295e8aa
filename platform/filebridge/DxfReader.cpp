// Reads a DXF file: the group check first, then the parser with our collector, then what the file's own
// unit would make of the drawing.
#include "DxfReader.h"

#include <dxflib/dl_dxf.h>

#include <istream>
#include <new>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "DxfCollector.h"
#include "DxfFileUnit.h"
#include "DxfGroupCheck.h"

namespace filebridge {

namespace {

// The file's bytes as the parser's input stream, read where they lie (a string stream would copy them
// twice, and for a large drawing touching those copies costs more than the parse), one line at a time.
// The parser passes no group of a stream on, so the groups are taken here: each once the parser has read
// past it, which it does only after acting on it.
class GroupFeedBuffer : public std::streambuf {
  public:
    GroupFeedBuffer(std::string_view bytes, DxfCollector& collector) : bytes_(bytes), collector_(collector) {
        ShowLineAt(0);
    }

  protected:
    int_type underflow() override {
        TakeLine(std::string_view(eback(), static_cast<std::size_t>(egptr() - eback())));
        const auto end = static_cast<std::size_t>(egptr() - bytes_.data());
        if (end >= bytes_.size()) {
            return traits_type::eof();
        }
        ShowLineAt(end);
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override {
        const off_type base = from == std::ios_base::beg   ? 0
                              : from == std::ios_base::cur ? gptr() - bytes_.data()
                                                           : static_cast<off_type>(bytes_.size());
        return seekpos(base + offset, which);
    }

    // The parser goes back only to the start, before it reads anything.
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        const off_type at = position;
        if ((which & std::ios_base::in) == 0 || at < 0 || at > static_cast<off_type>(bytes_.size())) {
            return pos_type(off_type(-1));
        }
        codeLine_.reset();
        ShowLineAt(static_cast<std::size_t>(at));
        return position;
    }

  private:
    void ShowLineAt(std::size_t at) {
        const std::size_t newline = bytes_.find('\n', at);
        const std::size_t end = newline == std::string_view::npos ? bytes_.size() : newline + 1;
        char* data = const_cast<char*>(bytes_.data());  // the get area is only ever read
        setg(data + at, data + at, data + end);
    }

    // The parser holds a line as a C string without its line end; a value keeps its blanks.
    static std::string_view AsParsed(std::string_view line) {
        line = line.substr(0, line.find('\0'));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        return line;
    }

    void TakeLine(std::string_view line) {
        if (!codeLine_) {
            codeLine_ = line;
            return;
        }
        collector_.TakeGroup(DxfParserGroupCode(AsParsed(*codeLine_)), AsParsed(line));
        codeLine_.reset();
    }

    std::string_view bytes_;
    DxfCollector& collector_;
    std::optional<std::string_view> codeLine_;  // the first line of a group whose value comes next
};

}  // namespace

bool ReadDxf(std::string_view bytes, const ImportOptions& options, DrawingCollector& out) {
    if (const std::string refused = CheckDxfGroups(bytes); !refused.empty()) {
        return out.Fail(refused);
    }
    DxfCollector collector(options, bytes, out);
    try {
        GroupFeedBuffer buffer(bytes, collector);
        std::istream stream(&buffer);
        DL_Dxf parser;
        if (!parser.in(stream, &collector)) {
            return out.Fail("not a readable DXF file");
        }
        collector.Finish();
    } catch (const std::bad_alloc&) {
        return out.Fail("DXF file needs more memory than is available");
    } catch (const std::exception& error) {
        return out.Fail(std::string("unreadable DXF file: ") + error.what());
    } catch (...) {
        return out.Fail("unreadable DXF file");
    }
    if (out.Failed()) {
        return false;
    }
    // A drawing that made nothing and left nothing out that the user would hear of is no import.
    if (out.DrewNothing() && out.LeftOutCount() == 0) {
        return out.Fail(std::string(kNoCurveReason));
    }
    NoteFileUnit(collector.FileUnitCode(), options, out);
    return true;
}

}  // namespace filebridge
