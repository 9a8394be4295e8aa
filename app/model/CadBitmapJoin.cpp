// Joining open traced pieces: the case rule, the join of two chains of pieces, and the search for the
// next piece through a grid of piece ends.
#include "CadBitmapJoin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Progress.h"

namespace {

// Ends closer than 0.01 mm meet exactly; farther ones are bridged by a segment.
constexpr double kMeetSquaredMm = 0.0001;
// Grid cells at least a little wider than the join distance, so that any end within the distance of a
// point lies in the point's cell or one of its eight neighbours despite rounding.
constexpr double kCellWidening = 1.001;
// Cells along one axis are held within this so that their indices are integers.
constexpr double kLargestCellIndex = 1 << 30;

double SquaredDistance(SDPoint a, SDPoint b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The chain led by a piece: its first and last pieces, and the fields that hold its ends.
int FirstOf(const std::vector<TracedPiece>& pieces, int leader) {
    const int first = pieces[static_cast<std::size_t>(leader)].first;
    return first < 0 ? leader : first;
}

int LastOf(const std::vector<TracedPiece>& pieces, int leader) {
    const int last = pieces[static_cast<std::size_t>(leader)].last;
    return last < 0 ? leader : last;
}

// A reversed piece is read from its last record backwards, each record turned round.
SDPoint& StartField(TracedPiece& piece) {
    return piece.reversed ? piece.path.head->prev->value.end : piece.path.head->next->value.start;
}

SDPoint& EndField(TracedPiece& piece) {
    return piece.reversed ? piece.path.head->next->value.start : piece.path.head->prev->value.end;
}

SDPoint& ChainStart(std::vector<TracedPiece>& pieces, int leader) {
    return StartField(pieces[static_cast<std::size_t>(FirstOf(pieces, leader))]);
}

SDPoint& ChainEnd(std::vector<TracedPiece>& pieces, int leader) {
    return EndField(pieces[static_cast<std::size_t>(LastOf(pieces, leader))]);
}

// A straight segment after the chain's end. In a reversed piece it goes before the first record, turned
// round, so that reading the piece backwards gives it as asked.
void AppendToChain(std::vector<TracedPiece>& pieces, int leader, SDPoint from, SDPoint to) {
    TracedPiece& last = pieces[static_cast<std::size_t>(LastOf(pieces, leader))];
    CFileLine line;
    line.start = last.reversed ? to : from;
    line.end = last.reversed ? from : to;
    if (!last.reversed) {
        last.path.AddTail(line);
        return;
    }
    last.path.cursor = last.path.head;
    last.path.InsertAfterCurrent(line);
}

// Turns the chain round: its pieces follow each other the other way, each read the other way.
void ReverseChain(std::vector<TracedPiece>& pieces, int leader) {
    const int first = FirstOf(pieces, leader), last = LastOf(pieces, leader);
    int previous = -1;
    for (int at = first; at >= 0;) {
        TracedPiece& piece = pieces[static_cast<std::size_t>(at)];
        const int following = piece.next;
        piece.next = previous;
        piece.reversed = !piece.reversed;
        previous = at;
        at = following;
    }
    pieces[static_cast<std::size_t>(leader)].first = last;
    pieces[static_cast<std::size_t>(leader)].last = first;
}

CCadRect UnionOf(const CCadRect& a, const CCadRect& b) {
    CCadRect first = a, second = b;
    first.Normalize();
    second.Normalize();
    return {std::min(first.x1, second.x1), std::min(first.y1, second.y1), std::max(first.x2, second.x2),
            std::max(first.y2, second.y2), 0};
}

CCadRect Grown(CCadRect rect, double by) {
    rect.Normalize();
    return {rect.x1 - by, rect.y1 - by, rect.x2 + by, rect.y2 + by, 0};
}

// The ends of the pieces, filed in grid cells by piece index. Each piece has two entries, its start and
// its end; the entries of a joined or finished piece leave the grid and the piece that grew has its
// changed end filed anew, so that a search meets only ends as they are. The cells cover the box of all ends in rows, so
// that the pieces that tracing hands over row by row, and their neighbours, sit in nearby memory; a
// picture's cells number a ninth of its pixels. Entries are chained per cell in flat arrays: filing and
// removing allocate nothing while no more pieces come than the grid was made for.
class EndGrid {
  public:
    enum EndSide { kStart = 0, kEnd = 1 };

    // `ends` holds the points that will be filed or searched around; one outside falls into the nearest
    // border cell, which costs time but finds the same pieces.
    EndGrid(double joinDistance, int pieceCount, const CCadRect& ends) {
        entries_.reserve(2 * static_cast<std::size_t>(std::max(pieceCount, 0)));
        const double width = ends.x2 - ends.x1, height = ends.y2 - ends.y1;
        // Cells may be wider than the join distance, never narrower; more cells than this per piece
        // would cost more to clear than the search saves.
        const double mostCells = kMostCellsPerPiece * std::max(pieceCount, 1);
        double cellWidth = joinDistance * kCellWidening;
        if (!(cellWidth > 0.0) || !((width / cellWidth + 1.0) * (height / cellWidth + 1.0) <= mostCells)) {
            cellWidth = std::max(std::sqrt(width * height / mostCells), std::max(width, height) / mostCells);
            cellWidth = std::max(cellWidth, joinDistance * kCellWidening);
        }
        origin_ = {ends.x1, ends.y1};
        cellWidth_ = cellWidth > 0.0 && std::isfinite(cellWidth) ? cellWidth : 1.0;
        columns_ = CellsAlong(width);
        rows_ = CellsAlong(height);
        heads_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), -1);
    }

