// What a DXF import leaves out, tallied as it goes and told once at the end: a line for each kind and
// reason with its count (entities on frozen and on switched-off layers, each kind the reader does not
// draw, curves without length, references to other files and to blocks the file lacks), then a line for
// the texts of each layer with the first few as examples. No entity is dropped without a word, so that
// an operator never cuts a job that silently lacks part of the drawing; and since the message has room
// for a limited number of lines, the kinds come before the examples and whatever finds no line of its own
// is still named by its kind on the last.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DrawingCollector.h"
#include "DxfDrawing.h"
#include "DxfTextEncoding.h"

namespace filebridge {

class DxfLeftOut {
  public:
    // An entity on a layer that is off, or frozen when `frozen`.
    void CountHidden(const std::string& layer, bool frozen);
    // An entity of a kind the reader does not draw ("DIMENSION", "IMAGE", ...).
    void CountNotDrawn(const std::string& kind) { ++notDrawn_[kind]; }
    // An entity that would be a curve of no length: a cutter would only pierce the material there.
    void CountNoLength(const std::string& kind) { ++noLength_[kind]; }
    // A reference to a block that stands for the file at `path`.
    void CountExternal(const std::string& block, const std::string& path) { ++external_[{path, block}]; }
    // A reference to a block the file does not define.
    void CountUndefined(const std::string& block) { ++undefined_[block]; }
    // A picture file that IMAGE entities of the drawing show.
    void NamePicture(const std::string& file) { pictures_.insert(file); }
    // A text (TEXT, MTEXT, ATTRIB, ATTDEF) on `layer` that is not drawn; `example` as TextExample gives it.
    void CountText(const std::string& kind, const std::string& layer, TextLeftOutReason reason,
                   const std::string& example);

    // What the list shows of a text: its first characters on one line.
    static std::string TextExample(std::string_view text);

    // The tallies as lines among what `out` left out, within the lines the message has room for; the
    // names of layers, blocks and files as the file holds them, read in `names`.
    void Report(DrawingCollector& out, const DxfTextEncoding& names) const;

  private:
    struct Line;  // one line of the list, with what it counts

    void AddHiddenLines(std::vector<Line>& lines, const DxfTextEncoding& names) const;
    void AddKindLines(std::vector<Line>& lines, const DxfTextEncoding& names) const;
    void AddReferenceLines(std::vector<Line>& lines, const DxfTextEncoding& names) const;
    void AddTextLines(std::vector<Line>& lines, const DxfTextEncoding& names) const;

    struct HiddenLayer {
        std::size_t count = 0;
        bool frozen = false;
    };
    struct TextExampleCount {
        std::string kind, example;
        std::size_t times = 0;
    };
    struct LayerTexts {
        std::size_t count = 0;
        std::map<std::string, std::size_t> kinds;
        std::vector<TextExampleCount> examples;  // the first few, each once
        bool moreExamples = false;
    };
    std::map<std::string, HiddenLayer> hidden_;
    std::map<std::string, std::size_t> notDrawn_;
    std::map<std::string, std::size_t> noLength_;
    std::map<std::pair<std::string, std::string>, std::size_t> external_;
    std::map<std::string, std::size_t> undefined_;
    std::set<std::string> pictures_;
    std::map<std::pair<std::string, TextLeftOutReason>, LayerTexts> texts_;  // by layer and reason
};

}  // namespace filebridge
