/*
 * Converts values, strings and object graphs to and from a CFile in little-endian form. When
 * storing, bytes gather in m_buffer and reach the file once 4096 have built up, or on Flush, Close
 * or destruction. When loading, the same buffer is refilled in 4096-byte reads past m_nBufferPos.
 * Classes and objects share one numbering: WriteClass and WriteObject give each pointer the next
 * index in m_storedIndices, writing it in full the first time and as a tag afterwards. ReadClass
 * and ReadObject rebuild the matching list in m_loaded. Bad input ends in a CArchiveException
 * raised through Fail.
 */
#include "archive.h"

#include "file.h"

#include <algorithm>
#include <cstring>

namespace {

// Object and class tags.
const WORD kNullTag = 0;
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
// A WORD tag of this value is followed by a DWORD tag, used for indices that do not fit below it.
// In that DWORD, kBigClassTag's bit marks a class.
const WORD kBigObjectTag = 0x7FFF;
const DWORD kBigClassTag = 0x80000000;
// Capping both tables here keeps every index below kBigClassTag's bit, so a DWORD tag can never
// mistake an object for a class.
const DWORD kMaxMapCount = 0x3FFFFFFE;

const size_t kBufferSize = 4096;
// Objects nested deeper than this inside one another are refused, so that a crafted archive
// cannot exhaust the stack.
const int kMaxObjectDepth = 256;

// Byte i holds bits 8i to 8i+7, so the output does not depend on the host's byte order. Example:
// the WORD 0x1234 is written as 34 12.
template <typename T> void store_little_endian(CArchive& ar, T value) {
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<BYTE>(static_cast<ULONGLONG>(value) >> (8 * i));
    ar.Write(bytes, sizeof(T));
}

template <typename T> T from_little_endian(const BYTE* bytes) {
    ULONGLONG value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<ULONGLONG>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}

} // namespace

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw CArchiveException(cause, lpszArchiveName);
}

// The last two arguments are ignored, and only a storing archive reserves its write buffer.
CArchive::CArchive(CFile* pFile, UINT nMode, int, void*) : m_pFile(pFile), m_nMode(nMode) {
    if (IsStoring())
        m_buffer.reserve(kBufferSize);
}

// Close and Abort clear m_pFile, so an archive that has already been closed flushes nothing here.
CArchive::~CArchive() {
    if (m_pFile && IsStoring() && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (...) {
            // A destructor cannot report the failure; Close reports it.
        }
    }
}

CString CArchive::ArchiveName() const {
    return m_pFile ? m_pFile->GetFilePath() : CString();
}

// Fail always throws. The callers rely on this, since code after a Fail call assumes its check
// passed.
void CArchive::Fail(int cause) const {
    AfxThrowArchiveException(cause, ArchiveName());
}

// One large write can push the buffer past kBufferSize, and it is then flushed whole.
void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (IsLoading())
        Fail(CArchiveException::readOnly);
    const auto* bytes = static_cast<const BYTE*>(lpBuf);
    m_buffer.insert(m_buffer.end(), bytes, bytes + nMax);
    if (m_buffer.size() >= kBufferSize)
        Flush();
}

void CArchive::Flush() {
    if (IsLoading() || !m_pFile || m_buffer.empty())
        return;
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_buffer.clear();
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

// The pending bytes are discarded without ever reaching the file.
void CArchive::Abort() {
    m_buffer.clear();
    m_pFile = nullptr;
}

// Consumed bytes are dropped first, so the unread tail moves to the front. Example: with 4096
// bytes at position 4090, six are kept and up to 4096 more are read after them. A read of zero
// marks end of file, and later calls only compact the buffer.
void CArchive::FillBuffer() {
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<ptrdiff_t>(m_nBufferPos));
    m_nBufferPos = 0;
    if (m_bEndOfFile || !m_pFile)
        return;
    const size_t kept = m_buffer.size();
    m_buffer.resize(kept + kBufferSize);
    const UINT got = m_pFile->Read(m_buffer.data() + kept, kBufferSize);
    m_buffer.resize(kept + got);
    if (got == 0)
        m_bEndOfFile = true;
}

