// The transform panel's move and rotate pages without their windows: the fields each shows for the
// selection (absolute machine positions or offsets from the selection box), and what Apply does.
#pragma once

#include "SDPoint.h"
#include "TransApply.h"

class CCadMgr;

namespace dialogs::edit {

// Moves the selection to a machine position (its anchor point lands there) or by an offset.
class TransMoveForm {
  public:
    double h = 0.0;  // mm
    double v = 0.0;
    bool relative = false;
    int anchor = 5;

    // Fills H and V from the selection; false (fields kept) when nothing is selected.
    bool Refresh(const CCadMgr& manager, const MachineFrame& frame);
    // The move the fields ask for; the clones of a copy are placed by it.
    PageTransform Transform(const CCadMgr& manager, const MachineFrame& frame) const;
    TransOutcome Apply(CCadMgr& manager, const MachineFrame& frame, bool toCopy) const;
};

// Rotates the selection by an angle about a centre given as a machine position or as an offset from
// the selection box's centre; a locked centre stays put while the selection changes.
class TransRotateForm {
  public:
    SDPoint lockedCentre{0.0, 0.0};  // drawing coordinates, mm
    double angleDeg = 0.0;
    double h = 0.0;  // mm, the centre as shown
    double v = 0.0;
    bool lock = false;
    bool relative = false;
    int anchor = 5;

    // Fills H and V; false when nothing is selected, which also clears the lock.
    bool Refresh(const CCadMgr& manager, const MachineFrame& frame);
    // The lock box was clicked: ticking it takes the centre the fields hold.
    void LockChanged(bool locked, const CCadMgr& manager, const MachineFrame& frame);
    // Without the lock the fields' centre becomes the locked one first. The angle is kept as the turn
    // it stands for (TypedAngle.h).
    TransOutcome Apply(CCadMgr& manager, const MachineFrame& frame, bool toCopy);

  private:
    SDPoint CentreFromFields(const CCadMgr& manager, const MachineFrame& frame) const;
};

}  // namespace dialogs::edit
