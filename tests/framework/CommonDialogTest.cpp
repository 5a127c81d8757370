// The common dialogs go through the seam with their records filled as the
// system expects, and read back what the "user" chose.
#include <gtest/gtest.h>
#include "framework/CColorDialog.h"
#include "framework/CFileDialog.h"
#include "framework/CFontDialog.h"
#include "framework/CPrintDialog.h"
#include "framework/CScriptedUiSeam.h"
#include "framework/CString.h"
#include <string>
#include <vector>

namespace {

// Carries data both ways between a test and AnswerFile: the test sets pszAnswer beforehand, and
// the callback fills in the rest from the record it is handed.
struct Seen
{
    UiCommonDialogKind nKind = UiFileOpen;
    std::vector<std::string> filter;
    std::string defExt;
    DWORD dwFlags = 0;
    const char* pszAnswer = NULL;   // file chosen, or NULL for Cancel
};

// Plays the user in the file dialogs. It notes the record before looking at the answer, so a
// cancelled dialog can be inspected too, and its return value tells the seam whether a file was
// chosen.
static BOOL AnswerFile(UiCommonDialogKind nKind, void* pRecord, void* pContext)
{
    Seen* pSeen = (Seen*)pContext;
    OPENFILENAMEA* pOfn = (OPENFILENAMEA*)pRecord;
    pSeen->nKind = nKind;
    pSeen->dwFlags = pOfn->Flags;
    pSeen->defExt = pOfn->lpstrDefExt != NULL ? pOfn->lpstrDefExt : "";
    // The filter is a run of zero-terminated strings closed by an empty one. Stepping by the
    // length plus 1 skips each terminator, so "A\0*.a\0\0" yields "A" and "*.a".
    for (LPCSTR p = pOfn->lpstrFilter; p != NULL && *p; p += strlen(p) + 1)
        pSeen->filter.push_back(p);
    if (pSeen->pszAnswer == NULL)
        return FALSE;
    // Cuts the answer at nMaxFile, terminator included, so it cannot run past the dialog's buffer.
    lstrcpynA(pOfn->lpstrFile, pSeen->pszAnswer, pOfn->nMaxFile);
    return TRUE;
}

// Installs the seam before the test body builds a dialog and hands m_seen to the callbacks as
// their context. A test that leaves m_pfnCommonDialog unset gets a Cancel.
class CommonDialogTest : public ::testing::Test
{
protected:
    CScriptedUiSeam m_seam;
    Seen m_seen;
    void SetUp() override
    {
        m_seam.Install();
        m_seam.m_pContext = &m_seen;
    }
};

TEST_F(CommonDialogTest, FileDialogTurnsBarsIntoSeparatorsAndSplitsTheAnswer)
{
    m_seam.m_pfnCommonDialog = AnswerFile;
    m_seen.pszAnswer = "C:\\some.dir\\pictures\\face.final.png";
    CFileDialog dlg(FALSE, "png", "start.png", OFN_OVERWRITEPROMPT,
                    "PNG (*.png)|*.png|All (*.*)|*.*||");
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(UiFileSave, m_seen.nKind);
    std::vector<std::string> expected = { "PNG (*.png)", "*.png", "All (*.*)", "*.*" };
    EXPECT_EQ(expected, m_seen.filter);
    EXPECT_EQ("png", m_seen.defExt);
    EXPECT_TRUE(m_seen.dwFlags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(m_seen.dwFlags & OFN_EXPLORER);
    EXPECT_STREQ("C:\\some.dir\\pictures\\face.final.png", (LPCSTR)dlg.GetPathName());
    EXPECT_STREQ("face.final.png", (LPCSTR)dlg.GetFileName());
    // The split is at the last dot of the file name, so neither the dot in "some.dir" nor the
    // first one in "face.final.png" ends the title early.
    EXPECT_STREQ("png", (LPCSTR)dlg.GetFileExt());
    EXPECT_STREQ("face.final", (LPCSTR)dlg.GetFileTitle());
}

TEST_F(CommonDialogTest, FileDialogStartsWithTheGivenNameAndCancels)
{
    CFileDialog dlg(TRUE, NULL, "start.vqf");
    // The constructor has already put the name into the record's buffer; no call to DoModal is
    // needed for it.
    EXPECT_STREQ("start.vqf", dlg.m_ofn.lpstrFile);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1, m_seam.CountOf(UiCallCommonDialog));
    EXPECT_EQ((UINT)UiFileOpen, m_seam.LastCall()->nType);

    CFileDialog noExtension(TRUE);
    // The only dot stands in the directory part, so it must not be taken for the start of an
    // extension.
    lstrcpyA(noExtension.m_ofn.lpstrFile, "C:\\dir.x\\name");
    EXPECT_STREQ("", (LPCSTR)noExtension.GetFileExt());
    EXPECT_STREQ("name", (LPCSTR)noExtension.GetFileTitle());
}

TEST_F(CommonDialogTest, ColorDialogStartsFromTheColourAndGivesThePick)
{
    m_seam.m_pfnCommonDialog = [](UiCommonDialogKind nKind, void* pRecord, void*) -> BOOL {
        CHOOSECOLORA* pcc = (CHOOSECOLORA*)pRecord;
        EXPECT_EQ(UiChooseColor, nKind);
        EXPECT_EQ(RGB(1, 2, 3), pcc->rgbResult);
        // This flag is not among those passed to the constructor below; the dialog adds it for a
        // starting colour. The dialog built without a colour at the end does not have it.
        EXPECT_TRUE(pcc->Flags & CC_RGBINIT);
        EXPECT_TRUE(pcc->Flags & CC_FULLOPEN);
        // Written through the pointer in the record, so it lands in the storage that later dialogs
        // read their custom colours from.
        pcc->lpCustColors[0] = RGB(9, 9, 9);
        pcc->rgbResult = RGB(40, 50, 60);
        return TRUE;
    };
    CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(RGB(40, 50, 60), dlg.GetColor());
    // Custom colours outlive the dialog.
    EXPECT_EQ(RGB(9, 9, 9), CColorDialog::GetSavedCustomColors()[0]);
    CColorDialog next;
    EXPECT_EQ(RGB(9, 9, 9), next.m_cc.lpCustColors[0]);
    EXPECT_FALSE(next.m_cc.Flags & CC_RGBINIT);
}

TEST_F(CommonDialogTest, FontDialogStartsFromTheFontAndGivesThePick)
{
    m_seam.m_pfnCommonDialog = [](UiCommonDialogKind nKind, void* pRecord, void*) -> BOOL {
        CHOOSEFONTA* pcf = (CHOOSEFONTA*)pRecord;
        EXPECT_EQ(UiChooseFont, nKind);
        // The three flags passed below make 0x40401. The remaining 0x40 is CF_INITTOLOGFONTSTRUCT,
        // without which the system would not start from the font in lpLogFont.
        EXPECT_EQ(0x40441u, pcf->Flags);
        EXPECT_STREQ("Arial", pcf->lpLogFont->lfFaceName);
        lstrcpyA(pcf->lpLogFont->lfFaceName, "Courier New");
        pcf->lpLogFont->lfWeight = FW_BOLD;
        // Counted in tenths of a point, so 120 is 12 points; GetSize hands it back in the same
        // unit.
        pcf->iPointSize = 120;
        return TRUE;
    };
    LOGFONTA lf = {};
    lstrcpyA(lf.lfFaceName, "Arial");
    lf.lfHeight = -20;
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_TTONLY | CF_SCRIPTSONLY);
    ASSERT_EQ(IDOK, dlg.DoModal());
    LOGFONTA chosen;
    dlg.GetCurrentFont(&chosen);
    EXPECT_STREQ("Courier New", chosen.lfFaceName);
    EXPECT_EQ(-20, chosen.lfHeight);
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_EQ(120, dlg.GetSize());
    EXPECT_STREQ("Arial", lf.lfFaceName);   // the caller's font is a copy

