#pragma once

#include "gdi/bitmap_strike.h"
#include "gdi/font_instance.h"
#include "windows.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace mullion {

// The FreeType library and the realized fonts, shared by every device context and thread.
// Equal requests share one FontInstance (one FT_Face per file and pixel size).
class FontCache {
public:
    static FontCache& instance();

    // The font a LOGFONT names at the given device size; null if no face is installed.
    std::shared_ptr<FontInstance> realize(const LOGFONTA& logfont, FontSize size);

    // FreeType objects are not thread-safe: every call into FreeType holds this lock.
    std::mutex& freetype_mutex() { return m_freetype_mutex; }

private:
    FontCache();
    void evict_unused_locked();
    // Opens the face that draws `match` at `size`: a strike of its bitmap face when one
    // serves that size, else its scalable face. Null when the file cannot be read.
    FT_Face open_face(FaceMatch& match, FontSize size);
    // The strikes of a bitmap face file, read once (under the FreeType lock); empty when it
    // holds no bitmap faces.
    const std::vector<BitmapStrike>& strikes_of(const std::string& file);

    FT_Library m_library = nullptr;
    std::mutex m_freetype_mutex;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<FontInstance>> m_instances;
    std::unordered_map<std::string, std::vector<BitmapStrike>> m_strikes;
};

} // namespace mullion
