// The server's pictures, decoded by Qt's own image readers: every path the HTML fragments
// use is there, each decodes to what was drawn, and the encoders hold up on images large and
// colourful enough to reach their limits (12-bit codes and table resets, several deflate
// blocks).

#include "core/catalogue.h"
#include "rav-server/pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

namespace rav::server {
namespace {

// Lets Qt detect the format from the bytes. Bytes that do not decode give a null image, so the
// size and pixel checks that follow fail instead of passing.
QImage Decoded(const Picture& picture) {
    return QImage::fromData(reinterpret_cast<const uchar*>(picture.Bytes.data()),
                            static_cast<int>(picture.Bytes.size()));
}

// Reports a missing path as a test failure but still returns a reference, to an empty static
// picture. The caller's checks then run on and fail rather than dereferencing null.
const Picture& At(std::string_view path) {
    const Picture* picture = ServerPictures().Find(path);
    EXPECT_NE(picture, nullptr) << path;
    static const Picture none{GifType, {}};
    return picture != nullptr ? *picture : none;
}

// Splits a 0xRRGGBB palette entry into its channels: 0x2E9E3E gives red 0x2E, green 0x9E and blue
// 0x3E. qRgb adds full opacity, which is what QImage::pixel returns for an opaque decoded pixel.
QRgb Rgb(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour >> 16), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>(colour & 0xFF));
}

TEST(Pictures, EveryPictureOfTheFragmentsIsThereAndDecodes) {
    // Every team slot of every league needs its badge at "i/t/a/<catalogue id>.gif", 20 by 20
    // pixels.
    for (int league = 0; league < MaxLeagues; ++league) {
        for (int slot = 0; slot < TeamCount(league); ++slot) {
            const std::string path =
                "i/t/a/" + std::to_string(CatalogueTeamImageId(league, slot)) + ".gif";
            const Picture& badge = At(path);
            EXPECT_EQ(badge.ContentType, GifType);
            EXPECT_EQ(Decoded(badge).size(), QSize(20, 20)) << path;
        }
    }
    for (const char* path : {"i/n.gif", "i/p.gif", "i/m.gif"}) {
        EXPECT_EQ(At(path).ContentType, GifType);
        EXPECT_EQ(Decoded(At(path)).size(), QSize(11, 11)) << path;
    }
    EXPECT_EQ(At("img/rav_logo.png").ContentType, PngType);
    EXPECT_EQ(Decoded(At("img/rav_logo.png")).size(), QSize(100, 32));

    // Lookups are exact. A leading or trailing slash, a different extension, an empty name or an
    // id without a badge all find nothing.
    for (const char* path :
         {"i/t/a/0.gif", "i/t/a/.gif", "i/x.gif", "/i/n.gif", "img/rav_logo.gif", "i/n.gif/", ""}) {
        EXPECT_EQ(ServerPictures().Find(path), nullptr) << path;
    }
}

TEST(Pictures, ArrowsAndBadgesAreDrawnOnATransparentGround) {
    struct Pixel {
        const char* Path;
        int X;
        int Y;
        QRgb Colour;
    };
    const Pixel pixels[] = {
        {"i/p.gif", 5, 2, qRgb(0x2E, 0x9E, 0x3E)}, // the tip points up
        {"i/p.gif", 0, 7, qRgb(0x2E, 0x9E, 0x3E)},
        {"i/m.gif", 5, 8, qRgb(0xD0, 0x30, 0x30)}, // and down
        {"i/m.gif", 0, 3, qRgb(0xD0, 0x30, 0x30)},
        {"i/n.gif", 5, 5, qRgb(0xE0, 0xA0, 0x20)},
        {"img/rav_logo.png", 0, 0, qRgb(0x1F, 0x3A, 0x6E)},
        {"img/rav_logo.png", 6, 5, qRgb(0xFF, 0xEF, 0xAF)},  // first table row, gold
        {"img/rav_logo.png", 50, 6, qRgb(0xFF, 0xFF, 0xFF)}, // the R of "RAV"
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(Decoded(At(p.Path)).pixel(p.X, p.Y), p.Colour) << p.Path << " " << p.X;
    }
    for (const char* path : {"i/p.gif", "i/m.gif", "i/n.gif", "i/t/a/213.gif"}) {
        // Alpha 0 at the top left corner shows that the background of arrows and badges is
        // transparent.
        EXPECT_EQ(qAlpha(Decoded(At(path)).pixel(0, 0)), 0) << path;
    }
    // 1. FC Köln: "FCK" in white on its disc; the F's top row starts at column 4.
    const QImage badge = Decoded(At("i/t/a/213.gif"));
    // White at (4,7) belongs to the letter, and the pixel at (10,2) is already part of the opaque
    // disc.
    EXPECT_EQ(badge.pixel(4, 7), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(badge.pixel(10, 2)), 255);
}

