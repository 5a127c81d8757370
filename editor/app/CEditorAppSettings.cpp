// The editor's stored settings: one fixed list of registry values, read at
// start-up and written at exit, plus the text font and the recent projects.
#include "editor/app/CEditorApp.h"

#include <mbstring.h>
#include <stdio.h>
#include <string.h>

namespace
{
// Section and entry names are the keys of the stored settings. Renaming one makes the values
// already stored under it count as missing, so the user falls back to the defaults.
const char kOptions[] = "Options";
const char kOutput[] = "Output";
const char kGeneral[] = "General";
const char kPrint[] = "Print";
const char kLastProjects[] = "LastProjects";

// Values outside lo..hi are replaced: those above by the table's value, those
// below by the default.
void Clamp(int* value, int lo, int hi, int above, int below)
{
    if (*value > hi)
        *value = above;
    else if (*value < lo)
        *value = below;
}

// Font values: each integer is the 32-bit word starting at that LOGFONT byte.
struct FontWord
{
    const char* suffix;
    int offset;
};

// The words of the one-byte fields overlap: _Italic covers bytes 20 to 23 and _Underline 21 to 24,
// so shared bytes are stored more than once. Loading writes the words in table order and the later
// one wins, which agrees as long as they were all saved from one font. The table has no entry for
// lfEscapement or lfOrientation, so a load leaves those as they were.
const FontWord kFontWords[] = {
    {"_Height", offsetof(LOGFONTA, lfHeight)},
    {"_CharSet", offsetof(LOGFONTA, lfCharSet)},
    {"_Italic", offsetof(LOGFONTA, lfItalic)},
    {"_Quality", offsetof(LOGFONTA, lfQuality)},
    {"_StrikeOut", offsetof(LOGFONTA, lfStrikeOut)},
    {"_Underline", offsetof(LOGFONTA, lfUnderline)},
    {"_Weight", offsetof(LOGFONTA, lfWeight)},
    {"_Width", offsetof(LOGFONTA, lfWidth)},
    {"_PitchAndFamily", offsetof(LOGFONTA, lfPitchAndFamily)},
};
} // namespace

// Has to run before LoadSaveSettings(false): a load passes the member's present value as the
// default, so what is set here is what the user gets for an entry missing from the registry. The
// folder members are not set here; SetProgramFolders fills them.
void CEditorApp::SetSettingDefaults()
{
    m_bFirstV7 = 1;
    m_Doc.SetPlaybackDefaults();
    m_nCustomWidth = 160;
    m_nCustomHeight = 120;
    m_nSaveType = 3;
    m_nLastToolBoxPage = 0;
    m_nLastOverlayPage = 0;
    m_bLoadLast = 1;
    m_Doc.m_sProjectPath[0] = 0;
    m_bUseOpenGL = 1;
    m_bShowOpenGLNotice = 0;
    m_bShowNoOpenGLMessage = 1;
    m_bAddMapped = 1;
    m_bAutoJump = 0;
    m_bGreenCross = 1;
    m_bZoomSources = 1;
    m_bCropBlend = 1;
    m_bImportToStart = 1;
    m_nLastProjects = 0;
    for (int i = 0; i < MaxRecentProjects; ++i)
        m_sLastProjects[i].Empty();
    m_bShowTriangles = 0;
    m_nDotSize = 0;
    m_bQualityOptimized = 1;
    m_bInputColorType = 0;
    // A COLORREF is laid out as 0x00BBGGRR, so this is blue 255, green 104, red 32.
    m_crPointColor = 0xFF6820;
    m_nLastUsedArtMedia = 0;
    m_nLastUsedArtisticEffect = 1;
    m_nLastUsedGeometricEffect = 0;
    m_nLastUsedEffect = 0;
    m_nLastUsedFilter = 1;
    m_nLastUsedBlur = 1;
    m_bRotateRisize = 1;
    m_nJpegQuality = 25;
    m_crTextCol = 0;
    // The text font starts as a copy, so loading the stored TxtFnt entries changes m_TextFont and
    // leaves m_UiFont alone.
    MakeLabelFont(&m_UiFont);
    m_TextFont = m_UiFont;
    m_sDrawText.Empty();
    m_nFrameLeft = 100;
    m_nFrameTop = 100;
    m_nFrameWidth = 800;
    m_nFrameHeight = 600;
    m_bMaximized = 0;
    m_PrintSettings.nScaleType = 0;
    m_PrintSettings.bCenter = 0;
    m_Doc.m_nEditMode = 1;
    m_Doc.m_bModified = 0;
    m_nExportImageType = 0;
}