    m_seam.m_pfnCommonDialog = NULL;
    CFontDialog cancelled(&lf);
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
}

// A device-names block as the system hands it out.
static HGLOBAL MakeDevNames(const char* pszDriver, const char* pszDevice, const char* pszPort)
{
    // The 3 is for the terminators. "winspool", "Office Printer" and "LPT1:" after the 8-byte
    // header get the offsets 8, 17 and 32, and the block is 38 bytes long. The caller has to free
    // it.
    size_t nSize = sizeof(DEVNAMES) + strlen(pszDriver) + strlen(pszDevice) + strlen(pszPort) + 3;
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    DEVNAMES* p = (DEVNAMES*)::GlobalLock(hNames);
    char* pch = (char*)p;
    WORD wOffset = sizeof(DEVNAMES);
    p->wDriverOffset = wOffset;
    lstrcpyA(pch + wOffset, pszDriver);
    wOffset += (WORD)strlen(pszDriver) + 1;
    p->wDeviceOffset = wOffset;
    lstrcpyA(pch + wOffset, pszDevice);
    wOffset += (WORD)strlen(pszDevice) + 1;
    p->wOutputOffset = wOffset;
    lstrcpyA(pch + wOffset, pszPort);
    ::GlobalUnlock(hNames);
    return hNames;
}

