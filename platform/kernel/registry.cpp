// The registry functions: RegOpenKeyExA, RegOpenKeyA, RegCreateKeyExA, RegCreateKeyA,
// RegCloseKey, RegFlushKey, RegDeleteKeyA, RegQueryValueExA, RegSetValueExA, RegDeleteValueA,
// RegEnumValueA, RegEnumKeyExA, RegEnumKeyA, RegSetValueA and RegQueryValueA.
#include "kernel/registry_store.h"

#include "windows.h"
#include "kernel/ignored_argument.h"

#include <cstring>

namespace mullion {
namespace {

// An open key or a predefined root, with the access it allows; the store's lock is held.
struct KeyAccess {
    std::shared_ptr<RegistryKey> key;
    uint32_t access = 0;
    // Meaningful only when key is null: the error the API call returns.
    LONG error = ERROR_SUCCESS;
};

// Predefined roots are tried first and allow every access. Any other handle must be a registry key
// handle in the table. A handle keeps its key alive after RegDeleteKeyA removes it, so such a key
// is reported as deleted rather than used.
KeyAccess key_of_locked(HKEY handle) {
    if (auto root = RegistryStore::instance().root_locked(handle))
        return {root, KEY_ALL_ACCESS};
    auto open = HandleTable::instance().get<RegistryKeyHandle>(handle);
    if (!open)
        return {nullptr, 0, ERROR_INVALID_HANDLE};
    if (open->key->deleted())
        return {nullptr, 0, ERROR_KEY_DELETED};
    return {open->key, open->access};
}

// The access mask given at open time is stored with the handle, and each value and enumeration
// call checks it.
HKEY insert_handle(std::shared_ptr<RegistryKey> key, REGSAM access) {
    return static_cast<HKEY>(HandleTable::instance().insert(
        std::make_shared<RegistryKeyHandle>(std::move(key), access)));
}

// Copies value data out with the documented size protocol: the size is always reported,
// the data only when it fits.
LONG copy_data(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    // The type is written even when the call then fails over the size.
    if (type)
        *type = value.type;
    // Without a size pointer, only a query with no data buffer succeeds.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD needed = DWORD(value.data.size());
    // Example: a 10-byte value asked into a 4-byte buffer sets *size to 10 and returns
    // ERROR_MORE_DATA with nothing copied. A null data pointer only reports the size.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed)
        std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

// Copies a name into a buffer of `*length` characters; on success `*length` excludes the NUL.
LONG copy_name(const std::string& name, LPSTR buffer, LPDWORD length) {
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    // The buffer must hold the NUL too. "Font" with *length 4 gets ERROR_MORE_DATA and 5; with 5
    // it is copied and *length becomes 4.
    if (*length <= name.size()) {
        *length = DWORD(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *length = DWORD(name.size());
    return ERROR_SUCCESS;
}

std::shared_ptr<RegistryKey> create_path(std::shared_ptr<RegistryKey> key, std::string_view path,
                                         bool& created_any) {
    created_any = false;
    size_t start = 0;
    // The <= lets the last part, which has no backslash after it, be taken with end at
    // path.size().
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            bool created;
            key = key->create_subkey(path.substr(start, end - start), created);
            created_any = created_any || created;
        }
        start = end + 1;
    }
    return key;
}

} // namespace
} // namespace mullion

using namespace mullion;

LONG WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                          PHKEY phkResult) {
    // FIXME: the registry has no symbolic links to open (REG_OPTION_OPEN_LINK).
    note_ignored_argument("RegOpenKeyExA", "ulOptions", ulOptions);
    // *phkResult is cleared before any later check, so every later failure leaves it null.
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess parent = key_of_locked(hKey);
    if (!parent.key)
        return parent.error;
    // A null or empty subkey opens a new handle to the parent key itself, a root included.
    auto key = lpSubKey && *lpSubKey ? parent.key->find_path(lpSubKey) : parent.key;
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    *phkResult = insert_handle(key, samDesired);
    return ERROR_SUCCESS;
}

