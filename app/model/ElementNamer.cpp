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

void ElementNamer::Assign(HeldName& held, std::uint16_t typeCode, long number) {
    Release(held);
    if (typeCode >= kTypeSlots || number < 1) {
        return;
    }
    held = {typeCode, number};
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

// The number is free again when no other element holds it.
void ElementNamer::Release(HeldName& held) {
    if (held.number < 1) {
        return;
    }
    TypeNumbers& numbers = types_[held.typeCode];
    // A number held across Clear is not counted any more.
    if (static_cast<std::size_t>(held.number) >= numbers.holders.size() ||
        numbers.holders[held.number] == 0) {
        held = {};
        return;
    }
    if (--numbers.holders[held.number] == 0) {
        numbers.freeNumbers.insert(held.number);
    }
    held = {};
}

void ElementNamer::Clear() {
    types_ = {};
}
