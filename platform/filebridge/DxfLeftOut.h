// What a DXF import leaves out, tallied as it goes and told once at the end, a line each: entities on
// hidden layers by layer, entity kinds the reader does not draw by kind, references to other files by
// file, references to blocks the file lacks, and curves without length. No entity is dropped without
// a word, so that an operator never cuts a job that silently lacks part of the drawing.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "DrawingCollector.h"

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

    // Each tally as a line among what `out` left out.
    void Report(DrawingCollector& out) const;

  private:
    struct HiddenLayer {
        std::size_t count = 0;
        bool frozen = false;
    };
    std::map<std::string, HiddenLayer> hidden_;
    std::map<std::string, std::size_t> notDrawn_;
    std::map<std::string, std::size_t> noLength_;
    std::map<std::pair<std::string, std::string>, std::size_t> external_;
    std::map<std::string, std::size_t> undefined_;
    std::set<std::string> pictures_;
};

}  // namespace filebridge
