// Resource numbers of the player, shared by the resource script and the code.
#pragma once

#define IDD_PLAYER_ABOUT        100
#define IDR_PLAYER_FRAME        128

// About box controls.
#define IDC_ABOUT_VERSION       378
#define IDC_ABOUT_HOMEPAGE      288
#define IDC_ABOUT_PRODUCT       1000
#define IDC_ABOUT_RIGHTS        1001

// Toolbar pictures: strip parts, button backgrounds, slider knob and 13 x 13 faces.
#define IDB_SLIDER_KNOB         130
#define IDB_PLAY_NORMAL         135
#define IDB_FACE_OVERLAY_OFF    136
#define IDB_FACE_STEPFWD_OFF    138
#define IDB_FACE_STEPBACK_OFF   139
#define IDB_FACE_LOOP_OFF       140
#define IDB_FACE_RETURN_OFF     141
#define IDB_FACE_ABOUT_OFF      142
#define IDB_FACE_OVERLAY_NONE   143
#define IDB_STRIP_MIDDLE        146
#define IDB_STRIP_LEFT          147
#define IDB_STRIP_RIGHT         148
#define IDB_PLAY_HOVER          149
#define IDB_PLAY_ON             150
#define IDB_BUTTON_ON           151
#define IDB_FACE_PLAY_OFF       152
#define IDB_BUTTON_NORMAL       153
#define IDB_BUTTON_HOVER        154
#define IDB_FACE_PLAY_ON        155
#define IDB_FACE_ABOUT_ON       156
#define IDB_FACE_STEPBACK_ON    157
#define IDB_FACE_STEPFWD_ON     158
#define IDB_FACE_LOOP_ON        159
#define IDB_FACE_OVERLAY_ON     160
#define IDB_FACE_RETURN_ON      161

#define PLAYER_BITMAP_COUNT     25
