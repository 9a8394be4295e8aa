// ElementNodeIndex: one entry per element, dropped when its last list lets the element go.
#include "ElementNodeIndex.h"

#include <algorithm>

ElementNodeIndex::Node* ElementNodeIndex::Find(List list, const CCadElement* element) const {
    const auto found = entries_.find(element);
    return found == entries_.end() ? nullptr : found->second.nodes[list];
}

ElementNamer::HeldName& ElementNodeIndex::Set(List list, const CCadElement* element, Node* node) {
    Entry& entry = entries_.try_emplace(element).first->second;
    entry.nodes[list] = node;
    return entry.name;
}

ElementNamer::HeldName* ElementNodeIndex::HeldNameOf(const CCadElement* element) {
    const auto found = entries_.find(element);
    return found == entries_.end() ? nullptr : &found->second.name;
}

void ElementNodeIndex::Drop(List list, const CCadElement* element) {
    const auto found = entries_.find(element);
    if (found == entries_.end()) {
        return;
    }
    Entry& entry = found->second;
    entry.nodes[list] = nullptr;
    const bool inNoList = std::ranges::all_of(entry.nodes, [](const Node* node) { return node == nullptr; });
    if (inNoList && entry.name.number == 0) {
        entries_.erase(found);
    }
}
