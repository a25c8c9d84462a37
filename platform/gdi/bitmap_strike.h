#pragma once

#include <optional>
#include <vector>

namespace mullion {

struct Glyph;

// One size of a bitmap-only font file: a Windows FNT face, which holds exactly one strike, at
// its index in the file, with the cell it was drawn for.
struct BitmapStrike {
    int face_index = 0;
    int cell_height = 0;
    int internal_leading = 0;

    int em_height() const { return cell_height - internal_leading; }
};

// The strike that serves a requested device height (< 0 the em, > 0 the cell, 0 the default
// 16-pixel cell): the nearest one not larger; the smallest when every strike is larger; the
// largest when the request exceeds it by at most an eighth of its size. A larger request gets
// nothing: the scalable stand-in serves it better than a bitmap far too small.
std::optional<BitmapStrike> choose_strike(const std::vector<BitmapStrike>& strikes, double height);

// What the system does to a raster font's glyph to synthesize a style its file lacks: bold
// draws the bitmap twice, the second time one pixel to the right, and widens the advance by
// that pixel; italic moves every two rows of the character cell, counted from its bottom, one
// pixel further right. `cell_bottom` is the offset of the cell's last row from the baseline.
void embolden_bitmap_glyph(Glyph& glyph);
void slant_bitmap_glyph(Glyph& glyph, int cell_bottom);

} // namespace mullion