TEST(Pictures, InitialsOfTeamNames) {
    struct Case {
        const char* Name;
        const char* Initials;
    };
    for (const Case& c :
         {Case{"1. FC K\xF6ln", "FCK"}, Case{"Bor. M\xF6nchengladbach", "BM"},
          Case{"1899 Hoffenheim", "H"}, Case{"\xDCrdingen 05", "U"}, Case{"VfL Wolfsburg", "VW"},
          Case{"SV Werder Bremen II", "SVW"}, Case{"RB Leipzig", "RBL"}}) {
        // The names are single-byte Windows-1252 text, as the fragments use. Words starting with a
        // digit add nothing ("1899 Hoffenheim" gives "H"), and an umlaut initial comes out plain.
        // These cases never give more than three letters: "SV Werder Bremen II" gives "SVW".
        EXPECT_EQ(TeamInitials(c.Name), c.Initials) << c.Name;
    }
}

// The fixed seed makes each image the same on every run. colours must be at least 1, since the
// distribution's upper bound is colours - 1.
PaletteImage RandomImage(int width, int height, std::size_t colours, unsigned seed) {
    std::mt19937 random(seed);
    PaletteImage image{width, height, {}, {}, -1};
    for (std::size_t i = 0; i < colours; ++i) {
        // Random 24-bit colours. Two entries may be equal, which is why pixels are later compared
        // by colour rather than by index.
        image.Palette.push_back(random() & 0xFFFFFF);
    }
    // Runs of equal pixels as well as noise, so that long codes are built too.
    std::uniform_int_distribution<std::size_t> colour(0, colours - 1);
    while (image.Pixels.size() < static_cast<std::size_t>(width * height)) {
        // One time in three this adds a run of 1 to 40 equal pixels, otherwise a single pixel.
        image.Pixels.insert(image.Pixels.end(), random() % 3 == 0 ? random() % 40 + 1 : 1,
                            static_cast<std::uint8_t>(colour(random)));
    }
    // The last run may overshoot width * height, so the surplus is cut off.
    image.Pixels.resize(static_cast<std::size_t>(width * height));
    return image;
}

TEST(Pictures, EncodersKeepEveryPixel) {
    struct Case {
        int Width;
        int Height;
        std::size_t Colours;
    };
    for (const Case& c :
         {Case{1, 1, 1}, Case{7, 3, 2}, Case{33, 17, 5}, Case{300, 200, 256}, Case{240, 120, 16}}) {
        const PaletteImage image = RandomImage(c.Width, c.Height, c.Colours, 7);
        for (const Picture& encoded :
             {Picture{GifType, EncodeGif(image)}, Picture{PngType, EncodePng(image)}}) {
            const QImage decoded = Decoded(encoded);
            // ASSERT ends this case on a size mismatch, so the loop below never reads pixels
            // outside the decoded image.
            ASSERT_EQ(decoded.size(), QSize(c.Width, c.Height)) << c.Width << "x" << c.Height;
            int wrong = 0;
            for (int y = 0; y < c.Height; ++y) {
                for (int x = 0; x < c.Width; ++x) {
                    const std::uint8_t index =
                        image.Pixels[static_cast<std::size_t>(y * c.Width + x)];
                    // Compares the decoded colour with the palette colour of the original index,
                    // so an encoder may reorder or merge palette entries without failing.
                    wrong += decoded.pixel(x, y) == Rgb(image.Palette[index]) ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << encoded.ContentType << " " << c.Width << "x" << c.Height;
        }
    }
}

} // namespace
} // namespace rav::server
