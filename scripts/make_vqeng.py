#!/usr/bin/env python3
"""Writes resources/VQENG.txt, the editor's English language file.

The file is Windows-1252: every section opens with a line whose first byte is
0xA7. Keeping the texts here, in ASCII, means no editor can silently re-encode
that byte as UTF-8 (which would put every text into the wrong table).

Usage: make_vqeng.py [output path]
"""
import os
import sys

SECTION = b"\xa7"

# Menu texts in the order the menu bar's items are walked (pop-up, then its items;
# separators take no text). '#' separates a command from its shortcut.
MENU = [
    "&File",
    "&New Project#Ctrl+N",
    "&Open Project...#Ctrl+O",
    "Open Recent Project",
    "&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "1&0",
    "Open Sample Project",
    "&RovizUroriri", "&Friends", "&Deform",
    "Save &Project...#Ctrl+S",
    "Save Project &as...",
    "Import &Start Image...",
    "Import &End Image...",
    "Export Ani&mation...",
    "Export Current &Frame...",
    "P&rint...",
    "E&xit",
    "&View",
    "&Full View#F5",
    "&Edit View#F6",
    "&Animation View#F7",
    "&Sequences",
    "&Morping Sequence",
    "&Warping Sequence",
    "&Panning Sequence",
    "Play and &Return",
    "&Add New",
    "&Insert New",
    "&Delete",
    "&Next#Shift+F",
    "Pre&vious#Shift+B",
    "Si&ze",
    "Same as &Start Image",
    "Same as &End Image",
    "A&verage of Start and End Images",
    "&720 x 480 (DVD NTSC)",
    "720 x &576 (DVD PAL)",
    "&352 x 240 (VCD NTSC)",
    "352 x &288) (VCD PAL)",
    "&640 x 480",
    "320 x 2&40",
    "&160 x 120",
    "&Fit to Preview",
    "&Custom Size",
    "Change Custom Si&ze...",
    "&Animation",
    "&Play Animation#Ctrl+P",
    "&First Frame",
    "&Last Frame",
    "&Next Frame#Ctrl+F",
    "Pre&vious Frame#Ctrl+B",
    "&Auto Return",
    "Auto &Replay",
    "Play All &Sequences",
    "&Enable Overlay",
    "&Tools",
    "&Preferences...",
    "Edit &Overlay...",
    "&Start Image Toolbox...",
    "&End Image Toolbox...",
    "Swap &Images",
    "Edit &Control Dots",
    "Define &Animation Portions",
    "End Po&rtion = Start Portion",
    "&Delete All Dots",
    "&Help",
    "&Contents#F1",
    "&Quick Reference",
    "&Tutorials",
    "&How-to Articles",
    "&Velquandrix Homepage",
    "&About Velquandrix...",
]

# Tooltips, one per command id of the fixed tooltip list, in its order.
TOOLTIPS = [
    "Open Project",
    "Save Project",
    "Export Animation",
    "Print Current Frame",
    "Preferences",
    "Make/Edit Overlay",
    "Edit Control Dots",
    "Define Animation Portions",
    "Full View",
    "Edit View",
    "Animation View",
    "Previous Sequence",
    "Return Sequence (play and return)",
    "Next Sequence",
    "Open New Start Image",
    "Start Image Toolbox",
    "Open New End Image",
    "End Image Toolbox",
    "Zoom to Animation Portion",
    "Zoom to Window",
    "Unzoom",
    "Zoom In",
    "Zoom Out",
    "Enable Overlay",
    "Auto Loop",
    "Auto Return",
    "Play All",
    "Step Backwards",
    "Play/Stop",
    "Next Frame",
    "Frames per Sequence",
    "Middle Hold",
    "Start Hold",
    "End Hold",
    "Frames per Second",
]

# Message texts and titles share one numbered table.
MESSAGES = {
    0: "Same as Start Image",
    1: "Same as End Image",
    2: "Average of Start and End Images",
    3: "Custom Size",
    4: "Save Changes",
    5: "The project has been changed. Do you want to save the changes?",
    6: "Out of memory",
    7: "Not enough memory to perform the operation.",
    8: "Large Image",
    9: "The image",
    10: "is larger than 1024 pixels.",
    11: "Do you want to reduce it to 1024 pixels on its longer side?",
    12: "Sequences",
    13: "A project can hold at most 50 sequences.",
    14: "All Files",
    15: "Velquandrix Project",
    16: "Open Project",
    17: "Save Project As",
    18: "Save As",
    19: "Save Image",
    20: "Select File",
    21: "Preview",
    22: "Unable to open the file.",
    23: "is larger than 4000 pixels and was not imported.",
    26: "Save Error",
    27: "File Format Error",
    28: "Untitled",
    29: "Frames:",
    30: "Start Hold:",
    31: "Middle Hold:",
    32: "End Hold:",
    33: "frames",
    34: "Print",
    35: "No printer is installed.",
    36: "Do you want to delete the current sequence?",
    37: "Delete Sequence",
    38: "The project could not be saved.",
    39: "Unable to load the project.",
    40: "fps",
    41: "Seq.",
    42: "Fr.",
    44: "The standalone player could not be written.",
    45: "The screen saver could not be written.",
    46: "Start Image",
    47: "End Image",
    48: "Animation Preview",
    49: "New Image",
    57: "The help file is missing or could not be shown:",
}

