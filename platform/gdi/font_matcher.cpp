/*
 * Maps a LOGFONT request to an installed font file through fontconfig. match builds a cache key
 * from the request and calls match_uncached only on a miss. match_uncached consults the
 * substitutes table, asks fontconfig for the substitute's or requested family followed by generic
 * fallbacks, and reads back the chosen file, index, family, weight and slant. The resulting
 * FaceMatch records which styles must be synthesized and, for user-interface faces, the installed
 * bitmap-strike file. fontconfig is initialized by the singleton's constructor, before any match.
 */
#include "gdi/font_matcher.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace mullion {

namespace {

// find_substitute searches this table in order with a case-insensitive name comparison, and the
// first hit wins. Entries that give no scale or bitmap file keep width_scale 1.0 and a null
// bitmap_file.
constexpr std::array substitutes{
    // The user-interface faces are drawn from their bitmap strikes where the files have the
    // size asked for. Otherwise the stand-in draws them, narrowed for the dialog face: at 8
    // points its letters average under 6 pixels, which makes the dialog unit 6 pixels wide.
    FontSubstitute{"MS Shell Dlg", "Liberation Sans", FF_SWISS, false, false, 0.85, "sserife.fon"},
    FontSubstitute{"MS Shell Dlg 2", "Liberation Sans", FF_SWISS, false, false, 0.85,
                   "sserife.fon"},
    FontSubstitute{"MS Sans Serif", "Liberation Sans", FF_SWISS, false, false, 0.85, "sserife.fon"},
    FontSubstitute{"Helv", "Liberation Sans", FF_SWISS, false, false, 0.85, "sserife.fon"},
    FontSubstitute{"System", "Liberation Sans", FF_SWISS, false, true, 1.0, "vgasys.fon"},
    FontSubstitute{"Fixedsys", "Liberation Mono", FF_MODERN, true, false, 1.0, "vgafix.fon"},
    FontSubstitute{"Small Fonts", "Liberation Sans", FF_SWISS, false, false, 1.0, "smalle.fon"},
    FontSubstitute{"Helvetica", "Liberation Sans", FF_SWISS, false, false},
    FontSubstitute{"Arial", "Liberation Sans", FF_SWISS, false, false},
    FontSubstitute{"Tahoma", "Liberation Sans", FF_SWISS, false, false},
    FontSubstitute{"Times New Roman", "Liberation Serif", FF_ROMAN, false, false},
    FontSubstitute{"Times", "Liberation Serif", FF_ROMAN, false, false},
    FontSubstitute{"Tms Rmn", "Liberation Serif", FF_ROMAN, false, false},
    FontSubstitute{"MS Serif", "Liberation Serif", FF_ROMAN, false, false},
    FontSubstitute{"Courier New", "Liberation Mono", FF_MODERN, true, false},
    FontSubstitute{"Courier", "Liberation Mono", FF_MODERN, true, false},
    FontSubstitute{"Terminal", "Liberation Mono", FF_MODERN, true, false},
    FontSubstitute{"Lucida Console", "Liberation Mono", FF_MODERN, true, false},
};

// Families tried, in order, for each generic family: the metric-compatible face first, then
// one that is always installed, then whatever fontconfig's configuration prefers.
const std::vector<const char*>& fallback_families(BYTE generic_family, bool fixed_pitch) {
    static const std::vector<const char*> sans{"Liberation Sans", "DejaVu Sans", "sans-serif"};
    static const std::vector<const char*> serif{"Liberation Serif", "DejaVu Serif", "serif"};
    static const std::vector<const char*> mono{"Liberation Mono", "DejaVu Sans Mono", "monospace"};
    // Fixed pitch takes precedence over the generic family, so a fixed-pitch FF_ROMAN request
    // still gets the monospace list.
    if (fixed_pitch || generic_family == FF_MODERN)
        return mono;
    if (generic_family == FF_ROMAN)
        return serif;
    return sans;
}

// Sizes are compared first, so a name that only begins with the other, such as "Arial" against
// "Arial Black", never matches.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// lfFaceName need not be NUL-terminated; strnlen stops at LF_FACESIZE, so a full buffer is read no
// further.
std::string face_name_of(const LOGFONTA& logfont) {
    return std::string(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
}

// The family bits to report for a face chosen without them being asked for.
BYTE generic_family_of(std::string_view family, bool fixed_pitch) {
    // Only a name containing "Serif" without "Sans" counts as roman; every other proportional name
    // reports FF_SWISS.
    if (fixed_pitch)
        return FF_MODERN;
    const bool serif = family.find("Serif") != std::string_view::npos;
    const bool sans = family.find("Sans") != std::string_view::npos;
    return serif && !sans ? FF_ROMAN : FF_SWISS;
}

// A fontconfig pattern can carry several family names for one face, and a match on any of them
// counts.
bool pattern_has_family(FcPattern* pattern, std::string_view family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (same_name(reinterpret_cast<const char*>(value), family))
            return true;
    }
    return false;
}

// The path is returned only when the file is readable, so an empty string means this substitute
// has no bitmap faces here.
std::string installed_bitmap_face(const char* file_name) {
    std::string path = std::string(FontMatcher::bitmap_face_directory) + '/' + file_name;
    return access(path.c_str(), R_OK) == 0 ? path : std::string();
}

} // namespace

