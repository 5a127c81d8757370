/*
 * Builds and tears down the editor's application object and carries out its edits on the
 * document's picture table, its sequence list and the menu labels. The constructor publishes the
 * document, two OpenGL settings, the work bitmap and several callbacks in global host records,
 * through which the engine and imaging code reach them; the destructor withdraws them. The
 * callbacks are plain functions that find the object through one static pointer. Pictures and
 * sequences sit in fixed arrays filled from the front without gaps, so deleting closes the hole
 * and adjusts the count.
 */
#include "editor/app/CEditorApp.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/LanguageText.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/ProjectFormat.h"
#include "engine/Sequence.h"
#include "engine/SequenceImports.h"
#include "framework/CUiSeam.h"
#include "framework/CWnd.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/LBase.h"

#include <string.h>

namespace
{
// Set by the constructor and cleared by the destructor only if it still names that same object;
// the static hooks do nothing, or return null, while it is null.
CEditorApp* s_pEditorApp = nullptr;

const int kMessageTooManySequences = 13;
const int kTitleTooManySequences = 12;
const int kFirstSequenceFrames = 25;
const int kFirstSequenceHold = 10;
const int kNewDocumentFramesPerSec = 30;
const int kMessageNewPictureName = 49;
// Every part of the imaging layer the editor uses.
const unsigned int kImagingLibraries = 0xFFFFFFFFu;
}

CEditorApp* GetEditorApp()
{
    return s_pEditorApp;
}

// The two references are bound to fields of g_engineHost in the initializer list, so assigning
// m_bExportDialogOpen below writes straight into the host record.
CEditorApp::CEditorApp()
    : COXSkinnedApp("Velquandrix"), m_nProjectLimit(ProjectFormat::MaxProjectBytes), m_pMainFrame(nullptr),
      m_pWorkBitmap(nullptr), m_pLanguage(nullptr), m_pScreenBackBuffer(nullptr),
      m_bExportDialogOpen(g_engineHost.bExportDialogOpen),
      m_bQualityOptimized(g_engineHost.bQualityOptimized)
{
    // Set before the hooks are installed, because they reach the object only through this pointer.
    s_pEditorApp = this;
    ConnectEngineHosts();
    memset(m_Cursors, 0, sizeof(m_Cursors));
    memset(m_Bitmaps, 0, sizeof(m_Bitmaps));
    m_crFace = m_crHighlight = m_crDarkShadow = 0;
    m_crToolbarTop = m_crToolbarBottom = 0;
    memset(&m_PrintSettings, 0, sizeof(m_PrintSettings));
    m_szExportPath[0] = 0;
    m_szProgramFolder[0] = 0;
    m_szDir[0] = m_szFileTitle[0] = m_szExt[0] = m_szDrive[0] = 0;
    m_cyHScroll = m_cxVScroll = m_cyBorder = m_cxBorder = 0;
    m_nScreenWidth = m_nScreenHeight = 0;
    m_bExportDialogOpen = 0;
    m_nMenuTextPosition = 0;
    m_szFileMenuFirstItem[0] = 0;
    m_bFileMenuItemKept = false;
    m_bSettingsLoaded = false;
    m_sRegistryCompany = "Harnwickley";
    m_szVersion[0] = 0;
    SetSettingDefaults();
    LBase::LoadLibraries(kImagingLibraries);
}

CEditorApp::~CEditorApp()
{
    LBase::UnloadLibraries(kImagingLibraries);
    m_Doc.FreeContents();
    delete m_pLanguage;
    m_pLanguage = nullptr;
    FreeWorkBitmap();
    // The host's data pointers are cleared only while they still point into this object; a
    // registration made since by another object stays in place.
    if (g_engineHost.pDocument == &m_Doc)
        g_engineHost.pDocument = nullptr;
    if (g_engineHost.pUseOpenGL == &m_bUseOpenGL)
        g_engineHost.pUseOpenGL = nullptr;
    if (g_engineHost.pShowNoOpenGLMessage == &m_bShowNoOpenGLMessage)
        g_engineHost.pShowNoOpenGLMessage = nullptr;
    if (g_sequenceImportHooks.pfnDeleteImage == &CEditorApp::DeleteImageHook)
        g_sequenceImportHooks.pfnDeleteImage = nullptr;
    WithdrawAppHelperHooks();
    if (g_imageHost.pfnShowOutOfMemory == &ShowOutOfMemoryMessage)
        g_imageHost.pfnShowOutOfMemory = nullptr;
    if (g_imageHost.pfnNewPictureName == &CEditorApp::NewPictureNameHook)
        g_imageHost.pfnNewPictureName = nullptr;
    if (s_pEditorApp == this)
        s_pEditorApp = nullptr;
}