// Stops short at end of file and returns the count read instead of throwing; ReadExact turns any
// shortfall into endOfFile.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufferPos == m_buffer.size()) {
            FillBuffer();
            if (m_buffer.empty())
                break;
        }
        const size_t chunk = std::min<size_t>(nMax - done, m_buffer.size() - m_nBufferPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufferPos, chunk);
        m_nBufferPos += chunk;
        done += static_cast<UINT>(chunk);
    }
    return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount)
        Fail(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(BYTE by) {
    Write(&by, 1);
    return *this;
}
CArchive& CArchive::operator<<(WORD w) {
    store_little_endian(*this, w);
    return *this;
}
// Signed and floating values are stored as their raw bit patterns, and the matching loads
// reinterpret those bits.
CArchive& CArchive::operator<<(LONG l) {
    store_little_endian(*this, static_cast<DWORD>(l));
    return *this;
}
CArchive& CArchive::operator<<(DWORD dw) {
    store_little_endian(*this, dw);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG ll) {
    store_little_endian(*this, static_cast<ULONGLONG>(ll));
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG ull) {
    store_little_endian(*this, ull);
    return *this;
}
CArchive& CArchive::operator<<(float f) {
    DWORD bits;
    std::memcpy(&bits, &f, sizeof bits);
    return *this << bits;
}
CArchive& CArchive::operator<<(double d) {
    ULONGLONG bits;
    std::memcpy(&bits, &d, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator>>(BYTE& by) {
    ReadExact(&by, 1);
    return *this;
}
CArchive& CArchive::operator>>(WORD& w) {
    BYTE bytes[2];
    ReadExact(bytes, sizeof bytes);
    w = from_little_endian<WORD>(bytes);
    return *this;
}
CArchive& CArchive::operator>>(DWORD& dw) {
    BYTE bytes[4];
    ReadExact(bytes, sizeof bytes);
    dw = from_little_endian<DWORD>(bytes);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l) {
    DWORD dw;
    *this >> dw;
    l = static_cast<LONG>(dw);
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& ull) {
    BYTE bytes[8];
    ReadExact(bytes, sizeof bytes);
    ull = from_little_endian<ULONGLONG>(bytes);
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& ll) {
    ULONGLONG ull;
    *this >> ull;
    ll = static_cast<LONGLONG>(ull);
    return *this;
}
CArchive& CArchive::operator>>(short& s) {
    WORD w;
    *this >> w;
    s = static_cast<short>(w);
    return *this;
}
CArchive& CArchive::operator>>(char& ch) {
    BYTE by;
    *this >> by;
    ch = static_cast<char>(by);
    return *this;
}
// Any nonzero byte reads as true.
CArchive& CArchive::operator>>(bool& b) {
    BYTE by;
    *this >> by;
    b = by != 0;
    return *this;
}
CArchive& CArchive::operator>>(float& f) {
    DWORD bits;
    *this >> bits;
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}
CArchive& CArchive::operator>>(double& d) {
    ULONGLONG bits;
    *this >> bits;
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

// The WORD value 0xFFFF is reserved as an escape, so a count of exactly 0xFFFF also takes the long
// form. Example: 70000 is written as FF FF 70 11 01 00. ReadCount mirrors this.
void CArchive::WriteCount(DWORD dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << dwCount;
    }
}

DWORD CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

// A schema of 0xFFFF marks a class that cannot be stored. Classes and objects draw indices from
// the same counter, which matches ReadClass and ReadObject each appending one m_loaded entry in
// the same order. Example: a class given index 5 is later written as the WORD 0x8005.
void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    if (IsLoading())
        Fail(CArchiveException::readOnly);
    if (pClassRef->m_wSchema == 0xFFFF)
        Fail(CArchiveException::badClass); // not a serializable class
    const auto found = m_storedIndices.find(pClassRef);
    if (found != m_storedIndices.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag << (kBigClassTag | index);
        }
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    // The cap is checked after the class record has been written, so a failure here leaves that
    // record in the buffer.
    if (m_nStoredCount >= kMaxMapCount)
        Fail(CArchiveException::generic);
    m_storedIndices[pClassRef] = m_nStoredCount++;
}

// A null pointer is written as tag 0. A repeated object is written as its index with the class bit
// clear.
void CArchive::WriteObject(const CObject* pOb) {
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storedIndices.find(pOb);
    if (found != m_storedIndices.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nStoredCount >= kMaxMapCount)
        Fail(CArchiveException::generic);
    // The index is recorded before Serialize, so an object that refers to itself while storing is
    // written as a reference instead of recursing.
    m_storedIndices[pOb] = m_nStoredCount++;
    // Serialize is not const, but storing does not change the object.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag) {
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // Example: the WORD 0x8005 becomes 0x80000005, a reference to class index 5, while 0x0003
    // stays 3, an object reference. The new-class tag is tested on wTag first, so its own decoded
    // value does not matter.
    if (wTag == kBigObjectTag) {
        *this >> obTag;
    } else {
        obTag = (wTag & kClassTag) ? (kBigClassTag | (wTag & ~kClassTag & 0xFFFF)) : wTag;
    }

    CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    if (wTag == kNewClassTag) {
        pClass = CRuntimeClass::Load(*this, &nSchema);
        // Only classes that store themselves may be made from an archive: anything else named
        // there (a window, say) would be an object nobody asked for.
        if (!pClass || (pClass->m_wSchema & 0xFFFF) == 0xFFFF)
            Fail(CArchiveException::badClass);
        const bool versionable = (pClass->m_wSchema & VERSIONABLE_SCHEMA) != 0;
        if (!versionable && (pClass->m_wSchema & 0xFFFF) != nSchema)
            Fail(CArchiveException::badSchema);
        if (m_loaded.size() >= kMaxMapCount)
            Fail(CArchiveException::generic);
        // The entry holds only a class, at the position the writer gave it, so later object
        // references to this index are refused.
        m_loaded.push_back(LoadedEntry{pClass, nullptr});
    } else if (obTag & kBigClassTag) {
        const DWORD index = obTag & ~kBigClassTag;
        // Index 0, an index past the end, and an index whose slot holds an object are all refused.
        if (index == 0 || index >= m_loaded.size() || !m_loaded[index].pClass)
            Fail(CArchiveException::badIndex);
        pClass = m_loaded[index].pClass;
        // For later references, the schema reported is the class's current one; a schema stored in
        // the archive is checked only when the class first appears.
        nSchema = pClass->m_wSchema & 0xFFFF;
    } else {
        // An object tag where a class was expected: the caller decides what it means.
        if (pObTag) {
            *pObTag = obTag;
            return nullptr;
        }
        Fail(CArchiveException::badIndex);
    }

    // The requested base applies both to new classes and to referenced ones.
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested))
        Fail(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClass) {
        // A reference to an object read before, or null.
        if (obTag == kNullTag)
            return nullptr;
        // A slot cleared by ForgetObjectsCreatedSince fails here like an unknown index.
        if (obTag >= m_loaded.size() || !m_loaded[obTag].pObject)
            Fail(CArchiveException::badIndex);
        CObject* pOb = m_loaded[obTag].pObject;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        return pOb;
    }

    // The depth counts only the ReadObject calls that are still in progress, nested through
    // Serialize.
    if (m_nObjectDepth >= kMaxObjectDepth)
        Fail(CArchiveException::generic);
    CObject* pOb = pClass->CreateObject();
    if (!pOb)
        Fail(CArchiveException::badClass);
    // The slot is taken before Serialize, matching the writer's numbering, so references to this
    // object from inside its own data resolve to it.
    const size_t index = m_loaded.size();
    m_loaded.push_back(LoadedEntry{nullptr, pOb});
    const UINT savedSchema = m_nObjectSchema;
    // The outer object's schema is saved and restored, so a nested load cannot leave it changed.
    m_nObjectSchema = nSchema;
    ++m_nObjectDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        --m_nObjectDepth;
        m_nObjectSchema = savedSchema;
        // The object never reached the caller; later references to it, or to anything created
        // while it loaded (which it may have freed), are refused.
        ForgetObjectsCreatedSince(index);
        delete pOb;
        throw;
    }
    --m_nObjectDepth;
    m_nObjectSchema = savedSchema;
    return pOb;
}

