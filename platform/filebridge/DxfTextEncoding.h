// The encoding of a DXF file's texts and names. A drawing of a version before 2007 holds them in the code
// page its header names ($DWGCODEPAGE); one of 2007 or later in UTF-8, whatever its header names. Many
// programs write an earlier version in UTF-8 all the same, so the code page is taken only where the
// file's bytes are not UTF-8: no reading that UTF-8 gives is ever replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace filebridge {

class DxfTextEncoding {
  public:
    // `file`: the whole file's bytes, which must outlive this.
    explicit DxfTextEncoding(std::string_view file) : file_(file) {}

    // A variable of the file's header; the version ($ACADVER) and code page ($DWGCODEPAGE) are heeded.
    void NoteHeader(std::string_view name, std::string_view value);

    // A text or name of the file, as the file holds it, in UTF-8: read in the file's code page where
    // that applies, else as it stands (also where the bytes are no text of that code page).
    std::string Utf8(std::string_view raw) const;

  private:
    bool InCodePage() const;

    std::string_view file_;
    bool beforeUnicode_ = true;  // a file that names no version is of the earliest
    std::string codePage_;       // as the C library names it; empty for none
    mutable std::optional<bool> fileIsUtf8_;  // decided at the first text that needs it
};

}  // namespace filebridge