// Handles both directions, so a setting needs one line in LoadSaveSettings. On load the present
// *value is the default and survives when the entry is missing.
void CEditorApp::LoadSaveProfileInt(bool save, const char* section, const char* entry, int* value)
{
    if (save)
        WriteProfileInt(section, entry, *value);
    else
        *value = (int)GetProfileInt(section, entry, *value);
}

// Colours are stored as the profile's signed integers.
void CEditorApp::LoadSaveProfileColor(bool save, const char* section, const char* entry, COLORREF* value)
{
    // Goes through an int copy because the shared helper takes an int pointer; on a save the same
    // bits come back and the colour is unchanged.
    int stored = (int)*value;
    LoadSaveProfileInt(save, section, entry, &stored);
    *value = (COLORREF)stored;
}

// A loaded value other than 0 or 1 becomes 0, even for a setting whose default is 1: a stored 2
// for UseOpenGL switches it off.
void CEditorApp::LoadSaveProfileBool(bool save, const char* section, const char* entry, int* value)
{
    LoadSaveProfileInt(save, section, entry, value);
    if (!save && *value != 0 && *value != 1)
        *value = 0;
}

void CEditorApp::LoadSaveProfileString(bool save, const char* section, const char* entry,
                                       CString* value)
{
    if (save)
        WriteProfileString(section, entry, *value);
    else
        *value = GetProfileString(section, entry, *value);
}

// For fixed buffers; size counts the terminating NUL. On load lstrcpynA copies at most size - 1
// characters and ends the text, so a longer stored string is cut.
void CEditorApp::LoadSaveProfileString(bool save, const char* section, const char* entry,
                                       char* value, int size)
{
    if (save)
    {
        WriteProfileString(section, entry, value);
        return;
    }
    CString text = GetProfileString(section, entry, value);
    lstrcpynA(value, text, size);
}

