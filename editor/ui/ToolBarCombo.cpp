/*
 * Builds toolbars with combo boxes of numeric values and keeps each box in step with a value. A
 * box is inserted, then filled, after which ShowValue puts a value in and SelectedValue reads the
 * choice back. ValueText words the entries for filling, measuring and display alike, so widths and
 * comparisons match what the user sees. Each item carries its number as item data, so no text is
 * parsed.
 */
#include "editor/ui/ToolBarCombo.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/ComboTables.h"

#include <stdio.h>

#include "framework/CToolBarCtrl.h"

bool ToolBarCombo::CreateToolBar(COXCoolToolBar& bar, CWnd* parent, UINT id, UINT resource, int border)
{
    CRect borders(border, border, border, border);
    if (!bar.CreateEx(parent, TBSTYLE_FLAT,
                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY |
                          CBRS_SIZE_DYNAMIC,
                      borders, id))
        return false;
    return bar.LoadToolBar(resource) != FALSE;
}

void ToolBarCombo::AppendSeparator(COXCoolToolBar& bar)
{
    TBBUTTON separator;
    memset(&separator, 0, sizeof(separator));
    separator.fsStyle = TBSTYLE_SEP;
    // For a separator this field is the width in pixels, not an image index.
    separator.iBitmap = 6;
    bar.GetToolBarCtrl().AddButtons(1, &separator);
}

bool ToolBarCombo::Insert(COXCoolToolBar& bar, COXCustomButtonComboBox& combo, UINT id, int width)
{
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, id, width, 200, 7, -1);
    // The button count is also the index just past the last button, so the box goes at the end.
    int end = (int)bar.SendMessage(TB_BUTTONCOUNT);
    if (!bar.InsertComboBox(end, nTemplate, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN))
        return false;
    combo.SetFont(Font());
    return true;
}

CFont* ToolBarCombo::Font()
{
    // One font serves all boxes and stays alive for the whole run, because a window does not own
    // the font set on it. The size is in tenths of a point, so 80 means 8 points.
    static CFont s_font;
    if (!s_font.m_hObject)
        s_font.CreatePointFont(80, "MS Sans Serif");
    return &s_font;
}

namespace
{
const int kEditMargin = 4;

void Values(ToolBarCombo::Kind kind, const int** values, int* count)
{
    switch (kind)
    {
    case ToolBarCombo::Frames:
        *values = ComboTables::s_Frames;
        *count = ComboTables::FrameCount;
        break;
    case ToolBarCombo::Hold:
        *values = ComboTables::s_Holds;
        *count = ComboTables::HoldCount;
        break;
    default:
        *values = ComboTables::s_Rates;
        *count = ComboTables::RateCount;
        break;
    }
}
} // namespace

void ToolBarCombo::ValueText(char* text, int size, Kind kind, int message, int value)
{
    const int kFramesWordMessage = 33;
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    // The table hands out one result buffer: the label is copied before the next look-up.
    char label[LanguageText::ResultLength] = "";
    if (table)
        lstrcpynA(label, table->GetMessageText(message), (int)sizeof(label));
    // For value 25, Frames puts the label before the number, Rate puts it after, and Hold adds the
    // frames word behind the number. That second look-up may overwrite the table's buffer, which
    // is why label is a copy.
    if (kind == Frames)
        snprintf(text, (size_t)size, " %s %d ", label, value);
    else if (kind == Rate)
        snprintf(text, (size_t)size, " %d %s ", value, label);
    else
        snprintf(text, (size_t)size, " %s %d %s", label, value,
                 table ? table->GetMessageText(kFramesWordMessage) : "");
}

int ToolBarCombo::FittedWidth(Kind kind, int message, int designWidth)
{
    const int* values = nullptr;
    int count = 0;
    Values(kind, &values, &count);
    HDC dc = ::GetDC(NULL);
    if (!dc)
        return designWidth;
    // Measures in the font that Insert gives the box; the old font goes back before the context is
    // released.
    HGDIOBJ old = ::SelectObject(dc, Font()->m_hObject);
    int widest = 0;
    for (int i = 0; i < count; ++i)
    {
        char text[2 * LanguageText::ResultLength + 16];
        ValueText(text, (int)sizeof(text), kind, message, values[i]);
        SIZE size = {0, 0};
        if (::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size) && size.cx > widest)
            widest = size.cx;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(NULL, dc);
    // Nothing could be measured, so the design width stands.
    if (widest == 0)
        return designWidth;
    // The toolbar sets the box 2 pixels in from each side of its place; inside it the
    // sunken edges, the edit field's margins (a few pixels each side) and the drop button.
    const int edges = 2 * 2 + 2 * ::GetSystemMetrics(SM_CXEDGE) + 2 * kEditMargin;
    // With 2-pixel edges and a 17-pixel drop button, a widest text of 60 needs 60 + 16 + 17 = 93.
    // The design width is the upper limit: 120 shrinks to 93, but 80 stays 80.
    const int needed = widest + edges + ::GetSystemMetrics(SM_CXVSCROLL);
    return needed < designWidth ? needed : designWidth;
}

// Appends without clearing, so it must run once on an empty, unsorted box. Otherwise the item
// numbers no longer match the table indexes ShowValue relies on.
void ToolBarCombo::Fill(COXCustomButtonComboBox& combo, Kind kind, int message)
{
    const int* values = nullptr;
    int count = 0;
    Values(kind, &values, &count);
    for (int i = 0; i < count; ++i)
    {
        char text[2 * LanguageText::ResultLength + 16];
        ValueText(text, (int)sizeof(text), kind, message, values[i]);
        int index = combo.AddString(text);
        if (index >= 0)
            combo.SetItemData(index, (DWORD_PTR)values[i]);
    }
}

void ToolBarCombo::ShowValue(COXCustomButtonComboBox& combo, Kind kind, int message, int value)
{
    if (!combo.m_hWnd)
        return;
    const int* values = nullptr;
    int count = 0;
    Values(kind, &values, &count);
    const int item = ComboTables::ItemOf(values, count, value);
    if (item >= 0)
    {
        // Skips the call when the item is already selected, sparing a needless redraw.
        if (combo.GetCurSel() != item)
            combo.SetCurSel(item);
        return;
    }
    char text[2 * LanguageText::ResultLength + 16];
    ValueText(text, (int)sizeof(text), kind, message, value);
    char shown[sizeof(text)] = "";
    combo.GetWindowText(shown, (int)sizeof(shown));
    // An unlisted value has no item, so the box counts as up to date when nothing is selected and
    // its text already matches.
    if (combo.GetCurSel() == -1 && lstrcmpA(shown, text) == 0)
        return;
    // Clearing the selection also empties the edit field, so the text has to be set afterwards.
    combo.SetCurSel(-1);
    combo.SetWindowText(text);
}

int ToolBarCombo::SelectedValue(COXCustomButtonComboBox& combo)
{
    int item = combo.GetCurSel();
    // No listed item is selected, as after ShowValue displays an unlisted value. The result -1
    // stays distinct from the valid hold value 0.
    if (item < 0)
        return -1;
    return (int)combo.GetItemData(item);
}
