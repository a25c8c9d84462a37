// Loads objects from arbitrary bytes through the archive: an object array of linked points,
// nested nodes and nested arrays, then a string and a loose object. The load may refuse the
// bytes with CArchiveException, but must not crash, hang, leak or read out of bounds.
#include "framework.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// Every object the loads create, so that each input's objects can be freed exactly once
// whatever references the bytes made between them.
std::set<CObject*>& live_objects() {
    static std::set<CObject*> objects;
    return objects;
}

// The harness's own objects, which it frees through live_objects whoever holds them. They
// hold only objects of their own kind: an array inside one would hold objects nobody frees.
class CFuzzObject : public CObject {
    DECLARE_SERIAL(CFuzzObject)

public:
    CFuzzObject() { live_objects().insert(this); }
    ~CFuzzObject() override { live_objects().erase(this); }
};

class CFuzzPoint : public CFuzzObject {
    DECLARE_SERIAL(CFuzzPoint)

public:
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsLoading()) {
            ar >> m_point >> m_nWidth >> m_crColor;
            m_pLink = ar.ReadObject(RUNTIME_CLASS(CFuzzObject));
        }
    }

    CPoint m_point;
    UINT m_nWidth = 0;
    DWORD m_crColor = 0;
    CObject* m_pLink = nullptr; // not owned
};

class CFuzzNode : public CFuzzObject {
    DECLARE_SERIAL(CFuzzNode)

public:
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading()) {
            ar >> m_strName;
            const DWORD count = ar.ReadCount();
            for (DWORD i = 0; i < count; ++i)
                m_children.Add(ar.ReadObject(RUNTIME_CLASS(CFuzzObject)));
        }
    }

    CString m_strName;
    CObArray m_children; // not owned
};

IMPLEMENT_SERIAL(CFuzzObject, CObject, 1)
IMPLEMENT_SERIAL(CFuzzPoint, CFuzzObject, 1)
IMPLEMENT_SERIAL(CFuzzNode, CFuzzObject, 2)

// The arrays a loaded array holds, at any depth, each once.
void collect_arrays(const CObArray& array, std::set<CObArray*>& arrays) {
    for (INT_PTR i = 0; i < array.GetSize(); ++i) {
        auto* pInner = dynamic_cast<CObArray*>(array[i]);
        if (pInner && arrays.insert(pInner).second)
            collect_arrays(*pInner, arrays);
    }
}

void free_loaded_objects(const CObArray& array) {
    std::set<CObArray*> arrays;
    collect_arrays(array, arrays);
    for (CObArray* pArray : arrays)
        delete pArray;
    while (!live_objects().empty())
        delete *live_objects().begin();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(data, static_cast<UINT>(size));
    CObArray array;
    try {
        CArchive ar(&file, CArchive::load);
        array.Serialize(ar);
        std::set<CObArray*> arrays;
        collect_arrays(array, arrays);
        arrays.insert(&array);
        for (const CObArray* pArray : arrays) {
            for (INT_PTR i = 0; i < pArray->GetSize(); ++i) {
                CObject* pObject = pArray->GetAt(i);
                if (pObject && !pObject->IsKindOf(RUNTIME_CLASS(CFuzzObject)) &&
                    !pObject->IsKindOf(RUNTIME_CLASS(CObArray)))
                    std::abort(); // the archive made an object of a class nobody asked for
            }
        }
        CString text;
        ar >> text;
        CFuzzPoint* pPoint = nullptr;
        ar >> pPoint;
        if (pPoint && !pPoint->IsKindOf(RUNTIME_CLASS(CFuzzPoint)))
            std::abort();
    } catch (const CArchiveException&) {
        // Refused: the expected outcome for most inputs. An array that failed is empty.
    }
    free_loaded_objects(array);
    return 0;
}