LONG WINAPI RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LONG WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass,
                            DWORD dwOptions, REGSAM samDesired,
                            LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                            LPDWORD lpdwDisposition) {
    // FIXME: keys keep no class, every key is saved (REG_OPTION_VOLATILE is not honoured), and
    // there is no security model.
    note_ignored_argument("RegCreateKeyExA", "Reserved", Reserved);
    note_ignored_argument("RegCreateKeyExA", "lpClass", lpClass);
    note_ignored_argument("RegCreateKeyExA", "dwOptions", dwOptions);
    note_ignored_argument("RegCreateKeyExA", "lpSecurityAttributes", lpSecurityAttributes);
    // Unlike RegCreateKeyA, a null subkey is refused here.
    if (!phkResult || !lpSubKey)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess parent = key_of_locked(hKey);
    if (!parent.key)
        return parent.error;
    bool created = false;
    auto key = create_path(parent.key, lpSubKey, created);
    // The store is saved only when at least one key was made. On a save failure no handle is
    // returned.
    if (created && !RegistryStore::instance().save_locked())
        return ERROR_REGISTRY_IO_FAILED;
    if (lpdwDisposition)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = insert_handle(key, samDesired);
    return ERROR_SUCCESS;
}

LONG WINAPI RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    // A null subkey becomes "", which create_path resolves to the parent, so a new handle to hKey
    // itself is returned.
    return RegCreateKeyExA(hKey, lpSubKey ? lpSubKey : "", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, phkResult, nullptr);
}

LONG WINAPI RegCloseKey(HKEY hKey) {
    {
        std::lock_guard lock(RegistryStore::instance().mutex());
        // A predefined key succeeds without touching the handle table.
        if (RegistryStore::instance().root_locked(hKey))
            return ERROR_SUCCESS; // the predefined keys are never closed
    }
    // get also checks the handle's kind, so a handle that is not a registry key gets
    // ERROR_INVALID_HANDLE.
    if (!HandleTable::instance().get<RegistryKeyHandle>(hKey))
        return ERROR_INVALID_HANDLE;
    HandleTable::instance().remove(hKey);
    return ERROR_SUCCESS;
}

