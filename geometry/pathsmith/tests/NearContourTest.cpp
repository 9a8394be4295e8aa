// The index of contour chords near a point: a query beside a chord visits every chord within the limit
// of its points, whether the chord's list of near chords answers it or, where the query reaches
// beyond the list, the grid or the tree does.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "NearContour.h"
#include "OffsetShapes.h"

namespace pathsmith {
namespace {

using testing::Polygon;

std::vector<Chord> ChordsAround(const Polygon& polygon) {
    std::vector<Chord> chords;
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        chords.push_back({polygon[index], polygon[(index + 1) % polygon.size()]});
    }
    return chords;
}

struct NearContourCase {
    std::string name;
    Polygon polygon;
    double distance;
};

// Points beside every chord, from on it to twice the distance off it, with limits up to the distance:
// a query that the lists answer and one that reaches beyond them alike.
TEST(NearContourTest, AQueryBesideAChordVisitsEveryChordWithinTheLimit) {
    const NearContourCase cases[] = {
        {"star", testing::Star(48), 0.5},
        {"comb with teeth closer than the distance", testing::Comb(48), 2.0},
        {"random polygon", testing::RandomPolygon(400), 0.5},
        {"wavy outline finer than the distance", testing::WavyOutline(1000), 2.0},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const NearContourCase& testCase : cases) {
        const std::vector<Chord> contour = ChordsAround(testCase.polygon);
        NearContour near(contour, testCase.distance);
        for (int beside = 0; beside < static_cast<int>(contour.size()); ++beside) {
            const Chord& chord = contour[beside];
            const SDPoint along = PointAtParameter(chord, unit(random));
            const double angle = kFullTurn * unit(random);
            const double off = 2.0 * testCase.distance * unit(random);
            const SDPoint point{along.x + off * std::cos(angle), along.y + off * std::sin(angle)};
            const double limit = testCase.distance * unit(random);
            std::set<int> visited;
            auto visit = [&](int other) {
                visited.insert(other);
                return false;
            };
            const NearContour::Beside how =
                near.AnswerBeside(point, point, limit, NearChord{beside, DistanceToChord(point, chord)});
            if (how == NearContour::Beside::kNotListed) {
                near.ForEachNearUntil(point, point, limit, visit);
            } else {
                near.ForEachBesideUntil(how, beside, visit);
            }
            for (int other = 0; other < static_cast<int>(contour.size()); ++other) {
                if (DistanceToChord(point, contour[other]) < limit) {
                    EXPECT_TRUE(visited.count(other) == 1)
                        << testCase.name << ": chord " << other << " beside chord " << beside;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pathsmith