    void File(int piece, EndSide side, SDPoint point) {
        const int index = EntryOf(piece, side);
        if (static_cast<std::size_t>(index) >= entries_.size()) {
            entries_.resize(static_cast<std::size_t>(index) + 1);
        }
        Entry& entry = entries_[index];
        entry.cell = CellIndex(ColumnOf(point.x), RowOf(point.y));
        const int head = heads_[entry.cell];
        entry.previous = -1;
        entry.next = head;
        if (head >= 0) {
            entries_[head].previous = index;
        }
        heads_[entry.cell] = index;
    }

    void Remove(int piece, EndSide side) {
        Entry& entry = entries_[EntryOf(piece, side)];
        if (entry.previous >= 0) {
            entries_[entry.previous].next = entry.next;
        } else {
            heads_[entry.cell] = entry.next;
        }
        if (entry.next >= 0) {
            entries_[entry.next].previous = entry.previous;
        }
        entry.previous = entry.next = -1;
    }

    // Calls visit(piece) for every end filed within one cell of the point's cell (a piece with both
    // ends there twice).
    template <typename Visit>
    void Near(SDPoint point, Visit&& visit) const {
        const int column = ColumnOf(point.x), row = RowOf(point.y);
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r) {
            for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns_ - 1); ++c) {
                for (int entry = heads_[CellIndex(c, r)]; entry >= 0; entry = entries_[entry].next) {
                    visit(entry / 2);
                }
            }
        }
    }

  private:
    static constexpr double kMostCellsPerPiece = 16.0;

    struct Entry {
        std::size_t cell = 0;
        int previous = -1;
        int next = -1;
    };

    static int EntryOf(int piece, EndSide side) { return 2 * piece + side; }

    int CellsAlong(double extent) const {
        const double cells = std::floor(extent / cellWidth_) + 1.0;
        return cells >= 1.0 && cells <= kLargestCellIndex ? static_cast<int>(cells) : 1;
    }
    // The cell along one axis, held within the grid (a NaN in the first cell).
    static int CellAlong(double offset, double cellWidth, int cells) {
        const double cell = std::floor(offset / cellWidth);
        return cell >= 0.0 ? static_cast<int>(std::min(cell, static_cast<double>(cells - 1))) : 0;
    }
    int ColumnOf(double x) const { return CellAlong(x - origin_.x, cellWidth_, columns_); }
    int RowOf(double y) const { return CellAlong(y - origin_.y, cellWidth_, rows_); }
    std::size_t CellIndex(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    SDPoint origin_;
    double cellWidth_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<Entry> entries_;
    std::vector<int> heads_;
};

}  // namespace