void CEditorApp::SetToolbarGradientColors(COLORREF crTop, COLORREF crBottom)
{
    m_crToolbarTop = crTop;
    m_crToolbarBottom = crBottom;
}

void CEditorApp::ConnectEngineHosts()
{
    g_engineHost.pDocument = &m_Doc;
    g_engineHost.pUseOpenGL = &m_bUseOpenGL;
    g_engineHost.pShowNoOpenGLMessage = &m_bShowNoOpenGLMessage;
    g_sequenceImportHooks.pfnDeleteImage = &CEditorApp::DeleteImageHook;
    InstallAppHelperHooks();
    // The work bitmap exists from the start, so pictures can pass through the
    // imaging layer as soon as there are any.
    m_pWorkBitmap = new CWorkBitmap;
    m_pWorkBitmap->Initialize();
    g_imageHost.pWorkBitmap = m_pWorkBitmap;
    g_imageHost.pfnShowOutOfMemory = &ShowOutOfMemoryMessage;
    g_imageHost.pfnNewPictureName = &CEditorApp::NewPictureNameHook;
}

// Can be called repeatedly: the exit routine and the destructor both may, and the null member
// turns the second call into a no-op. The host's pointer is withdrawn before the delete, so image
// code that tests it finds null rather than a freed bitmap.
void CEditorApp::FreeWorkBitmap()
{
    if (!m_pWorkBitmap)
        return;
    if (g_imageHost.pWorkBitmap == m_pWorkBitmap)
        g_imageHost.pWorkBitmap = nullptr;
    m_pWorkBitmap->Free();
    delete m_pWorkBitmap;
    m_pWorkBitmap = nullptr;
}

void CEditorApp::DeleteImageHook(int index)
{
    if (s_pEditorApp)
        s_pEditorApp->DeleteImage(index);
}

// The returned text lies inside m_pLanguage and is valid only as long as that object lives. Null
// means no language table is loaded.
const char* CEditorApp::NewPictureNameHook()
{
    // Straight from the table, so naming a picture never overwrites a text that a
    // caller still holds in a result buffer.
    if (!s_pEditorApp || !s_pEditorApp->m_pLanguage)
        return nullptr;
    return s_pEditorApp->m_pLanguage->m_Messages[kMessageNewPictureName];
}

// Works before the language table or the main window exists: the texts are then empty and the box
// has no owner. Returns what the message box returns.
int CEditorApp::ShowMessage(int text, int title, UINT type)
{
    const char* message = m_pLanguage ? m_pLanguage->GetMessageText(text) : "";
    const char* caption = m_pLanguage ? m_pLanguage->GetMessageTitle(title) : "";
    HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return UiMessageBox(owner, message, caption, type);
}

// ---------------------------------------------------------------------------
// Image table

int CEditorApp::AddImage(int width, int height)
{
    int index = m_Doc.m_nImages;
    // A picture larger than either program reads back would make the saved project
    // unopenable, so no path into the table may bring one.
    if (index < 0 || index >= MaxImages || !ProjectFormat::PictureSizeValid(width, height))
        return -1;
    CPicture* picture = new CPicture(width, height);
    // The object can exist without usable pixels. The table and its count are still untouched
    // here, so a failure leaves the document as it was.
    if (!picture->m_bValid)
    {
        delete picture;
        return -1;
    }
    ImageTableEntry& entry = m_Doc.m_Images[index];
    entry.m_pPicture = picture;
    entry.m_bNewImage = 1;
    m_Doc.m_nImages = index + 1;
    return index;
}

