#include "RotateAngleForm.h"

#include <cmath>
#include <numbers>

#include "CadMgr.h"

namespace dialogs::edit {

void RotateAngleForm::Apply(CCadMgr& manager) const {
    manager.RotateSelection(std::fmod(copy_.angleDeg, 360.0) * std::numbers::pi / 180.0);
}

}  // namespace dialogs::edit
