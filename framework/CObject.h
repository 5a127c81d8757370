// Root of the framework's class tree: a virtual destructor and the run-time
// class record, with the macros that give a class its record.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRuntimeClass.h"

class CArchive;

#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name) \
public: \
    static const CRuntimeClass class##class_name; \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* __stdcall CreateObject();

#define IMPLEMENT_RUNTIMECLASS_RECORD(class_name, base_class_name, pfnNew) \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, (int)sizeof(class class_name), 0xFFFF, pfnNew, \
        RUNTIME_CLASS(base_class_name) }; \
    CRuntimeClass* class_name::GetRuntimeClass() const \
        { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS_RECORD(class_name, base_class_name, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* __stdcall class_name::CreateObject() \
        { return new (std::nothrow) class_name; } \
    IMPLEMENT_RUNTIMECLASS_RECORD(class_name, base_class_name, class_name::CreateObject)

class CObject
{
public:
    static const CRuntimeClass classCObject;

    virtual ~CObject() {}
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

protected:
    CObject() {}

private:
    // Framework objects own handles and memory: copying them is a bug.
    CObject(const CObject&);
    void operator=(const CObject&);
};

// pObject as the class, or NULL when it is NULL or of another class.
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

#define DYNAMIC_DOWNCAST(class_name, object) \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), object))
#define STATIC_DOWNCAST(class_name, object) ((class_name*)(object))
