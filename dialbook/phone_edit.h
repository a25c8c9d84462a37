// CPhoneEdit: the dialog's phone field. Typed characters reach the edit control only when they
// belong in a phone number (digits, space, parentheses, hyphen) or are editing keys.
#pragma once

#include "framework.h"

class CPhoneEdit : public CEdit {
public:
    static BOOL IsPhoneCharacter(UINT nChar);
    // Backspace and the copy, cut, paste and undo keys, which the edit control receives as
    // control characters: they edit the text rather than type into it, so pasting is not
    // filtered.
    static BOOL IsEditingKey(UINT nChar);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};
