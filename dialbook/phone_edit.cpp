/*
 * Filters the phone field's keystrokes: OnChar passes a character on to CEdit::OnChar only when
 * IsPhoneCharacter or IsEditingKey accepts it.
 */
#include "phone_edit.h"

BEGIN_MESSAGE_MAP(CPhoneEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL CPhoneEdit::IsPhoneCharacter(UINT nChar) {
    // Plus signs and periods are not accepted.
    return (nChar >= '0' && nChar <= '9') || nChar == ' ' || nChar == '(' || nChar == ')' ||
           nChar == '-';
}

BOOL CPhoneEdit::IsEditingKey(UINT nChar) {
    switch (nChar) {
    case '\b':
    case 0x03: // Ctrl+C
    case 0x16: // Ctrl+V
    case 0x18: // Ctrl+X
    case 0x1A: // Ctrl+Z
        return TRUE;
    default:
        return FALSE;
    }
}

// Any other character is dropped silently.
void CPhoneEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsPhoneCharacter(nChar) || IsEditingKey(nChar))
        CEdit::OnChar(nChar, nRepCnt, nFlags);
}