// Class entries are left intact, so later class references stay valid. The returned set holds each
// distinct object once, and ReadObject ignores it.
std::set<CObject*> CArchive::ForgetObjectsCreatedSince(size_t nMark) {
    std::set<CObject*> created;
    for (size_t i = nMark; i < m_loaded.size(); ++i) {
        if (m_loaded[i].pObject)
            created.insert(m_loaded[i].pObject);
        m_loaded[i].pObject = nullptr;
    }
    return created;
}

// The schema can be read only once. Later calls return (UINT)-1 until ReadObject sets it again.
UINT CArchive::GetObjectSchema() {
    const UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CString& string) {
    const auto length = static_cast<DWORD>(string.GetLength());
    // Example: a length of 300 is written as FF 2C 01. The longest form is FF, then FF FF, then
    // the DWORD length.
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    ar.Write(static_cast<LPCTSTR>(string), length);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
    BYTE byteLength;
    ar >> byteLength;
    DWORD length = byteLength;
    if (byteLength == 0xFF) {
        WORD wordLength;
        ar >> wordLength;
        length = wordLength;
        // Only the WORD 0xFFFF leads to a DWORD, so the reader also accepts a WORD length of
        // 0xFFFE.
        if (wordLength == 0xFFFF)
            ar >> length;
    }
    // Read in pieces so that a damaged length cannot allocate more than the data holds.
    CString result;
    char chunk[4096];
    while (length > 0) {
        const UINT piece = std::min<DWORD>(length, sizeof chunk);
        // A short piece throws endOfFile. The string being assigned is left unchanged, because the
        // result is copied into it only at the end.
        if (ar.Read(chunk, piece) != piece)
            AfxThrowArchiveException(CArchiveException::endOfFile,
                                     ar.GetFile() ? (LPCTSTR)ar.GetFile()->GetFilePath() : nullptr);
        result += CString(chunk, static_cast<int>(piece));
        length -= piece;
    }
    string = result;
    return ar;
}

// Each coordinate is stored as a four-byte LONG in the order shown: a POINT or SIZE takes 8 bytes
// and a RECT takes 16.
CArchive& operator<<(CArchive& ar, POINT point) {
    return ar << point.x << point.y;
}
CArchive& operator>>(CArchive& ar, POINT& point) {
    return ar >> point.x >> point.y;
}
CArchive& operator<<(CArchive& ar, SIZE size) {
    return ar << size.cx << size.cy;
}
CArchive& operator>>(CArchive& ar, SIZE& size) {
    return ar >> size.cx >> size.cy;
}
CArchive& operator<<(CArchive& ar, const RECT& rect) {
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}
CArchive& operator>>(CArchive& ar, RECT& rect) {
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
