#pragma once

class QFrame;

namespace brindlewick::platform {

// Keeps a framed control's frame whole on a screen scaled by a fraction
// (1.25, 1.5): there a control may start half-way into a device pixel, and
// the style's one-pixel frame then falls outside what the control may paint,
// or under its own header and viewport. A layer above them draws the frame
// again, on device pixels inside the control. At whole scales it draws
// nothing, as the style's frame is whole there.
void KeepFrameWhole(QFrame& frame);

}  // namespace brindlewick::platform
