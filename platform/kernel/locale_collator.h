#pragma once

#include "windows.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct UCollator;

namespace mullion {

// Orders strings as a locale's language does, through ICU's collation: letters with accents
// sort beside their base letters (or where the language puts them, as Swedish puts Ä after Z),
// punctuation before digits before letters. One collator is kept per locale and set of flags.
class LocaleCollator {
public:
    static LocaleCollator& instance();

    // The ICU locale name of a Win32 locale identifier (the defaults resolved), or nullopt when
    // ICU knows no such locale.
    static std::optional<std::string> locale_name(LCID locale);
    // The identifier of the environment's locale, 0x0409 (English, United States) when it names
    // no locale with an identifier.
    static LCID user_default();

    // CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; nullopt for an unknown locale.
    std::optional<int> compare(LCID locale, DWORD flags, std::string_view a, std::string_view b);

private:
    LocaleCollator() = default;
    ~LocaleCollator();
    UCollator* collator_locked(LCID locale, DWORD flags);

    std::mutex m_mutex;
    std::map<std::pair<LCID, DWORD>, UCollator*> m_collators;
};

} // namespace mullion
