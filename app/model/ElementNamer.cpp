// ElementNamer: free name numbers kept in an ordered set, so the smallest is always at hand.
#include "ElementNamer.h"

#include <algorithm>

long ElementNamer::NextNumber(std::uint16_t typeCode, long count) const {
    if (typeCode >= kTypeSlots) {
        return count + 1;
    }
    const TypeNumbers& numbers = types_[typeCode];
    if (!numbers.freeNumbers.empty() && *numbers.freeNumbers.begin() <= count) {
        return *numbers.freeNumbers.begin();
    }
    return count + 1;
}

// One lookup of the element for a new one, as an import assigns hundreds of thousands at a time.
void ElementNamer::Assign(const CCadElement* element, std::uint16_t typeCode, long number) {
    if (typeCode >= kTypeSlots || number < 1) {
        Release(element);
        return;
    }
    const auto [slot, added] = held_.try_emplace(element, Held{typeCode, number});
    if (!added) {
        GiveBack(slot->second);
        slot->second = {typeCode, number};
    }
    TypeNumbers& numbers = types_[typeCode];
    // Every number passed over becomes known as free; each is added once, so growth is amortised O(1).
    for (long unheld = numbers.highestKnown + 1; unheld < number; ++unheld) {
        numbers.freeNumbers.insert(numbers.freeNumbers.end(), unheld);
    }
    numbers.highestKnown = std::max(numbers.highestKnown, number);
    numbers.freeNumbers.erase(number);
    if (numbers.holders.size() <= static_cast<std::size_t>(number)) {
        numbers.holders.resize(static_cast<std::size_t>(number) + 1);
    }
    ++numbers.holders[number];
}

void ElementNamer::Release(const CCadElement* element) {
    const auto found = held_.find(element);
    if (found == held_.end()) {
        return;
    }
    GiveBack(found->second);
    held_.erase(found);
}

void ElementNamer::GiveBack(const Held& held) {
    TypeNumbers& numbers = types_[held.typeCode];
    if (--numbers.holders[held.number] == 0) {
        numbers.freeNumbers.insert(held.number);
    }
}

void ElementNamer::Reserve(std::size_t elements) {
    held_.reserve(held_.size() + elements);
}

void ElementNamer::Clear() {
    types_ = {};
    held_.clear();
}