TEST_F(CommonDialogTest, PrinterDefaultsComeThroughTheSeam)
{
    // Static, so that the lambda can use it without a capture; with one it would not convert to a
    // plain function pointer.
    static HGLOBAL s_hNames;
    s_hNames = MakeDevNames("winspool", "Office Printer", "LPT1:");
    m_seam.m_pfnCommonDialog = [](UiCommonDialogKind nKind, void* pRecord, void*) -> BOOL {
        PRINTDLGA* ppd = (PRINTDLGA*)pRecord;
        EXPECT_EQ(UiPrintDialog, nKind);
        EXPECT_TRUE(ppd->Flags & PD_RETURNDEFAULT);
        EXPECT_TRUE(ppd->Flags & PD_PRINTSETUP);
        ppd->hDevNames = s_hNames;
        return TRUE;
    };
    CPrintDialog dlg(TRUE);
    EXPECT_EQ(0x14000Cu | PD_PRINTSETUP, dlg.m_pd.Flags);
    ASSERT_TRUE(dlg.GetDefaults());
    // The flag is set for the length of the call only. Left in place, it would keep a later
    // DoModal from showing a dialog.
    EXPECT_FALSE(dlg.m_pd.Flags & PD_RETURNDEFAULT);
    EXPECT_STREQ("Office Printer", (LPCSTR)dlg.GetDeviceName());
    EXPECT_STREQ("winspool", (LPCSTR)dlg.GetDriverName());
    EXPECT_STREQ("LPT1:", (LPCSTR)dlg.GetPortName());
    // Asking again while holding settings is refused, as the system would.
    EXPECT_FALSE(dlg.GetDefaults());
    ::GlobalFree(s_hNames);
}

// No callback is set, so the request fails and hDevNames stays NULL; the name and context getters
// have to cope with that.
TEST_F(CommonDialogTest, NoPrinterMeansNoDefaultsAndNoContext)
{
    CPrintDialog dlg(TRUE);
    EXPECT_FALSE(dlg.GetDefaults());
    EXPECT_EQ(NULL, dlg.CreatePrinterDC());
    EXPECT_STREQ("", (LPCSTR)dlg.GetDeviceName());
}

TEST_F(CommonDialogTest, DeviceNamesOutsideTheirBlockAreIgnored)
{
    HGLOBAL hNames = MakeDevNames("d", "p", "o");
    DEVNAMES* p = (DEVNAMES*)::GlobalLock(hNames);
    // The block was allocated with 14 bytes, an 8-byte header and three strings of 2, so this
    // offset points far past its end.
    p->wDeviceOffset = 0x7FFF;
    p->wDriverOffset = 2;   // inside the header
    ::GlobalUnlock(hNames);
    CPrintDialog dlg(FALSE);
    dlg.m_pd.hDevNames = hNames;
    EXPECT_STREQ("", (LPCSTR)dlg.GetDeviceName());
    EXPECT_STREQ("", (LPCSTR)dlg.GetDriverName());
    // Each offset is judged on its own: the two bad ones do not spoil the port name.
    EXPECT_STREQ("o", (LPCSTR)dlg.GetPortName());
    EXPECT_EQ(NULL, dlg.CreatePrinterDC());
    ::GlobalFree(hNames);
}

TEST_F(CommonDialogTest, PrintDialogAsksForAContext)
{
    CPrintDialog dlg(FALSE);
    EXPECT_TRUE(dlg.m_pd.Flags & PD_RETURNDC);
    EXPECT_FALSE(dlg.m_pd.Flags & PD_PRINTSETUP);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, m_seam.CountOf(UiCallCommonDialog));
}

}  // namespace