FontMatcher& FontMatcher::instance() {
    static FontMatcher matcher;
    return matcher;
}

FontMatcher::FontMatcher() {
    FcInit();
}

const FontSubstitute* FontMatcher::find_substitute(std::string_view face_name) {
    for (const auto& substitute : substitutes) {
        if (same_name(face_name, substitute.requested))
            return &substitute;
    }
    return nullptr;
}

FaceMatch FontMatcher::match(const LOGFONTA& logfont) {
    // Lowercasing lets names that differ only in case share an entry. Only name, weight, italic
    // flag and pitch-and-family go into the key, so height, charset and quality never change the
    // match. For example, "Arial" at weight 700, italic, with pitch-and-family 0 gives the key
    // "arial|700|1|0".
    std::string key = face_name_of(logfont);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    key += '|' + std::to_string(logfont.lfWeight) + '|' + std::to_string(logfont.lfItalic != 0) +
           '|' + std::to_string(logfont.lfPitchAndFamily);
    // The lock spans the lookup, the uncached match and the insertion, so each key is matched once
    // even under concurrent callers.
    std::lock_guard lock(m_mutex);
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    FaceMatch result = match_uncached(logfont);
    m_cache.emplace(std::move(key), result);
    return result;
}

FaceMatch FontMatcher::match_uncached(const LOGFONTA& logfont) {
    const std::string requested = face_name_of(logfont);
    const FontSubstitute* substitute = find_substitute(requested);

    // The low two bits hold the pitch. A substitute overrides both family and pitch below, and
    // bold_only forces FW_BOLD whatever weight was asked.
    BYTE generic_family = logfont.lfPitchAndFamily & 0xF0;
    bool fixed_pitch = (logfont.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    int weight = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : int(logfont.lfWeight);
    if (substitute) {
        generic_family = substitute->generic_family;
        fixed_pitch = substitute->fixed_pitch;
        if (substitute->bold_only)
            weight = FW_BOLD;
    }

    std::vector<std::string> families;
    if (substitute)
        families.emplace_back(substitute->family);
    else if (!requested.empty())
        families.push_back(requested);
    for (const char* family : fallback_families(generic_family, fixed_pitch))
        families.emplace_back(family);

    FcPattern* pattern = FcPatternCreate();
    for (const auto& family : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // LOGFONT weights are on the OpenType 100–900 scale, so they convert to fontconfig's scale
    // here and back with FcWeightToOpenType before comparing against FW_SEMIBOLD.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, logfont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Requiring scalable outlines keeps fontconfig from returning bitmap fonts; bitmap strikes
    // come only through bitmap_file.
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (fixed_pitch)
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    // The configuration and default substitutions run before FcFontMatch, so that configured
    // aliases, including those for the generic names, take part in the match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    FaceMatch match;
    match.generic_family = generic_family;
    // With no match the file stays empty, and match() caches this empty result like any other.
    if (!found)
        return match;

    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    int found_weight = FC_WEIGHT_REGULAR;
    int found_slant = FC_SLANT_ROMAN;
    int spacing = FC_PROPORTIONAL;
    // Each getter leaves its default when the property is absent: index 0, regular weight, roman
    // slant and proportional spacing.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        match.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
        match.family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &found_weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &found_slant);
    FcPatternGetInteger(found, FC_SPACING, 0, &spacing);
    // This check runs before the found pattern is destroyed, because the strings read from it
    // belong to it; file and family were already copied.
    const bool requested_found = !requested.empty() && pattern_has_family(found, requested);
    FcPatternDestroy(found);

    match.index = index;
    // A fixed pitch in the request is kept even when fontconfig returned a proportional face.
    match.fixed_pitch = fixed_pitch || spacing == FC_MONO;
    // The family is inferred from the found name only when neither the request nor a substitute
    // supplied one.
    if (match.generic_family == FF_DONTCARE)
        match.generic_family = generic_family_of(match.family, match.fixed_pitch);
    const int file_weight = FcWeightToOpenType(found_weight);
    // Bold is faked only when semibold or heavier is asked for and the file is lighter. For
    // example, weight 700 against a 400 file sets synthetic_bold and reports 700, while a light
    // request against a bold file keeps the file's weight.
    match.synthetic_bold = weight >= FW_SEMIBOLD && file_weight < FW_SEMIBOLD;
    match.weight = match.synthetic_bold ? FW_BOLD : file_weight;
    match.italic = logfont.lfItalic != 0;
    // Italic is synthesized only for an upright file; an oblique file already counts as slanted.
    match.synthetic_italic = match.italic && found_slant == FC_SLANT_ROMAN;
    match.reported_name = (substitute || requested_found) ? requested : match.family;
    if (substitute && same_name(match.family, substitute->family))
        match.width_scale = substitute->width_scale;
    if (substitute && substitute->bitmap_file)
        match.bitmap_file = installed_bitmap_face(substitute->bitmap_file);
    return match;
}

} // namespace mullion
