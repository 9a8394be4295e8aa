// ElementNodeIndex: where an element's nodes lie in the drawing manager's lists (the element list, the
// selection, its layer's list), kept in one entry per element: an element that enters all three lists, as
// every imported one does, costs one allocation and one lookup of a cold table instead of three.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>

#include "DbList.h"

class CCadElement;

class ElementNodeIndex {
  public:
    using Node = CDbList<CCadElement*>::Node;
    enum List { kElementList, kSelectionList, kLayerList, kListCount };

    // The element's node in the list, or nullptr when it is not in it.
    Node* Find(List list, const CCadElement* element) const;
    bool Contains(List list, const CCadElement* element) const { return Find(list, element) != nullptr; }
    void Set(List list, const CCadElement* element, Node* node);
    // Forgets the element's node in the list, if it has one; the node itself is the caller's.
    void Drop(List list, const CCadElement* element);
    // Forgets every node of every list.
    void Clear() { nodes_.clear(); }
    // Room for this many more elements without rehashing.
    void Reserve(std::size_t moreElements) { nodes_.reserve(nodes_.size() + moreElements); }

  private:
    using Nodes = std::array<Node*, kListCount>;
    // An entry lives while the element is in at least one list.
    std::unordered_map<const CCadElement*, Nodes> nodes_;
};
