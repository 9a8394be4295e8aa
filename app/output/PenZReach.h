// The layers' pen Z positions against the Z axis's travel. The job writer sends each as a move of the Z
// axis to that position from the machine's zero, so a position outside 0 - the Z travel would drive the
// head into the axis's end: it is refused where it is typed and before a job is written from a stored
// layer (a document, a parameter library set), never brought into range as another position.
#pragma once

#include <string>

#include "DbList.h"
#include "FieldInfo.h"
#include "MachineTravel.h"

class CCadLayer;

// The positions a pen Z field may hold on this machine: the Z axis from its zero to its travel.
ParaRange PenZRangeMm(const motionlink::MachineTravel& travel);

// The first output layer that lowers or lifts the pen to a position outside the range; null when none.
// A position the layer does not move to (pen up and down off, or that move off) is not looked at.
const CCadLayer* FirstLayerPenZOffTravel(const CDbList<CCadLayer*>& layers,
                                         const motionlink::MachineTravel& travel);

// The refusal for that layer: its colour, the position that is off the travel, and the travel.
std::string PenZOffTravelText(const CCadLayer& layer, const motionlink::MachineTravel& travel);
