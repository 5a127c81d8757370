#pragma once
// Builds the editor's toolbars: the toolbar with its button resource, and the combo
// boxes that stand at their ends.
#include "framework/CFont.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"

class ToolBarCombo
{
public:
    // Creates and loads a flat top toolbar; false on either failure.
    static bool CreateToolBar(COXCoolToolBar& bar, CWnd* parent, UINT id, UINT resource, int border);
    static void AppendSeparator(COXCoolToolBar& bar);
    // Registers the box as a custom button and puts it at the end of the toolbar.
    static bool Insert(COXCoolToolBar& bar, COXCustomButtonComboBox& combo, UINT id, int width);
    // The 8-point font of the toolbar combo boxes, made once per run.
    static CFont* Font();
    // Fills a box with one item per value, the text made by the caller's format.
    static void AddItem(COXCustomButtonComboBox& combo, const char* text, int value);
    // The twelve holds, each " <label> <hold> <frames word>", with the label of the given
    // language message.
    static void FillHolds(COXCustomButtonComboBox& combo, int labelMessage);
    // Selects the item, when it differs from the one shown.
    static void Select(COXCustomButtonComboBox& combo, int item);
    // The data of the selected item, or -1.
    static int SelectedValue(COXCustomButtonComboBox& combo);
};
