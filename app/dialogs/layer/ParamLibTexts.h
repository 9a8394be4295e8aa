// What the parameter library dialog tells the user, in the interface language: the summary of a set, and
// its messages.
#pragma once

#include <filesystem>
#include <string>

class ParamLibrary;

// Seven lines, each ended by CR LF: kind, output, blowing, mode, speed, and both lasers' powers.
std::string ParamSetSummary(const ParamLibrary& library, const std::string& name);

std::string ParamLibLoadFailureText();
// A cut-short or incomplete library refused whole: where its bytes are kept.
std::string ParamLibDamagedText(const std::filesystem::path& keptAside);
// A library mixing two encodings, or holding bytes that are no text, refused whole: where its bytes are.
std::string ParamLibNotOneEncodingText(const std::filesystem::path& keptAside);
std::string ParamLibSaveFailureText();
// The shared library the program folder's Param.lib links to could not be written: where it is, and that
// the change stays in the dialog.
std::string ParamLibSharedSaveFailureText(const std::filesystem::path& shared);
std::string ParamLibTooLargeText();
std::string ParamLibRefusedNameText();
std::string ParamLibDuplicateText();
// The set was saved from the other kind of layer than the one being edited.
std::string ParamLibKindMismatchText(bool layerIsBitmap, bool setIsBitmap);
