// CArchive: the byte format of every value type, object records with class and object
// references, object graphs, and the refusal of damaged or truncated data.
#include "archive_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The record that introduces a class: the new-class tag, the schema, the name's length, the
// name.
Bytes NewClassRecord(WORD schema, const char* name) {
    // The name's length is its strlen as a WORD, and the schema and length are both written low
    // byte first; schema 1 gives FF FF 01 00, then the two length bytes, then the name without a
    // terminating zero.
    const auto length = static_cast<WORD>(std::strlen(name));
    return Concat({{0xFF, 0xFF, BYTE(schema), BYTE(schema >> 8), BYTE(length), BYTE(length >> 8)},
                   Text(name)});
}

// Casting to DWORD first makes a negative value give its two's complement bytes, low byte first:
// -2 becomes FE FF FF FF, as the integer test expects.
Bytes Long(LONG value) {
    const auto bits = static_cast<DWORD>(value);
    return {BYTE(bits), BYTE(bits >> 8), BYTE(bits >> 16), BYTE(bits >> 24)};
}

// The archive writes no type tags, so the width of each value comes from its C++ type alone.
TEST(ArchiveFormat, IntegersAreLittleEndianOfTheirOwnSize) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << BYTE(0xAB) << WORD(0x1234) << LONG(-2) << DWORD(0x01020304);
        ar << int(7) << UINT(0x80000000u) << short(-3) << char('A');
    });
    const Bytes expected = {0xAB,                   // BYTE
                            0x34, 0x12,             // WORD
                            0xFE, 0xFF, 0xFF, 0xFF, // LONG -2, two's complement
                            0x04, 0x03, 0x02, 0x01, // DWORD
                            0x07, 0x00, 0x00, 0x00, // int: 32 bits
                            0x00, 0x00, 0x00, 0x80, // UINT: 32 bits
                            0xFD, 0xFF,             // short -3
                            0x41};                  // char
    EXPECT_EQ(expected, bytes);

    BYTE by = 0;
    WORD w = 0;
    LONG l = 0;
    DWORD dw = 0;
    int i = 0;
    UINT u = 0;
    short s = 0;
    char ch = 0;
    // Reading back in the order of storing is required: with no tags in the data, reading in any
    // other order would split the bytes at the wrong places.
    LoadBytes(bytes, [&](CArchive& ar) { ar >> by >> w >> l >> dw >> i >> u >> s >> ch; });
    EXPECT_EQ(0xAB, by);
    EXPECT_EQ(0x1234, w);
    EXPECT_EQ(-2, l);
    EXPECT_EQ(0x01020304u, dw);
    EXPECT_EQ(7, i);
    EXPECT_EQ(0x80000000u, u);
    EXPECT_EQ(-3, s);
    EXPECT_EQ('A', ch);
}

// The bytes are the IEEE bit patterns, low byte first, four for a float and eight for a double.
TEST(ArchiveFormat, FloatingPointIsIeeeLittleEndian) {
    const Bytes bytes = StoreBytes([](CArchive& ar) { ar << 1.0f << -2.5; });
    // 1.0f is 0x3F800000; -2.5 is 0xC004000000000000.
    const Bytes expected = {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0};
    EXPECT_EQ(expected, bytes);
    float f = 0;
    double d = 0;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> f >> d; });
    EXPECT_EQ(1.0f, f);
    EXPECT_EQ(-2.5, d);
}

// Each value is a run of LONGs in the order its constructor takes them: x then y, cx then cy, and
// left, top, right, bottom.
TEST(ArchiveFormat, PointsSizesAndRectanglesAreLongs) {
    const Bytes bytes =
        StoreBytes([](CArchive& ar) { ar << CPoint(10, -20) << CSize(3, 4) << CRect(1, 2, 3, 4); });
    EXPECT_EQ(Concat({Long(10), Long(-20), Long(3), Long(4), Long(1), Long(2), Long(3), Long(4)}),
              bytes);
    CPoint point;
    CSize size;
    CRect rect;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> point >> size >> rect; });
    EXPECT_EQ(CPoint(10, -20), point);
    EXPECT_EQ(CSize(3, 4), size);
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);
}

// A string's length is a BYTE below 0xFF, else 0xFF and a WORD below 0xFFFE, else 0xFF,
// 0xFFFF and a DWORD.
struct StringCase {
    // The string's length and the exact bytes expected in front of its characters.
    int length;
    Bytes prefix;
};

