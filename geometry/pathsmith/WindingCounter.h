// How often a closed chain of pieces winds around the points beside one of its own pieces: the test
// that decides which pieces of an offset bound the region it covers, however finely the chain's
// round joins cross each other.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// The winding numbers just to the left and just to the right of a piece: the left one is one more
// than the right one, unless other pieces run on top of it.
struct SideWindings {
    int left = 0;
    int right = 0;
};

// Casts a ray from a piece's middle across the other pieces: along +x for a piece that runs more
// upright than level, else along +y, so that the ray leaves the piece at a wide angle. The pieces are
// dealt into bands across the ray (rows for rays along x, columns for rays along y), and a ray meets
// only the pieces of its band. The first ray into a band looks at each of its pieces once; a band that
// more rays fall in is ordered along the ray, so that only the pieces near a ray's start need the exact
// test: the rest lie clearly ahead or clearly behind and count by whether they cross the ray's line at
// all. On a closed chain the crossings of a whole line add up to nothing, so the pieces ahead may be
// counted from the pieces behind when those are fewer.
class WindingCounter {
  public:
    // pieces: a closed chain, each piece starting where the one before it ends.
    explicit WindingCounter(std::span<const Chord> pieces);

    // Deals the bands and orders those it looks into on first use: one thread asks at a time.
    SideWindings BesideMiddleOf(int piece) const;

  private:
    // Pieces by band along one axis: the pieces that band b holds are items[first[b]] to
    // items[first[b + 1]].
    struct Bands {
        double origin = 0.0;
        double perUnit = 1.0;  // bands per unit of length
        int count = 0;
        bool byY = false;
        ScratchVector<int> first;
        // In each band by their lowest coordinate along the ray once the band is ordered.
        mutable ScratchVector<int> items;
        mutable ScratchVector<char> raysCast;  // per band: none, one, or more (ordered)
        ScratchVector<double> longestAlong;   // per band: the longest extent along the ray of its pieces
    };
    Bands Deal(bool byY) const;
    const Bands& DealtFor(bool rayAlongY) const;
    bool RayAlongYWithFewerPieces(const Chord& own, SDPoint middle) const;
    void PutInOrderAlong(const Bands& bands, int band) const;
    int BandOf(const Bands& bands, double value) const;
    static bool EachPieceStartsWhereTheLastEnds(std::span<const Chord> pieces);

    std::span<const Chord> pieces_;
    bool chainCloses_;
    mutable std::optional<Bands> rows_;
    mutable std::optional<Bands> columns_;
    mutable ScratchVector<std::pair<double, int>> byLowAlong_;  // room for ordering one band
};

// The same count for one piece over every other piece, without bands: for a few rays it costs less
// than dealing the pieces.
SideWindings WindingsBesideMiddleByEveryPiece(std::span<const Chord> pieces, int piece);

}  // namespace pathsmith
