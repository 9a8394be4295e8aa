// ElementNodeIndex: what the drawing manager keeps of each element beside the element itself, in one entry:
// its nodes in the manager's lists (the element list, the selection, its layer's list) and the name number
// it holds. An element that enters all three lists and takes a name, as every imported one does, costs one
// allocation and one lookup of a cold table instead of four.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>

#include "DbList.h"
#include "ElementNamer.h"

class CCadElement;

class ElementNodeIndex {
  public:
    using Node = CDbList<CCadElement*>::Node;
    enum List { kElementList, kSelectionList, kLayerList, kListCount };

    // The element's node in the list, or nullptr when it is not in it.
    Node* Find(List list, const CCadElement* element) const;
    bool Contains(List list, const CCadElement* element) const { return Find(list, element) != nullptr; }
    // Returns the name the element holds, for the caller to assign while the entry lives.
    ElementNamer::HeldName& Set(List list, const CCadElement* element, Node* node);
    // The name the element holds; nullptr when it has no entry.
    ElementNamer::HeldName* HeldNameOf(const CCadElement* element);
    // Forgets the element's node in the list, if it has one; the node itself is the caller's. The entry
    // goes with the last node, unless the element still holds a name.
    void Drop(List list, const CCadElement* element);
    // Forgets every node of every list, and every name.
    void Clear() { entries_.clear(); }
    // Room for this many more elements without rehashing.
    void Reserve(std::size_t moreElements) { entries_.reserve(entries_.size() + moreElements); }

  private:
    struct Entry {
        std::array<Node*, kListCount> nodes{};
        ElementNamer::HeldName name;
    };
    // An entry lives while the element is in at least one list or holds a name.
    std::unordered_map<const CCadElement*, Entry> entries_;
};
