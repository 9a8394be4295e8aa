#include "DxfDrawing.h"

#include <cmath>

namespace filebridge {

Affine DxfInsert::Placement(long long column, long long row, SDPoint base) const {
    return plane.After(Affine::Translation(at.x, at.y))
        .After(Affine::Rotation(radians))
        .After(
            Affine::Translation(static_cast<double>(column) * columnStep, static_cast<double>(row) * rowStep))
        .After(Affine::Scaling(scaleX, scaleY))
        .After(Affine::Translation(-base.x, -base.y));
}

Affine ObjectToWorld(const double* normal) {
    if (normal == nullptr) {
        return {};
    }
    double nx = normal[0], ny = normal[1], nz = normal[2];
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!std::isfinite(length) || length == 0.0) {
        return {};
    }
    nx /= length, ny /= length, nz /= length;
    constexpr double kNearPole = 1.0 / 64.0;
    // The arbitrary axis rule: x is world y (or world z) crossed with the normal.
    double ax = 0.0, ay = 0.0, az = 0.0;
    if (std::fabs(nx) < kNearPole && std::fabs(ny) < kNearPole) {
        ax = nz, ay = 0.0, az = -nx;
    } else {
        ax = -ny, ay = nx, az = 0.0;
    }
    const double axLength = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= axLength, ay /= axLength, az /= axLength;
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
    return {ax, bx, ay, by, 0.0, 0.0};
}

}  // namespace filebridge