// One list serves both directions, so a setting is read and written under the same section and
// entry name. The Clamp calls run on a save too, but after the value was written: they alter the
// member and not what was stored, and the next load clamps it again.
void CEditorApp::LoadSaveSettings(bool save)
{
    // InitInstance sets the member to 1 before loading, so a registry without this entry leaves it
    // 1 and the load stops with the defaults in place. It is cleared afterwards, so the save at
    // exit stores 0 and the next start reads the whole list.
    LoadSaveProfileBool(save, kOptions, "FirstV7", &m_bFirstV7);
    if (!save && m_bFirstV7 != 0)
        return;

    MorphDocument& doc = m_Doc;
    LoadSaveProfileInt(save, kOutput, "FramesPerSec", &doc.m_nFramesPerSec);
    // For example, a stored 60 becomes 25 and a stored 0 becomes 24, while 1 to 50 stay as they
    // are.
    Clamp(&doc.m_nFramesPerSec, 1, 50, 25, 24);
    LoadSaveProfileBool(save, kOutput, "PlayAll", &doc.m_bPlayAll);
    LoadSaveProfileBool(save, kOutput, "Return", &doc.m_bReturn);
    LoadSaveProfileBool(save, kOutput, "bLoop", &doc.m_bLoop);
    LoadSaveProfileInt(save, kOutput, "MHeight", &doc.m_nHeight);
    Clamp(&doc.m_nHeight, 1, 1280, 1280, 120);
    LoadSaveProfileInt(save, kOutput, "MWidth", &doc.m_nWidth);
    Clamp(&doc.m_nWidth, 1, 1280, 1280, 160);
    LoadSaveProfileInt(save, kOutput, "CustomWidth", &m_nCustomWidth);
    Clamp(&m_nCustomWidth, 1, 1280, 1280, 160);
    LoadSaveProfileInt(save, kOutput, "CustomHeight", &m_nCustomHeight);
    Clamp(&m_nCustomHeight, 1, 1280, 1280, 120);
    LoadSaveProfileInt(save, kOutput, "SaveType", &m_nSaveType);
    Clamp(&m_nSaveType, 0, 6, 3, 3);
    LoadSaveProfileInt(save, kOutput, "LastToolBoxPage", &m_nLastToolBoxPage);
    Clamp(&m_nLastToolBoxPage, 0, 4, 0, 0);
    LoadSaveProfileInt(save, kOutput, "nLastOverlayPage", &m_nLastOverlayPage);
    Clamp(&m_nLastOverlayPage, 0, 2, 0, 0);

    LoadSaveProfileBool(save, kOptions, "LoadLast", &m_bLoadLast);
    LoadSaveProfileString(save, kOptions, "LastProject", doc.m_sProjectPath, MaxPathLength);
    LoadSaveProfileBool(save, kOptions, "UseOpenGL", &m_bUseOpenGL);
    LoadSaveProfileBool(save, kOptions, "ShowOpenGLNotice", &m_bShowOpenGLNotice);
    LoadSaveProfileBool(save, kOptions, "ShowNoOpenGLMessage", &m_bShowNoOpenGLMessage);
    LoadSaveProfileBool(save, kOptions, "bAddMapped", &m_bAddMapped);
    LoadSaveProfileBool(save, kOptions, "AutoJump", &m_bAutoJump);
    LoadSaveProfileBool(save, kOptions, "GreenCross", &m_bGreenCross);
    LoadSaveProfileBool(save, kOptions, "ZoomSources", &m_bZoomSources);
    LoadSaveProfileBool(save, kOptions, "CropBlend", &m_bCropBlend);

    // The count comes first because it bounds the loop, and the clamp keeps i inside
    // m_sLastProjects. Saving writes just the entries in use; older ones beyond the count may stay
    // in the registry, but a load stops at the count.
    LoadSaveProfileInt(save, kLastProjects, "nLastProjects", &m_nLastProjects);
    Clamp(&m_nLastProjects, 0, MaxRecentProjects, MaxRecentProjects, 0);
    for (int i = 0; i < m_nLastProjects; ++i)
    {
        char entry[32];
        sprintf(entry, "LastProject%d", i);
        LoadSaveProfileString(save, kLastProjects, entry, &m_sLastProjects[i]);
    }

    LoadSaveProfileBool(save, kOptions, "bShowTriangles", &m_bShowTriangles);
    LoadSaveProfileInt(save, kOptions, "DotSize", &m_nDotSize);
    Clamp(&m_nDotSize, 0, 2, 0, 0);
    LoadSaveProfileBool(save, kOptions, "QualityOptimized", &m_bQualityOptimized);
    LoadSaveProfileBool(save, kOptions, "InputColorType", &m_bInputColorType);
    LoadSaveProfileColor(save, kOptions, "PointColor", &m_crPointColor);
    LoadSaveProfileInt(save, kOptions, "LastUsedArtMedia", &m_nLastUsedArtMedia);
    LoadSaveProfileInt(save, kOptions, "LastUsedArtisticEffect", &m_nLastUsedArtisticEffect);
    LoadSaveProfileInt(save, kOptions, "LastUsedGeometricEffect", &m_nLastUsedGeometricEffect);
    LoadSaveProfileInt(save, kOptions, "LastUsedEffect", &m_nLastUsedEffect);
    LoadSaveProfileInt(save, kOptions, "LastUsedFilter", &m_nLastUsedFilter);
    LoadSaveProfileInt(save, kOptions, "LastUsedBlur", &m_nLastUsedBlur);
    LoadSaveProfileBool(save, kOptions, "RotateRisize", &m_bRotateRisize);
    LoadSaveProfileInt(save, kOptions, "JpegQuality", &m_nJpegQuality);
    LoadSaveProfileColor(save, kOptions, "TextCol", &m_crTextCol);
    LoadSaveFont(save, kOptions, "TxtFnt", &m_TextFont);
    LoadSaveProfileString(save, kOptions, "DrawText", &m_sDrawText);

    // The frame's place is not limited here; PlaceMainFrame does that through ClampPlacement,
    // which needs the screen size.
    LoadSaveProfileInt(save, kGeneral, "FrameLeft", &m_nFrameLeft);
    LoadSaveProfileInt(save, kGeneral, "FrameTop", &m_nFrameTop);
    // The spelling of this entry name and the next is part of the stored key and has to stay as it
    // is for saved sizes to be found.
    LoadSaveProfileInt(save, kGeneral, "FrameWith", &m_nFrameWidth);
    LoadSaveProfileInt(save, kGeneral, "Frameheight", &m_nFrameHeight);
    LoadSaveProfileInt(save, kGeneral, "Maximized", &m_bMaximized);
    LoadSaveProfileInt(save, kPrint, "ScaleType", &m_PrintSettings.nScaleType);
    Clamp(&m_PrintSettings.nScaleType, 0, 2, 0, 0);
    LoadSaveProfileInt(save, kPrint, "Center", &m_PrintSettings.bCenter);
    // SetProgramFolders has to have filled the folder members by now, as their values are the
    // defaults for missing entries.
    LoadSaveProfileString(save, kGeneral, "m_sLastOpenFolder", &m_sLastOpenFolder);
    LoadSaveProfileString(save, kGeneral, "LastProjectFolder", &m_sLastProjectFolder);
    LoadSaveProfileString(save, kGeneral, "m_sLastSystemFolder", &m_sLastSystemFolder);
    LoadSaveProfileString(save, kGeneral, "LastSaveFolder", &m_sLastSaveFolder);
    LoadSaveProfileString(save, kGeneral, "LastTextureFolder", &m_sLastTextureFolder);
}