TEST(ArchiveFormat, StringLengthPrefixGrowsWithTheLength) {
    // The cases sit on each side of every switch: 254 is the last one-byte length, 255 needs the
    // escape, 0xFFFD is the last WORD length and 0xFFFE moves to a DWORD. For example, 0x1234
    // gives FF, then 34 12.
    const StringCase cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0x1234, {0xFF, 0x34, 0x12}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        CString text;
        // Cycling letters give a string of any length whose content is known, so the memcmp below
        // can check that the characters follow the prefix unchanged.
        for (int i = 0; i < c.length; ++i)
            text += char('a' + i % 26);
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(c.prefix.size() + size_t(c.length), bytes.size());
        EXPECT_EQ(c.prefix, Bytes(bytes.begin(), bytes.begin() + long(c.prefix.size())));
        EXPECT_EQ(0, std::memcmp(bytes.data() + c.prefix.size(), (LPCTSTR)text, size_t(c.length)));
        // Starting from a non-empty string checks that loading replaces the old text rather than
        // appending to it.
        CString loaded("previous");
        LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
        EXPECT_EQ(text, loaded);
    }
}

// A count below 0xFFFF is one WORD; 0xFFFF or more is FF FF followed by a DWORD. So 0xFFFF itself
// takes six bytes, FF FF FF FF 00 00.
TEST(ArchiveFormat, CountsAreWordsOrAnEscapedDword) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.WriteCount(5);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x10000);
    });
    const Bytes expected = {0x05, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(expected, bytes);
    LoadBytes(bytes, [](CArchive& ar) {
        EXPECT_EQ(5u, ar.ReadCount());
        EXPECT_EQ(0xFFFEu, ar.ReadCount());
        EXPECT_EQ(0xFFFFu, ar.ReadCount());
        EXPECT_EQ(0x10000u, ar.ReadCount());
    });
}

// Each point's record ends with its null link, the WORD 0. The second point needs only the class
// reference 0x8001 before its fields, and the repeated first point is just its object index 2.
TEST(ArchiveObjects, ClassIsWrittenOnceThenReferredToByIndex) {
    CArchivePoint first(1, 2);
    CArchivePoint second(3, 4);
    const Bytes bytes = StoreBytes(
        [&](CArchive& ar) { ar << &first << &second << &first << static_cast<CObject*>(nullptr); });
    // Indices count classes and objects alike from 1: the class is 1, the first point 2, the
    // second point 3. The class reference is 0x8000 | 1; the repeated object is its index.
    const Bytes expected = Concat({NewClassRecord(1, "CArchivePoint"),
                                   Long(1),
                                   Long(2),
                                   {0, 0},
                                   {0x01, 0x80},
                                   Long(3),
                                   Long(4),
                                   {0, 0},
                                   {0x02, 0x00},   // the first point again
                                   {0x00, 0x00}}); // null
    EXPECT_EQ(expected, bytes);
}

// The cycle a to b to a, plus c to b, checks that loading gives one object per stored index,
// however many references lead to it.
TEST(ArchiveObjects, SharedReferencesLoadAsOneObject) {
    CArchivePoint a(1, 1);
    CArchivePoint b(2, 2);
    a.m_pLink = &b;
    b.m_pLink = &a; // a cycle
    CArchivePoint c(3, 3);
    c.m_pLink = &b;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &c; });

    CObject* loadedA = nullptr;
    CObject* loadedC = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loadedA >> loadedC; });
    auto* pA = dynamic_cast<CArchivePoint*>(loadedA);
    auto* pC = dynamic_cast<CArchivePoint*>(loadedC);
    ASSERT_NE(nullptr, pA);
    ASSERT_NE(nullptr, pC);
    auto* pB = dynamic_cast<CArchivePoint*>(pA->m_pLink);
    ASSERT_NE(nullptr, pB);
    EXPECT_EQ(2, pB->m_x);
    EXPECT_EQ(pA, pB->m_pLink) << "the cycle closes on the same object";
    EXPECT_EQ(pB, pC->m_pLink) << "both links reach one object";
    EXPECT_EQ(3, pC->m_x);
    // The loaded points belong to the test, and each is deleted exactly once, since pB is reached
    // through a link.
    delete pA;
    delete pB;
    delete pC;
}

// Asking for a class the record does not hold raises badClass, while asking for CObject accepts
// any class derived from it.
TEST(ArchiveObjects, ReadObjectChecksTheRequestedClass) {
    CArchivePoint point(5, 6);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &point; });
    EXPECT_EQ(CArchiveException::badClass,
              LoadFailure(bytes, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArchiveNode)); }));
    LoadBytes(bytes, [](CArchive& ar) {
        CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CObject));
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CArchivePoint)));
        delete pObject;
    });
}

