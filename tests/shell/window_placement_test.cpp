/*
 * Checks the arithmetic that places a second window next to the main one, on plain rectangles
 * without a window being shown. Tables of cases feed placeBeside, sizeBeside and keptOnScreen. The
 * results are held to exact numbers where a case gives them, and otherwise to rules such as lying
 * on the screen.
 */
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <optional>

namespace quarvex {
namespace {

// The share of the window's area that lies outside the available geometry.
double offScreen(const QRect& frame, const QRect& available) {
    // Without an overlap the intersection is empty and the share is 1. A 500 wide frame at x =
    // 1125 shows 475 of its width on kLarge, so 1 - 475/500 = 0.05 is outside. The frame itself
    // must not be empty, as its area is the divisor.
    const QRect visible = frame.intersected(available);
    return 1.0 - double(visible.width()) * visible.height() / (double(frame.width()) * frame.height());
}

const QRect kLarge(0, 0, 1600, 1000 - 40); // a 1600×1000 screen less a panel at its foot
const QRect kSmall(0, 0, 800, 600);

TEST(WindowPlacement, AWindowOpensBesideTheMainWindowWhereThereIsRoomElseInsideTheScreen) {
    // The places include a gap of 8: on the right 100 + 640 + 8 = 748, on the left 900 - 8 - 600 =
    // 292. The lifted window ends at the foot of the screen, 960 - 500 = 460.
    const struct {
        const char* what;
        QRect available;
        QRect main;
        QSize size;
        std::optional<QPoint> beside; // where it opens when beside the main window
    } cases[] = {
        {"room on the right", kLarge, {100, 50, 640, 700}, {600, 500}, QPoint(748, 50)},
        {"room on the left only", kLarge, {900, 50, 640, 700}, {600, 500}, QPoint(292, 50)},
        {"beside, lifted to stay on screen", kLarge, {100, 600, 640, 300}, {600, 500}, QPoint(748, 460)},
        {"the main window at 1400×900", kLarge, {100, 30, 1400, 900}, {700, 500}, std::nullopt},
        {"the main window at 1400×900 at the left edge", kLarge, {0, 0, 1400, 900}, {700, 500}, std::nullopt},
        {"a small screen", kSmall, {0, 0, 640, 560}, {500, 400}, std::nullopt},
        {"a window larger than the small screen", kSmall, {0, 0, 640, 560}, {1000, 700}, std::nullopt},
        {"the main window partly off the small screen", kSmall, {500, 400, 640, 560}, {500, 400}, std::nullopt},
    };
    for (const auto& c : cases) {
        const QRect placed = placeBeside(c.main, c.size, c.available);
        EXPECT_LE(offScreen(placed, c.available), 0.1) << c.what;
        EXPECT_TRUE(c.available.contains(placed)) << c.what;
        if (c.beside) {
            EXPECT_EQ(placed, QRect(*c.beside, c.size)) << c.what;
            EXPECT_FALSE(placed.intersects(c.main)) << c.what;
        } else {
            // Not beside: the window keeps its size where the screen holds it, and one that fits does not
            // hide the main window's corner.
            EXPECT_EQ(placed.size(), c.size.boundedTo(c.available.size())) << c.what;
            // The 1000×700 window is cut to 800×600 and fills the small screen from (0, 0), where
            // that main window starts too, so different corners can be asked for only when the
            // size was kept.
            if (placed.size() == c.size) {
                EXPECT_NE(placed.topLeft(), c.main.topLeft()) << c.what;
            }
        }
    }
}

// A window that can use more room than it needs takes what the wider side beside the main window holds.
TEST(WindowPlacement, AWindowTakesTheRoomBesideTheMainWindowUpToItsPreferredSize) {
    const QSize preferred(1100, 720);
    const QSize least(700, 500);
    // With the main window at x = 500, 492 remain on the left and 452 on the right, both under the
    // least 700, so the width falls to that least. The last case keeps its least height of 500
    // although the screen is 400 high.
    const struct {
        const char* what;
        QRect available;
        QRect main;
        QSize size;
    } cases[] = {
        {"room for all of it on the right", kLarge, {0, 50, 480, 700}, preferred},
        {"part of it on the right", kLarge, {100, 50, 640, 700}, {1600 - 740 - 8, 720}},
        {"part of it on the left, the wider side", kLarge, {900, 50, 640, 700}, {900 - 8, 720}},
        {"no room for its least on either side", kLarge, {500, 50, 640, 700}, {700, 720}},
        {"a small screen", kSmall, {0, 0, 640, 560}, {700, 600}},
        {"a screen lower than its least", QRect(0, 0, 1600, 400), {0, 0, 480, 300}, {1100, 500}},
    };
    for (const auto& c : cases) {
        const QSize size = sizeBeside(c.main, preferred, least, c.available);
        EXPECT_EQ(size, c.size) << c.what;
        // What fits beside is placed there.
        if (size.width() > least.width() && size.height() <= c.available.height()) {
            EXPECT_FALSE(placeBeside(c.main, size, c.available).intersects(c.main)) << c.what;
        }
    }
}

TEST(WindowPlacement, APlaceOffScreenIsMovedBackWhileOneMostlySeenIsKept) {
    // A share of 0.05 outside is kept, while at x = 1458 only 142 of 700 are seen, about 0.8
    // outside, and the window moves.
    const struct {
        const char* what;
        QRect available;
        QRect frame;
        bool kept;
    } cases[] = {
        {"wholly on screen", kLarge, {1000, 100, 500, 400}, true},
        {"a twentieth off the right edge", kLarge, {1125, 100, 500, 400}, true},
        {"the cycles window at x = 1458", kLarge, {1458, 100, 700, 500}, false},
        {"on a monitor removed since", kLarge, {1700, 100, 500, 400}, false},
        {"above the screen", kSmall, {100, -300, 500, 400}, false},
        {"larger than the small screen", kSmall, {0, 0, 1000, 700}, false},
    };
    for (const auto& c : cases) {
        const QRect kept = keptOnScreen(c.frame, c.available);
        EXPECT_LE(offScreen(kept, c.available), 0.1) << c.what;
        if (c.kept) {
            EXPECT_EQ(kept, c.frame) << c.what;
        } else {
            // One that is moved must end wholly on screen, which for 1000×700 on 800×600 also
            // means a smaller size.
            EXPECT_TRUE(c.available.contains(kept)) << c.what;
        }
    }
}

} // namespace
} // namespace quarvex
