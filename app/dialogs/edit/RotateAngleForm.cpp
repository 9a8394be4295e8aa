#include "RotateAngleForm.h"

#include <cmath>
#include <numbers>

#include "CadMgr.h"
#include "TypedAngle.h"

namespace dialogs::edit {

void RotateAngleForm::Apply(CCadMgr& manager) const {
    manager.RotateSelection(typed_angle::Turn(copy_.angleDeg) * std::numbers::pi / 180.0);
}

}  // namespace dialogs::edit
