// The parameter library: its sets held in the item store, opened from the file and saved, deleted and
// loaded by name; see the header. The keys of a set are ParamSetKeys, the file's encoding
// ParamLibraryText, and writing the file ParamLibraryFile.
#include "ParamLibrary.h"

#include <algorithm>
#include <iterator>

#include "AsciiText.h"
#include "AtomicFile.h"
#include "CadLayer.h"
#include "LoaderHolder.h"
#include "OwnFilesKeeper.h"
#include "ParamLibraryText.h"
#include "ParamSetKeys.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "TextStore.h"
#include "Utf8Reading.h"

namespace {

using namespace param_library_text;

constexpr std::size_t kLongestLineBytes = 1021;  // the reader takes lines in pieces of 1022 with the end

}  // namespace

std::filesystem::path GetParamLibPath() {
    return platform::ProgramFile(program_folder::kParamLibraryFile);
}

ParamLibrary::ParamLibrary(CLoaderHolder& store, std::filesystem::path file, WrittenEncodingRecord record)
    : store_(store), file_(std::move(file)), record_(std::move(record)) {}

ParamLibrary::WrittenEncodingRecord ParamLibrary::ProgramFolderRecord() {
    return {[](const std::filesystem::path& file, Encoding encoding) {
                platform::NoteWrittenText(file, EncodingWord(encoding));
            },
            [](const std::filesystem::path& file) -> std::optional<Encoding> {
                const std::optional<std::string> word = platform::WrittenTextEncoding(file);
                return word ? EncodingOfWord(*word) : std::nullopt;
            }};
}

ParamLibrary::Opened ParamLibrary::Open() {
    store_.ClearItemStore();
    writable_ = true;
    keptAside_.clear();
    cutSet_.clear();
    usersSavingKept_.clear();
    keptBeforeWrite_.clear();
    bytesToKeep_.reset();
    sharedSeen_.reset();
    emptiedValues_.clear();
    encoding_ = Encoding::Utf8;
    KeepUsersSavingFile();
    FinishInterruptedSave(file_);
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return Opened::Empty;
    }
    // Read once: the encoding check, the whole-library check and the store take the same text, so a
    // library of thousands of sets costs one read, and what is checked is what is loaded.
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file_, CTextStore::kMaxFileBytes);
    if (read.status != platform::ReadStatus::kRead) {
        writable_ = false;
        return Opened::Unreadable;
    }
    if (SharedLibrary()) {
        sharedSeen_ = std::string(AsChars(read.bytes));
    }
    const std::optional<Encoding> lastWritten = record_.lastWritten(file_);
    const std::optional<Text> text = ReadText(AsChars(read.bytes), lastWritten);
    if (!text) {
        // Taking the file in either encoding would turn the text of the other into other characters,
        // and the next save would write them so.
        return SetAside(Opened::NotOneEncoding, AsChars(read.bytes));
    }
    // A library the store would not read whole would be written back with less than it held by the next
    // save; a library cut short opens without the set the cut went through.
    param_set_keys::LibraryReading reading = param_set_keys::ReadLibrary(text->utf8, lastWritten.has_value());
    switch (reading.shape) {
        case param_set_keys::LibraryShape::Damaged:
            return SetAside(Opened::Damaged, AsChars(read.bytes));
        case param_set_keys::LibraryShape::NoSet:
            return SetAside(Opened::NotALibrary, AsChars(read.bytes));
        case param_set_keys::LibraryShape::Whole:
            break;
    }
    if (store_.LoadItemText(reading.held) != 0) {
        store_.ClearItemStore();
        writable_ = false;
        return Opened::Unreadable;
    }
    emptiedValues_ = reading.emptied;
    encoding_ = text->encoding;
    if (reading.cutSet) {
        return KeepCutLibrary(std::move(*reading.cutSet), AsChars(read.bytes));
    }
    if (reading.held != text->utf8) {
        bytesToKeep_ = std::string(AsChars(read.bytes));
    }
    return Opened::Loaded;
}

std::vector<std::string> ParamLibrary::Names() const {
    std::vector<std::string> names;
    store_.GetItemSectionList(&names);
    return names;
}

