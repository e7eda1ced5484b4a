// The scale at which a fixed window larger than the screen's free area
// would fit, worked out by hand from the sizes the window really had.

#include "ScreenFit.h"

#include <gtest/gtest.h>

namespace tonvera::test {
namespace {

TEST(ScreenFitTest, ScaleThatFits)
{
    struct Case {
        const char *fault;
        QSize client;
        QSize margins;
        QSize available;
        double scaleFactor;
        std::optional<double> fits;
    };
    const Case cases[] = {
        // 792 x 533 on 1280 x 1024: nothing to say.
        {"a window that fits is reported", {792, 533}, {2, 21}, {1280, 1024}, 1, std::nullopt},
        {"a window that just fits is reported", {792, 533}, {2, 21}, {794, 554}, 1, std::nullopt},
        // QT_SCALE_FACTOR=1.5 on 1366 x 768 is 911 x 512 of the window's
        // pixels: 512 / 533 of 1.5 is 1.44, so 1.4.
        {"too tall without a window manager", {792, 533}, {0, 0}, {911, 512}, 1.5, 1.4},
        // With openbox's frame: (512 - 14) / 533 of 1.5 is 1.40 and a bit.
        {"the frame left out", {792, 533}, {1, 14}, {911, 512}, 1.5, 1.4},
        // QT_FONT_DPI=192 on 1280 x 1024 is 640 x 512: 639 / 792 is 0.807.
        {"too wide at twice the font resolution", {792, 533}, {1, 11}, {640, 512}, 1, 0.8},
        {"a width that fits taken for the limit", {792, 533}, {0, 0}, {2000, 500}, 1, 0.9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const auto fits = ScaleFactorThatFits(c.client, c.margins, c.available, c.scaleFactor);
        ASSERT_EQ(fits.has_value(), c.fits.has_value());
        if (fits) {
            EXPECT_DOUBLE_EQ(*fits, *c.fits);
        }
        EXPECT_EQ(ScreenFitWarning(c.client, c.margins, c.available, c.scaleFactor).isEmpty(),
                  !c.fits);
    }
    EXPECT_EQ(ScreenFitWarning({792, 533}, {0, 0}, {911, 512}, 1.5),
              "tonvera: the window is larger than the screen's free area; it fits with "
              "QT_SCALE_FACTOR=1.4 or less");
}

} // namespace
} // namespace tonvera::test
