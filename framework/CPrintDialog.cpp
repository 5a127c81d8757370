/*
 * Runs the system print dialog on one record, m_pd, which carries the request in and the answers
 * out. The constructor sets the flags, then DoModal or GetDefaults lets the system fill in the
 * device-mode and device-names handles. The getters and CreatePrinterDC lock those blocks, read
 * them and unlock them again. While the handles are NULL, names come back empty and no context is
 * made.
 */
#include "framework/CPrintDialog.h"
#include "framework/CUiSeam.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    ::ZeroMemory(&m_pd, sizeof(m_pd));
    m_pd.lStructSize = sizeof(m_pd);
    // PD_RETURNIC is dropped because the print dialog below asks for a full device context instead
    // of an information context.
    m_pd.Flags = dwFlags & ~PD_RETURNIC;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = GetModalOwner();
    return UiCommonDialog(UiPrintDialog, &m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // The system refuses a default request that already holds settings.
    if (m_pd.hDevMode != NULL || m_pd.hDevNames != NULL)
        return FALSE;
    // The flags are restored after the call, so a later DoModal really shows the dialog. The
    // handles stay filled, so a second GetDefaults on the same object returns FALSE.
    DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    m_pd.hwndOwner = NULL;
    BOOL bOk = UiCommonDialog(UiPrintDialog, &m_pd);
    m_pd.Flags = dwFlags;
    return bOk;
}

// The names in a device-names block are offsets into it; an offset outside
// the block, or a name without its end inside it, gives NULL.
static LPCSTR DevNamesEntry(const DEVNAMES* pNames, SIZE_T nSize, WORD wOffset)
{
    // DEVNAMES is 8 bytes, so offsets 0 to 7 would point into the header itself. In a 40-byte
    // block, 8 to 39 are accepted.
    if (pNames == NULL || wOffset < sizeof(DEVNAMES) || wOffset >= nSize)
        return NULL;
    LPCSTR psz = (LPCSTR)pNames + wOffset;
    if (memchr(psz, '\0', nSize - wOffset) == NULL)
        return NULL;
    return psz;
}

CString CPrintDialog::GetDevNamesString(int nWhich) const
{
    if (m_pd.hDevNames == NULL)
        return CString();
    const DEVNAMES* pNames = (const DEVNAMES*)::GlobalLock(m_pd.hDevNames);
    if (pNames == NULL)
        return CString();
    SIZE_T nSize = ::GlobalSize(m_pd.hDevNames);
    // 0 selects the device, 1 the driver, anything else the port.
    WORD wOffset = nWhich == 0 ? pNames->wDeviceOffset
                 : nWhich == 1 ? pNames->wDriverOffset : pNames->wOutputOffset;
    LPCSTR psz = DevNamesEntry(pNames, nSize, wOffset);
    // The text is copied before the unlock, since psz points into the locked block.
    CString strName(psz != NULL ? psz : "");
    ::GlobalUnlock(m_pd.hDevNames);
    return strName;
}

CString CPrintDialog::GetDeviceName() const
{
    return GetDevNamesString(0);
}

CString CPrintDialog::GetDriverName() const
{
    return GetDevNamesString(1);
}

CString CPrintDialog::GetPortName() const
{
    return GetDevNamesString(2);
}

int CPrintDialog::GetCopies() const
{
    // With this flag the count is read from the device mode; a missing block or a count below 1
    // gives 1.
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
    {
        int nCopies = 1;
        const DEVMODEA* pMode = m_pd.hDevMode != NULL ? (const DEVMODEA*)::GlobalLock(m_pd.hDevMode) : NULL;
        if (pMode != NULL)
        {
            if (pMode->dmCopies > 0)
                nCopies = pMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
        }
        return nCopies;
    }
    return m_pd.nCopies;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == NULL)
        return NULL;
    const DEVNAMES* pNames = (const DEVNAMES*)::GlobalLock(m_pd.hDevNames);
    if (pNames == NULL)
        return NULL;
    SIZE_T nSize = ::GlobalSize(m_pd.hDevNames);
    LPCSTR pszDriver = DevNamesEntry(pNames, nSize, pNames->wDriverOffset);
    LPCSTR pszDevice = DevNamesEntry(pNames, nSize, pNames->wDeviceOffset);
    LPCSTR pszOutput = DevNamesEntry(pNames, nSize, pNames->wOutputOffset);
    const DEVMODEA* pMode = m_pd.hDevMode != NULL ? (const DEVMODEA*)::GlobalLock(m_pd.hDevMode) : NULL;
    // Only the device name is required; driver, port and mode may be NULL.
    HDC hDC = pszDevice != NULL ? ::CreateDCA(pszDriver, pszDevice, pszOutput, pMode) : NULL;
    if (pMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    if (hDC != NULL)
        m_pd.hDC = hDC;
    return hDC;
}
