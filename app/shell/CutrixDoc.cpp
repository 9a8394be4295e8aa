// CCutrixDoc: the document file and the undo form of the drawing, and the save question.
#include "CutrixDoc.h"

#include "AsciiText.h"
#include "AtomicFileStream.h"
#include "CadMgr.h"
#include "HandOver.h"
#include "LanguageTexts.h"
#include "MappedFile.h"
#include "PageResize.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

namespace {

// Every version this program's family wrote starts so; another start means the file is no document.
constexpr std::string_view kVersionFamily = "ZintFILEVER";

// Reads the magic (not checked) and the version string: kOpened for this version, kWrongVersion for
// another of the family, kNotADocument for anything else or a file that ends before the string does.
CCutrixDoc::LoadResult ReadDocumentHeader(platform::Archive& ar) {
    try {
        ar.ReadU32();
        const std::string version = ar.ReadString();
        FileFormatFlag = kCurrentLayout;
        if (platform::EqualIgnoringCase(version, kFileVersionString)) {
            return CCutrixDoc::LoadResult::kOpened;
        }
        const bool ofTheFamily =
            version.size() >= kVersionFamily.size() &&
            platform::EqualIgnoringCase(version.substr(0, kVersionFamily.size()), kVersionFamily);
        return ofTheFamily ? CCutrixDoc::LoadResult::kWrongVersion : CCutrixDoc::LoadResult::kNotADocument;
    } catch (const platform::ArchiveError&) {
        return CCutrixDoc::LoadResult::kNotADocument;
    }
}

void StoreHeader(platform::Archive& ar) {
    ar.WriteU32(CCutrixDoc::kMagic);
    ar.WriteString(kFileVersionString);
}

CCutrixDoc::LoadResult ResultOf(CCadMgr::BodyLoad body) {
    switch (body) {
        case CCadMgr::BodyLoad::kLoaded:
            return CCutrixDoc::LoadResult::kOpened;
        case CCadMgr::BodyLoad::kSettingsRefused:
            return CCutrixDoc::LoadResult::kSettingsRefused;
        case CCadMgr::BodyLoad::kDrawingRefused:
            break;
    }
    return CCutrixDoc::LoadResult::kDrawingRefused;
}

}  // namespace

CCutrixDoc::CCutrixDoc(CCadMgr& manager) : manager_(manager) {}

void CCutrixDoc::StoreDocument(platform::Archive& ar) const {
    StoreHeader(ar);
    manager_.Serialize(ar);
    manager_.SerializeDrawing(ar);
}

std::vector<std::uint8_t> CCutrixDoc::StoreSettingsAndLayers() const {
    platform::Archive ar = platform::Archive::ForStoring();
    StoreHeader(ar);
    manager_.Serialize(ar);
    manager_.StoreLayers(ar);
    ar.WriteU32(0);  // no element
    return ar.TakeBytes();
}

std::vector<std::uint8_t> CCutrixDoc::StoreDocument() const {
    platform::Archive ar = platform::Archive::ForStoring();
    StoreDocument(ar);
    return ar.TakeBytes();
}

// One pass over the bytes, borrowed rather than copied: the manager reads the settings and the drawing
// into objects of its own and takes them over only when both read whole.
CCutrixDoc::LoadResult CCutrixDoc::LoadDocument(std::span<const std::uint8_t> bytes) {
    platform::Archive ar = platform::Archive::ForLoadingView(bytes);
    if (const LoadResult header = ReadDocumentHeader(ar); header != LoadResult::kOpened) {
        return header;
    }
    return ResultOf(manager_.LoadDocumentBody(ar));
}

CCutrixDoc::LoadResult CCutrixDoc::OpenDocument(const std::filesystem::path& file,
                                                platform::MessageSink& messages) {
    if (manager_.LentToWorker()) {
        messages.ShowMessageBox(DrawingLentText(), "", platform::kOk | platform::kIconWarning);
        return LoadResult::kDrawingLent;
    }
    // Mapped rather than read: a large document's bytes then cost no fresh memory. A program that cuts
    // the file short in place while it is being opened is the one case this does not survive.
    const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(file);
    const double pageWidthBefore = manager_.pageWidth;
    const double pageHeightBefore = manager_.pageHeight;
    const LoadResult result = mapped ? LoadDocument(mapped->Bytes()) : LoadResult::kCannotRead;
    if (result != LoadResult::kOpened) {
        const std::string text = result == LoadResult::kCannotRead     ? OpenFailedText()
                                 : result == LoadResult::kWrongVersion ? VersionMessageText()
                                                                       : DamagedDocumentText();
        messages.ShowMessageBox(text, "", platform::kOk | platform::kIconWarning);
        return result;
    }
    SetPathName(file);
    SetModifiedFlag(false);
    // The screen and the job both measure from the machine's origin; the corner the document was drawn
    // for only tells where its drawing stood from it.
    const std::uint16_t documentCorner = manager_.originCorner;
    MoveOriginKeepingPlace(manager_, OriginCornerOf(gGeneralSettings));
    std::string told;
    if (manager_.pageWidth != pageWidthBefore || manager_.pageHeight != pageHeightBefore) {
        told = OtherPageText(pageWidthBefore, pageHeightBefore, manager_.pageWidth, manager_.pageHeight);
    }
    if (const std::string origin = OriginChangeText(manager_, documentCorner); !origin.empty()) {
        told += (told.empty() ? "" : "\n\n") + origin;
    }
    if (!told.empty()) {
        messages.ShowMessageBox(told, "", platform::kOk | platform::kIconInformation);
    }
    return result;
}

