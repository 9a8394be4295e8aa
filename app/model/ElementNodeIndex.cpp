// ElementNodeIndex: one entry per element, dropped when its last list lets the element go.
#include "ElementNodeIndex.h"

#include <algorithm>

ElementNodeIndex::Node* ElementNodeIndex::Find(List list, const CCadElement* element) const {
    const auto found = nodes_.find(element);
    return found == nodes_.end() ? nullptr : found->second[list];
}

void ElementNodeIndex::Set(List list, const CCadElement* element, Node* node) {
    nodes_.try_emplace(element, Nodes{}).first->second[list] = node;
}

void ElementNodeIndex::Drop(List list, const CCadElement* element) {
    const auto found = nodes_.find(element);
    if (found == nodes_.end()) {
        return;
    }
    Nodes& nodes = found->second;
    nodes[list] = nullptr;
    if (std::ranges::all_of(nodes, [](const Node* node) { return node == nullptr; })) {
        nodes_.erase(found);
    }
}