// The record is a class record with no bytes after it, so a successful load reads nothing past the
// record and shows only which schema the object was told about.
TEST(ArchiveObjects, VersionableClassesSeeTheStoredSchema) {
    // A CArchiveVersioned record stored with schema 1, older than the class's 3.
    const Bytes bytes = NewClassRecord(1, "CArchiveVersioned");
    CArchiveVersioned* pLoaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) {
        pLoaded = static_cast<CArchiveVersioned*>(ar.ReadObject(RUNTIME_CLASS(CArchiveVersioned)));
    });
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(1u, pLoaded->m_nLoadedSchema);
    delete pLoaded;
}

// The array writes its element count as a WORD and then each element as an object record, so the
// second point uses the class reference already written.
TEST(ArchiveObjects, ObjectArraysStoreTheirCountThenTheirElements) {
    CTypedPtrArray<CObArray, CArchivePoint*> points;
    CArchivePoint first(1, 2);
    CArchivePoint second(3, 4);
    points.Add(&first);
    points.Add(&second);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { points.Serialize(ar); });
    EXPECT_EQ(Concat({{0x02, 0x00},
                      NewClassRecord(1, "CArchivePoint"),
                      Long(1),
                      Long(2),
                      {0, 0},
                      {0x01, 0x80},
                      Long(3),
                      Long(4),
                      {0, 0}}),
              bytes);

    CTypedPtrArray<CObArray, CArchivePoint*> loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(2, loaded.GetSize());
    EXPECT_EQ(3, loaded[1]->m_x);
    EXPECT_EQ(4, loaded.GetAt(1)->m_y);
    for (INT_PTR i = 0; i < loaded.GetSize(); ++i)
        delete loaded[i];
}

// Index trace: class 1 and the earlier point 2; the outer array has count 3; its first element
// refers to 2; its second is a new CObArray, class 3 and object 4, holding point 5 (linked to 2)
// and point 6 (linked to 5); its third element refers to the undefined index 9, which fails.
TEST(ArchiveObjects, AnArrayThatFailsPartWayFreesWhatItCreatedAndNothingElse) {
    // A point read before the array, then an array holding a reference to it, a nested array
    // of two new points (linked to it and to each other), and a reference to nothing.
    const Bytes bytes = Concat({NewClassRecord(1, "CArchivePoint"),
                                Long(5),
                                Long(6),
                                {0, 0},
                                {0x03, 0x00},
                                {0x02, 0x00},
                                NewClassRecord(0, "CObArray"),
                                {0x02, 0x00},
                                {0x01, 0x80},
                                Long(1),
                                Long(2),
                                {0x02, 0x00},
                                {0x01, 0x80},
                                Long(3),
                                Long(4),
                                {0x05, 0x00},
                                {0x09, 0x00}});
    // Counting live points before the load shows whether the points the failed load created, 5 and
    // 6, were freed.
    const int aliveBefore = CArchivePoint::s_nAlive;
    CArchivePoint* pEarlier = nullptr;
    CObArray array;
    // The earlier point is read by a separate ReadObject before the array, so it stays the
    // caller's even though the array referred to it.
    EXPECT_EQ(CArchiveException::badIndex, LoadFailure(bytes, [&](CArchive& ar) {
                  pEarlier = static_cast<CArchivePoint*>(ar.ReadObject(nullptr));
                  array.Serialize(ar);
              }));
    EXPECT_EQ(0, array.GetSize()) << "the owner would free the elements a second time";
    EXPECT_EQ(aliveBefore + 1, CArchivePoint::s_nAlive) << "only the earlier point is left";
    ASSERT_NE(nullptr, pEarlier);
    EXPECT_EQ(6, pEarlier->m_y);
    delete pEarlier;
}

// A plain CObject has no schema, so it cannot be stored: the store raises badClass. The archive is
// then ended with Abort.
TEST(ArchiveObjects, NonSerializableObjectsCannotBeStored) {
    CObject plain;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        ar << &plain;
        FAIL() << "storing a class without a schema succeeded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badClass, e.m_cause);
    }
    ar.Abort();
}

// Every cut from zero bytes up to one byte short of the whole is tried, so every boundary inside
// the string, the object records and the DWORD is tested, and each must fail as endOfFile, not
// with another cause.
TEST(ArchiveDamage, EveryTruncationRaisesEndOfFile) {
    CArchivePoint a(1, 2);
    CArchivePoint b(3, 4);
    a.m_pLink = &b;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << CString("name") << &a << DWORD(9); });
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const Bytes truncated(bytes.begin(), bytes.begin() + long(cut));
        // Once the object is read, the unique_ptrs take the point and its link, which the point
        // does not own, so a failure while reading the DWORD still frees both.
        EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(truncated, [](CArchive& ar) {
                      CString name;
                      CObject* pObject = nullptr;
                      ar >> name >> pObject;
                      // The point and the point it links to belong to the test from here on.
                      const std::unique_ptr<CObject> point(pObject);
                      const std::unique_ptr<CObject> link(
                          static_cast<CArchivePoint*>(pObject)->m_pLink);
                      DWORD value = 0;
                      ar >> value;
                  }));
    }
}