// Stores the font as nine integers and a face name, under entries made of prefix and suffix, such
// as TxtFnt_Height.
void CEditorApp::LoadSaveFont(bool save, const char* section, const char* prefix, LOGFONTA* font)
{
    unsigned char* bytes = reinterpret_cast<unsigned char*>(font);
    char entry[128];
    for (const FontWord& word : kFontWords)
    {
        _snprintf(entry, sizeof(entry), "%s%s", prefix, word.suffix);
        // _snprintf leaves out the terminating NUL when the text fills the buffer, so one is set
        // by hand.
        entry[sizeof(entry) - 1] = 0;
        int value;
        // Copied as bytes because offsets such as 21 or 23 are not aligned for an int. On load
        // these bytes are also the default.
        memcpy(&value, bytes + word.offset, 4);
        LoadSaveProfileInt(save, section, entry, &value);
        if (!save)
            memcpy(bytes + word.offset, &value, 4);
    }
    // The name comes after the words because those of _Quality and _PitchAndFamily reach into the
    // first bytes of lfFaceName; the name, written last, settles them.
    _snprintf(entry, sizeof(entry), "%s_FaceName", prefix);
    entry[sizeof(entry) - 1] = 0;
    // Through a copy, so an unterminated face name is never read past its field.
    char face[LF_FACESIZE];
    lstrcpynA(face, font->lfFaceName, LF_FACESIZE);
    LoadSaveProfileString(save, section, entry, face, LF_FACESIZE);
    if (!save)
        lstrcpynA(font->lfFaceName, face, LF_FACESIZE);
}

// Puts the document's path at the front of a list kept newest first, without duplicates and at
// most MaxRecentProjects long.
void CEditorApp::AddRecentProject()
{
    const char* path = m_Doc.m_szRecentProjectPath;
    int count = m_nLastProjects;
    if (count > MaxRecentProjects)
        count = MaxRecentProjects;
    for (int i = 0; i < count;)
    {
        // Paths that differ just in letter case count as the same project.
        if (_mbsicmp((const unsigned char*)(const char*)m_sLastProjects[i],
                     (const unsigned char*)path) == 0)
        {
            // Closes the gap. With A, B, C in the list and B opened again, this leaves A, C and a
            // count of 2; the shift below then gives B, A, C and a count of 3.
            for (int k = i; k < count - 1; ++k)
                m_sLastProjects[k] = m_sLastProjects[k + 1];
            m_sLastProjects[count - 1].Empty();
            --count;
        }
        else
        {
            // Steps on only when nothing was removed: after a removal slot i holds the following
            // entry, which has yet to be compared.
            ++i;
        }
    }
    // Runs from the end down, so that each entry is copied before it is overwritten. In a full
    // list the oldest one drops out.
    for (int k = MaxRecentProjects - 1; k > 0; --k)
        m_sLastProjects[k] = m_sLastProjects[k - 1];
    m_sLastProjects[0] = path;
    if (count < MaxRecentProjects)
        ++count;
    m_nLastProjects = count;
}
