// The groups of the entities that the parser does not hand over whole, as the file holds them, taken as
// the parser reads past them: the recorder follows the sections, tells each entity of the BLOCKS and
// ENTITIES sections by its kind, layer, colour and handle, and keeps every group of the kinds that are
// read here (hatches, attributes, filled entities, block headers, paragraph texts).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "DxfDrawing.h"

namespace filebridge {

struct DxfGroup {
    int code = 0;
    std::string value;
};

struct DxfEntityGroups {
    std::string kind;  // "LINE", "HATCH", ...
    DxfColour colour;
    std::string handle;
    bool invisible = false;        // marked so by its visibility group: never shown
    std::vector<DxfGroup> groups;  // for the kinds kept whole
    bool tooLarge = false;         // more groups than the recorder keeps
};

class DxfGroupRecorder {
  public:
    // An entity keeps at most this many groups.
    explicit DxfGroupRecorder(std::size_t groupLimit) : groupLimit_(groupLimit) {}

    // Takes the next group; true when it ended an entity, which Ended() then gives until the next group.
    bool Take(unsigned code, std::string_view value);
    const DxfEntityGroups& Ended() const { return ended_; }
    // The kind of the entity whose groups are being taken: the one the parser hands over as the group
    // that ends it is read.
    const std::string& CurrentKind() const { return current_.kind; }
    bool CurrentIsInvisible() const { return current_.invisible; }
    const std::vector<DxfGroup>& CurrentGroups() const { return current_.groups; }

  private:
    enum class Section { kOther, kBlocks, kEntities };

    void Begin(unsigned code, std::string_view value);
    void NoteCommon(int code, std::string_view value);

    Section section_ = Section::kOther;
    bool namingSection_ = false;  // a SECTION group came; its name is next
    bool isEntity_ = false;
    bool keepsGroups_ = false;
    std::size_t groupLimit_;
    DxfEntityGroups current_;
    DxfEntityGroups ended_;
};

// Reads an entity's groups in order; numbers as the parser reads them (0 when a value is no number).
class DxfGroupCursor {
  public:
    explicit DxfGroupCursor(const std::vector<DxfGroup>& groups, std::size_t from = 0)
        : groups_(groups), at_(from) {}

    bool AtEnd() const { return at_ >= groups_.size(); }
    // The code of the group `ahead` groups on; -1 past the end.
    int Code(std::size_t ahead = 0) const {
        return at_ + ahead < groups_.size() ? groups_[at_ + ahead].code : -1;
    }
    double Real() const;
    long long Integer() const;
    const std::string& Text() const { return groups_[at_].value; }
    void Next() { ++at_; }

  private:
    const std::vector<DxfGroup>& groups_;
    std::size_t at_;
};

// The value of a group as a real or integer number, as the parser reads it: 0 when it is no number.
double GroupReal(std::string_view value);
long long GroupInteger(std::string_view value);

}  // namespace filebridge
