// The page resized, or the machine origin taken to another corner, with the drawing kept in place from
// the machine origin: the one road of every change of the frame the drawing is measured in (the
// controller's work area, the page setup dialog, a document or an undo snapshot drawn for another
// origin, the mirrors turned in System Setting).
#pragma once

#include <cstdint>
#include <string>

class CCadMgr;

// The page and the work size take a new size. The machine origin sits at the page corner of the origin
// corner code, so with the origin on the right (top) edge every element moves by the change of width
// (height): its place from the origin, what the property bar shows and where the job cuts, stays as it
// was. The page is always the work size's copy, so both change together, and a document stores the page
// it was drawn on as its work size. Nothing is reported: the caller reports the change once. Returns
// whether the page changed.
bool MovePageKeepingOrigin(CCadMgr& manager, double width, double height);

// MovePageKeepingOrigin as one change of the drawing, reported as one, so that an undo brings back the
// old page and places together.
bool ResizePageKeepingOrigin(CCadMgr& manager, double width, double height);

// The machine origin moves to another corner of the page (0..3, as the origin corner code) and the
// drawing keeps its place from it: along an axis whose origin edge changes sides, the drawing's extent
// takes the same distance from the new edge as it had from the old one, so that its edge nearest the
// origin and its centre read the same from the origin as before. The drawing moves as one, its
// arrangement kept; nothing is mirrored. Nothing is reported. Returns whether the corner changed.
bool MoveOriginKeepingPlace(CCadMgr& manager, std::uint16_t corner);

// A page size as the messages show it: "1000 x 800 mm".
std::string PageSizeText(double widthMm, double heightMm);
