// The binary records a cool toolbar keeps in the profile: its buttons, the
// places of its custom controls and the process-wide template values, in
// the framework's archive layout. Loading reads a whole record against its
// real length first, so a damaged one is refused before anything changes.
#pragma once
#include "framework/CArray.h"
#include "framework/CString.h"

class CArchive;

struct OXTBButtonState
{
    UINT nID;
    int iImage;
    BYTE fsStyle;
    BOOL bHasText;
    CString strText;   // the shown text, else the saved one (may be empty)
};

struct OXTBControlPosition
{
    int nIndex;
    UINT nID;
};

struct OXTBTemplateState
{
    UINT nID;
    int nWidth;
    int nHeight;
    DWORD dwStyleFlags;
    int nImageIndex;
};

typedef CArray<OXTBButtonState, const OXTBButtonState&> OXTBButtonStateArray;
typedef CArray<OXTBControlPosition, const OXTBControlPosition&> OXTBControlPositionArray;

class COXToolbarStateRecords
{
public:
    static void StoreButtons(CArchive& ar, const OXTBButtonStateArray& arrButtons);
    static void StorePositions(CArchive& ar, const OXTBControlPositionArray& arrPositions);
    // The fixed part of one template entry; its own state follows it.
    static void StoreTemplateHead(CArchive& ar, const OXTBTemplateState& state);

    // FALSE for a record that is short, too long or inconsistent, or that
    // holds more than nMaxEntries buttons.
    static BOOL ParseButtons(const BYTE* pData, UINT nBytes, int nMaxEntries, OXTBButtonStateArray& arrButtons);
    // Also FALSE for more than nMaxEntries controls (the templates in use)
    // or indexes that do not strictly increase from 0 on.
    static BOOL ParsePositions(const BYTE* pData, UINT nBytes, int nMaxEntries,
                               OXTBControlPositionArray& arrPositions);
    // Whether the controls, inserted in order into a bar of nButtons
    // buttons, each land within the bar as it grows.
    static BOOL PositionsFit(const OXTBControlPositionArray& arrPositions, int nButtons);
    // The template record as the toolkit's templates write it (each state
    // one archive string), of at most nMaxEntries templates.
    static BOOL CheckTemplates(const BYTE* pData, UINT nBytes, int nMaxEntries);
    // The most buttons a bar of nButtons buttons and nListed customisable
    // ones can hold: each of them once, with a separator on either side.
    static int BarCapacity(int nButtons, int nListed);
    // The buttons the common control keeps when it restores its own saved
    // entries (one per button, the high bit or 0 for a separator): every
    // separator and each listed command once; a command the bar does not
    // list is not described to it and goes.
    static int RestoredButtonCount(const DWORD* pEntries, int nEntries, const UINT* pListed, int nListed);
    static BOOL ReadTemplateHead(CArchive& ar, OXTBTemplateState& state);
    // A count read from a record: not negative, and each entry of at least
    // nMinEntryBytes fits in what is left.
    static BOOL CountFits(CArchive& ar, int nCount, UINT nMinEntryBytes);
};
