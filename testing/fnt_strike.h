#pragma once

#include "dump.h"
#include "png_image.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace mullion::testing {

// The directory of the bitmap faces of the user-interface fonts (Debian's fonts-wine).
inline const std::filesystem::path kBitmapFaceDirectory = "/usr/share/wine/fonts";

// A picture of text in one colour: ink or no ink for every pixel of its cells.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;

    bool at(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)]; }
    bool operator==(const InkMask&) const = default;
};

// What a Windows FNT file records of one of its faces, field by field as the file has it.
struct FntHeader {
    int pixel_height = 0;
    int ascent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int average_width = 0;
    int maximum_width = 0;
    int weight = 0;
    int first_char = 0;
    int last_char = 0;
    int default_char = 0; // relative to first_char
    int pitch_and_family = 0;
    int charset = 0;
};

// One face (strike) of a Windows FNT bitmap font file, read through FreeType directly, apart
// from the platform, so that tests compare what the platform draws and reports with what the
// file itself holds. Characters are the bytes of the file's code page.
class FntStrike {
public:
    // The face of `file` with a cell of `cell_height` pixels; throws std::runtime_error when
    // the file cannot be read or has no such face.
    static FntStrike with_cell(const std::filesystem::path& file, int cell_height);
    ~FntStrike();
    FntStrike(FntStrike&&) noexcept;
    FntStrike& operator=(FntStrike&&) noexcept;

    const FntHeader& header() const { return m_header; }
    int advance(unsigned char code) const;
    // `text` drawn from its left edge on the cell's full height, each character's bitmap as
    // FreeType renders it in black and white, the pen moving by each advance.
    InkMask render(std::string_view text) const;

private:
    struct Face;
    explicit FntStrike(std::unique_ptr<Face> face);
    std::unique_ptr<Face> m_face;
    FntHeader m_header;
};

// Where in `area` of the image `mask` appears exactly, with ink in `ink` and every other
// pixel of its cells in some other colour: the first such place, searched row by row.
std::optional<DumpRect> find_ink(const PngImage& image, const DumpRect& area, uint32_t ink,
                                 const InkMask& mask);

} // namespace mullion::testing
