// The containment tree of a cut order built by the plain walk: every item compared with every later one,
// in list order. Quadratic in the length of the list, so it belongs to tests and benchmarks alone: it is
// the tree that CCutOrder::NestByContainment, which meets only the items near each one, must build.
#pragma once

#include <memory>
#include <vector>

#include "CadOrderGroup.h"
#include "DbList.h"

namespace model::testing {

class ContainmentWalk {
  public:
    ContainmentWalk() = default;
    ContainmentWalk(const ContainmentWalk&) = delete;
    ContainmentWalk& operator=(const ContainmentWalk&) = delete;
    // Lets go of the groups it made without touching what they hold, which the list's owner keeps.
    ~ContainmentWalk();

    // Rebuilds the list in place as NestByContainment does: a closed curve holding other items becomes the
    // reference of an order group of them (one of this object's), at every depth.
    void Nest(CDbList<CCadElement*>& list);

  private:
    CCadOrderGroup* GroupIn(CDbList<CCadElement*>::Node* node);
    // Compares the item of the node with every later one; returns the node the walk goes on with.
    CDbList<CCadElement*>::Node* Scan(CDbList<CCadElement*>& list, CDbList<CCadElement*>::Node* nodeA);
    void Pass(CDbList<CCadElement*>& list);

    std::vector<std::unique_ptr<CCadOrderGroup>> groups_;
};

}  // namespace model::testing
