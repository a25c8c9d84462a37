// GetUserDefaultLCID, GetSystemDefaultLCID and CompareStringA.
#include "kernel/locale_collator.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <cstring>

namespace mullion {

namespace {

// The LCID reported when the host locale maps to none or only to the invariant locale.
constexpr LCID english_united_states = 0x0409;

} // namespace

LocaleCollator& LocaleCollator::instance() {
    // Built once on first use. Its destructor closes every collator cached in m_collators.
    static LocaleCollator collator;
    return collator;
}

LocaleCollator::~LocaleCollator() {
    for (auto& [key, collator] : m_collators)
        ucol_close(collator);
}

LCID LocaleCollator::user_default() {
    const uint32_t lcid = uloc_getLCID(uloc_getDefault());
    // The C and POSIX locales carry no language of their own.
    return lcid != 0 && lcid != LOCALE_INVARIANT ? LCID(lcid) : english_united_states;
}

std::optional<std::string> LocaleCollator::locale_name(LCID locale) {
    // Zero and both default pseudo-locales all resolve to the user default, which also stands in
    // for the system default.
    if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0)
        locale = user_default();
    if (locale == LOCALE_INVARIANT)
        return std::string("und");
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(locale, name, int32_t(sizeof name), &status);
    if (U_FAILURE(status) || length <= 0)
        return std::nullopt;
    return std::string(name, size_t(length));
}

// Runs under m_mutex, taken by compare(). Collators are cached per locale and flag pair, so each
// pair is opened once. A name or open that fails caches nothing and is tried again on the next
// call.
UCollator* LocaleCollator::collator_locked(LCID locale, DWORD flags) {
    const auto key = std::make_pair(locale, flags);
    if (auto found = m_collators.find(key); found != m_collators.end())
        return found->second;
    const auto name = locale_name(locale);
    if (!name)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name->c_str(), &status);
    if (U_FAILURE(status))
        return nullptr;
    // Case and accents are told apart only after the letters themselves, unless ignored.
    if (flags & NORM_IGNORECASE)
        ucol_setAttribute(collator, UCOL_STRENGTH,
                          flags & NORM_IGNORENONSPACE ? UCOL_PRIMARY : UCOL_SECONDARY, &status);
    else if (flags & NORM_IGNORENONSPACE)
        ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_PRIMARY, &status);
    if (flags & NORM_IGNORESYMBOLS)
        ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
    m_collators.emplace(key, collator);
    return collator;
}

std::optional<int> LocaleCollator::compare(LCID locale, DWORD flags, std::string_view a,
                                           std::string_view b) {
    std::lock_guard lock(m_mutex);
    UCollator* collator = collator_locked(locale, flags);
    if (!collator)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order = ucol_strcollUTF8(collator, a.data(), int32_t(a.size()), b.data(),
                                                    int32_t(b.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The CSTR_ values are what CompareStringA returns as they stand, which leaves 0 free to mean
    // failure.
    return order == UCOL_LESS    ? CSTR_LESS_THAN
           : order == UCOL_EQUAL ? CSTR_EQUAL
                                 : CSTR_GREATER_THAN;
}

} // namespace mullion

using mullion::LocaleCollator;

LCID WINAPI GetUserDefaultLCID(void) {
    return LocaleCollator::user_default();
}

LCID WINAPI GetSystemDefaultLCID(void) {
    return LocaleCollator::user_default();
}

int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                          LPCSTR lpString2, int cchCount2) {
    if (!lpString1 || !lpString2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative count means the string ends at its zero byte, so its length comes from strlen.
    const std::string_view a(lpString1, cchCount1 < 0 ? std::strlen(lpString1) : size_t(cchCount1));
    const std::string_view b(lpString2, cchCount2 < 0 ? std::strlen(lpString2) : size_t(cchCount2));
    const auto order = LocaleCollator::instance().compare(Locale, dwCmpFlags, a, b);
    if (!order) {
        // An unknown locale and a failed comparison both end here as ERROR_INVALID_PARAMETER.
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return *order;
}