SDPoint ContourStart(const CDbList<CFileLine>& path) {
    return path.head->next->value.start;
}

SDPoint ContourEnd(const CDbList<CFileLine>& path) {
    return path.head->prev->value.end;
}

TracedPiece PieceOfPath(CDbList<CFileLine>&& path, const CCadRect& rect, bool closed) {
    const SDPoint start = ContourStart(path), end = ContourEnd(path);
    return {std::move(path), rect, start, end, closed, true};
}

ContourJoin ChooseContourJoin(SDPoint s, SDPoint e, SDPoint bStart, SDPoint bEnd, double joinDistance,
                              double* squaredDistance) {
    const double limit = joinDistance * joinDistance;
    const double distances[] = {SquaredDistance(s, bStart), SquaredDistance(s, bEnd), SquaredDistance(e, bStart),
                                SquaredDistance(e, bEnd)};
    constexpr ContourJoin kCases[] = {ContourJoin::StartToStart, ContourJoin::StartToEnd, ContourJoin::EndToStart,
                                      ContourJoin::EndToEnd};
    ContourJoin chosen = ContourJoin::None;
    for (int index = 0; index < 4; ++index) {
        if (distances[index] < limit) {
            chosen = kCases[index];
            *squaredDistance = distances[index];
        }
    }
    return chosen;
}

void JoinContours(std::vector<TracedPiece>& pieces, std::size_t aIndex, std::size_t bIndex, ContourJoin join,
                  double squaredDistance) {
    const int a = static_cast<int>(aIndex), b = static_cast<int>(bIndex);
    const bool reversed = join == ContourJoin::StartToStart || join == ContourJoin::EndToEnd;
    const bool before = join == ContourJoin::StartToStart || join == ContourJoin::StartToEnd;
    const bool meets = squaredDistance < kMeetSquaredMm;
    // The ends are read from the pieces, which hold them as the chains' nodes do: B's nodes are cold.
    const SDPoint aTouching = before ? pieces[aIndex].start : pieces[aIndex].end;
    const SDPoint bStart = pieces[bIndex].start, bEnd = pieces[bIndex].end;
    if (meets) {
        const bool bStartTouches = join == ContourJoin::StartToStart || join == ContourJoin::EndToStart;
        (bStartTouches ? ChainStart(pieces, b) : ChainEnd(pieces, b)) = aTouching;
    }
    if (reversed) {
        ReverseChain(pieces, b);
    }
    // B's ends as it is put to A, turned round or not; its far end is not the one that meets.
    const SDPoint bFirst = reversed ? bEnd : bStart, bLast = reversed ? bStart : bEnd;
    if (!meets) {
        before ? AppendToChain(pieces, b, bLast, aTouching) : AppendToChain(pieces, a, aTouching, bFirst);
    }
    const int aFirstPiece = FirstOf(pieces, a), aLastPiece = LastOf(pieces, a);
    const int bFirstPiece = FirstOf(pieces, b), bLastPiece = LastOf(pieces, b);
    TracedPiece& grown = pieces[aIndex];
    grown.rect = UnionOf(grown.rect, pieces[bIndex].rect);
    if (before) {
        pieces[static_cast<std::size_t>(bLastPiece)].next = aFirstPiece;
        grown.first = bFirstPiece;
        grown.start = bFirst;
    } else {
        pieces[static_cast<std::size_t>(aLastPiece)].next = bFirstPiece;
        grown.last = bLastPiece;
        grown.end = bLast;
    }
}

