// Joining the open pieces of a traced outline whose ends lie within a join distance of each other.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "CadCurve.h"
#include "DbList.h"

// How a piece B is put to a piece A; the cases are tried in this order and the last one whose ends lie
// within the join distance wins (not the nearest).
enum class ContourJoin {
    None,
    StartToStart,  // B reversed, then before A
    StartToEnd,    // B before A
    EndToStart,    // B after A
    EndToEnd,      // B reversed, then after A
};

// A traced piece while the open pieces are joined: its path and what the search asks of it, kept beside
// the path so that the search reads no node. A picture has hundreds of thousands of pieces; a curve is
// made only for each piece that is left.
//
// Joined pieces form a chain that stays spread over its pieces until GatherChain puts its records into
// one path: turning a piece round then costs nothing until the end, when its nodes are read anyway.
// The piece that leads a chain (the one that grew) holds the chain's rectangle and ends and knows its
// first and last piece; the pieces follow each other by `next`, and a piece whose records are to be read
// backwards, each turned round, is `reversed`.
struct TracedPiece {
    CDbList<CFileLine> path;  // the piece's own records, in their own direction
    CCadRect rect;            // of the chain
    SDPoint start;            // the chain's first start
    SDPoint end;              // the chain's last end
    bool closed = false;
    bool alive = true;  // false once joined to another piece
    bool reversed = false;
    int next = -1;   // the following piece of the chain, -1 at its end
    int first = -1;  // on the leading piece: the chain's first piece, -1 for itself
    int last = -1;   // on the leading piece: the chain's last piece, -1 for itself
};

// A piece holding the path, with its ends read from it; the path must not be empty.
TracedPiece PieceOfPath(CDbList<CFileLine>&& path, const CCadRect& rect, bool closed);

// The case for A's ends (s, e) and B's ends, with squared distances compared against joinDistance^2;
// *squaredDistance receives the chosen case's squared distance.
ContourJoin ChooseContourJoin(SDPoint s, SDPoint e, SDPoint bStart, SDPoint bEnd, double joinDistance,
                              double* squaredDistance);

// Puts the chain led by B to the chain led by A by the case: ends closer than 0.01 mm are made to meet
// exactly, farther ones get a straight segment between them, B turned round as a curve is. A's rectangle
// becomes the union of both and its ends follow the chain; B leads nothing any more.
void JoinContours(std::vector<TracedPiece>& pieces, std::size_t a, std::size_t b, ContourJoin join,
                  double squaredDistance);

// Puts the records of the chain led by the piece into the piece's path, each piece's turned round where
// it is reversed; the other pieces of the chain are left with empty paths.
void GatherChain(std::vector<TracedPiece>& pieces, std::size_t leader);

// Appends the paths of the pieces of the chain led by the piece.
void ChainPaths(std::vector<TracedPiece>& pieces, std::size_t leader,
                std::vector<CDbList<CFileLine>*>& paths);

// For each live, open piece A in order, the first piece B (live, not A, not closed, its rectangle
// meeting A's grown by the join distance) that has a case is joined to A and left dead, and the search
// starts again from the first piece with A's new ends, until no B is left. Candidates are found through
// a grid of ends, so that the work grows with the number of pieces rather than with its square; the
// result is that of the walk just described, with every chain gathered. Each open piece that is left is
// handed to `finished` as soon as its own search ends, in order: nothing joins it after that; finished
// may take its path. Progress goes up to p0 + progressShare x span.
void JoinOpenContours(std::vector<TracedPiece>& pieces, double joinDistance, double p0, double span,
                      double progressShare, const std::function<void(TracedPiece&)>& finished = {});

// Pieces handed over one by one while the join goes on, in the order of their lowest points: each
// piece's start is its lowest point, and no piece starts lower than one before it. Taking a piece only
// when the join can first reach it keeps the join close behind the making of the pieces, where their
// nodes are still in the cache.
class TracedPieceFeed {
  public:
    virtual ~TracedPieceFeed() = default;
    // The lowest y of every piece not handed over yet; +infinity when none is left. Asking may start
    // work on the pieces to come.
    virtual double NextLowestY() = 0;
    // Appends the next pieces, if any, to `pieces`; false when none was left.
    virtual bool Next(std::vector<TracedPiece>& pieces) = 0;
};

struct JoinSetup {
    double joinDistance;
    CCadRect ends;       // a box that holds every end, or most of them: an end outside only costs time
    int expectedPieces;  // how many pieces are expected: the grid is made for them; more only cost time
    double p0;
    double span;
    double progressShare;
};

// The join of JoinOpenContours over the pieces already in `pieces` and those the feed hands over; each
// piece handed to `finished` still leads a chain spread over its pieces.
void JoinFedContours(TracedPieceFeed& feed, std::vector<TracedPiece>& pieces, const JoinSetup& setup,
                     const std::function<void(TracedPiece&)>& finished);

// The end points of a path that is not empty.
SDPoint ContourStart(const CDbList<CFileLine>& path);
SDPoint ContourEnd(const CDbList<CFileLine>& path);
