/*
 * Opens one face of a Windows FNT file through FreeType, copies its header into plain fields, and
 * draws strings into InkMasks by loading each character as a one-bit-per-pixel glyph. with_cell
 * picks the face and must come first; advance and render then reuse the face it selected. find_ink
 * slides such a mask over an area of a captured image to find where the platform drew the same
 * pixels. Face owns the FreeType handles behind a unique_ptr, so moving an FntStrike keeps them
 * open and destroying it frees them.
 */
#include "fnt_strike.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <stdexcept>

namespace mullion::testing {

// The face is freed before the library because it was created from that library.
struct FntStrike::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    // Loads a character's glyph through the face's one character map, which indexes the
    // file's code page.
    FT_GlyphSlot load(unsigned char code) const {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            throw std::runtime_error("FreeType cannot render character " + std::to_string(code));
        return face->glyph;
    }
};

FntStrike::FntStrike(std::unique_ptr<Face> face) : m_face(std::move(face)) {
    // with_cell already accepted this face only after this header read succeeded.
    FT_WinFNT_HeaderRec header{};
    FT_Get_WinFNT_Header(m_face->face, &header);
    m_header.pixel_height = header.pixel_height;
    m_header.ascent = header.ascent;
    m_header.internal_leading = header.internal_leading;
    m_header.external_leading = header.external_leading;
    m_header.average_width = header.avg_width;
    m_header.maximum_width = header.max_width;
    m_header.weight = header.weight;
    m_header.first_char = header.first_char;
    m_header.last_char = header.last_char;
    m_header.default_char = header.default_char;
    m_header.pitch_and_family = header.pitch_and_family;
    m_header.charset = header.charset;
}

// Defined here rather than in the header because Face is complete only in this file, and
// unique_ptr needs that to destroy it.
FntStrike::~FntStrike() = default;
FntStrike::FntStrike(FntStrike&&) noexcept = default;
FntStrike& FntStrike::operator=(FntStrike&&) noexcept = default;

FntStrike FntStrike::with_cell(const std::filesystem::path& file, int cell_height) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0)
        throw std::runtime_error("FreeType does not start");
    // Tries faces by index until FreeType cannot open one; a face is kept only if it is an FNT
    // face with the asked pixel height, exactly one character map, and both its first size and
    // that map can be selected.
    for (FT_Long index = 0;; ++index) {
        if (FT_New_Face(face->library, file.c_str(), index, &face->face) != 0)
            break;
        FT_WinFNT_HeaderRec header{};
        if (FT_Get_WinFNT_Header(face->face, &header) == 0 && header.pixel_height == cell_height &&
            face->face->num_charmaps == 1 && FT_Select_Size(face->face, 0) == 0 &&
            FT_Set_Charmap(face->face, face->face->charmaps[0]) == 0)
            return FntStrike(std::move(face));
        // The face count is read before the face is released; after the last index the search ends
        // and the error below is thrown.
        const FT_Long faces = face->face->num_faces;
        FT_Done_Face(face->face);
        face->face = nullptr;
        if (index + 1 >= faces)
            break;
    }
    throw std::runtime_error(file.string() + " has no face with a cell of " +
                             std::to_string(cell_height) + " pixels");
}

int FntStrike::advance(unsigned char code) const {
    // FreeType gives the advance in 26.6 fixed point, so shifting by 6 leaves whole pixels: 448
    // becomes 7.
    return int(m_face->load(code)->advance.x >> 6);
}

InkMask FntStrike::render(std::string_view text) const {
    // Two passes: the first sums the advances to size the mask, the second draws, loading every
    // glyph again.
    InkMask mask;
    for (char c : text)
        mask.width += advance(static_cast<unsigned char>(c));
    mask.height = m_header.pixel_height;
    mask.ink.assign(size_t(mask.width) * size_t(mask.height), false);
    int pen = 0;
    for (char c : text) {
        const FT_GlyphSlot slot = m_face->load(static_cast<unsigned char>(c));
        const FT_Bitmap& bitmap = slot->bitmap;
        for (int y = 0; y < int(bitmap.rows); ++y) {
            // bitmap_top is the height of the glyph's top row above the baseline, so with ascent
            // 10 a glyph whose top is 10 above the baseline starts at row 0 of the cell.
            const int row = m_header.ascent - slot->bitmap_top + y;
            for (int x = 0; x < int(bitmap.width); ++x) {
                const int column = pen + slot->bitmap_left + x;
                // Bits run from the most significant one leftwards, pitch bytes per row: x = 10
                // reads byte 1 with mask 0x20.
                const bool set = bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8));
                // Ink falling outside the cell, for a negative bitmap_left or rows past the cell's
                // height, is dropped.
                if (set && row >= 0 && row < mask.height && column >= 0 && column < mask.width)
                    mask.ink[size_t(row) * size_t(mask.width) + size_t(column)] = true;
            }
        }
        // The pen moves by the same advance that sized the mask, so the last character ends at
        // mask.width.
        pen += int(slot->advance.x >> 6);
    }
    return mask;
}

std::optional<DumpRect> find_ink(const PngImage& image, const DumpRect& area, uint32_t ink,
                                 const InkMask& mask) {
    // Tries every top-left corner at which the whole mask fits inside the area, stopping a trial
    // at its first differing pixel; an area smaller than the mask yields nullopt. A mask pixel
    // without ink matches only an image pixel of a colour other than ink.
    for (int top = area.top; top + mask.height <= area.bottom; ++top) {
        for (int left = area.left; left + mask.width <= area.right; ++left) {
            bool same = true;
            for (int y = 0; same && y < mask.height; ++y)
                for (int x = 0; same && x < mask.width; ++x)
                    same = (image.pixel(left + x, top + y) == ink) == mask.at(x, y);
            if (same)
                return DumpRect{left, top, left + mask.width, top + mask.height};
        }
    }
    return std::nullopt;
}

} // namespace mullion::testing
