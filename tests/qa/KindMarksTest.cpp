#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gfx/Art.h"

// The four bee kinds and the butterfly must be told apart without colour: in grey, at every
// pose, where two kinds' pictures overlap (laid centre on centre) enough of their pixels
// differ, so the marks inside the outline tell them apart and not the outline alone. The
// pictures of the colour-blind marks setting (the "-marked" twins) as well. The flyers
// before their marks were drawn differed in only 17% of the overlap (the blue and the
// dashing bee, seen from the front).

namespace {

constexpr double kLeastDifferent = 0.22;  // of the overlapping pixels
constexpr int kGreyStep = 40;             // grey levels (of 255) that count as different
constexpr int kCanvas = 24;

// The grey of a pixel laid centre on centre in a kCanvas square, or -1 where it is clear.
int Grey(const engine::ArtImage& a, int x, int y) {
    x -= (kCanvas - a.width) / 2;
    y -= (kCanvas - a.height) / 2;
    if (x < 0 || y < 0 || x >= a.width || y >= a.height) return -1;
    const uint32_t px = a.Pixel(x, y);
    if ((px & 0xff) < 128) return -1;
    const double r = (px >> 24) & 0xff, g = (px >> 16) & 0xff, b = (px >> 8) & 0xff;
    return static_cast<int>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
}

double DifferentShare(const engine::ArtImage& a, const engine::ArtImage& b) {
    int both = 0, different = 0;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            const int ga = Grey(a, x, y), gb = Grey(b, x, y);
            if (ga < 0 || gb < 0) continue;
            ++both;
            if (std::abs(ga - gb) > kGreyStep) ++different;
        }
    return both > 0 ? static_cast<double>(different) / both : 1;
}

TEST(KindMarks, EveryFlyerKindDiffersFromTheOthersInGrey) {
    engine::ArtLibrary art;
    art.Load(GRUMBO_DATA_DIR);
    const char* kinds[] = {"bluebee", "splitbee", "dashbee", "bee4", "butterfly"};
    for (const char* twin : {"", "-marked"})
        for (int pose = 1; pose <= 6; ++pose)
            for (size_t i = 0; i < std::size(kinds); ++i)
                for (size_t j = i + 1; j < std::size(kinds); ++j) {
                    const auto name = [&](const char* kind) {
                        return "flyers/" + std::string(kind) + std::to_string(pose) + "a" + twin;
                    };
                    const engine::ArtImage* a = art.Find(name(kinds[i]));
                    const engine::ArtImage* b = art.Find(name(kinds[j]));
                    ASSERT_TRUE(a && b) << name(kinds[i]) << " " << name(kinds[j]);
                    EXPECT_GE(DifferentShare(*a, *b), kLeastDifferent)
                        << name(kinds[i]) << " and " << name(kinds[j]);
                }
}

}  // namespace
