/*
 * Draws the server's small pictures as palette images and encodes them by hand into GIF and PNG
 * bytes, with no image library. Canvas clips drawing to its bounds, fills rectangles and writes
 * text in a built-in 3 x 5 font. RankArrow, TeamBadge and Logo draw on a Canvas and hand the
 * finished PaletteImage to EncodeGif or EncodePng. EncodeGif packs the pixels with LzwCodes
 * through CodeWriter, while EncodePng wraps RGB rows in stored zlib blocks inside CRC-checked
 * chunks. PictureSet draws and encodes every picture once in its constructor and keys it by path,
 * so a later request only searches a map.
 */
#include "pictures.h"

#include "core/catalogue.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace rav::server {
namespace {

// ---- drawing ----------------------------------------------------------------------------

// A 3 x 5 pixel font: five rows of three columns, '#' set.
struct Glyph {
    char Letter;
    // Fifteen characters read left to right, top to bottom: character i is column i % 3 of row i /
    // 3.
    const char* Rows;
};
constexpr std::array<Glyph, 36> Font = {{
    {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"},
    {'D', "##.#.##.##.###."}, {'E', "####..##.#..###"}, {'F', "####..##.#..#.."},
    {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"},
    {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."},
    {'P', "##.#.###.#..#.."}, {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"},
    {'S', ".###...#...###."}, {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"},
    {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"},
    {'1', ".#.##..#..#.###"}, {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."},
    {'4', "#.##.####..#..#"}, {'5', "####..##...###."}, {'6', ".###..####.####"},
    {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..###."},
}};

// Linear search over the glyphs; returns nullptr for any character without one, such as lower case
// or a space, which Text then leaves blank.
const char* GlyphRows(char letter) {
    for (const Glyph& glyph : Font) {
        if (glyph.Letter == letter) {
            return glyph.Rows;
        }
    }
    return nullptr;
}

class Canvas {
public:
    // Every pixel starts at palette index 0, so index 0 is the background of every picture drawn
    // here.
    Canvas(int width, int height, std::vector<std::uint32_t> palette, int transparent)
        : image_{width, height,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0),
                 std::move(palette), transparent} {}

    void Set(int x, int y, std::uint8_t colour) {
        // Pixels outside the image are dropped, so callers may draw shapes or text past an edge
        // without checking bounds.
        if (x >= 0 && y >= 0 && x < image_.Width && y < image_.Height) {
            image_.Pixels[static_cast<std::size_t>(y * image_.Width + x)] = colour;
        }
    }
    void FillRect(int left, int top, int width, int height, std::uint8_t colour) {
        // Draws nothing when width or height is zero or negative.
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                Set(x, y, colour);
            }
        }
    }
    /// The text in the pixel font, each font pixel scale x scale pixels, one column apart.
    void Text(int left, int top, std::string_view text, int scale, std::uint8_t colour) {
        // A character without a glyph still advances the pen, so a space leaves a gap. Each glyph
        // is 3 * scale wide plus a one-scale gap, hence the advance of 4 * scale; at scale 4 each
        // letter moves the pen 16 pixels.
        for (const char letter : text) {
            if (const char* rows = GlyphRows(letter)) {
                for (int i = 0; i < 15; ++i) {
                    if (rows[i] == '#') {
                        FillRect(left + (i % 3) * scale, top + (i / 3) * scale, scale, scale,
                                 colour);
                    }
                }
            }
            left += 4 * scale;
        }
    }
    // Moves the pixels out, so the canvas holds no image afterwards.
    PaletteImage Take() { return std::move(image_); }

private:
    PaletteImage image_;
};

int TextWidth(std::string_view text, int scale) {
    // Each glyph adds 4 * scale, but the gap after the last one is not counted: "RAV" at scale 4
    // is (3 * 4 - 1) * 4 = 44 pixels.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 4 - 1) * scale;
}

constexpr std::uint32_t White = 0xFFFFFF;
constexpr int ArrowSize = 11;
constexpr int BadgeSize = 20;

// A triangle pointing up or down, or a bar for an unchanged rank.
PaletteImage RankArrow(char kind) {
    // 'p' and 'm' each get their own colour; any other kind, including 'n', gets the third.
    const std::uint32_t colour = kind == 'p' ? 0x2E9E3E : (kind == 'm' ? 0xD03030 : 0xE0A020);
    // Palette index 0 is the transparent background and index 1 the arrow.
    Canvas canvas(ArrowSize, ArrowSize, {White, colour}, 0);
    if (kind == 'n') {
        // An unchanged rank is a 7 x 3 bar covering x 2..8 and y 4..6.
        canvas.FillRect(2, 4, 7, 3, 1);
        return canvas.Take();
    }
    // Six rows of widths 1, 3, ..., 11 centred on column 5. For 'p' the tip (row 0) lies at y 2
    // and the 11-pixel base at y 7, so it points up; otherwise the tip is at y 8 and the base at y
    // 3, so it points down.
    for (int row = 0; row < 6; ++row) {
        const int y = kind == 'p' ? 2 + row : 8 - row;
        canvas.FillRect(5 - row, y, 2 * row + 1, 1, 1);
    }
    return canvas.Take();
}

// Strong colours that white initials stand out on; a team's is chosen by its picture id.
constexpr std::array<std::uint32_t, 12> BadgeColours = {
    0xC62828, 0x1565C0, 0x2E7D32, 0x6A1B9A, 0xEF6C00, 0x00838F,
    0xAD1457, 0x4E342E, 0x283593, 0x558B2F, 0x37474F, 0x9E9D24,
};

std::uint32_t Darker(std::uint32_t colour) {
    // Scales each 8-bit channel to two thirds, rounding down: 0xC6 (198) becomes 132 (0x84).
    const auto part = [colour](int shift) { return ((colour >> shift) & 0xFF) * 2 / 3; };
    return part(16) << 16 | part(8) << 8 | part(0);
}

PaletteImage TeamBadge(std::int32_t imageId, std::string_view initials) {
    // Multiplying by 7, which shares no factor with 12, makes consecutive ids step through all
    // twelve colours before any repeats; id 213 gives 1491 % 12 = 3. The unsigned cast keeps a
    // negative id from producing a negative index.
    const std::uint32_t fill =
        BadgeColours[static_cast<std::size_t>(static_cast<std::uint32_t>(imageId) * 7u % 12u)];
    // Palette: 0 is the transparent background, 1 the fill, 2 the rim and 3 the initials.
    Canvas canvas(BadgeSize, BadgeSize, {White, fill, Darker(fill), White}, 0);
    const double centre = BadgeSize / 2.0;
    const double outer = centre - 0.5;
    for (int y = 0; y < BadgeSize; ++y) {
        for (int x = 0; x < BadgeSize; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            // The code compares squared distances from each pixel centre, so it needs no square
            // root. Pixels within 9.5 of the centre are inside the disc, and those farther than
            // 8.2 (outer - 1.3) form the darker rim.
            const double distance = dx * dx + dy * dy;
            if (distance <= outer * outer) {
                canvas.Set(x, y, distance > (outer - 1.3) * (outer - 1.3) ? 2 : 1);
            }
        }
    }
    // Centres the initials: three letters are 11 pixels wide, so left is (20 - 11) / 2 = 4, and
    // the 5-row font gives a top of 15 / 2 = 7 by integer division.
    canvas.Text((BadgeSize - TextWidth(initials, 1)) / 2, (BadgeSize - 5) / 2, initials, 1, 3);
    return canvas.Take();
}

// The program logo: a small standings table in zone colours on a dark blue tile, and "RAV".
PaletteImage Logo() {
    // The four row colours of the miniature table, stored at palette indices 2 to 5.
    constexpr std::array<std::uint32_t, 4> rows = {0xFFEFAF, 0xDDF0DD, 0xE0E0E0, 0xFFDDDD};
    // Transparent is -1, so the tile at index 0 is drawn as an opaque background.
    Canvas canvas(100, 32, {0x1F3A6E, White, rows[0], rows[1], rows[2], rows[3]}, -1);
    for (int row = 0; row < 4; ++row) {
        // Bars 36 x 4 at y 5, 11, 17 and 23; the pitch of 6 leaves two-pixel gaps between them.
        canvas.FillRect(6, 5 + row * 6, 36, 4, static_cast<std::uint8_t>(2 + row));
    }
    // At scale 4 the text spans x 50..93 and y 6..25, inside the 100 x 32 tile.
    canvas.Text(50, 6, "RAV", 4, 1);
    return canvas.Take();
}

// ---- encoding ---------------------------------------------------------------------------

void PutLittle16(std::string& out, int value) {
    // Little-endian, as GIF fields and deflate stored-block lengths need; only the low 16 bits of
    // value are written.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Big-endian, as PNG chunk fields and the zlib Adler-32 trailer need.
void PutBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Packs codes of varying width into bytes, least significant bit first, the bit order of GIF image
// data.
class CodeWriter {
public:
    void Put(int code, int width) {
        // count_ is below 8 before each call and widths reach at most 12, so at most 19 bits are
        // pending and they fit in 32.
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_ += static_cast<char>(bits_ & 0xFF);
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Finish() {
        // The last partial byte goes out with its unused high bits set to zero.
        if (count_ > 0) {
            bytes_ += static_cast<char>(bits_ & 0xFF);
        }
        // Moves the buffer out, so call this once, after the last Put.
        return std::move(bytes_);
    }

private:
    std::uint32_t bits_ = 0;
    int count_ = 0;
    std::string bytes_;
};

// Variable-width LZW as GIF decoders expect it: the code width grows when the next free code
// reaches the current width's limit, and the table starts over before it exceeds 12 bits.
std::string LzwCodes(const std::vector<std::uint8_t>& pixels, int minCodeSize) {
    // LZW codes are at most 12 bits wide, so the highest code is 4095.
    constexpr int MaxCode = 4095;
    // clear and end follow the literal codes. For minCodeSize 2 the literals are 0..3, clear is 4,
    // end is 5, the first free code is 6, and codes start 3 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int width = minCodeSize + 1;
    int next = end + 1;
    // Maps a known string's code shifted left 8 bits, plus the next pixel, to the code of the
    // longer string. Pixels are palette indices below 256, so each key is unique.
    std::unordered_map<std::uint32_t, int> table;
    CodeWriter out;
    const auto emit = [&](int code) {
        out.Put(code, width);
        // The width grows only after a code is written, once the next free code no longer fits the
        // current width, and it never exceeds 12.
        if (next >= (1 << width) && width < 12) {
            ++width;
        }
    };
    emit(clear);
    // current holds the code of the longest string matched so far; a single pixel is its own
    // literal code.
    int current = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint32_t key = static_cast<std::uint32_t>(current) << 8 | pixels[i];
        // The extended string is already in the table, so the encoder keeps matching without
        // writing anything.
        if (const auto found = table.find(key); found != table.end()) {
            current = found->second;
            continue;
        }
        emit(current);
        current = pixels[i];
        // When the table is full, the encoder writes a clear code at the current width and then
        // starts over with the initial width and no entries, before any code would need 13 bits.
        if (next >= MaxCode) {
            emit(clear);
            width = minCodeSize + 1;
            next = end + 1;
            table.clear();
        } else {
            table.emplace(key, next++);
        }
    }
    // Writes the last pending match, then the end code.
    emit(current);
    emit(end);
    return out.Finish();
}

// Returns the smallest bit count, at least 1, whose power of two holds all colours: 2 colours give
// 1, 4 give 2 and 6 give 3.
int PaletteBits(std::size_t colours) {
    int bits = 1;
    while ((std::size_t{1} << bits) < colours) {
        ++bits;
    }
    return bits;
}

// Builds the lookup table for the standard reflected CRC-32 polynomial once, on first use; a
// static local is initialised only once, even across threads.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc32(std::string_view bytes) {
    // CRC-32 as PNG uses it: the register starts at all ones and is inverted at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc = CrcTable()[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::string_view bytes) {
    // Adler-32 for the zlib trailer; 65521 is the largest prime below 65536.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : bytes) {
        // Reducing after every byte keeps a and b below 65521, so their sums never overflow 32
        // bits.
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A PNG chunk: the length counts the data only, and the CRC covers the type and the data but not
// the length.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    PutBig32(out, Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view data) {
    // The zlib header: deflate with a 32 KiB window and no preset dictionary.
    std::string out = "\x78\x01";
    // A stored block's length field is 16 bits, so one block holds at most 65535 bytes.
    constexpr std::size_t MaxBlock = 65535;
    std::size_t offset = 0;
    // A do-while, so empty input still gets one final block of length 0.
    do {
        const std::size_t length = std::min(MaxBlock, data.size() - offset);
        const bool last = offset + length == data.size();
        // The header byte holds BFINAL in bit 0 and BTYPE 00 (stored); its other bits pad to the
        // byte boundary that stored blocks start on.
        out += static_cast<char>(last ? 1 : 0);
        PutLittle16(out, static_cast<int>(length));
        // NLEN is the ones' complement of LEN, which decoders check against LEN.
        PutLittle16(out, static_cast<int>(~length & 0xFFFF));
        out.append(data.substr(offset, length));
        offset += length;
    } while (offset < data.size());
    PutBig32(out, Adler32(data));
    return out;
}

// Maps a Windows-1252 byte to an upper-case letter A-Z, or to '\0' when the byte is not a letter.
char ToUpperAscii(unsigned char c) {
    switch (c) {
    case 0xC4:
    case 0xE4:
        return 'A';
    case 0xD6:
    case 0xF6:
        return 'O';
    case 0xDC:
    case 0xFC:
        return 'U';
    default:
        break;
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    // Any other byte, including digits and punctuation, yields '\0', which TeamInitials treats as
    // not a letter.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c) : '\0';
}

// The path has no leading slash because keys are matched against request paths after AnswerRequest
// drops their first '/'.
std::string PicturePath(std::int32_t imageId) {
    return "i/t/a/" + std::to_string(imageId) + ".gif";
}

} // namespace

std::string EncodeGif(const PaletteImage& image) {
    // The badges' 4 colours give 2 bits, and the logo's 6 colours give 3.
    const int bits = PaletteBits(image.Palette.size());
    std::string out = "GIF89a";
    PutLittle16(out, image.Width);
    PutLittle16(out, image.Height);
    // Screen flags: a global colour table is present (0x80), colours use 8 bits per primary
    // (0x70), and the table size is stored as bits - 1. The two zero bytes that follow are the
    // background index and the aspect ratio.
    out += static_cast<char>(0x80 | 0x70 | (bits - 1));
    out += '\0';
    out += '\0';
    // The table must have exactly 2^bits entries, so unused ones are filled with 0; the logo's 6
    // colours take 8 entries.
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
        const std::uint32_t colour = i < image.Palette.size() ? image.Palette[i] : 0;
        out += static_cast<char>((colour >> 16) & 0xFF);
        out += static_cast<char>((colour >> 8) & 0xFF);
        out += static_cast<char>(colour & 0xFF);
    }
    // Graphic control extension: only the transparency flag is set, the delay is 0, then comes the
    // transparent index and a block terminator.
    if (image.Transparent >= 0) {
        out += "\x21\xF9\x04\x01";
        PutLittle16(out, 0);
        out += static_cast<char>(image.Transparent);
        out += '\0';
    }
    // Image descriptor: one frame covering the whole screen from 0,0, with no local table and no
    // interlacing.
    out += '\x2C';
    PutLittle16(out, 0);
    PutLittle16(out, 0);
    PutLittle16(out, image.Width);
    PutLittle16(out, image.Height);
    out += '\0';
    // GIF requires a minimum code size of at least 2, so one-bit palettes still use 2.
    const int minCodeSize = std::max(2, bits);
    out += static_cast<char>(minCodeSize);
    const std::string codes = LzwCodes(image.Pixels, minCodeSize);
    // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length. A
    // zero-length block ends the data, and 0x3B ends the file.
    for (std::size_t offset = 0; offset < codes.size(); offset += 255) {
        const std::size_t length = std::min<std::size_t>(255, codes.size() - offset);
        out += static_cast<char>(length);
        out.append(codes, offset, length);
    }
    out += '\0';
    out += '\x3B';
    return out;
}

std::string EncodePng(const PaletteImage& image) {
    std::string header;
    // The 13-byte IHDR body: width and height big-endian, then five one-byte fields.
    PutBig32(header, static_cast<std::uint32_t>(image.Width));
    PutBig32(header, static_cast<std::uint32_t>(image.Height));
    // 8 bits per sample, RGB; deflate, no filter method, no interlace.
    header += '\x08';
    header += '\x02';
    header.append(3, '\0');

    std::string scanlines;
    for (int y = 0; y < image.Height; ++y) {
        scanlines += '\0'; // filter: none
        for (int x = 0; x < image.Width; ++x) {
            // Each palette index becomes its RGB colour and transparency is not carried over. Each
            // row is 1 + 3 * Width bytes, so the logo's 32 rows come to 9632 bytes, which fit in
            // one stored block.
            const std::uint32_t colour =
                image.Palette[image.Pixels[static_cast<std::size_t>(y * image.Width + x)]];
            scanlines += static_cast<char>((colour >> 16) & 0xFF);
            scanlines += static_cast<char>((colour >> 8) & 0xFF);
            scanlines += static_cast<char>(colour & 0xFF);
        }
    }
    // The fixed eight-byte PNG signature.
    std::string out = "\x89PNG\r\n\x1A\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", StoredZlib(scanlines));
    // IEND carries no data but still has a length and a CRC.
    PutChunk(out, "IEND", {});
    return out;
}

std::string TeamInitials(std::string_view ansiName) {
    std::string initials;
    std::size_t start = 0;
    while (start < ansiName.size() && initials.size() < 3) {
        // Words are split at single spaces; consecutive spaces produce empty words, which are
        // skipped.
        std::size_t end = ansiName.find(' ', start);
        if (end == std::string_view::npos) {
            end = ansiName.size();
        }
        const std::string_view word = ansiName.substr(start, end - start);
        start = end + 1;
        // A word whose first byte is not a letter adds nothing.
        if (word.empty() || ToUpperAscii(static_cast<unsigned char>(word.front())) == '\0') {
            continue;
        }
        // An abbreviation in capitals ("FC", "RB") gives all its letters.
        const bool capitals = word.size() <= 3 && std::all_of(word.begin(), word.end(), [](char c) {
                                  return c >= 'A' && c <= 'Z';
                              });
        // A word that is not an all-capitals abbreviation gives only its first letter. For "SV
        // Werder Bremen", "SV" gives S and V, "Werder" gives W, and "Bremen" adds nothing because
        // three initials are reached.
        for (const char c : capitals ? word : word.substr(0, 1)) {
            // The limit is checked per letter, so an abbreviation that follows an earlier initial
            // stops at three letters.
            if (initials.size() < 3) {
                initials += ToUpperAscii(static_cast<unsigned char>(c));
            }
        }
    }
    return initials;
}

PictureSet::PictureSet() {
    for (const char kind : {'n', 'p', 'm'}) {
        pictures_[std::string("i/") + kind + ".gif"] = {GifType, EncodeGif(RankArrow(kind))};
    }
    for (int league = 0; league < MaxLeagues; ++league) {
        // try_emplace keeps the first badge for an id: when several catalogue teams share a
        // picture id, the team met first in league and slot order decides the initials.
        for (int slot = 0; slot < TeamCount(league); ++slot) {
            const std::int32_t id = CatalogueTeamImageId(league, slot);
            pictures_.try_emplace(
                PicturePath(id),
                Picture{GifType,
                        EncodeGif(TeamBadge(id, TeamInitials(CatalogueTeamName(league, slot))))});
        }
    }
    pictures_["img/rav_logo.png"] = {PngType, EncodePng(Logo())};
}

const Picture* PictureSet::Find(std::string_view path) const {
    // std::less<> lets a string_view key be looked up without building a std::string.
    const auto found = pictures_.find(path);
    // The pointer stays valid as long as the set does, which for ServerPictures is the rest of the
    // process.
    return found == pictures_.end() ? nullptr : &found->second;
}

std::vector<std::string> PictureSet::Paths() const {
    std::vector<std::string> paths;
    // Paths come out in the map's sorted order.
    for (const auto& [path, picture] : pictures_) {
        paths.push_back(path);
    }
    return paths;
}

const PictureSet& ServerPictures() {
    // A function-local static is constructed on the first call, only once even when threads call
    // concurrently, so every picture is drawn at that moment.
    static const PictureSet pictures;
    return pictures;
}

} // namespace rav::server