void GatherChain(std::vector<TracedPiece>& pieces, std::size_t leader) {
    CDbList<CFileLine> gathered;
    for (int at = FirstOf(pieces, static_cast<int>(leader)); at >= 0;) {
        TracedPiece& piece = pieces[static_cast<std::size_t>(at)];
        if (piece.reversed) {
            _math_c_invert(&piece.path);
            piece.reversed = false;
        }
        gathered.count += piece.path.count;
        piece.path.count = 0;
        _math_c_linkright(&gathered, &piece.path);
        at = std::exchange(piece.next, -1);
    }
    TracedPiece& led = pieces[leader];
    led.path = std::move(gathered);
    led.first = led.last = -1;
}

void ChainPaths(std::vector<TracedPiece>& pieces, std::size_t leader,
                std::vector<CDbList<CFileLine>*>& paths) {
    for (int at = FirstOf(pieces, static_cast<int>(leader)); at >= 0;
         at = pieces[static_cast<std::size_t>(at)].next) {
        paths.push_back(&pieces[static_cast<std::size_t>(at)].path);
    }
}

namespace {

// Hands over no pieces: all of them are in the vector from the start.
class NoMorePieces : public TracedPieceFeed {
  public:
    double NextLowestY() override { return INFINITY; }
    bool Next(std::vector<TracedPiece>&) override { return false; }
};

CCadRect BoxOfEnds(const std::vector<TracedPiece>& pieces) {
    CCadRect ends;
    ends.x1 = ends.y1 = INFINITY;
    ends.x2 = ends.y2 = -INFINITY;
    for (const TracedPiece& piece : pieces) {
        for (const SDPoint point : {piece.start, piece.end}) {
            ends.x1 = std::min(ends.x1, point.x);
            ends.y1 = std::min(ends.y1, point.y);
            ends.x2 = std::max(ends.x2, point.x);
            ends.y2 = std::max(ends.y2, point.y);
        }
    }
    return ends;
}

// The joining walk over the pieces as the feed hands them over. Every piece that could lie within the
// join distance of the grown piece is taken from the feed before the search, so that the search sees
// what it would see with all pieces at hand.
class ContourJoiner {
  public:
    ContourJoiner(TracedPieceFeed& feed, std::vector<TracedPiece>& pieces, const JoinSetup& setup)
        : feed_(feed),
          pieces_(pieces),
          setup_(setup),
          grid_(setup.joinDistance, setup.expectedPieces, setup.ends) {}

    void Run(const std::function<void(TracedPiece&)>& finished) {
        FileNewPieces();
        for (std::size_t index = 0; HasPiece(index); ++index) {
            if (!pieces_[index].alive || pieces_[index].closed) {
                continue;
            }
            ShowProgress(pieces_[index].start.y);
            while (JoinNext(index)) {
            }
            // Nothing can join A any more: its ends lie within the join distance of no live end, and
            // the live ends only ever become fewer, as a joined piece's outer end was a live end before;
            // pieces still to come lie beyond its reach.
            grid_.Remove(static_cast<int>(index), EndGrid::kStart);
            grid_.Remove(static_cast<int>(index), EndGrid::kEnd);
            if (finished) {
                finished(pieces_[index]);
            }
        }
        ProgressRatio = setup_.p0 + setup_.progressShare * setup_.span;
    }

  private:
    // How far up the picture the join has come: a live piece is as it was handed over when its turn
    // comes, so its start is its lowest point, and no later piece starts lower.
    void ShowProgress(double startY) const {
        const double height = setup_.ends.y2 - setup_.ends.y1;
        const double risen = height > 0.0 ? std::clamp((startY - setup_.ends.y1) / height, 0.0, 1.0) : 0.0;
        ProgressRatio = setup_.p0 + setup_.progressShare * setup_.span * risen;
    }

    // Pieces starting this many join distances beyond A's ends are surely out of reach, whatever the
    // rounding.
    static constexpr double kReachMargin = 2.0;

