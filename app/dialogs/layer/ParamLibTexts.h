// What the parameter library dialog tells the user, in the interface language: the summary of a set, and
// its messages.
#pragma once

#include <filesystem>
#include <string>

#include "ParamLibrary.h"

// Seven lines, each ended by CR LF: kind, output, blowing, mode, speed, and both lasers' powers.
std::string ParamSetSummary(const ParamLibrary& library, const std::string& name);

std::string ParamLibLoadFailureText();
// A library refused whole when it was opened (Damaged, NotOneEncoding or NotALibrary): why, and where its
// bytes are kept. Behind a link, also that the shared library stays as it is and is not written.
std::string ParamLibSetAsideText(const ParamLibrary& library, ParamLibrary::Opened why);
// A library cut short inside its last set (ParamLibrary::Opened::CutShort): which set is left out, and
// where the file's bytes are kept.
std::string ParamLibCutShortText(const ParamLibrary& library);
// A "Param.lib.saving" of the user's found at the opening: where it is kept.
std::string ParamLibUsersSavingKeptText(const std::filesystem::path& kept);
// A save or delete left out lines of the file the library does not keep: where the file as it stood is.
std::string ParamLibKeptBeforeSaveText(const std::filesystem::path& kept);
std::string ParamLibSaveFailureText();
// The shared library the program folder's Param.lib links to could not be written: where it is, and that
// the change stays in the dialog.
std::string ParamLibSharedSaveFailureText(const std::filesystem::path& shared);
std::string ParamLibTooLargeText();
// Another machine saved into the shared library since the list was read: nothing was saved, and the list
// shows the shared library as it is now.
std::string ParamLibSharedChangedText(const std::filesystem::path& shared);
std::string ParamLibRefusedNameText();
// Another save held the shared library's lock for as long as a save waits: whose (another computer, a
// program of this computer, or that the lock names nobody), that nothing was saved, and where the lock is.
std::string ParamLibSharedBusyText(const std::filesystem::path& shared, const LockHolder& holder);
// The box behind which a save waits for that lock: its caption, and whose save it waits for, likewise.
std::string ParamLibSharedWaitCaption();
std::string ParamLibSharedWaitText(const std::filesystem::path& shared, const LockHolder& holder);
// A set refused at loading: its name, the key, and the text the value holds (or that the set lacks it).
std::string ParamLibSetRefusedText(const std::string& name, const param_set_keys::RefusedKey& refused);
std::string ParamLibDuplicateText();
// The set was saved from the other kind of layer than the one being edited.
std::string ParamLibKindMismatchText(bool layerIsBitmap, bool setIsBitmap);
