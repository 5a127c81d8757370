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
    separator.iBitmap = 6;
    bar.GetToolBarCtrl().AddButtons(1, &separator);
}

bool ToolBarCombo::Insert(COXCoolToolBar& bar, COXCustomButtonComboBox& combo, UINT id, int width)
{
    int nTemplate = COXCoolToolBar::AddCustomButtonTemplate(&combo, id, width, 200, 7, -1);
    int end = (int)bar.SendMessage(TB_BUTTONCOUNT);
    if (!bar.InsertComboBox(end, nTemplate, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN))
        return false;
    combo.SetFont(Font());
    return true;
}

CFont* ToolBarCombo::Font()
{
    static CFont s_font;
    if (!s_font.m_hObject)
        s_font.CreatePointFont(80, "MS Sans Serif");
    return &s_font;
}

void ToolBarCombo::AddItem(COXCustomButtonComboBox& combo, const char* text, int value)
{
    int index = combo.AddString(text);
    if (index >= 0)
        combo.SetItemData(index, (DWORD_PTR)value);
}

void ToolBarCombo::Select(COXCustomButtonComboBox& combo, int item)
{
    if (combo.m_hWnd && combo.GetCurSel() != item)
        combo.SetCurSel(item);
}

int ToolBarCombo::SelectedValue(COXCustomButtonComboBox& combo)
{
    int item = combo.GetCurSel();
    if (item < 0)
        return -1;
    return (int)combo.GetItemData(item);
}

void ToolBarCombo::FillHolds(COXCustomButtonComboBox& combo, int labelMessage)
{
    const int kFramesWordMessage = 33;
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    // The table hands out one result buffer: the label is copied before the next look-up.
    char label[LanguageText::ResultLength] = "";
    if (table)
        lstrcpynA(label, table->GetMessageText(labelMessage), (int)sizeof(label));
    const char* frames = table ? table->GetMessageText(kFramesWordMessage) : "";
    for (int i = 0; i < ComboTables::HoldCount; ++i)
    {
        char text[2 * LanguageText::ResultLength + 16];
        snprintf(text, sizeof(text), " %s %d %s", label, ComboTables::s_Holds[i], frames);
        AddItem(combo, text, ComboTables::s_Holds[i]);
    }
}