TEST(ArchiveDamage, UnknownOrMismatchedRecordsAreRefused) {
    // The object is deleted whenever the load succeeds, so a case that wrongly succeeds does not
    // leak.
    const auto readObject = [](CArchive& ar) {
        CObject* pObject = nullptr;
        ar >> pObject;
        delete pObject;
    };
    EXPECT_EQ(CArchiveException::badClass,
              LoadFailure(NewClassRecord(1, "CNoSuchClass"), readObject));
    EXPECT_EQ(CArchiveException::badClass, LoadFailure(NewClassRecord(1, "CObject"), readObject))
        << "a class without dynamic creation";
    EXPECT_EQ(CArchiveException::badClass,
              LoadFailure(NewClassRecord(0xFFFF, "CEditView"), readObject))
        << "a class made dynamically but never stored, named with the schema it has";
    EXPECT_EQ(
        CArchiveException::badClass,
        LoadFailure(Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}, Text("CArchivePoint"), {0}}),
                    readObject))
        << "a name with a byte past its end";
    EXPECT_EQ(CArchiveException::badSchema,
              LoadFailure(NewClassRecord(1, "CArchiveSchemaTwo"), readObject));
    // No class record comes before this reference, so class index 5 cannot be resolved.
    EXPECT_EQ(CArchiveException::badIndex, LoadFailure({0x05, 0x80}, readObject))
        << "a class index never defined";
    EXPECT_EQ(CArchiveException::badIndex, LoadFailure({0x07, 0x00}, readObject))
        << "an object index never defined";
    EXPECT_EQ(CArchiveException::badIndex,
              LoadFailure({0xFF, 0x7F, 0x02, 0x00, 0x00, 0x80}, readObject))
        << "a large class index never defined";
    // Index 1 is the class: as an object reference it names no object.
    EXPECT_EQ(
        CArchiveException::badIndex,
        LoadFailure(Concat({NewClassRecord(1, "CArchivePoint"), Long(0), Long(0), {0x01, 0x00}}),
                    readObject));
    // The length FFFF is refused as badClass before the short read, so the cause is not endOfFile
    // even though only four name bytes follow.
    EXPECT_EQ(CArchiveException::badClass,
              LoadFailure(Concat({{0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF}, Text("long")}), readObject))
        << "a class name longer than any class has";
}

// The string length escapes twice to the DWORD FFFFFFFF with a single character after it, and the
// array count escapes to the DWORD 0xFFFF with no elements after it. Both must end in endOfFile,
// showing that nothing is sized from the claimed length up front.
TEST(ArchiveDamage, HugeLengthsAndCountsFailWithoutReservingMemory) {
    EXPECT_EQ(CArchiveException::endOfFile,
              LoadFailure({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, [](CArchive& ar) {
                  CString text;
                  ar >> text;
              }));
    EXPECT_EQ(CArchiveException::endOfFile,
              LoadFailure({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, [](CArchive& ar) {
                  CObArray array;
                  array.Serialize(ar);
              }));
}

// Each reference 0x8001 starts another node whose Serialize reads the next one as its child, so
// 5000 of them nest 5000 deep. The load must stop with a generic exception instead of recursing
// through them all.
TEST(ArchiveDamage, DeepNestingIsRefused) {
    // Each node holds the next: a new-class record first, then class references.
    Bytes bytes = NewClassRecord(1, "CArchiveNode");
    for (int i = 0; i < 5000; ++i)
        bytes.insert(bytes.end(), {0x01, 0x80});
    EXPECT_EQ(CArchiveException::generic, LoadFailure(bytes, [](CArchive& ar) {
                  CArchiveNode* pNode = nullptr;
                  ar >> pNode;
                  delete pNode;
              }));
}

// A storing archive refuses to read, with writeOnly; a loading archive over empty data refuses to
// write, with readOnly.
TEST(ArchiveDirection, ArchivesWorkInOneDirectionOnly) {
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    EXPECT_TRUE(storing.IsStoring());
    BYTE by = 0;
    try {
        storing >> by;
        FAIL() << "a storing archive read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::writeOnly, e.m_cause);
    }
    // After the exception the storing archive is ended with Abort.
    storing.Abort();
    EXPECT_EQ(CArchiveException::readOnly, LoadFailure({}, [](CArchive& ar) { ar << BYTE(1); }));
}

} // namespace