    bool HasPiece(std::size_t index) {
        while (index >= pieces_.size() && feed_.Next(pieces_)) {
            FileNewPieces();
        }
        return index < pieces_.size();
    }

    void TakeFeedUpTo(double y) {
        while (feed_.NextLowestY() <= y && feed_.Next(pieces_)) {
            FileNewPieces();
        }
    }

    void FileNewPieces() {
        for (; filed_ < pieces_.size(); ++filed_) {
            grid_.File(static_cast<int>(filed_), EndGrid::kStart, pieces_[filed_].start);
            grid_.File(static_cast<int>(filed_), EndGrid::kEnd, pieces_[filed_].end);
        }
    }

    // Joins the first piece that has a case to the piece at `index`; false when there is none.
    bool JoinNext(std::size_t index) {
        const double joinDistance = setup_.joinDistance;
        // Only ends within the join distance of A's ends count, and every piece to come lies wholly
        // above its start.
        TakeFeedUpTo(std::max(pieces_[index].start.y, pieces_[index].end.y) + kReachMargin * joinDistance);
        TracedPiece& grown = pieces_[index];
        const SDPoint s = grown.start, e = grown.end;
        const CCadRect reach = Grown(grown.rect, joinDistance);
        int first = -1;
        ContourJoin firstJoin = ContourJoin::None;
        double firstDistance = 0.0;
        const auto consider = [&](int candidate) {
            const TracedPiece& piece = pieces_[static_cast<std::size_t>(candidate)];
            if (static_cast<std::size_t>(candidate) == index || !piece.alive ||
                (first >= 0 && candidate >= first) || piece.closed || !piece.rect.Meets(reach)) {
                return;
            }
            double distance = 0.0;
            const ContourJoin join = ChooseContourJoin(s, e, piece.start, piece.end, joinDistance, &distance);
            if (join != ContourJoin::None) {
                first = candidate;
                firstJoin = join;
                firstDistance = distance;
            }
        };
        grid_.Near(s, consider);
        grid_.Near(e, consider);
        if (first < 0) {
            return false;
        }
        TracedPiece& joined = pieces_[static_cast<std::size_t>(first)];
        JoinContours(pieces_, index, static_cast<std::size_t>(first), firstJoin, firstDistance);
        joined.alive = false;
        grid_.Remove(first, EndGrid::kStart);
        grid_.Remove(first, EndGrid::kEnd);
        // B went before or after A: only that end of A moved.
        const bool before = firstJoin == ContourJoin::StartToStart || firstJoin == ContourJoin::StartToEnd;
        const EndGrid::EndSide moved = before ? EndGrid::kStart : EndGrid::kEnd;
        grid_.Remove(static_cast<int>(index), moved);
        grid_.File(static_cast<int>(index), moved, before ? grown.start : grown.end);
        return true;
    }

    TracedPieceFeed& feed_;
    std::vector<TracedPiece>& pieces_;
    const JoinSetup& setup_;
    EndGrid grid_;
    std::size_t filed_ = 0;
};

}  // namespace

void JoinOpenContours(std::vector<TracedPiece>& pieces, double joinDistance, double p0, double span,
                      double progressShare, const std::function<void(TracedPiece&)>& finished) {
    NoMorePieces none;
    const int count = static_cast<int>(pieces.size());
    const JoinSetup setup{joinDistance, BoxOfEnds(pieces), count, p0, span, progressShare};
    const auto gathered = [&pieces, &finished](TracedPiece& piece) {
        GatherChain(pieces, static_cast<std::size_t>(&piece - pieces.data()));
        if (finished) {
            finished(piece);
        }
    };
    JoinFedContours(none, pieces, setup, gathered);
}

void JoinFedContours(TracedPieceFeed& feed, std::vector<TracedPiece>& pieces, const JoinSetup& setup,
                     const std::function<void(TracedPiece&)>& finished) {
    ContourJoiner(feed, pieces, setup).Run(finished);
}