CAPTIONS = {
    0: "OK",
    1: "Cancel",
    2: "Close",
    3: "Help",
    4: "in the project",
    5: "frames",
    6: "frames per second",
    7: "seconds",
    8: "Yes",
    9: "No",
    10: "inches",
    11: "pixels",
    12: "Default",
    13: "More Colors...",
}

# Dialog texts by dialog number, then item number.
DIALOGS = {
    0: {  # about box
        0: "About",
        1: "Version",
        4: "",
        5: "Thank you for using",
        6: "to bring your pictures to life.",
        7: "Support:",
        8: "Please send us your questions ",
        9: "and suggestions.",
        10: "Visit the",
        11: "Home Page",
    },
    1: {  # image-open dialog labels
        1: "File Information",
        2: "Format:",
        3: "Width:",
        4: "Height:",
        5: "Bits per Pixel:",
        6: "File Size:",
        7: "Pages:",
        8: "Compression:",
        9: "Show Preview",
        10: "Total Pages:",
        11: "Load Options",
    },
    4: {  # preferences
        0: "Preferences",
        1: "Projects",
        2: "Load the last project at start-up",
        3: "Animation Preview",
        4: "Use hardware acceleration (OpenGL)",
        5: "Without OpenGL the software renderer",
        6: "draws the preview, set for:",
        7: "Speed",
        8: "Quality",
        9: "Zoom",
        10: "Zoom start and end images together",
        11: "Control Dots",
        12: "Show a green cross at the matching place",
        13: "Place new end dots where they map",
        14: "Move the mouse to the matching place",
        15: "Dot size:",
        16: "A different colour for every dot",
        17: "This colour:",
        18: "Small",
        19: "Medium",
        20: "Large",
    },
    5: {  # custom size
        0: "Custom Size",
        1: "Width:",
        2: "Height:",
        3: "Keep the aspect ratio of the animation",
    },
    2: {  # animation export
        0: "Animation Export",
        1: "Format",
        2: "Image Sequence",
        3: "GIF Animation",
        4: "AVI Movie",
        5: "Flash Movie (SWF)",
        6: "Web Page (HTML and SWF)",
        7: "Standalone EXE",
        8: "Screen Saver",
        9: "Project Information",
        10: "Sequences:",
        11: "Total Frames:",
        12: "Frame Rate:",
        13: "Length:",
        14: "Start Hold:",
        15: "End Hold:",
        16: "Looping:",
        17: "Reverse Frames:",
        18: "Export all sequences or only the current one; a file name is asked for next.",
        19: "Export All",
        20: "Export Current",
    },
    3: {  # print
        0: "Print",
        1: "Scaling",
        2: "Preview",
        3: "Unscaled",
        4: "Preset Size",
        5: "Fit to Paper",
        6: "Preset",
        7: "Shrink to Fit",
        8: "Crop to Fit",
        9: "Center on Page",
        10: "Copies:",
        11: "The preview shows the page of the chosen printer.",
        12: "Setup...",
        13: "Print",
        14: "Passport",
        15: "Business Card",
        16: "Square",
        17: "Landscape",
    },
    7: {  # OpenGL notice
        0: "Rendering Speed",
        1: "OpenGL acceleration is not available on this computer.",
        2: "The animation preview uses the slower software renderer instead.",
        3: "Do not show this message again",
    },
    8: {  # image toolbox
        0: "Image Toolbox",
        1: "Zoom 1:1",
        2: "Zoom Extent",
        3: "Zoom In",
        4: "Zoom Out",
        5: "Apply",
        6: "Restore",
        7: "Resize",
        8: "Edit",
        9: "Tuning",
        10: "Filtering",
        11: "Effects",
    },
    10: {  # image toolbox edit page
        0: "Stamp a text onto the picture:",
        1: "Color:",
        2: "Font:",
        3: "Text:",
        4: "Drag the text box in the preview to place it,",
        5: "and its lower right corner to size it.",
        6: "Or deform the picture with the mouse:",
        7: "Start Deforming",
    },
    14: {  # overlay dialog
        0: "Overlay Toolbox",
        1: "Foreground",
        2: "Background",
        3: "Frame",
    },
    15: {  # overlay foreground page
        0: "Text",
        1: "Enable",
        2: "Color:",
        3: "Text:",
        4: "Font:",
        5: "Transparency:",
        6: "Picture",
        7: "Open...",
        8: "Transparent color:",
    },
    16: {  # overlay background page
        0: "Enable background",
        1: "Background",
        2: "Color",
        3: "Picture",
        4: "Open...",
        5: "Transparency:",
        6: "Mask",
        7: "Standard mask",
        8: "Picture mask",
        9: "None",
        10: "Rectangle, narrow fade",
        11: "Rectangle, medium fade",
        12: "Rectangle, wide fade",
        13: "Ellipse, narrow fade",
        14: "Ellipse, medium fade",
        15: "Ellipse, wide fade",
    },
    17: {  # overlay frame page
        0: "Enable frame",
        1: "Shape:",
        2: "3-D look",
        3: "Background color:",
        4: "Shadow",
        5: "Size:",
        6: "Frame",
        7: "Use texture",
        8: "Open...",
        9: "Color:",
        10: "Passe-partout",
        11: "Rectangle",
        12: "Ellipse",
    },
}