bool CEditorApp::ProjectFits(const ProjectFormat::ProjectChange& change)
{
    if (ProjectFormat::ChangeFits(m_Doc, change, m_nProjectLimit))
        return true;
    ShowOutOfMemoryMessage();
    return false;
}

bool CEditorApp::AnimationSizeFits(int width, int height)
{
    ProjectFormat::ProjectChange change = ProjectFormat::NoChange(m_Doc);
    change.animationWidth = width;
    change.animationHeight = height;
    return ProjectFits(change);
}

void CEditorApp::DeleteImage(int index)
{
    if (index < 0 || index >= m_Doc.m_nImages)
        return;
    // A picture still in use is kept without any message, so callers cannot assume that the count
    // drops.
    if (m_Doc.IsImageReferenced(index))
        return;
    delete m_Doc.m_Images[index].m_pPicture;
    int last = m_Doc.m_nImages - 1;
    for (int j = index; j < last; ++j)
        m_Doc.m_Images[j] = m_Doc.m_Images[j + 1];
    // After the shift the last two entries hold the same picture pointer; clearing the last leaves
    // one owner. With 4 pictures and index 1, entries 2 and 3 move to 1 and 2, and entry 3 is
    // zeroed.
    memset(&m_Doc.m_Images[last], 0, sizeof(ImageTableEntry));
    m_Doc.m_nImages = last;
    // Pictures above index now sit one place lower, so picture numbers stored elsewhere in the
    // document have to follow.
    m_Doc.RenumberAfterDeletion(index);
}

// ---------------------------------------------------------------------------
// Sequences

void CEditorApp::AddSequence(int type, bool insert)
{
    int count = m_Doc.m_nSequences;
    if (count >= MaxEditorSequences)
    {
        ShowMessage(kMessageTooManySequences, kTitleTooManySequences, MB_ICONEXCLAMATION);
        return;
    }
    if (count < 0)
        count = 0;
    Sequence* fresh = new Sequence;
    fresh->m_nDots = 0;
    m_Doc.m_pSequences[count] = fresh;
    m_Doc.m_nSequences = count + 1;

    int target = count;
    int current = m_Doc.m_nCurrentSequence;
    // Without a valid current sequence an insert becomes an append.
    if (insert && current >= 0 && current < count)
    {
        // Contents move up while the Sequence objects stay in their slots. It must run from the
        // top: with count 3 and current 1, slot 2 is copied to 3, then 1 to 2. The other direction
        // would overwrite slot 2 before it was copied.
        for (int k = count; k > current; --k)
            m_Doc.m_pSequences[k]->CopyFrom(*m_Doc.m_pSequences[k - 1]);
        Sequence* blank = new Sequence;
        blank->m_nDots = 0;
        m_Doc.m_pSequences[current]->CopyFrom(*blank);
        delete blank;
        target = current;
    }

    Sequence& seq = *m_Doc.m_pSequences[target];
    seq.m_nType = type;
    // This also holds when inserting before the first sequence: with no predecessor to continue
    // from, it gets the fixed defaults and no pictures (-1).
    if (target == 0)
    {
        seq.m_nStartImage = -1;
        seq.m_nEndImage = -1;
        seq.m_nFrames = kFirstSequenceFrames;
        seq.m_nHoldStart = kFirstSequenceHold;
        seq.m_nHoldEnd = kFirstSequenceHold;
    }
    else
    {
        // The new sequence carries on from its predecessor: it starts, and for now also ends, with
        // the picture the predecessor ends with, and takes over its timing.
        const Sequence& previous = *m_Doc.m_pSequences[target - 1];
        seq.m_nStartImage = previous.m_nEndImage;
        seq.m_nEndImage = previous.m_nEndImage;
        seq.m_nFrames = previous.m_nFrames;
        seq.m_nHoldStart = previous.m_nHoldStart;
        seq.m_nHoldEnd = previous.m_nHoldEnd;
        seq.m_rcStartPortion = previous.m_rcEndPortion;
    }
    // The frame rate belongs to the whole document, so only its first sequence sets it.
    if (m_Doc.m_nSequences == 1)
        m_Doc.m_nFramesPerSec = kNewDocumentFramesPerSec;
    seq.m_nHoldMiddle = 0;
    seq.m_nDots = 0;
    m_Doc.m_nCurrentSequence = target;
}

