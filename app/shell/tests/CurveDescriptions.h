// The drawing's curves as text, each coordinate exact, for tests that must see a drawing come back to
// the last bit.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "CadMgr.h"

// Every curve of the drawing: closed flag and each segment's ends in hexadecimal floating point, in
// drawing order.
inline std::vector<std::string> DescribeCurves(const CCadMgr& manager) {
    std::vector<std::string> lines;
    for (auto* node = manager.elementList.head->next; node != manager.elementList.head; node = node->next) {
        const auto* curve = static_cast<const CCadCurve*>(node->value);
        std::string line = curve->closed != 0 ? "closed" : "open";
        char text[96];
        for (auto* s = curve->pathList.head->next; s != curve->pathList.head; s = s->next) {
            std::snprintf(text, sizeof text, " %a,%a>%a,%a", s->value.start.x, s->value.start.y,
                          s->value.end.x, s->value.end.y);
            line += text;
        }
        lines.push_back(line);
    }
    return lines;
}