# Image toolbox: resize (9), tuning (11), filtering (12) and effects (13) pages.
DIALOGS[9] = {
    0: "Original:",
    1: "New:",
    2: "Flip:",
    3: "Horizontal",
    4: "Vertical",
    5: "New size in pixels:",
    6: "Width:",
    7: "Height:",
    8: "Keep aspect ratio",
    9: "Rotate (degrees):",
    10: "Resize to extent",
    11: "Crop:",
    12: "Drag the frame or its handles in the preview to crop the picture.",
    13: "Show the end image in the crop frame",
    14: "Show the start image in the crop frame",
}
DIALOGS[11] = {
    0: "Contrast:",
    1: "Brightness:",
    2: "Saturation:",
    3: "Highlight:",
    4: "Shadow:",
    5: "Light:",
    6: "Glow:",
    7: "Sunlight:",
    8: "Red:",
    9: "Green:",
    10: "Blue:",
}
DIALOGS[12] = {
    0: "Sharpen",
    1: "Soften",
    2: "Blur",
    3: "Gamma correction",
    4: "Anti-aliasing",
    5: "Strength:",
    6: "Choose a filter, then move the strength",
    7: "slider to see it in the preview.",
    8: "Average",
    9: "Gaussian",
    10: "Zoom",
    11: "Radial",
}
DIALOGS[13] = {
    0: "Greyscale",
    1: "Negative",
    2: "Art media",
    3: "Artistic",
    4: "Geometric",
    5: "Strength:",
    6: "Transparency:",
    7: "Pencil sketch",
    8: "Coloured pencil",
    9: "Charcoal",
    10: "Coloured charcoal",
    11: "Oil paint",
    12: "Impressionist",
    13: "Sepia",
    14: "Emboss",
    15: "Relief",
    16: "Edges",
    17: "Banding",
    18: "Gold",
    19: "Ice",
    20: "Mosaic",
    21: "Roman mosaic",
    22: "Pointillist",
    23: "Sphere",
    24: "Horizontal bulge",
    25: "Twirl",
    26: "Waves",
    27: "Ripple",
}

def quoted(text, number):
    for ch in text:
        if ch == '"' or ord(ch) < 32 or ord(ch) > 126:
            raise ValueError("text %d holds a character the file cannot carry: %r" % (number, text))
    if len(text) > 119:
        raise ValueError("text %d is longer than 119 characters" % number)
    return ('"%s"\t; %d\n' % (text, number)).encode("ascii")


def numbered(table):
    """Lines for a table given by number; unused numbers keep their slot empty."""
    out = []
    if table:
        for n in range(max(table) + 1):
            out.append(quoted(table.get(n, ""), n))
    return out


def build():
    lines = [
        b"Velquandrix Text File - Version 7.0 - English\n",
        b"; Language: English. Sections open with a line starting with the section sign.\n",
        SECTION + b" Menu texts\n",
    ]
    lines += [quoted(t, i) for i, t in enumerate(MENU)]
    lines.append(SECTION + b" Tooltips\n")
    lines += [quoted(t, i) for i, t in enumerate(TOOLTIPS)]
    lines.append(SECTION + b" Messages and titles\n")
    lines += numbered(MESSAGES)
    lines.append(SECTION + b" Captions\n")
    lines += numbered(CAPTIONS)
    for d in range(max(DIALOGS) + 1):
        lines.append(SECTION + (" Dialog %d\n" % d).encode("ascii"))
        lines += numbered(DIALOGS.get(d, {}))
    return b"".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "VQENG.txt")
    assert len(MENU) <= 100 and len(TOOLTIPS) == 35
    with open(out, "wb") as f:
        f.write(build())


if __name__ == "__main__":
    main()