// Streamed into the temporary file: a large drawing is never held whole in memory on its way to disk.
bool CCutrixDoc::WriteDocumentTo(const std::filesystem::path& file) const {
    if (manager_.LentToWorker() || !manager_.DrawingIsFinite()) {
        return false;
    }
    platform::AtomicFileStream stream(file);
    platform::Archive ar = platform::Archive::ForStoringInto(stream.File());
    StoreDocument(ar);
    return ar.Flush() && stream.Commit();
}

std::string CCutrixDoc::WriteFailureText() const {
    if (manager_.LentToWorker()) {
        return DrawingLentText();
    }
    return manager_.DrawingIsFinite() ? SaveFailedText() : GetLangText("CadMgr", CCadMgr::kNotFiniteKey);
}

bool CCutrixDoc::SaveDocument(const std::filesystem::path& file) {
    if (!WriteDocumentTo(file)) {
        return false;
    }
    SetPathName(file);
    SetModifiedFlag(false);
    return true;
}

void CCutrixDoc::SetModifiedFlag(bool modified) {
    const bool changed = modified != modified_;
    modified_ = modified;
    if (changed && modifiedChanged_) {
        modifiedChanged_(modified);
    }
}

void CCutrixDoc::SetPathName(const std::filesystem::path& file) {
    path_ = file;
    title_ = file.filename().string();
}

void CCutrixDoc::SerializeData(platform::Archive& ar) const {
    manager_.SerializeUndo(ar);
}

bool CCutrixDoc::SerializeData(std::span<const std::uint8_t> bytes) {
    platform::Archive ar = platform::Archive::ForLoadingView(bytes);
    return manager_.ReplaceElementsFromUndo(ar) == 1;
}

void CCutrixDoc::ResetToNew() {
    SetPathName({});
    SetModifiedFlag(false);
}

void CCutrixDoc::OnNewDocument(const std::filesystem::path& handOverFolder, HandOverFrame* frame,
                               platform::MessageSink& messages) {
    ResetToNew();
    if (frame == nullptr) {
        return;
    }
    manager_.DeleteAll();
    frame->OnDataChanged();
    ImportHandOverFiles(handOverFolder, manager_, *frame, messages);
}

std::string VersionMessageText() {
    return GetLangText("DocMsg", "1");
}

std::string SaveQuestionText() {
    return GetLangText("DocMsg", "2");
}

std::string OpenFailedText() {
    return GetLangText("DocMsg", "3");
}

std::string DamagedDocumentText() {
    return GetLangText("Prompt", "Damaged");
}

std::string SaveFailedText() {
    return GetLangText("DocMsg", "4");
}

std::string DrawingLentText() {
    return GetLangText("DocMsg", "Lent");
}

std::string OtherPageText(double widthBefore, double heightBefore, double documentWidth,
                          double documentHeight) {
    return GetLangText("DocMsg", "Page") + "\n" + GetLangText("DocMsg", "PageBefore") + " " +
           PageSizeText(widthBefore, heightBefore) + "\n" + GetLangText("DocMsg", "PageOfDocument") + " " +
           PageSizeText(documentWidth, documentHeight);
}

std::string OriginCornerText(std::uint16_t corner) {
    return GetLangText("DocMsg", "Corner" + std::to_string(corner <= 3 ? corner : 3));
}

std::string OtherOriginText(std::uint16_t placedFor, std::uint16_t machineCorner) {
    return GetLangText("DocMsg", "OriginMoved") + "\n" + GetLangText("DocMsg", "OriginPlacedFor") + " " +
           OriginCornerText(placedFor) + "\n" + GetLangText("DocMsg", "OriginOfMachine") + " " +
           OriginCornerText(machineCorner);
}

std::string OriginChangeText(const CCadMgr& manager, std::uint16_t placedFor) {
    if (placedFor == manager.originCorner || manager.elementList.IsEmpty() != 0) {
        return {};
    }
    return OtherOriginText(placedFor, manager.originCorner);
}

bool CanCloseFrame(CCutrixDoc& doc, platform::MessageSink& messages, SavePathChooser& chooser) {
    if (!doc.IsModified()) {
        return true;
    }
    const int answer =
        messages.ShowMessageBox(SaveQuestionText(), "", platform::kYesNoCancel | platform::kIconQuestion);
    if (answer == platform::kResultNo) {
        return true;
    }
    if (answer != platform::kResultYes) {
        return false;
    }
    const std::optional<std::filesystem::path> file = chooser.ChooseSavePath();
    if (!file) {
        return false;
    }
    if (!doc.WriteDocumentTo(*file)) {
        messages.ShowMessageBox(doc.WriteFailureText(), "", platform::kOk | platform::kIconError);
        return false;
    }
    return true;
}
