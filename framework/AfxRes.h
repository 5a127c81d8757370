/* Command, string and window ids that the framework gives meaning to.
   Plain defines only, so resource scripts can include this file too. */
#ifndef VQ_AFXRES_H
#define VQ_AFXRES_H

/* Commands the frame and application know. */
#define ID_FILE_NEW                     0xE100
/* Windows delivers a command id in the low word of WM_COMMAND's wParam, so each id must fit 16
   bits; staying below 0xF000 also avoids the SC_ system commands. */
#define ID_FILE_OPEN                    0xE101
#define ID_FILE_CLOSE                   0xE102
#define ID_FILE_SAVE                    0xE103
#define ID_FILE_SAVE_AS                 0xE104
#define ID_FILE_PRINT                   0xE107
#define ID_FILE_PRINT_SETUP             0xE106
/* The next id defined above this is 0xE120, which leaves sixteen consecutive values, 0xE110 to
   0xE11F, for a list counted up from here. */
#define ID_FILE_MRU_FILE1               0xE110
#define ID_APP_ABOUT                    0xE140
#define ID_APP_EXIT                     0xE141
#define ID_HELP_INDEX                   0xE142
#define ID_HELP_FINDER                  0xE143
#define ID_HELP_USING                   0xE144
#define ID_CONTEXT_HELP                 0xE145
#define ID_HELP                         0xE146
#define ID_DEFAULT_HELP                 0xE147
#define ID_NEXT_PANE                    0xE150
#define ID_PREV_PANE                    0xE151
/* The edit ids have gaps, so a range entry from this one to ID_EDIT_UNDO would also catch unnamed
   values such as 0xE121 and 0xE124. */
#define ID_EDIT_CLEAR                   0xE120
#define ID_EDIT_COPY                    0xE122
#define ID_EDIT_CUT                     0xE123
#define ID_EDIT_PASTE                   0xE125
#define ID_EDIT_UNDO                    0xE12B
#define ID_WINDOW_NEW                   0xE130
#define ID_WINDOW_ARRANGE               0xE131
#define ID_WINDOW_CASCADE               0xE132
#define ID_WINDOW_TILE_HORZ             0xE133
#define ID_WINDOW_TILE_VERT             0xE134
/* Equal to AFX_IDW_TOOLBAR, as ID_VIEW_STATUS_BAR is to AFX_IDW_STATUS_BAR: one number serves as
   both command and child window id, so change the two together. */
#define ID_VIEW_TOOLBAR                 0xE800
#define ID_VIEW_STATUS_BAR              0xE801
#define ID_INDICATOR_EXT                0xE700
#define ID_INDICATOR_CAPS               0xE701
#define ID_INDICATOR_NUM                0xE702
#define ID_INDICATOR_SCRL               0xE703
#define ID_INDICATOR_OVR                0xE704
#define ID_INDICATOR_REC                0xE705

/* Strings. */
#define AFX_IDS_APP_TITLE               0xE000
/* The string ids here avoid every command id above, so a string stored under a command's own
   number cannot collide with them. */
#define AFX_IDS_IDLEMESSAGE             0xE001
#define AFX_IDS_HIDE                    0xE011
#define AFX_IDS_UNTITLED                0xF000
#define AFX_IDP_ASK_TO_SAVE             0xF103
#define AFX_IDP_COMMAND_FAILURE         0xF109

/* First command id the MDI client gives its children in the Window menu. */
#define AFX_IDM_FIRST_MDICHILD          0xFF00

/* Child window ids inside frames. */
#define AFX_IDW_CONTROLBAR_FIRST        0xE800
/* Inclusive end: 0xE800 to 0xE8FF gives 256 ids, holding the bars and dock bars below. Panes start
   right after it, at 0xE900. */
#define AFX_IDW_CONTROLBAR_LAST         0xE8FF
#define AFX_IDW_TOOLBAR                 0xE800
#define AFX_IDW_STATUS_BAR              0xE801
#define AFX_IDW_DOCKBAR_TOP             0xE81B
#define AFX_IDW_DOCKBAR_LEFT            0xE81C
#define AFX_IDW_DOCKBAR_RIGHT           0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM          0xE81E
#define AFX_IDW_DOCKBAR_FLOAT           0xE81F
#define AFX_IDW_PANE_FIRST              0xE900
#define AFX_IDW_PANE_LAST               0xE9FF

#endif
