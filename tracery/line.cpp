/*
 * Implements a serializable line segment. Serialize stores or loads both points, then the width
 * and colour as DWORDs. Draw strokes the segment with a temporary pen, and GetDescription formats
 * its end points.
 */
#include "line.h"

IMPLEMENT_SERIAL(CLine, CObject, 1)

CLine::CLine(POINT ptFrom, POINT ptTo, UINT nWidth, COLORREF crColor)
    : m_ptFrom(ptFrom), m_ptTo(ptTo), m_nWidth(nWidth), m_crColor(crColor) {}

void CLine::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptFrom << m_ptTo << DWORD(m_nWidth) << DWORD(m_crColor);
    else {
        // Reading into DWORD temporaries keeps each stored field at four bytes, matching the DWORD
        // casts used when storing.
        DWORD dwWidth = 0;
        DWORD dwColor = 0;
        ar >> m_ptFrom >> m_ptTo >> dwWidth >> dwColor;
        m_nWidth = dwWidth;
        m_crColor = dwColor;
    }
}

void CLine::Draw(CDC* pDC) {
    CPen pen(PS_SOLID, static_cast<int>(m_nWidth), m_crColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(m_ptFrom);
    pDC->LineTo(m_ptTo);
    // The caller's pen is put back before the local pen is destroyed at scope exit, so the DC is
    // never left holding a deleted pen.
    pDC->SelectObject(pOldPen);
}

CString CLine::GetDescription() const {
    CString strDescription;
    strDescription.Format("Line (%d,%d)-(%d,%d)\r\n", static_cast<int>(m_ptFrom.x),
                          static_cast<int>(m_ptFrom.y), static_cast<int>(m_ptTo.x),
                          static_cast<int>(m_ptTo.y));
    return strDescription;
}
