/*
 * Realized fonts are cached under a key built from the device size and the LOGFONT fields that
 * affect rendering. On a miss, the font matcher picks a face file, open_face opens it, preferring
 * a bitmap strike that serves the height, and the result is wrapped in a FontInstance and stored.
 * m_mutex guards the instance map, and m_freetype_mutex guards FreeType calls and the strike map
 * read within them. Matching and opening run outside m_mutex, so concurrent misses for one key may
 * both open a face, and the first one stored wins. Instances that only the cache holds are dropped
 * once the map reaches 64.
 */
#include "gdi/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <cctype>
#include <cstring>

namespace mullion {

namespace {
// Realized fonts nobody holds are dropped once the cache grows past this many.
constexpr size_t cache_soft_limit = 64;

// The face name is lowercased so lookups ignore case. Escapement, orientation and the precision
// fields are not part of the key, and sizes appear through std::to_string with six decimals.
std::string cache_key(const LOGFONTA& logfont, FontSize size) {
    std::string key(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    key += '|' + std::to_string(size.height) + '|' + std::to_string(size.width) + '|' +
           std::to_string(logfont.lfWeight) + '|' + std::to_string(logfont.lfItalic != 0) +
           std::to_string(logfont.lfUnderline != 0) + std::to_string(logfont.lfStrikeOut != 0) +
           '|' + std::to_string(logfont.lfCharSet) + '|' + std::to_string(logfont.lfQuality) + '|' +
           std::to_string(logfont.lfPitchAndFamily);
    return key;
}
} // namespace

FontCache& FontCache::instance() {
    // Never destroyed: font objects in the handle table may release their instances during
    // static destruction, and those need the library and its lock.
    static FontCache* cache = new FontCache;
    return *cache;
}

FontCache::FontCache() {
    // If initialisation fails, m_library stays null and every realize returns null.
    FT_Init_FreeType(&m_library);
}

std::shared_ptr<FontInstance> FontCache::realize(const LOGFONTA& logfont, FontSize size) {
    if (!m_library)
        return nullptr;
    std::string key = cache_key(logfont, size);
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_instances.find(key); it != m_instances.end())
            return it->second;
    }

    FaceMatch match = FontMatcher::instance().match(logfont);
    if (match.file.empty())
        return nullptr;
    FT_Face face = open_face(match, size);
    if (!face)
        return nullptr;
    auto instance = std::make_shared<FontInstance>(face, std::move(match), logfont, size);

    std::lock_guard lock(m_mutex);
    // Eviction runs only at the limit and only removes unheld entries, so with every instance in
    // use the map keeps growing.
    if (m_instances.size() >= cache_soft_limit)
        evict_unused_locked();
    // Another thread may have realized the same font meanwhile: keep the first.
    return m_instances.emplace(std::move(key), instance).first->second;
}

FT_Face FontCache::open_face(FaceMatch& match, FontSize size) {
    std::lock_guard freetype_lock(m_freetype_mutex);
    FT_Face face = nullptr;
    if (!match.bitmap_file.empty()) {
        // When a strike fits, match is rewritten to name the bitmap file and face index actually
        // opened.
        if (const auto strike = choose_strike(strikes_of(match.bitmap_file), size.height)) {
            if (FT_New_Face(m_library, match.bitmap_file.c_str(), strike->face_index, &face) == 0 &&
                FT_Select_Size(face, 0) == 0) {
                match.file = match.bitmap_file;
                match.index = strike->face_index;
                return face;
            }
            // A face that opened but failed FT_Select_Size is released before falling back to the
            // scalable file.
            if (face)
                FT_Done_Face(face);
            face = nullptr;
        }
    }
    if (FT_New_Face(m_library, match.file.c_str(), match.index, &face) != 0)
        return nullptr;
    return face;
}

const std::vector<BitmapStrike>& FontCache::strikes_of(const std::string& file) {
    if (auto it = m_strikes.find(file); it != m_strikes.end())
        return it->second;
    std::vector<BitmapStrike> strikes;
    FT_Face face = nullptr;
    // Faces are opened by index until opening fails or num_faces is reached. Only those with no
    // outlines, exactly one fixed size and a Windows FNT header are recorded, with their pixel
    // height and internal leading.
    for (FT_Long index = 0; FT_New_Face(m_library, file.c_str(), index, &face) == 0; ++index) {
        FT_WinFNT_HeaderRec header{};
        const bool bitmap_only = !FT_IS_SCALABLE(face) && face->num_fixed_sizes == 1 &&
                                 FT_Get_WinFNT_Header(face, &header) == 0;
        const FT_Long faces = face->num_faces;
        FT_Done_Face(face);
        if (bitmap_only)
            strikes.push_back({int(index), header.pixel_height, header.internal_leading});
        if (index + 1 >= faces)
            break;
    }
    // Stored even when empty, so each file is scanned once.
    return m_strikes.emplace(file, std::move(strikes)).first->second;
}

void FontCache::evict_unused_locked() {
    // A use count of 1 means only this map holds the instance.
    std::erase_if(m_instances, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace mullion
