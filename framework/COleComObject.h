// A framework object that hands out a COM interface implemented by an
// embedded forwarder. The object starts with one reference, its owner's:
// an object embedded in another or made on the stack keeps it and simply
// goes with its owner (who must see that nothing outside still holds the
// interface); an object made with new may give it up with InternalRelease
// and is then deleted when the last outside reference goes.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CCmdTarget.h"
#include <ole2.h>

class COleComObject : public CCmdTarget
{
    DECLARE_DYNAMIC(COleComObject)
public:
    COleComObject() : m_dwRef(1) {}

    DWORD InternalAddRef() { return ++m_dwRef; }
    DWORD InternalRelease();
    DWORD GetRefCount() const { return m_dwRef; }

protected:
    // The last reference is gone.
    virtual void OnFinalRelease() { delete this; }

private:
    DWORD m_dwRef;
};

// The forwarder: one interface whose IUnknown part counts on the owner.
// The derived forwarder implements the interface's own methods.
template<class TInterface>
class COleInterfaceImpl : public TInterface
{
public:
    COleInterfaceImpl(COleComObject* pOwner, REFIID riid) : m_pOwner(pOwner), m_piid(&riid) {}

    STDMETHOD_(ULONG, AddRef)() { return m_pOwner->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() { return m_pOwner->InternalRelease(); }
    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject)
    {
        if (ppvObject == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, *m_piid))
        {
            *ppvObject = static_cast<TInterface*>(this);
            m_pOwner->InternalAddRef();
            return S_OK;
        }
        *ppvObject = NULL;
        return E_NOINTERFACE;
    }

protected:
    COleComObject* m_pOwner;

private:
    const IID* m_piid;
};