std::optional<std::string> ParamLibrary::ListedSpelling(const std::string& name) const {
    for (const std::string& listed : Names()) {
        if (platform::EqualIgnoringCase(listed, name)) {
            return listed;
        }
    }
    return std::nullopt;
}

bool ParamLibrary::AcceptableName(const std::string& name) {
    // A name of invalid UTF-8 would turn the whole file into one that the next opening cannot read.
    return !name.empty() && name.find_first_of("[]\r\n") == std::string::npos &&
           name.size() + 2 <= kLongestLineBytes && platform::IsValidUtf8(name);
}

std::string ParamLibrary::CleanNote(const std::string& note) {
    std::string clean;
    std::copy_if(note.begin(), note.end(), std::back_inserter(clean),
                 [](char c) { return c != '\r' && c != '\n' && c != '[' && c != ']'; });
    if (!platform::IsValidUtf8(clean)) {
        // Bytes that are not text would make the file unreadable: only the ASCII of such a note is kept.
        std::erase_if(clean, [](char c) { return (static_cast<std::uint8_t>(c) & 0x80) != 0; });
    }
    const std::size_t room = kLongestLineBytes - std::string_view("Note=").size();
    if (clean.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<std::uint8_t>(clean[cut]) & 0xC0) == 0x80) {
            --cut;  // never split a character
        }
        clean.resize(cut);
    }
    // Blanks around a value are no part of it when the file is read: the note is written as it reads back.
    clean.erase(clean.find_last_not_of(" \t") + 1);
    clean.erase(0, std::min(clean.find_first_not_of(" \t"), clean.size()));
    return clean;
}

ParamLibrary::Written ParamLibrary::Save(const std::string& name, const std::string& note,
                                         const CCadLayer& layer) {
    if (!writable_) {
        return Written::Locked;
    }
    if (!AcceptableName(name) || !Carries(encoding_, name)) {
        return Written::RefusedName;
    }
    const std::string section = ListedSpelling(name).value_or(name);
    store_.AddItemSection(section);
    store_.SetItemText(section, "Note", CarriedNote(encoding_, CleanNote(note)));
    param_set_keys::WriteSet(store_, section, layer);
    return WriteFile();
}

ParamLibrary::Written ParamLibrary::Delete(const std::string& name) {
    if (!writable_) {
        return Written::Locked;
    }
    store_.DeleteItemSection(name);
    std::erase_if(emptiedValues_, [&name](const auto& emptied) { return emptied.first == name; });
    return WriteFile();
}

ParamLibrary::Kind ParamLibrary::KindOf(const std::string& name) const {
    return platform::EqualIgnoringCase(store_.GetItemText(name, "COM_Type"), "Bmp") ? Kind::Bitmap
                                                                                    : Kind::Vector;
}

std::string ParamLibrary::Value(const std::string& name, const std::string& key) const {
    return store_.GetItemText(name, key);
}

std::optional<std::string> ParamLibrary::HeldValue(const std::string& name, const std::string& key) const {
    std::string text = store_.GetItemText(name, key);
    if (text.empty() && !emptiedValues_.contains({name, key})) {
        return std::nullopt;
    }
    return text;
}

ParamLibrary::Loading ParamLibrary::Load(const std::string& name, CCadLayer& layer) const {
    const param_set_keys::HeldValue valueOf = [this, &name](const std::string& key) {
        return HeldValue(name, key);
    };
    if (std::optional<param_set_keys::RefusedKey> refused = param_set_keys::RefusedType(valueOf)) {
        return {Loading::Outcome::KeyRefused, std::move(*refused)};
    }
    const bool vector = layer.commonParams.COM_Type == CCadLayer::kVectorLayer;
    if ((KindOf(name) == Kind::Vector) != vector) {
        return {Loading::Outcome::OtherKind, {}};
    }
    if (std::optional<param_set_keys::RefusedKey> refused = param_set_keys::ReadSet(valueOf, layer)) {
        return {Loading::Outcome::KeyRefused, std::move(*refused)};
    }
    return {};
}
