#pragma once

#include <QRect>
#include <QSize>

namespace quarvex {

// Where a window of the given frame size opens beside the main window: to its right, else to its left,
// where the available geometry holds it whole, level with the main window's top as far as the screen
// allows; otherwise at an offset from the main window's corner, inside the available geometry. A window
// larger than the available geometry is shrunk to it, so that nothing of it lies off screen.
QRect placeBeside(const QRect& mainFrame, const QSize& size, const QRect& available);

// The frame size a window takes beside the main window: as much of its preferred size as the wider room
// beside the main window holds, never less than `least`, and no taller than the available geometry allows.
// Where neither side holds `least`, `least`: placeBeside then opens it at the main window's corner.
QSize sizeBeside(const QRect& mainFrame, const QSize& preferred, const QSize& least, const QRect& available);

// A place a window had, kept while no more than a tenth of its area lies outside the available geometry
// (a monitor removed since, a screen made smaller); else moved back inside, shrunk where it is larger.
QRect keptOnScreen(const QRect& frame, const QRect& available);

} // namespace quarvex