void CEditorApp::DeleteCurrentSequence()
{
    int count = m_Doc.m_nSequences;
    int current = m_Doc.m_nCurrentSequence;
    // The last remaining sequence cannot be deleted.
    if (count < 2 || current < 0 || current >= count)
        return;
    delete m_Doc.m_pSequences[current];
    // Here the pointers move, not the contents as in AddSequence; the vacated last slot is then
    // nulled so that no sequence is listed twice.
    for (int k = current; k < count - 1; ++k)
        m_Doc.m_pSequences[k] = m_Doc.m_pSequences[k + 1];
    m_Doc.m_pSequences[count - 1] = nullptr;
    m_Doc.m_nSequences = count - 1;
    m_Doc.m_nCurrentSequence = 0;
}

void CEditorApp::ResetDocument(int type)
{
    m_Doc.FreeContents();
    m_Doc.m_bOverlay = 0;
    m_Doc.m_szProjectFile[0] = 0;
    m_Doc.m_bProjectFromFile = 0;
    OverlaySettings& settings = m_Doc.Overlay();
    // -1 means no picture; 0 would name the first entry of the image table.
    for (int k = 0; k < OverlayPictureSlotCount; ++k)
        *settings.PictureSlot(k) = -1;
    settings.m_bBackground = 0;
    settings.m_bBackgroundImage = 0;
    settings.m_bForegroundImage = 0;
    settings.m_bText = 0;
    settings.m_bMaskImage = 0;
    settings.m_nStandardMask = 0;
    // Comes last because AddSequence builds on the sequence count left after freeing; from a count
    // of zero it creates the first sequence and sets the frame rate.
    AddSequence(type, false);
}

// ---------------------------------------------------------------------------
// Menus

void CEditorApp::LocalizeMenu(HMENU menu, int depth)
{
    if (depth == 0)
    {
        m_bFileMenuItemKept = false;
        m_szFileMenuFirstItem[0] = 0;
    }
    LocalizeMenuItems(menu, depth);
}

void CEditorApp::LocalizeMenuItems(HMENU menu, int depth)
{
    if (!menu || !m_pLanguage)
        return;
    int count = GetMenuItemCount(menu);
    bool firstItem = true;
    for (int pos = 0; pos < count; ++pos)
    {
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoA(menu, (UINT)pos, TRUE, &info))
            continue;
        // Skipped before a position is taken, so separators use up no text number.
        if (!info.hSubMenu && ((info.fType & MFT_SEPARATOR) || info.wID == 0))
            continue;
        // A pop-up takes its number before its own items do. From 0, a bar with File (New,
        // separator, Open) and Edit gives File 0, New 1, Open 2, Edit 3.
        int position = m_nMenuTextPosition++;
        const char* text = m_pLanguage->GetMenuText(info.hSubMenu ? 0 : info.wID, position);

        // The recent-project list recognises the File menu, the first pop-up of the
        // bar, by its first item; later pop-ups must not overwrite that text.
        if (depth == 1 && firstItem && !m_bFileMenuItemKept)
        {
            // Cuts the text to 31 characters plus the NUL, so a comparison with a longer label
            // must allow for that.
            lstrcpynA(m_szFileMenuFirstItem, text, FileMenuTextSize);
            m_bFileMenuItemKept = true;
        }
        firstItem = false;

        MENUITEMINFOA label;
        memset(&label, 0, sizeof(label));
        label.cbSize = sizeof(label);
        label.fMask = MIIM_FTYPE | MIIM_STRING;
        label.fType = MFT_STRING;
        label.dwTypeData = const_cast<char*>(text);
        // Windows copies the string here, before the recursion below fetches further texts, so
        // text need not stay unchanged afterwards.
        SetMenuItemInfoA(menu, (UINT)pos, TRUE, &label);

        if (info.hSubMenu)
            LocalizeMenuItems(info.hSubMenu, depth + 1);
    }
}
