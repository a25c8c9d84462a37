/*
 * Turns command-line parameters into start-up settings: ParseParam sends each flag to
 * ParseParamFlag and each other parameter to ParseParamNotFlag, then always calls ParseLast, so
 * the shell command, file name and printer fields build up in the order the parameters arrive.
 */
#include "command_line_info.h"

namespace {

enum class KnownFlag { Print, PrintTo, Dde, Unregister, Embedding, Automation };

struct FlagName {
    const char* name;
    KnownFlag flag;
};

constexpr FlagName kFlags[] = {
    {"p", KnownFlag::Print},
    {"pt", KnownFlag::PrintTo},
    {"dde", KnownFlag::Dde},
    {"Unregister", KnownFlag::Unregister},
    {"Unregserver", KnownFlag::Unregister},
    {"Embedding", KnownFlag::Embedding},
    {"Automation", KnownFlag::Automation},
};

// Linear, case-insensitive search of kFlags; the first matching name wins, and both Unregister
// spellings lead to the same flag.
const FlagName* find_flag(LPCTSTR pszName) {
    for (const FlagName& entry : kFlags)
        if (CString(pszName).CompareNoCase(entry.name) == 0)
            return &entry;
    return nullptr;
}

} // namespace

BOOL CCommandLineInfo::IsKnownFlag(LPCTSTR pszName) {
    return find_flag(pszName) != nullptr;
}

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam) {
    const FlagName* entry = find_flag(pszParam);
    // An unknown flag is ignored and leaves every setting unchanged.
    if (!entry)
        return;
    switch (entry->flag) {
    case KnownFlag::Print:
        m_nShellCommand = FilePrint;
        break;
    case KnownFlag::PrintTo:
        m_nShellCommand = FilePrintTo;
        break;
    case KnownFlag::Dde:
        m_nShellCommand = FileDDE;
        break;
    case KnownFlag::Unregister:
        m_nShellCommand = AppUnregister;
        break;
    case KnownFlag::Embedding:
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
        break;
    case KnownFlag::Automation:
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
        break;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam) {
    // The first non-flag parameter is the file name; once a pt flag has set FilePrintTo, the next
    // three fill printer, driver and port, so /pt a.txt P D X gives a.txt, P, D and X, and any
    // further parameter is dropped.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

// For example a.txt alone stays FileNew until the last parameter, then becomes FileOpen, while /p
// a.txt keeps FilePrint because only FileNew is upgraded.
void CCommandLineInfo::ParseLast(BOOL bLast) {
    // A file name alone on the command line opens it.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}
