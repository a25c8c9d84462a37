// Run-time class records: derivation checks, dynamic creation, lookup by name.
#include "framework.h"

#include <gtest/gtest.h>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
// A dynamic record supports kind-of checks only; it provides no creation.
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
};
// Dynamic creation adds a creation function to the record, which CreateObject below relies on.
IMPLEMENT_DYNCREATE(CCircle, CShape)

// Declares no record of its own: it is known by its base's.
class CUnrecorded : public CCircle {};

// The base named for CRing is CUnrecorded, but that class uses its base's record, so the chain
// goes straight from CRing to CCircle.
class CRing : public CUnrecorded {
    DECLARE_SERIAL(CRing)
};
// The third argument is the schema number stored in the record and read back as m_wSchema.
IMPLEMENT_SERIAL(CRing, CUnrecorded, 4)

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain) {
    CRing ring;
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CRing)));
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CObject)));
    CCircle circle;
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CRing)));
    CShape shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
    // The record's base is CCircle, not CUnrecorded, because CUnrecorded declares no record.
    EXPECT_EQ(RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CRing)->GetBaseClass());
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->GetBaseClass());
}

TEST(RuntimeClass, RecordsCarryNameSizeAndSchema) {
    EXPECT_STREQ("CRing", RUNTIME_CLASS(CRing)->m_lpszClassName);
    EXPECT_EQ(int(sizeof(CRing)), RUNTIME_CLASS(CRing)->m_nObjectSize);
    EXPECT_EQ(4u, RUNTIME_CLASS(CRing)->m_wSchema);
    // A class that is not serial carries 0xFFFF as its schema, and IsSerializable reports false
    // for it.
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(CCircle)->m_wSchema);
    CRing ring;
    CCircle circle;
    EXPECT_TRUE(ring.IsSerializable());
    EXPECT_FALSE(circle.IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CRing), ring.GetRuntimeClass());
}

TEST(RuntimeClass, DynamicCreationMakesObjectsOfTheClass) {
    CObject* pObject = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(RUNTIME_CLASS(CCircle), pObject->GetRuntimeClass());
    delete pObject;
    // CShape's record has no creation function, so CreateObject returns null and creates no
    // object.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject()) << "no dynamic creation";
}

TEST(RuntimeClass, FromNameFindsCreatableClasses) {
    EXPECT_EQ(RUNTIME_CLASS(CRing), CRuntimeClass::FromName("CRing"));
    EXPECT_EQ(RUNTIME_CLASS(CCircle), CRuntimeClass::FromName("CCircle"));
    // Lookup by name finds only records that can create objects, so a record that is only dynamic
    // is skipped.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CShape")) << "not creatable";
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoSuchClass"));
    // Framework classes such as CObArray can be found by name in the same table as the test's
    // classes.
    EXPECT_EQ(RUNTIME_CLASS(CObArray), CRuntimeClass::FromName("CObArray"));
}

TEST(RuntimeClass, FrameworkClassesHaveRecords) {
    // Framework records join the same base chain, so IsDerivedFrom can walk up from CView to
    // CObject.
    EXPECT_TRUE(RUNTIME_CLASS(CView)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(RUNTIME_CLASS(CSingleDocTemplate)->IsDerivedFrom(RUNTIME_CLASS(CDocTemplate)));
    CObject* pFrame = RUNTIME_CLASS(CFrameWnd)->CreateObject();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    delete pFrame;
}

} // namespace
