// The pictures of the transform panel, drawn when it is made so that the program ships no image files
// for them: the five page buttons (normal and chosen) and the mirror toggles (off and on).
#pragma once

#include <QImage>

#include <vector>

namespace dialogs::edit::ui {

// Pages 0..4: move, rotate, scale and mirror, size, skew.
QImage TransPageIcon(int page, bool chosen);
// Four 25 x 25 pictures: horizontal mirror off, vertical off, horizontal on, vertical on.
std::vector<QImage> MirrorToggleImages();

}  // namespace dialogs::edit::ui
