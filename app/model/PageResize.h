// The page resized to a new work area with the drawing kept in place from the machine origin.
#pragma once

class CCadMgr;

// The page takes a new size (the controller's work area). The machine origin sits at the page corner of
// the origin corner code, so with the origin on the right (top) edge every element moves by the change
// of width (height): its place from the origin, what the property bar shows and where the job cuts,
// stays as it was. The new page, with whatever moved, is one change of the drawing, reported as one, so
// that an undo brings back the old page and places together. Returns whether the page changed.
bool ResizePageKeepingOrigin(CCadMgr& manager, double width, double height);
