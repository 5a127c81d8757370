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
    // The three lists: each has its values and its item text, made with one language
    // message (frames " <message> <n> ", holds " <message> <n> <frames word>", rates
    // " <n> <message> ").
    enum Kind { Frames, Hold, Rate };
    // The text of a value in a box of that kind; the edit field shows the same text for a
    // value the list does not hold.
    static void ValueText(char* text, int size, Kind kind, int message, int value);
    // The width a box of that kind takes on a toolbar: its widest item in the boxes' font
    // with the edit field's margins, the drop button and the edges, never more than
    // designWidth (nor less than it when the text cannot be measured).
    static int FittedWidth(Kind kind, int message, int designWidth);
    // Fills a box with one item per value of its kind.
    static void Fill(COXCustomButtonComboBox& combo, Kind kind, int message);
    // Shows the document's value: its item when the list holds it, else no item and the
    // value's own text in the edit field. Nothing is sent when the box shows it already.
    static void ShowValue(COXCustomButtonComboBox& combo, Kind kind, int message, int value);
    // The data of the selected item, or -1.
    static int SelectedValue(COXCustomButtonComboBox& combo);
};
