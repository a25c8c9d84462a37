/*
 * Formats the sizes for the overwrite prompt. ldexp divides by 2^10 or 2^20, and FormatTwoDecimals
 * rounds to hundredths. For example, 1536 becomes 1.5, then 150, then "1.50 KB".
 */
#include "size_format.h"

#include <cmath>

CString FormatFileSize(LONGLONG nSize) {
    CString strSize;
    if (nSize < 1024)
        strSize.Format("%lld bytes", static_cast<long long>(nSize));
    else if (nSize < 1048576)
        strSize = FormatTwoDecimals(std::ldexp(static_cast<double>(nSize), -10)) + " KB";
    else
        strSize = FormatTwoDecimals(std::ldexp(static_cast<double>(nSize), -20)) + " MB";
    return strSize;
}

CString FormatTwoDecimals(double x) {
    const long long nHundredths = static_cast<long long>(x * 100 + 0.5);
    CString strDigits;
    // The three-digit minimum keeps the insertion point at position 1 or later. For example,
    // hundredths 5 give "005" and then "0.05".
    strDigits.Format("%03lld", nHundredths);
    strDigits.Insert(strDigits.GetLength() - 2, '.');
    return strDigits;
}