LONG WINAPI RegFlushKey(HKEY hKey) {
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess key = key_of_locked(hKey);
    if (!key.key)
        return key.error;
    // The whole store is saved, not only this key. The handle is still checked, so a bad one
    // fails.
    return RegistryStore::instance().save_locked() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LONG WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    if (!lpSubKey || !*lpSubKey)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess parent = key_of_locked(hKey);
    if (!parent.key)
        return parent.error;
    const std::string_view path = lpSubKey;
    // The path is split at its last backslash. For A\B\C the owner A\B is found from hKey, and C
    // is removed from it.
    const size_t slash = path.rfind('\\');
    auto owner =
        slash == std::string_view::npos ? parent.key : parent.key->find_path(path.substr(0, slash));
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto key = owner ? owner->subkey(name) : nullptr;
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    // A key with subkeys cannot be deleted, as documented.
    if (!owner->remove_subkey(name))
        return ERROR_ACCESS_DENIED;
    // Open handles to the removed key stay in the table; key_of_locked reports ERROR_KEY_DELETED
    // for them from now on.
    return RegistryStore::instance().save_locked() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LONG WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                             LPBYTE lpData, LPDWORD lpcbData) {
    // FIXME: a reserved argument, which callers must leave null.
    note_ignored_argument("RegQueryValueExA", "lpReserved", lpReserved);
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess key = key_of_locked(hKey);
    if (!key.key)
        return key.error;
    if (!(key.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    // A null or empty name reads the key's default value.
    const RegistryValue* value = key.key->value(lpValueName ? lpValueName : "");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return copy_data(*value, lpType, lpData, lpcbData);
}

LONG WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                           const BYTE* lpData, DWORD cbData) {
    // FIXME: a reserved argument, which callers must leave 0.
    note_ignored_argument("RegSetValueExA", "Reserved", Reserved);
    // A null buffer is allowed only with a zero size, which stores an empty value.
    if (!lpData && cbData)
        return ERROR_NOACCESS;
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess key = key_of_locked(hKey);
    if (!key.key)
        return key.error;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    RegistryValue value{lpValueName ? lpValueName : "", dwType, {}};
    if (cbData)
        value.data.assign(lpData, lpData + cbData);
    // Programs write their settings again at every start: an unchanged value leaves the file.
    if (!key.key->set_value(std::move(value)))
        return ERROR_SUCCESS;
    return RegistryStore::instance().save_locked() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LONG WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess key = key_of_locked(hKey);
    if (!key.key)
        return key.error;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    // A missing value gives ERROR_FILE_NOT_FOUND, and the store is left unsaved.
    if (!key.key->remove_value(lpValueName ? lpValueName : ""))
        return ERROR_FILE_NOT_FOUND;
    return RegistryStore::instance().save_locked() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LONG WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                          LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    // FIXME: a reserved argument, which callers must leave null.
    note_ignored_argument("RegEnumValueA", "lpReserved", lpReserved);
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess key = key_of_locked(hKey);
    if (!key.key)
        return key.error;
    if (!(key.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    // Values are enumerated in the order values() keeps them. An index past the end gives
    // ERROR_NO_MORE_ITEMS, which ends the caller's loop.
    const auto& values = key.key->values();
    if (dwIndex >= values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = values[dwIndex];
    // The name is copied first. If it does not fit, the data is left alone; a data error comes
    // after the name is written.
    if (LONG result = copy_name(value.name, lpValueName, lpcchValueName); result != ERROR_SUCCESS)
        return result;
    return copy_data(value, lpType, lpData, lpcbData);
}

LONG WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                          LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                          PFILETIME lpftLastWriteTime) {
    // FIXME: a reserved argument, which callers must leave null.
    note_ignored_argument("RegEnumKeyExA", "lpReserved", lpReserved);
    std::lock_guard lock(RegistryStore::instance().mutex());
    KeyAccess key = key_of_locked(hKey);
    if (!key.key)
        return key.error;
    if (!(key.access & KEY_ENUMERATE_SUB_KEYS))
        return ERROR_ACCESS_DENIED;
    // The subkeys are held in a local for the rest of this call.
    const auto subkeys = key.key->subkeys();
    if (dwIndex >= subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    if (LONG result = copy_name(subkeys[dwIndex]->name(), lpName, lpcchName);
        result != ERROR_SUCCESS)
        return result;
    // Keys carry no class; no write time is kept.
    if (lpClass && lpcchClass && *lpcchClass > 0)
        lpClass[0] = '\0';
    if (lpcchClass)
        *lpcchClass = 0;
    if (lpftLastWriteTime)
        *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG WINAPI RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName) {
    // RegEnumKeyExA writes the length back, and cchName arrives by value, so a local carries it.
    DWORD length = cchName;
    return RegEnumKeyExA(hKey, dwIndex, lpName, &length, nullptr, nullptr, nullptr, nullptr);
}

LONG WINAPI RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD) {
    // Only REG_SZ with a string is accepted.
    if (dwType != REG_SZ || !lpData)
        return ERROR_INVALID_PARAMETER;
    HKEY key = nullptr;
    // The subkey is created when missing, or the parent reopened when it is null or empty. The
    // string goes into that key's default value.
    LONG result = RegCreateKeyA(hKey, lpSubKey, &key);
    if (result != ERROR_SUCCESS)
        return result;
    // The length given is ignored: the string and its NUL are stored, as documented.
    result = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpData),
                            DWORD(std::strlen(lpData) + 1));
    // The temporary handle is closed whether or not the write succeeded.
    RegCloseKey(key);
    return result;
}

LONG WINAPI RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, LONG* lpcbData) {
    HKEY key = nullptr;
    // Only KEY_QUERY_VALUE is asked for, the one right RegQueryValueExA checks.
    LONG result = RegOpenKeyExA(hKey, lpSubKey, 0, KEY_QUERY_VALUE, &key);
    if (result != ERROR_SUCCESS)
        return result;
    DWORD type = 0;
    // The caller's LONG size passes through a DWORD. With no size pointer, only the type is
    // queried.
    DWORD size = lpcbData ? DWORD(*lpcbData) : 0;
    result = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(lpData),
                              lpcbData ? &size : nullptr);
    RegCloseKey(key);
    // A key without a default value reads as the empty string.
    if (result == ERROR_FILE_NOT_FOUND) {
        // The terminator is written only into a buffer of at least one byte; the size reported is
        // 1 either way.
        if (lpData && lpcbData && *lpcbData > 0)
            lpData[0] = '\0';
        if (lpcbData)
            *lpcbData = 1;
        return ERROR_SUCCESS;
    }
    // Example: a 4-byte default value "abc" with *lpcbData 2 gives ERROR_MORE_DATA and *lpcbData
    // 4. A null lpData with a size gives the needed size and ERROR_SUCCESS.
    if (lpcbData && (result == ERROR_SUCCESS || result == ERROR_MORE_DATA))
        *lpcbData = LONG(size);
    return result;
}
