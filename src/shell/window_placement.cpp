#include "shell/window_placement.h"

#include <algorithm>

namespace quarvex {

namespace {

// The gap between the main window and a window beside it, and the offset of one that cannot be beside.
constexpr int kGap = 8;
constexpr int kOffset = 40;

// The rectangle moved, and shrunk where it must be, to lie wholly inside the available geometry.
QRect movedInside(QRect frame, const QRect& available) {
    frame.setSize(frame.size().boundedTo(available.size()));
    const int x = std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1);
    const int y = std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1);
    frame.moveTopLeft({x, y});
    return frame;
}

} // namespace

QRect placeBeside(const QRect& mainFrame, const QSize& size, const QRect& available) {
    for (const int left : {mainFrame.right() + 1 + kGap, mainFrame.left() - kGap - size.width()}) {
        const QRect beside = movedInside(QRect(QPoint(left, mainFrame.top()), size), available);
        if (beside.size() == size && beside.left() == left)
            return beside;
    }
    return movedInside(QRect(mainFrame.topLeft() + QPoint(kOffset, kOffset), size), available);
}

QSize sizeBeside(const QRect& mainFrame, const QSize& preferred, const QSize& least, const QRect& available) {
    const int room = std::max(available.right() - mainFrame.right() - kGap, mainFrame.left() - kGap - available.left());
    const QSize most = preferred.expandedTo(least);
    return {std::clamp(room, least.width(), most.width()),
            std::clamp(available.height(), least.height(), most.height())};
}

QRect keptOnScreen(const QRect& frame, const QRect& available) {
    const QRect visible = frame.intersected(available);
    const qint64 area = qint64(frame.width()) * frame.height();
    const qint64 shown = qint64(visible.width()) * visible.height();
    if (area > 0 && (area - shown) * 10 <= area)
        return frame;
    return movedInside(frame, available);
}

} // namespace quarvex
