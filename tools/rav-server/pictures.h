#pragma once

// The pictures the program's HTML fragments load from below the homepage address: the three
// rank-change arrows (i/n.gif, i/p.gif, i/m.gif), one logo per team picture id of the league
// catalogue (i/t/a/<id>.gif) and the program logo (img/rav_logo.png). They are drawn here in
// code, a coloured badge with the team's initials for each logo, and encoded once into GIF
// and PNG bytes; serving one is a lookup.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rav::server {

inline constexpr std::string_view GifType = "image/gif";
inline constexpr std::string_view PngType = "image/png";

struct Picture {
    std::string_view ContentType;
    std::string Bytes;
};

/// An image of palette indices with its palette (at most 256 colours, 0xRRGGBB).
struct PaletteImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; ///< row by row
    std::vector<std::uint32_t> Palette;
    /// Palette index drawn as transparent, or -1.
    int Transparent = -1;
};

/// The image as a GIF89a file (LZW-compressed, one frame).
std::string EncodeGif(const PaletteImage& image);

/// The image as a PNG file (8-bit RGB, stored without compression).
std::string EncodePng(const PaletteImage& image);

/// "FCK" for "1. FC Köln": the first letter of each word that starts with a letter, all
/// letters of an abbreviation in capitals, at most three, upper case (umlauts as their base
/// letter).
std::string TeamInitials(std::string_view ansiName);

class PictureSet {
public:
    /// Draws and encodes every picture.
    PictureSet();

    /// The picture at a path below the homepage address ("i/n.gif", "i/t/a/213.gif",
    /// "img/rav_logo.png"), or nullptr.
    const Picture* Find(std::string_view path) const;

    /// Every path there is a picture for.
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, Picture, std::less<>> pictures_;
};

/// The process-wide set, drawn on first use.
const PictureSet& ServerPictures();

} // namespace rav::server
